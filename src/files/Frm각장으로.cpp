/*
 * Builds the sheet splitter's window, switches its controls between the two ways of naming sheet
 * files and keeps its inputs in a settings file. Each text box, option pair and check box is
 * registered with settings_ at build time; Form_Load reads the file, and Cancel and the close box
 * write it back. OK hands the whole window to RunSheetSplit. The coordinate button hides the
 * window while the user picks two corners in the drawing.
 */
#include "files/Frm각장으로.h"

#include "files/ChangeHooks.h"
#include "files/Frm각장으로_블럭제원.h"
#include "files/SheetSplitRun.h"
#include "files/TitleBlockRules.h"
#include "forms/FormControls.h"

#include "forms/HandlerGuard.h"
#include "forms/ToolForms.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/ProgramFolder.h"
#include "platform/cad/Document.h"
#include "platform/cad/Utility.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace files {

// Text the coordinate box shows until a window has been picked.
const QString Frm각장으로::UnsetWindowText = QStringLiteral("x₁,y₁~ x₂,y₂");

// settings_ is built in the initialiser list, so it exists before BuildControls registers the
// controls with it.
Frm각장으로::Frm각장으로()
    : forms::ToolForm(QStringLiteral("Frm각장으로")),
      settings_(QStringLiteral("Pinmark 각장으로 Ini FIle...Programed By Tamo Quorbel"), QStringLiteral("ver 1.0")) {
    BuildControls();
}

QString Frm각장으로::SettingsPath() { return host::ProgramFilePath(QStringLiteral("\\PM_각장으로.ini")); }

void Frm각장으로::BuildControls() {
    setCaption(QStringLiteral("한화일에 한장씩"));
    setWidth(5460);
    setHeight(7000);
    MakeTitleStrip(QStringLiteral("로으장각"));

    forms::MakeLabel(this, QStringLiteral("LblB"), QStringLiteral("B"), {420, 150, 200, 255});
    // Defaults are the A1 sheet, 841 by 594, with no offset, as the help window explains.
    TxtB = forms::MakeTextBox(this, QStringLiteral("TxtB"), QStringLiteral("841"), {640, 120, 900, 285});
    forms::MakeLabel(this, QStringLiteral("LblH"), QStringLiteral("H"), {1740, 150, 200, 255});
    TxtH = forms::MakeTextBox(this, QStringLiteral("TxtH"), QStringLiteral("594"), {1960, 120, 900, 285});
    forms::MakeLabel(this, QStringLiteral("Lbldx"), QStringLiteral("dx"), {420, 510, 220, 255});
    Txtdx = forms::MakeTextBox(this, QStringLiteral("Txtdx"), QStringLiteral("0"), {640, 480, 900, 285});
    forms::MakeLabel(this, QStringLiteral("Lbldy"), QStringLiteral("dy"), {1740, 510, 220, 255});
    Txtdy = forms::MakeTextBox(this, QStringLiteral("Txtdy"), QStringLiteral("0"), {1960, 480, 900, 285});
    Cmd도움말 = forms::MakeGuardedButton(this, QStringLiteral("Cmd도움말"), QStringLiteral("?"), {3060, 120, 375, 645},
                                         [this] { Cmd도움말_Click(); });

    Opt외부에서 = forms::MakeOption(this, QStringLiteral("Opt외부에서"), QStringLiteral("직접 화일명 입력"),
                                    {360, 960, 4300, 255});
    Lbl말머리 = forms::MakeLabel(this, QStringLiteral("Lbl말머리"), QStringLiteral("말머리"), {600, 1290, 700, 255});
    Txt말머리 = forms::MakeTextBox(this, QStringLiteral("Txt말머리"), {}, {1320, 1260, 1500, 285});
    Lbl화일명 = forms::MakeLabel(this, QStringLiteral("Lbl화일명"), QStringLiteral("화일명"), {600, 1650, 700, 255});
    Txt화일명 = forms::MakeTextBox(this, QStringLiteral("Txt화일명"), {}, {1320, 1620, 1500, 285});
    Lbl증가 = forms::MakeLabel(this, QStringLiteral("Lbl증가"), QStringLiteral("증가"), {3000, 1650, 500, 255});
    Txt증가수 = forms::MakeTextBox(this, QStringLiteral("Txt증가수"), QStringLiteral("1"), {3540, 1620, 700, 285});
    Frame정렬 = forms::MakeFrame(this, QStringLiteral("Frame정렬"), QStringLiteral("다중선택일 경우 정렬 방향"),
                                 {600, 2010, 4080, 600});
    Opt가로 = forms::MakeOption(Frame정렬, QStringLiteral("Opt가로"), QStringLiteral("좌에서 우로"),
                                {120, 270, 1800, 255}, true);
    Opt세로 = forms::MakeOption(Frame정렬, QStringLiteral("Opt세로"), QStringLiteral("위에서 아래로"),
                                {2040, 270, 1900, 255});

    Opt화면에서 = forms::MakeOption(this, QStringLiteral("Opt화면에서"),
                                    QStringLiteral("특정 위치의 글자를 화일명으로"), {360, 2790, 4300, 255}, true);
    Lbl좌표 = forms::MakeLabel(this, QStringLiteral("Lbl좌표"), QStringLiteral("좌   표"), {600, 3150, 700, 255});
    Txt좌표 = forms::MakeTextBox(this, QStringLiteral("Txt좌표"), UnsetWindowText, {1320, 3120, 2820, 285});
    Txt좌표->setToolTip(QStringLiteral(" 종이표시 왼쪽하단에서의 거리 좌표 "));
    Cmd좌표Pick = forms::MakeGuardedButton(this, QStringLiteral("Cmd좌표Pick"), QStringLiteral("…"),
                                           {4200, 3120, 450, 285}, [this] { Cmd좌표Pick_Click(); });
    Chk공백제거 = forms::MakeCheck(this, QStringLiteral("Chk공백제거"), QStringLiteral("화일명에 포함된 공백 제거"),
                                   {600, 3500, 4000, 255});

    forms::MakeLabel(this, QStringLiteral("Lbl폴더"), QStringLiteral("화일을 저장할 폴더"), {360, 3900, 3000, 255});
    Txt폴더 = forms::MakeTextBox(this, QStringLiteral("Txt폴더"), QStringLiteral("c:\\dwg\\"), {360, 4200, 3780, 285});
    // The folder is typed; the button beside it does nothing.
    Cmd폴더Pick = forms::MakeGuardedButton(this, QStringLiteral("Cmd폴더Pick"), QStringLiteral("…"),
                                           {4200, 4200, 450, 285}, [] {});

    MakeCmd확인(QStringLiteral("선  택"), {2040, 4680, 1200, 375});
    MakeCmd취소({3360, 4680, 1200, 375}, QStringLiteral("취  소"));
    MakePic도움말({360, 5180, 4900, 1500},
                  {QStringLiteral("도움말"), QStringLiteral("1. 여러장의 도면이 있는 화일을 각각의 화일로 저장"),
                   QStringLiteral("2. 특정 위치의 글자를 화일명으로 할 수 있으며,"),
                   QStringLiteral("    이때는 여러 도면을 한꺼번에 선택 가능"),
                   QStringLiteral("3. 모든 도면의 도곽은 블럭 또는 XREF로 삽입되어 있어야 함")});

    // The naming options stand beside the frame of the order options; each pair is a group
    // of its own, or choosing one naming option would clear an order option instead.
    for (auto [first, second] : {std::pair{Opt외부에서, Opt화면에서}, std::pair{Opt가로, Opt세로}}) {
        // Each pair gets its own group, so exclusivity holds only inside a pair.
        auto* group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(second);
    }
    // Both naming options run the same handler, which reads Opt외부에서 and so follows whichever
    // became chosen.
    forms::OnChosen(Opt외부에서, [this] { Opt외부에서_Click(); });
    forms::OnChosen(Opt화면에서, [this] { Opt외부에서_Click(); });
    forms::OnFocusOut(Txt폴더, [this] { Txt폴더_LostFocus(); });

    // The calls run in the order settings_ keeps the values; B, H, dx and dy are not registered,
    // so they start from their defaults each time.
    settings_.Text(Txt좌표).Text(Txt말머리).Text(Txt화일명).Text(Txt증가수).Text(Txt폴더);
    settings_.Option(Opt화면에서, Opt외부에서).Option(Opt가로, Opt세로).Check(Chk공백제거);
}

// Settings are read before the enabled state is set, so the restored naming option decides which
// controls are active.
void Frm각장으로::Form_Load() {
    LoadSheetSplitSettings();
    Opt외부에서_Click();
}

// Typed naming enables the prefix, name, step and order controls; picked naming enables the
// coordinate box, pick button and blank-removal check; each set is disabled while the other is
// enabled.
void Frm각장으로::Opt외부에서_Click() {
    const bool typed = Opt외부에서->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl화일명, Txt화일명, Lbl말머리, Txt말머리, Lbl증가, Txt증가수,
                                                      Frame정렬, Opt가로, Opt세로})
        w->setEnabled(typed);
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl좌표, Txt좌표, Cmd좌표Pick, Chk공백제거})
        w->setEnabled(!typed);
}

void Frm각장으로::Txt폴더_LostFocus() {
    if (!Txt폴더->text().endsWith(QLatin1Char('\\'))) Txt폴더->setText(Txt폴더->text() + QLatin1Char('\\'));
}

// The help window comes from the shared form registry and is shown with show(), so this window
// stays usable.
void Frm각장으로::Cmd도움말_Click() { forms::Forms().Get<Frm각장으로_블럭제원>().show(); }

void Frm각장으로::Cmd확인_Click() { RunSheetSplit(*this); }

// A failed save is reported but does not stop the base class's Cancel from running.
void Frm각장으로::Cmd취소_Click() {
    try {
        SaveSheetSplitSettings();
    } catch (...) {
        forms::ReportFailure(forms::FailureLine(std::current_exception()));
    }
    forms::ToolForm::Cmd취소_Click();
}

// The close box goes through Cancel so the settings are saved; the event itself is ignored and the
// base Cancel decides how the window goes.
void Frm각장으로::closeEvent(QCloseEvent* event) {
    event->ignore();
    forms::RunGuarded([this] { Cmd취소_Click(); });
}

// The window is hidden for the pick and shown again on every path, since the catch takes a
// cancelled or failed pick.
void Frm각장으로::Cmd좌표Pick_Click() {
    hide();
    try {
        host::BringHostToFront();
        host::BringHostToFront();
        // The document is fetched anew through RereadAcadDoc for this pick.
        auto utility = host::RereadAcadDoc()->Utility();
        const cad::Point3 first = utility->GetPoint(QStringLiteral(" 한점을 선택하세요"));
        // The second point is picked as a corner dragged from the first.
        const cad::Point3 second = utility->GetCorner(first, QStringLiteral(" 다른 한점을 선택하세요"));
        Txt좌표->setText(PickedWindowText(first, second));
    } catch (...) {
        // A cancelled pick leaves the window text as it was.
    }
    show();
}

void Frm각장으로::LoadSheetSplitSettings() { settings_.Load(SettingsPath()); }

void Frm각장으로::SaveSheetSplitSettings() { settings_.Save(SettingsPath()); }

}  // namespace files
