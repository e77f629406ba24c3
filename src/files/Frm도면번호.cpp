/*
 * Builds the automatic drawing-number window and lays it out as its groups open and close. Eight
 * frames stand in two columns. The six input groups open in pairs when either check of a pair is
 * ticked, and LayOutDrawingNumberWindow turns the group heights into the tops of frames, buttons
 * and help picture and into the window height. Edits to number 1's start and to each difference
 * recompute the starts of numbers 2 to 4. All inputs are registered with settings_ in a fixed
 * order, read by Form_Load and written by Cancel; OK hands the window to RunDrawingNumbers.
 */
#include "files/Frm도면번호.h"

#include "files/ChangeHooks.h"
#include "files/DrawingNumberRun.h"
#include "files/TitleBlockRules.h"
#include "forms/FormControls.h"

#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/ProgramFolder.h"
#include "host/Topmost.h"
#include "host/VbString.h"
#include "platform/cad/Document.h"
#include "platform/cad/Utility.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace files {

namespace {

constexpr double kLeftColumn = 300;
constexpr double kRightColumn = 3720;
constexpr double kGroupWidth = 3315;
constexpr double kFirstTop = 120;
// Height of a closed group, enough for its title and check; an open number group takes 1575 and an
// open text pair 1275.
constexpr double kClosed = 260;
constexpr double kNumberOpen = 1575;
constexpr double kTextsOpen = 1275;
// Height of the order and options groups, which never close.
constexpr double kFixedHeight = 1155;
constexpr double kButtonHeight = 315;
constexpr double kHelpHeight = 1515;

// Rows inside an open group.
constexpr double kRow[] = {290, 545, 800, 1055, 1310};
constexpr double kRowHeight = 240;
constexpr double kLabelLeft = 120;
constexpr double kLabelWidth = 900;
constexpr double kBoxLeft = 1080;

const QString kDifferenceTip = QStringLiteral(" 도번1과 숫자의 차이를 내고 싶을때 기록함. ");
const QString kAlignmentTip = QStringLiteral(" L(왼쪽), C(중앙), R(오른쪽) 중 선택");
const QString kRefreshItem = QStringLiteral("스타일 정보 갱신");

// Joins a design name and a number, so Indexed("Txt정렬", 3) gives "Txt정렬3".
QString Indexed(const char* name, int index) { return QString::fromUtf8(name) + QString::number(index); }

}  // namespace

Frm도면번호::Frm도면번호()
    : forms::ToolForm(QStringLiteral("Frm도면번호")),
      settings_(QStringLiteral("Pinmark 도번 Ini FIle...Programed By Tamo Quorbel"), QStringLiteral("ver 1.6")) {
    BuildControls();
}

QString Frm도면번호::SettingsPath() { return host::ProgramFilePath(QStringLiteral("\\PM_도번.ini")); }

void Frm도면번호::BuildControls() {
    setCaption(QStringLiteral("자동 도면번호 입력"));
    // Cancel hides this window instead of unloading it.
    setCancelHides(true);
    setWidth(7230);
    setHeight(6000);
    MakeTitleStrip(QStringLiteral("호번면도"));

    const QString titles[8] = {QStringLiteral("    도번 1 (기준)"),
                               QStringLiteral("    도번 2"),
                               QStringLiteral("    도번 3"),
                               QStringLiteral("    도번 4"),
                               QStringLiteral("    지정글"),
                               QStringLiteral("    특정부분 삭제"),
                               QStringLiteral("다중선택일 경우 정렬 방향"),
                               QStringLiteral("기타 옵션")};
    // Even groups go in the left column and odd ones in the right, so 0 and 1, 2 and 3, 4 and 5
    // stand side by side and open together; all start at kFirstTop until Form_Resize places them.
    for (int i = 0; i < 8; ++i) {
        // Groups 0 to 5 start closed; 6 and 7 keep the fixed height.
        groupHeight_[i] = i < 6 ? kClosed : kFixedHeight;
        Frame[i] = forms::MakeFrame(this, QStringLiteral("Frame(%1)").arg(i), titles[i],
                                    {i % 2 == 0 ? kLeftColumn : kRightColumn, kFirstTop, kGroupWidth, groupHeight_[i]});
    }

    // Number 1.
    QGroupBox* g = Frame[0];
    // The group's check sits on its title line at the frame's left edge; the title's leading
    // blanks keep the text clear of it.
    Chk도번1 = forms::MakeCheck(g, QStringLiteral("Chk도번1"), {}, {15, 0, 225, 240});
    forms::MakeLabel(g, QStringLiteral("Lbl말머리1"), QStringLiteral("말  머 리"),
                     {kLabelLeft, kRow[0], kLabelWidth, kRowHeight});
    Txt말머리1 = forms::MakeTextBox(g, QStringLiteral("Txt말머리1"), {}, {kBoxLeft, kRow[0], 1100, kRowHeight});
    forms::MakeLabel(g, QStringLiteral("Lbl증가숫자1"), QStringLiteral("시작숫자"),
                     {kLabelLeft, kRow[1], kLabelWidth, kRowHeight});
    Txt증가숫자1 = forms::MakeTextBox(g, QStringLiteral("Txt증가숫자1"), {}, {kBoxLeft, kRow[1], 1100, kRowHeight});
    forms::MakeLabel(g, QStringLiteral("Lbl증가1"), QStringLiteral("+ 1씩 증가"), {2260, kRow[1], 1000, kRowHeight});
    forms::MakeLabel(g, QStringLiteral("Lbl입력좌표1"), QStringLiteral("입력좌표"),
                     {kLabelLeft, kRow[2], kLabelWidth, kRowHeight});
    Txt입력좌표1 = forms::MakeTextBox(g, QStringLiteral("Txt입력좌표1"), QStringLiteral("0,0"),
                                      {kBoxLeft, kRow[2], 1100, kRowHeight});
    forms::MakeLabel(g, QStringLiteral("Lbl글자크기1"), QStringLiteral("글자크기"),
                     {kLabelLeft, kRow[3], kLabelWidth, kRowHeight});
    Txt글자크기1 = forms::MakeTextBox(g, QStringLiteral("Txt글자크기1"), QStringLiteral("4"),
                                      {kBoxLeft, kRow[3], 1100, kRowHeight});
    forms::MakeLabel(g, QStringLiteral("Lbl정렬1"), QStringLiteral("정렬"),
                     {kLabelLeft, kRow[4], kLabelWidth, kRowHeight});
    Txt정렬1 =
        forms::MakeTextBox(g, QStringLiteral("Txt정렬1"), QStringLiteral("L"), {kBoxLeft, kRow[4], 500, kRowHeight});
    Txt정렬1->setToolTip(kAlignmentTip);

    // Groups for numbers 2 to 4 share one builder, which stores their controls in the N arrays at
    // index n - 2.
    for (int n = 2; n <= 4; ++n) BuildNumberGroup(n);

    // Fixed texts.
    g = Frame[4];
    Chk지정글 = forms::MakeCheck(g, QStringLiteral("Chk지정글"), {}, {15, 0, 225, 240});
    forms::MakeLabel(g, QStringLiteral("Lbl지정글"), QStringLiteral("글      자"),
                     {kBoxLeft, kRow[0], 1100, kRowHeight});
    forms::MakeLabel(g, QStringLiteral("Lbl입력좌표지정글"), QStringLiteral("입력좌표"),
                     {2260, kRow[0], 950, kRowHeight});
    for (int i = 0; i < 2; ++i) {
        Txt지정글[i] = forms::MakeTextBox(g, QStringLiteral("Txt지정글(%1)").arg(i), {},
                                          {kBoxLeft, kRow[1 + i], 1100, kRowHeight});
        Txt입력좌표지정글[i] = forms::MakeTextBox(g, QStringLiteral("Txt입력좌표지정글(%1)").arg(i),
                                                  QStringLiteral("0,0"), {2260, kRow[1 + i], 950, kRowHeight});
        forms::MakeLabel(g, QStringLiteral("Lbl지정글(%1)").arg(i), QString::number(i + 1),
                         {kLabelLeft, kRow[1 + i], kLabelWidth, kRowHeight});
    }
    forms::MakeLabel(g, QStringLiteral("Lbl글자크기지정글"), QStringLiteral("글자크기"),
                     {kLabelLeft, 1000, kLabelWidth, kRowHeight});
    Txt글자크기지정글 = forms::MakeTextBox(g, QStringLiteral("Txt글자크기지정글"), QStringLiteral("4"),
                                           {kBoxLeft, 1000, 1100, kRowHeight});
    forms::MakeLabel(g, QStringLiteral("Lbl정렬지정글"), QStringLiteral("정렬"), {2260, 1000, 450, kRowHeight});
    Txt정렬지정글 =
        forms::MakeTextBox(g, QStringLiteral("Txt정렬지정글"), QStringLiteral("L"), {2710, 1000, 500, kRowHeight});
    Txt정렬지정글->setToolTip(kAlignmentTip);

    // Deletion windows.
    g = Frame[5];
    Chk삭제영역 = forms::MakeCheck(g, QStringLiteral("Chk삭제영역"), {}, {15, 0, 225, 240});
    const QString areaLabels[3] = {QStringLiteral("영 역 ①"), QStringLiteral("영 역 ②"), QStringLiteral("영 역 ③")};
    for (int i = 0; i < 3; ++i) {
        // Deletion rows are 300 twips apart: 290, 590 and 890.
        const double top = 290 + i * 300;
        forms::MakeLabel(g, Indexed("Lbl삭제영역", i + 1), areaLabels[i], {kLabelLeft, top, kLabelWidth, kRowHeight});
        Txt삭제영역[i] = forms::MakeTextBox(g, Indexed("Txt삭제영역", i + 1), QStringLiteral("0,0~0,0"),
                                            {kBoxLeft, top, 1740, kRowHeight});
        // Each pick button passes its 1-based window number; CmdPick_Click turns it back into an
        // array index.
        forms::MakeGuardedButton(g, Indexed("CmdPick", i + 1), QStringLiteral("…"), {2880, top, 330, kRowHeight},
                                 [this, i] { CmdPick_Click(i + 1); });
    }

    // Order.
    g = Frame[6];
    Opt가로 =
        forms::MakeOption(g, QStringLiteral("Opt가로"), QStringLiteral("좌에서 우로"), {240, 300, 2900, 240}, true);
    Opt세로 = forms::MakeOption(g, QStringLiteral("Opt세로"), QStringLiteral("위에서 아래로"), {240, 570, 2900, 240});
    Opt세로2 = forms::MakeOption(g, QStringLiteral("Opt세로2"), QStringLiteral("아래에서 위로"), {240, 840, 2900, 240});

    // Other options.
    g = Frame[7];
    forms::MakeLabel(g, QStringLiteral("Lbl스타일"), QStringLiteral("폰트 스타일"),
                     {kLabelLeft, 300, 1000, kRowHeight});
    // Starts empty; the palette fills it before the window is placed, and the refresh entry
    // refills it.
    Cbo스타일 = forms::MakeComboBox(g, QStringLiteral("Cbo스타일"), {}, {kBoxLeft, 270, 2100, 315});
    Chk항상위 = forms::MakeCheck(g, QStringLiteral("Chk항상위"), QStringLiteral("화면상에 항상 최상위에 표시"),
                                 {kLabelLeft, 760, 3100, 255}, true);

    MakeCmd확인(QStringLiteral("선  택"), {5040, 0, 975, kButtonHeight});
    MakeCmd취소({6060, 0, 975, kButtonHeight}, QStringLiteral("취  소"));
    MakePic도움말({kLeftColumn, 0, 6735, kHelpHeight},
                  {QStringLiteral("도움말"),
                   QStringLiteral("1. 블럭 또는 XREF로 삽입된 Layout (도곽)을 선택하면 지정위치에 도면번호를"),
                   QStringLiteral("자동으로 입력하는 툴"), QStringLiteral("2. 좌표는 Insert Point 를 기준으로 함"),
                   QStringLiteral("3. 정렬은 L/C/R 로 입력 (Left/Center/Right)")});

    // Handlers.
    OnChange(Chk도번1, [this] { Chk도번1_Click(); });
    // Number 2 shares number 1's handler because their groups open as a pair; numbers 3 and 4
    // share one the same way.
    OnChange(Chk도번N[0], [this] { Chk도번1_Click(); });
    OnChange(Chk도번N[1], [this] { Chk도번3_Click(); });
    OnChange(Chk도번N[2], [this] { Chk도번3_Click(); });
    OnChange(Chk지정글, [this] { Chk지정글_Click(); });
    // The deletion check shares the fixed-text handler, as the two groups open together.
    OnChange(Chk삭제영역, [this] { Chk지정글_Click(); });
    OnChange(Chk항상위, [this] { Chk항상위_Click(); });
    OnChange(Txt증가숫자1, [this] { Txt증가숫자1_Change(); });
    // Each difference box passes its number n, 2 to 4, so the handler knows which start box to
    // recompute.
    for (int n = 2; n <= 4; ++n) OnChange(Txt증감N[n - 2], [this, n] { Txt증감_Change(n); });
    forms::OnFocusOut(Txt정렬1, [this] { Txt정렬1_LostFocus(); });
    // These alignment boxes are only upper-cased on leaving; unlike number 1's, their text is not
    // checked.
    for (QLineEdit* box : {Txt정렬N[0], Txt정렬N[1], Txt정렬지정글})
        forms::OnFocusOut(box, [this, box] { CapitaliseBox(box); });
    // activated fires on a user choice only, not when the program sets the list's text.
    QObject::connect(Cbo스타일, &QComboBox::activated, this,
                     [this] { forms::RunGuarded([this] { Cbo스타일_Click(); }); });

    // The settings file's lines, in order.
    settings_.Check(Chk도번1).Text(Txt말머리1).Text(Txt증가숫자1).Text(Txt입력좌표1).Text(Txt글자크기1).Text(Txt정렬1);
    // Numbers 2 and 3 follow number 1 directly; number 4 is registered last of all, after the
    // options, so its values come at the end.
    for (int k = 0; k < 2; ++k)
        settings_.Check(Chk도번N[k])
            .Text(Txt말머리N[k])
            .Text(Txt증가숫자N[k])
            .Text(Txt입력좌표N[k])
            .Text(Txt글자크기N[k])
            .Text(Txt정렬N[k])
            .Text(Txt증감N[k]);
    settings_.Check(Chk지정글)
        .Text(Txt지정글[0])
        .Text(Txt지정글[1])
        .Text(Txt입력좌표지정글[0])
        .Text(Txt입력좌표지정글[1])
        .Text(Txt글자크기지정글)
        .Text(Txt정렬지정글);
    settings_.Check(Chk삭제영역).Text(Txt삭제영역[0]).Text(Txt삭제영역[1]).Text(Txt삭제영역[2]);
    settings_.Option(Opt가로, Opt세로);
    // The handler is passed to settings_ along with the topmost check.
    settings_.Check(Chk항상위, [this] { Chk항상위_Click(); });
    settings_.Check(Chk도번N[2])
        .Text(Txt말머리N[2])
        .Text(Txt증가숫자N[2])
        .Text(Txt입력좌표N[2])
        .Text(Txt글자크기N[2])
        .Text(Txt정렬N[2])
        .Text(Txt증감N[2]);

    // First layout at build time, with groups 0 to 5 closed.
    Form_Resize();
}

// For n = 3, k is 1 and the controls go into Frame[2].
void Frm도면번호::BuildNumberGroup(int n) {
    const int k = n - 2;
    QGroupBox* g = Frame[n - 1];
    Chk도번N[k] = forms::MakeCheck(g, Indexed("Chk도번", n), {}, {15, 0, 225, 240});
    forms::MakeLabel(g, Indexed("Lbl말머리", n), QStringLiteral("말  머 리"),
                     {kLabelLeft, kRow[0], kLabelWidth, kRowHeight});
    Txt말머리N[k] = forms::MakeTextBox(g, Indexed("Txt말머리", n), {}, {kBoxLeft, kRow[0], 1100, kRowHeight});
    Lbl증가숫자N[k] = forms::MakeLabel(g, Indexed("Lbl증가숫자", n), QStringLiteral("시작숫자"),
                                       {kLabelLeft, kRow[1], kLabelWidth, kRowHeight});
    Txt증가숫자N[k] = forms::MakeTextBox(g, Indexed("Txt증가숫자", n), {}, {kBoxLeft, kRow[1], 1100, kRowHeight});
    forms::MakeLabel(g, Indexed("Lbl증감", n), QStringLiteral("증감"), {2260, kRow[1], 450, kRowHeight});
    Txt증감N[k] = forms::MakeTextBox(g, Indexed("Txt증감", n), QStringLiteral("0"), {2710, kRow[1], 500, kRowHeight});
    Txt증감N[k]->setToolTip(kDifferenceTip);
    forms::MakeLabel(g, Indexed("Lbl입력좌표", n), QStringLiteral("입력좌표"),
                     {kLabelLeft, kRow[2], kLabelWidth, kRowHeight});
    Txt입력좌표N[k] =
        forms::MakeTextBox(g, Indexed("Txt입력좌표", n), QStringLiteral("0,0"), {kBoxLeft, kRow[2], 1100, kRowHeight});
    forms::MakeLabel(g, Indexed("Lbl회전", n), QStringLiteral("회전"), {2260, kRow[2], 450, kRowHeight});
    Txt회전N[k] = forms::MakeTextBox(g, Indexed("Txt회전", n), QStringLiteral("0"), {2710, kRow[2], 500, kRowHeight});
    Txt회전N[k]->setToolTip(kDifferenceTip);
    forms::MakeLabel(g, Indexed("Lbl글자크기", n), QStringLiteral("글자크기"),
                     {kLabelLeft, kRow[3], kLabelWidth, kRowHeight});
    Txt글자크기N[k] =
        forms::MakeTextBox(g, Indexed("Txt글자크기", n), QStringLiteral("4"), {kBoxLeft, kRow[3], 1100, kRowHeight});
    forms::MakeLabel(g, Indexed("Lbl정렬", n), QStringLiteral("정렬"), {kLabelLeft, kRow[4], kLabelWidth, kRowHeight});
    Txt정렬N[k] =
        forms::MakeTextBox(g, Indexed("Txt정렬", n), QStringLiteral("L"), {kBoxLeft, kRow[4], 500, kRowHeight});
    Txt정렬N[k]->setToolTip(kAlignmentTip);
}

// ---- groups and layout -----------------------------------------------------------------

void Frm도면번호::SetGroupOpen(int first, int second, bool open, double openHeight) {
    // Both groups of a pair always get the same height, so the two columns stay level.
    for (int i : {first, second}) groupHeight_[i] = open ? openHeight : kClosed;
    Form_Resize();
}

void Frm도면번호::Chk도번1_Click() {
    // Open while number 1 or number 2 is ticked; the pair closes to 260 only when both are clear.
    SetGroupOpen(0, 1, Chk도번1->isChecked() || Chk도번N[0]->isChecked(), kNumberOpen);
}

void Frm도면번호::Chk도번3_Click() {
    SetGroupOpen(2, 3, Chk도번N[1]->isChecked() || Chk도번N[2]->isChecked(), kNumberOpen);
}

void Frm도면번호::Chk지정글_Click() {
    SetGroupOpen(4, 5, Chk지정글->isChecked() || Chk삭제영역->isChecked(), kTextsOpen);
}

void Frm도면번호::Form_Resize() {
    // layingOut_ stops re-entry: setHeight below can raise a resize event whose Form_Resize would
    // otherwise lay out again inside this call.
    if (layingOut_) return;
    layingOut_ = true;
    const forms::PaletteAccess* palette = forms::Palette();
    // The help picture counts only when a palette exists and its help option is not zero.
    const bool helpOn = palette != nullptr && palette->HelpOption() != 0;
    const DrawingNumberLayout l =
        LayOutDrawingNumberWindow(groupHeight_, kFirstTop, kButtonHeight, kHelpHeight, helpOn);
    for (int i = 0; i < 8; ++i)
        Place(Frame[i], {i % 2 == 0 ? kLeftColumn : kRightColumn, l.groupTop[i], kGroupWidth, groupHeight_[i]});
    Place(Cmd확인, {5040, l.buttonTop, 975, kButtonHeight});
    Place(Cmd취소, {6060, l.buttonTop, 975, kButtonHeight});
    Place(Pic도움말, {kLeftColumn, l.helpTop, 6735, kHelpHeight});
    setHeight(l.windowHeight);
    Place(Img세로그라, {0, 0, ui::geometryTwips(Img세로그라).width(), l.windowHeight});
    layingOut_ = false;
}

void Frm도면번호::resizeEvent(QResizeEvent* event) {
    forms::ToolForm::resizeEvent(event);
    Form_Resize();
}

// ---- handlers ----------------------------------------------------------------------------

void Frm도면번호::Form_Load() {
    // Open states follow the checks before settings are read; ticks restored by Load open their
    // groups through the change handlers, which also fire on program changes.
    Chk도번1_Click();
    Chk도번3_Click();
    Chk지정글_Click();
    LoadDrawingNumberSettings();
}

void Frm도면번호::Cmd확인_Click() { RunDrawingNumbers(*this); }

void Frm도면번호::Cmd취소_Click() {
    try {
        SaveDrawingNumberSettings();
    } catch (...) {
        // The window hides all the same; the user learns that the inputs were not kept.
        forms::ReportFailure(forms::FailureLine(std::current_exception()));
    }
    forms::ToolForm::Cmd취소_Click();
}

void Frm도면번호::Chk항상위_Click() { host::SetTopmost(this, Chk항상위->isChecked() ? -1 : 0); }

// Only the refresh entry acts: the list is cleared and refilled through the palette, the first
// entry chosen, and the edit text then set to the drawing's TEXTSTYLE, which need not be in the
// list.
void Frm도면번호::Cbo스타일_Click() {
    if (Cbo스타일->currentText() != kRefreshItem) return;
    Cbo스타일->clear();
    if (forms::PaletteAccess* palette = forms::Palette()) palette->Cmd도면번호_Click();
    if (Cbo스타일->count() > 0) Cbo스타일->setCurrentIndex(0);
    Cbo스타일->setEditText(host::Doc().GetVariable(QStringLiteral("TEXTSTYLE")).toText());
}

void Frm도면번호::CmdPick_Click(int window) {
    // window runs from 1 to 3.
    QLineEdit* box = Txt삭제영역[window - 1];
    hide();
    host::BringHostToFront();
    host::BringHostToFront();
    try {
        auto utility = host::Doc().Utility();
        const cad::Point3 first = utility->GetPoint(QStringLiteral(" 한점을 선택하세요"));
        // The corner is dragged from the first point with its z set to 0.
        const cad::Point3 second =
            utility->GetCorner({first.x, first.y, 0.0}, QStringLiteral(" 다른 한점을 선택하세요"));
        box->setText(PickedWindowText(first, second));
    } catch (...) {
        // A cancelled or failed pick leaves the box as it was.
    }
    show();
}

// Upper-cases on leaving, so l becomes L; text AlignmentAccepted rejects brings a system-modal
// error and resets the box to L.
void Frm도면번호::Txt정렬1_LostFocus() {
    const QString upper = host::UCase(Txt정렬1->text());
    Txt정렬1->setText(upper);
    if (AlignmentAccepted(upper)) return;
    ui::MsgBox({.text = AlignmentErrorText(),
                .title = QStringLiteral("입력에러"),
                .icon = ui::Icon::Critical,
                .modality = ui::Modality::System});
    Txt정렬1->setText(QStringLiteral("L"));
}

void Frm도면번호::CapitaliseBox(QLineEdit* box) { box->setText(host::UCase(box->text())); }

// Each of numbers 2 to 4 gets its start from number 1's start, its own difference and its own
// present start, recomputed on every edit of number 1's start.
void Frm도면번호::Txt증가숫자1_Change() {
    for (int k = 0; k < 3; ++k)
        Txt증가숫자N[k]->setText(StartFromNumber1(Txt증가숫자1->text(), Txt증감N[k]->text(), Txt증가숫자N[k]->text()));
}

// A difference whose leading number is above zero makes the start follow number 1, so that start
// box and its label are disabled; zero or less leaves them editable.
void Frm도면번호::Txt증감_Change(int n) {
    const int k = n - 2;
    Txt증가숫자N[k]->setText(StartFromDifference(Txt증가숫자1->text(), Txt증감N[k]->text()));
    const bool follows = host::ParseLeadingNumber(Txt증감N[k]->text()) > 0;
    Txt증가숫자N[k]->setEnabled(!follows);
    Lbl증가숫자N[k]->setEnabled(!follows);
}

void Frm도면번호::LoadDrawingNumberSettings() { settings_.Load(SettingsPath()); }

void Frm도면번호::SaveDrawingNumberSettings() { settings_.Save(SettingsPath()); }

}  // namespace files
