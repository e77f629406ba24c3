/*
 * Shows and edits the size of the drawing browser's preview cells. Two scroll bars give the width
 * and height in hundreds of twips, and each change resizes a sample panel so the user sees the
 * cell. Form_Load seeds the bars from the browser's current size. Apply hides the window and
 * passes the bars' values times 100 to the browser's ApplyPreviewSize. Cancel restores what
 * showEvent recorded when the window last appeared, and the scroll speed box is only filled and
 * restored here.
 */
#include "files/Frm화일관리옵션.h"

#include "files/ChangeHooks.h"
#include "files/Frm화일관리.h"
#include "forms/FormControls.h"

#include "forms/HandlerGuard.h"
#include "forms/ToolForms.h"
#include "host/NumberText.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace files {

namespace {

// The sample's fixed top-left corner: the largest sample, 4000 wide and 3000 high, ends at 4240
// and 3300, short of the vertical bar at 4440 and the horizontal bar at 3360.
constexpr double kSampleLeft = 240;
constexpr double kSampleTop = 300;

}  // namespace

Frm화일관리옵션::Frm화일관리옵션() : forms::ToolForm(QStringLiteral("Frm화일관리옵션")) {
    setCaption(QStringLiteral("미리보기 옵션"));
    setWidth(5100);
    setHeight(5000);
    QGroupBox* frame =
        forms::MakeFrame(this, QStringLiteral("Frame크기"), QStringLiteral("미리보기 크기"), {120, 60, 4800, 3660});
    Pic미리보기 = new QWidget(frame);
    Pic미리보기->setObjectName(QStringLiteral("Pic미리보기"));
    Pic미리보기->setAutoFillBackground(true);
    Pic미리보기->setBackgroundRole(QPalette::Base);
    HScroll = new QScrollBar(Qt::Horizontal, frame);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    Place(HScroll, {kSampleLeft, 3360, 4080, 240});
    VScroll = new QScrollBar(Qt::Vertical, frame);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    Place(VScroll, {4440, kSampleTop, 240, 3000});
    forms::MakeLabel(this, QStringLiteral("Lbl스크롤속도"), QStringLiteral("스크롤속도"), {240, 3870, 1100, 285});
    Txt스크롤속도 =
        forms::MakeTextBox(this, QStringLiteral("Txt스크롤속도"), QStringLiteral("300"), {1380, 3840, 900, 315});
    Cmd초기값 = forms::MakeGuardedButton(this, QStringLiteral("Cmd초기값"), QStringLiteral("Default"),
                                         {120, 4300, 1500, 375}, [this] { Cmd초기값_Click(); });
    CmdApply = forms::MakeGuardedButton(this, QStringLiteral("CmdApply"), QStringLiteral("Apply"),
                                        {1800, 4300, 1500, 375}, [this] { CmdApply_Click(); });
    CmdCancel = forms::MakeGuardedButton(this, QStringLiteral("CmdCancel"), QStringLiteral("Cancel"),
                                         {3420, 4300, 1500, 375}, [this] { CmdCancel_Click(); });
    // Bar changes run through RunGuarded like the buttons' handlers.
    QObject::connect(HScroll, &QScrollBar::valueChanged, this,
                     [this] { forms::RunGuarded([this] { HScroll_Change(); }); });
    QObject::connect(VScroll, &QScrollBar::valueChanged, this,
                     [this] { forms::RunGuarded([this] { VScroll_Change(); }); });
}

void Frm화일관리옵션::Form_Load() {
    // Ranges in hundreds of twips, widths 500 to 4000 and heights 500 to 3000; a browser size
    // outside them is clamped when the value is set.
    HScroll->setRange(5, 40);
    VScroll->setRange(5, 30);
    // With no browser open these match the browser's own starting cell size.
    double width = 1800;
    double height = 1300;
    if (const Frm화일관리* browser = forms::Forms().Find<Frm화일관리>()) {
        width = browser->PreviewWidth();
        height = browser->PreviewHeight();
    }
    // A width of 1850 gives 18.5, rounded half to even to 18, so the sample shows 1800.
    HScroll->setValue(host::RoundHalfEven<std::int32_t>(width / 100));
    VScroll->setValue(host::RoundHalfEven<std::int32_t>(height / 100));
    // Called directly because valueChanged fires only when the value changes; a bar already at the
    // browser's value would otherwise leave the sample at its old size.
    HScroll_Change();
    VScroll_Change();
}

void Frm화일관리옵션::HScroll_Change() {
    // Keeps the current height and replaces only the width, so each bar changes one side of the
    // sample.
    const QRectF g = ui::geometryTwips(Pic미리보기);
    Place(Pic미리보기, {kSampleLeft, kSampleTop, HScroll->value() * 100.0, g.height()});
}

void Frm화일관리옵션::VScroll_Change() {
    const QRectF g = ui::geometryTwips(Pic미리보기);
    Place(Pic미리보기, {kSampleLeft, kSampleTop, g.width(), VScroll->value() * 100.0});
}

void Frm화일관리옵션::Cmd초기값_Click() {
    Txt스크롤속도->setText(QStringLiteral("300"));
    // 13 and 18 give the 1800 by 1300 starting cell; when they change, the change handlers resize
    // the sample.
    VScroll->setValue(13);
    HScroll->setValue(18);
}

void Frm화일관리옵션::CmdApply_Click() {
    // Hidden rather than unloaded, so the controls keep their values for the next showing.
    hide();
    if (Frm화일관리* browser = forms::Forms().Find<Frm화일관리>())
        browser->ApplyPreviewSize(HScroll->value() * 100.0, VScroll->value() * 100.0);
}

void Frm화일관리옵션::CmdCancel_Click() {
    // Setting the bars back runs their handlers, so the sample returns to the recorded size too.
    Txt스크롤속도->setText(shownSpeed_);
    HScroll->setValue(shownWidth_);
    VScroll->setValue(shownHeight_);
    hide();
}

void Frm화일관리옵션::showEvent(QShowEvent* event) {
    // Recorded on every showing, after the base handling, so Cancel returns to the values in force
    // when the window appeared.
    forms::ToolForm::showEvent(event);
    shownSpeed_ = Txt스크롤속도->text();
    shownWidth_ = HScroll->value();
    shownHeight_ = VScroll->value();
}

}  // namespace files
