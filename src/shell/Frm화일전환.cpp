#include "shell/Frm화일전환.h"

#include "forms/HandlerGuard.h"
#include "host/HostState.h"
#include "platform/cad/Document.h"
#include "platform/cad/Documents.h"
#include "platform/cad/Release.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace shell {

namespace {

QPointer<Frm화일전환>& currentFileSwitch() {
    static QPointer<Frm화일전환> window;
    return window;
}

constexpr double RowHeight = 240;  // list height per open drawing
constexpr double CloseWidth = 1095;
constexpr double CloseHeight = 255;

}  // namespace

Frm화일전환& Frm화일전환::Instance() {
    if (!currentFileSwitch()) currentFileSwitch() = new Frm화일전환();
    return *currentFileSwitch();
}

Frm화일전환* Frm화일전환::Existing() { return currentFileSwitch().data(); }

Frm화일전환::Frm화일전환() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Frm화일전환"));

    Lst화일목록 = new QListWidget(this);
    Lst화일목록->setObjectName(QStringLiteral("Lst화일목록"));
    ui::setGeometryTwips(Lst화일목록, {0, 0, 1380, RowHeight});
    Lst화일목록->installEventFilter(this);
    // The list is as tall as its rows and the palette is narrow: a long name is shortened in
    // its middle (the whole name is its tool tip) rather than scrolled.
    Lst화일목록->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Lst화일목록->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Lst화일목록->setTextElideMode(Qt::ElideMiddle);

    CmdClose = new QPushButton(QStringLiteral("Close"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    ui::setGeometryTwips(CmdClose, {0, RowHeight + 50, CloseWidth, CloseHeight});

    connect(Lst화일목록, &QListWidget::itemClicked, this,
            [this] { forms::RunGuarded([this] { Lst화일목록_Click(); }); });
    connect(Lst화일목록, &QListWidget::itemDoubleClicked, this,
            [this] { forms::RunGuarded([this] { Lst화일목록_DblClick(); }); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { CmdClose_Click(); });
}

Frm화일전환::~Frm화일전환() {
    if (currentFileSwitch() == this) currentFileSwitch() = nullptr;
}

bool Frm화일전환::activateClicked() {
    const int index = Lst화일목록->currentRow();
    if (index < 0) return false;
    // The list was made when the switcher opened; a drawing closed since then would make
    // the entry name another drawing, or none.
    const std::shared_ptr<cad::Documents> documents = host::App().Documents();
    if (index >= documents->Count()) {
        hide();
        return false;
    }
    documents->Item(index)->Activate();
    return true;
}

void Frm화일전환::Lst화일목록_Click() { activateClicked(); }

void Frm화일전환::Lst화일목록_DblClick() {
    activateClicked();
    hide();
}

void Frm화일전환::Lst화일목록_LostFocus() { hide(); }

void Frm화일전환::CmdClose_Click() { hide(); }

bool Frm화일전환::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Lst화일목록 && event->type() == QEvent::FocusOut && isVisible()) Lst화일목록_LostFocus();
    return QWidget::eventFilter(watched, event);
}

void Frm화일전환::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // As wide as the palette it hangs under: the list spans it, Close is centred.
    const double width = ui::toTwipsX(this->width());
    QRectF list = ui::geometryTwips(Lst화일목록);
    list.setWidth(width);
    ui::setGeometryTwips(Lst화일목록, list);
    QRectF close = ui::geometryTwips(CmdClose);
    close.moveLeft(std::max(0.0, (width - close.width()) / 2));
    ui::setGeometryTwips(CmdClose, close);
}

void Lbl화일전환_MouseDown(QLabel& Lbl화일전환, QWidget& palette) {
    cad::Application& app = host::App();
    if (cad::releaseNumber(app.Version()) < 15) {
        Lbl화일전환.setText(app.ActiveDocument()->Name());
        return;
    }

    if (Frm화일전환* open = Frm화일전환::Existing(); open != nullptr && open->isVisible()) {
        open->Lst화일목록->setFocus();
        return;
    }

    const std::shared_ptr<cad::Documents> documents = app.Documents();
    const int count = documents->Count();
    if (count < 1) return;
    if (count == 1) {
        Lbl화일전환.setText(app.ActiveDocument()->Name());
        return;
    }

    Lbl화일전환.setText(QStringLiteral("작업화일전환"));

    Frm화일전환& switcher = Frm화일전환::Instance();
    QListWidget* list = switcher.Lst화일목록;
    list->clear();
    for (int i = 1; i <= count; ++i) {
        const QString name = documents->Item(i - 1)->Name();
        list->addItem(name);
        list->item(i - 1)->setToolTip(name);
    }
    // 240 twips a drawing, or more where this machine's font needs taller rows: every name
    // shows whole, with no scroll bar.
    const int rowsPixels = list->sizeHintForRow(0) * count + 2 * list->frameWidth();
    QRectF listPlace = ui::geometryTwips(list);
    listPlace.setHeight(std::max(RowHeight * count, ui::toTwipsY(rowsPixels)));
    ui::setGeometryTwips(list, listPlace);

    QRectF closePlace = ui::geometryTwips(switcher.CmdClose);
    const double height = closePlace.height() + listPlace.height() + 150;
    closePlace.moveTop(height - closePlace.height() - 100);
    ui::setGeometryTwips(switcher.CmdClose, closePlace);

    const QRectF under = ui::geometryTwips(&palette);
    ui::setGeometryTwips(&switcher, {under.left(), under.top() + under.height(), under.width(), height});

    switcher.show();
    switcher.activateWindow();
    list->setFocus();
}

}  // namespace shell
