// The palette's message line: a text too long for the box even in its smallest font makes the
// box taller, the controls under it move down and the window grows with them, so that the whole
// text is read where the user looks and nothing covers anything. The next text that fits gives
// the palette its designed shape back.

#include "shell/FrmTolvane.h"

#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/WindowPlace.h"
#include "shell/MessageLine.h"

#include <QPlainTextEdit>

#include <algorithm>
#include <limits>

namespace shell {

namespace {

// The desktop's work area (the screen less its panels), or an empty one when none is known.
QRect WorkArea() { return desktop::hasCurrent() ? desktop::current().WorkArea() : QRect(); }

}  // namespace

QString FrmTolvane::Message() const { return Txt메세지->toPlainText(); }

void FrmTolvane::SetMessage(const QString& text) {
    const int designed = Txt메세지->height() - messageGrowth_;
    const QFont font = MessageFont(*Txt메세지, text, designed);
    const int wanted = WholeMessageHeight(*Txt메세지, text, font) - designed;
    // The palette grows no higher than the work area: a text longer still shows from its start
    // and whole in the tip.
    int room = std::numeric_limits<int>::max();
    if (const QRect area = WorkArea(); !area.isEmpty())
        room = std::max(0, area.height() - (ui::outerGeometry(this).height() - messageGrowth_));
    GrowMessageBox(std::clamp(wanted, 0, room));
    ShowMessage(*Txt메세지, text, font);
    Txt메세지->setToolTip(text);
}

void FrmTolvane::GrowMessageBox(int growth) {
    const int step = growth - messageGrowth_;
    if (step == 0) return;
    const int boxBottom = Txt메세지->geometry().bottom();
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow() && control->y() > boxBottom) control->move(control->x(), control->y() + step);
    }
    Txt메세지->resize(Txt메세지->width(), Txt메세지->height() + step);

    QRect outer = ui::outerGeometry(this);
    const int unliftedTop = outer.top() + messageLift_;
    messageGrowth_ = growth;
    setFixedSize(width(), height() + step);
    outer.setHeight(outer.height() + step);
    // A hidden palette is placed afresh when it shows again (beside the host, or where it was).
    if (!isVisible()) return;
    messageLift_ = MessageLift(unliftedTop, outer.height());
    outer.moveTop(unliftedTop - messageLift_);
    ui::placeWindow(this, outer);
}

int FrmTolvane::MessageLift(int top, int outerHeight) const {
    // Asked at every tick while the palette docks: the work area only when the box has grown.
    if (messageGrowth_ == 0) return 0;
    const QRect area = WorkArea();
    if (area.isEmpty()) return 0;
    const int overflow = top + outerHeight - (area.bottom() + 1);
    return std::clamp(overflow, 0, std::max(0, std::min(messageGrowth_, top - area.top())));
}

}  // namespace shell
