/*
 * Builds and drives the rebar schedule window. Option buttons pick the mode and the layout, and
 * ApplyModeRule and ApplyLayoutRule enable only the controls each choice uses. Cmd확인_Click gathers
 * the text boxes into ScheduleParameters, hands them with the kept CellText to the chosen mode's
 * run, and then saves the settings. Settings are read from a CP949 file in Form_Load and written
 * after every run and on every close; each numbered settings line sets one control.
 */
#include "schedule/Frm철근집계표.h"

#include "schedule/BuildDetailListFromAssembly.h"
#include "schedule/BuildScheduleFromDetails.h"
#include "schedule/ConvertRailwayTableToRoad.h"

#include "host/Cp949File.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace schedule {

namespace {

const QString kSaveFailed = QStringLiteral("설정 화일을 저장하지 못했습니다: ");

}  // namespace

Frm철근집계표::Frm철근집계표() : forms::ToolForm(QStringLiteral("Frm철근집계표")) { BuildControls(); }

void Frm철근집계표::BuildControls() {
    setWidth(6600);
    setHeight(4300);
    MakeTitleStrip(QStringLiteral("성작표근철"));
    Label23 = Lbl세로제목;

    Frame1 = forms::MakeFrame(this, QStringLiteral("Frame1"), QStringLiteral("작성 방법"), {360, 60, 3000, 1150});
    Opt집계표작성 = forms::MakeOption(Frame1, QStringLiteral("Opt집계표작성"), QStringLiteral("철근상세로 집계표 작성"),
                                      {150, 270, 2750, 255});
    Opt상세작성 = forms::MakeOption(Frame1, QStringLiteral("Opt상세작성"), QStringLiteral("철근조립도로 상세 작성"),
                                    {150, 570, 2750, 255});
    Opt형식변환 = forms::MakeOption(Frame1, QStringLiteral("Opt형식변환"), QStringLiteral("철도표를 도로형식으로"),
                                    {150, 870, 2750, 255});
    // The window opens in the schedule mode with the railway layout and the general allowance.
    Opt집계표작성->setChecked(true);

    Frame적용대상 =
        forms::MakeFrame(this, QStringLiteral("Frame적용대상"), QStringLiteral("표현 방법"), {360, 1290, 3000, 870});
    Opt도로 = forms::MakeOption(Frame적용대상, QStringLiteral("Opt도로"), QStringLiteral("표준 (도로, 지하철 등)"),
                                {150, 270, 2750, 255});
    Opt철도 = forms::MakeOption(Frame적용대상, QStringLiteral("Opt철도"), QStringLiteral("국철 및 고속철도"),
                                {150, 570, 2750, 255});
    Opt철도->setChecked(true);

    Frame할증 =
        forms::MakeFrame(this, QStringLiteral("Frame할증"), QStringLiteral("철근할증율"), {360, 2240, 3000, 1600});
    Opt일반할증 = forms::MakeOption(Frame할증, QStringLiteral("Opt일반할증"), QStringLiteral("철근할증율"),
                                    {150, 300, 1450, 255});
    Txt할증 = forms::MakeTextBox(Frame할증, QStringLiteral("Txt할증"), QStringLiteral("3"), {1650, 270, 600, 300});
    Lbl할증 = forms::MakeLabel(Frame할증, QStringLiteral("Lbl할증"), QStringLiteral("%"), {2300, 300, 500, 255});
    Opt구분할증 = forms::MakeOption(Frame할증, QStringLiteral("Opt구분할증"), QStringLiteral("철근직경이 "),
                                    {150, 660, 1450, 255});
    Txt직경 = forms::MakeTextBox(Frame할증, QStringLiteral("Txt직경"), QStringLiteral("22"), {1650, 630, 600, 300});
    Lbl할증2 = forms::MakeLabel(Frame할증, QStringLiteral("Lbl할증2"), QStringLiteral("mm"), {2300, 660, 500, 255});
    Lbl할증1 = forms::MakeLabel(Frame할증, QStringLiteral("Lbl할증1"), QStringLiteral("이상 6%, 그외 3%"),
                                {450, 990, 2400, 255});
    Chk표를각각 = forms::MakeCheck(Frame할증, QStringLiteral("Chk표를각각"), QStringLiteral("6%,3% 표를 각각 작성"),
                                   {150, 1260, 2750, 255});
    Opt일반할증->setChecked(true);

    Frame옵션 =
        forms::MakeFrame(this, QStringLiteral("Frame옵션"), QStringLiteral("각종 제원"), {3480, 60, 2900, 1400});
    Lbl반지름 =
        forms::MakeLabel(Frame옵션, QStringLiteral("Lbl반지름"), QStringLiteral("원의 반지름"), {150, 300, 1300, 255});
    Txt원의반지름 =
        forms::MakeTextBox(Frame옵션, QStringLiteral("Txt원의반지름"), QStringLiteral("200"), {1500, 270, 1200, 300});
    Lbl한칸높이 = forms::MakeLabel(Frame옵션, QStringLiteral("Lbl한칸높이"), QStringLiteral("한칸의 높이"),
                                   {150, 660, 1300, 255});
    Txt칸높이 =
        forms::MakeTextBox(Frame옵션, QStringLiteral("Txt칸높이"), QStringLiteral("400"), {1500, 630, 1200, 300});
    Lbl줄갯수 =
        forms::MakeLabel(Frame옵션, QStringLiteral("Lbl줄갯수"), QStringLiteral("최대 줄갯수"), {150, 1020, 1300, 255});
    Txt줄갯수 =
        forms::MakeTextBox(Frame옵션, QStringLiteral("Txt줄갯수"), QStringLiteral("40"), {1500, 990, 1200, 300});

    Frame2 = forms::MakeFrame(this, QStringLiteral("Frame2"), QStringLiteral("표시 글자"), {3480, 1540, 2900, 1050});
    Label1 = forms::MakeLabel(Frame2, QStringLiteral("Label1"), QStringLiteral("철근 규격"), {150, 300, 1300, 255});
    Txt철근규격 =
        forms::MakeTextBox(Frame2, QStringLiteral("Txt철근규격"), QStringLiteral("(SD30)"), {1500, 270, 1200, 300});
    Label2 = forms::MakeLabel(Frame2, QStringLiteral("Label2"), QStringLiteral("철근 분량"), {150, 660, 1300, 255});
    Txt철근분량 =
        forms::MakeTextBox(Frame2, QStringLiteral("Txt철근분량"), QStringLiteral("(전체분)"), {1500, 630, 1200, 300});

    MakeCmd확인(QStringLiteral("철근선택"), {3480, 3420, 1400, 420});
    MakeCmd취소({4980, 3420, 1400, 420}, QStringLiteral("닫기"));
    setCancelHides(true);

    forms::OnChosen(Opt도로, [this] { Opt도로_Click(); });
    forms::OnChosen(Opt철도, [this] { Opt철도_Click(); });
    forms::OnChosen(Opt집계표작성, [this] { Opt집계표작성_Click(); });
    forms::OnChosen(Opt상세작성, [this] { Opt상세작성_Click(); });
    forms::OnChosen(Opt형식변환, [this] { Opt형식변환_Click(); });
    forms::OnChosen(Opt구분할증, [this] { Opt구분할증_Click(); });
    forms::OnChosen(Opt일반할증, [this] { Opt일반할증_Click(); });
    // Every radius edit rewrites the row height, so a loaded or typed radius replaces a row height
    // typed before it.
    QObject::connect(Txt원의반지름, &QLineEdit::textChanged, this,
                     [this] { forms::RunGuarded([this] { Txt원의반지름_Change(); }); });
}

void Frm철근집계표::Form_Load() {
    LoadScheduleSettings();
    // The layout rule is applied whichever layout button the settings left checked.
    Opt도로_Click();
}

void Frm철근집계표::ApplyLayoutRule() {
    // In the detail mode the allowance controls stay as ApplyModeRule left them, disabled.
    if (Opt상세작성->isChecked()) return;
    const bool road = Opt도로->isChecked();
    Frame할증->setEnabled(road);
    Opt일반할증->setEnabled(road);
    Opt구분할증->setEnabled(road);
    // The separate-tables box is live only while the split allowance is both enabled and chosen.
    Chk표를각각->setEnabled(Opt구분할증->isEnabled() && Opt구분할증->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl할증, Lbl할증1, Lbl할증2, Txt직경, Txt할증})
        w->setEnabled(road);
}

void Frm철근집계표::ApplyModeRule() {
    const bool detail = Opt상세작성->isChecked();
    const bool convert = Opt형식변환->isChecked();
    // A conversion always draws the road layout, so the layout choice is disabled.
    Frame적용대상->setEnabled(!convert);
    Opt철도->setEnabled(!convert);
    Opt도로->setEnabled(!convert);
    // The detail list uses no allowance, row height or row count, so those controls are disabled
    // in that mode.
    Frame할증->setEnabled(!detail);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Opt일반할증, Opt구분할증, Lbl할증, Lbl할증1, Lbl할증2, Txt직경, Txt할증})
        w->setEnabled(!detail);
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl한칸높이, Lbl줄갯수, Txt칸높이, Txt줄갯수})
        w->setEnabled(!detail);
    // A conversion selects no bubbles, so the radius is unused there.
    Lbl반지름->setEnabled(!convert);
    Txt원의반지름->setEnabled(!convert);
    Chk표를각각->setEnabled(Opt구분할증->isEnabled() && Opt구분할증->isChecked());
}

void Frm철근집계표::Opt도로_Click() { ApplyLayoutRule(); }
void Frm철근집계표::Opt철도_Click() { ApplyLayoutRule(); }

void Frm철근집계표::Opt집계표작성_Click() {
    // ApplyModeRule enables the allowance controls whatever the layout, so ApplyLayoutRule must
    // follow to disable them again for the railway layout.
    ApplyModeRule();
    ApplyLayoutRule();
}

void Frm철근집계표::Opt상세작성_Click() { ApplyModeRule(); }
void Frm철근집계표::Opt형식변환_Click() { ApplyModeRule(); }

// These two handlers do not check whether the split option is enabled, unlike the two rules above.
void Frm철근집계표::Opt구분할증_Click() { Chk표를각각->setEnabled(Opt구분할증->isChecked()); }
void Frm철근집계표::Opt일반할증_Click() { Chk표를각각->setEnabled(Opt구분할증->isChecked()); }

void Frm철근집계표::Txt원의반지름_Change() {
    // A radius of "250" sets the row height to "500".
    Txt칸높이->setText(host::FormatGeneral(host::ParseLeadingNumber(Txt원의반지름->text()) * 2));
}

ScheduleParameters Frm철근집계표::Parameters() const {
    ScheduleParameters p;
    p.railway = Opt철도->isChecked();
    p.generalAllowance = Opt일반할증->isChecked();
    p.allowanceRate = Txt할증->text();
    p.splitDiameter = Txt직경->text();
    p.separateTables = Chk표를각각->isChecked();
    p.radius = Txt원의반지름->text();
    p.rowPitch = Txt칸높이->text();
    p.rowsPerBlock = Txt줄갯수->text();
    p.gradeText = Txt철근규격->text();
    p.quantityText = Txt철근분량->text();
    return p;
}

void Frm철근집계표::Cmd확인_Click() {
    host::RereadAcadDoc();
    // The boolean result is not used, so the settings are saved and the host brought forward even
    // when the inputs were refused.
    if (Opt상세작성->isChecked())
        BuildDetailListFromAssembly(Parameters(), CellText, this);
    else if (Opt형식변환->isChecked())
        ConvertRailwayTableToRoad(Parameters(), CellText, this);
    else
        BuildScheduleFromDetails(Parameters(), CellText, this);
    SaveScheduleSettings();
    host::BringHostToFront();
    host::BringHostToFront();
}

void Frm철근집계표::Cmd취소_Click() {
    SaveScheduleSettings();
    hide();
}

void Frm철근집계표::closeEvent(QCloseEvent* event) {
    // The title bar's close button is "닫기" too.
    event->ignore();
    forms::RunGuarded([this] { Cmd취소_Click(); });
}

ScheduleSettings Frm철근집계표::Current() const {
    ScheduleSettings s;
    s.road = Opt도로->isChecked();
    s.generalAllowance = Opt일반할증->isChecked();
    s.allowanceRate = Txt할증->text();
    s.splitDiameter = Txt직경->text();
    s.radius = Txt원의반지름->text();
    s.rowPitch = Txt칸높이->text();
    s.rowsPerBlock = Txt줄갯수->text();
    s.gradeText = Txt철근규격->text();
    s.quantityText = Txt철근분량->text();
    return s;
}

void Frm철근집계표::ApplySettingsValue(const SettingsLine& line) {
    // The settings line is applied to a copy of the current values, and then only the control for
    // that line's number is set; numbers outside 3 to 11 change nothing.
    ScheduleSettings s = Current();
    ApplySettingsLine(line, s);
    switch (line.number) {
    case 3: (s.road ? Opt도로 : Opt철도)->setChecked(true); break;
    case 4: (s.generalAllowance ? Opt일반할증 : Opt구분할증)->setChecked(true); break;
    case 5: Txt할증->setText(s.allowanceRate); break;
    case 6: Txt직경->setText(s.splitDiameter); break;
    // Setting the radius fires Txt원의반지름_Change, so a row-height line applied before this line is
    // overwritten with twice the radius.
    case 7: Txt원의반지름->setText(s.radius); break;
    case 8: Txt칸높이->setText(s.rowPitch); break;
    case 9: Txt줄갯수->setText(s.rowsPerBlock); break;
    case 10: Txt철근규격->setText(s.gradeText); break;
    case 11: Txt철근분량->setText(s.quantityText); break;
    default: break;
    }
}

void Frm철근집계표::LoadScheduleSettings() {
    QStringList lines;
    try {
        lines = host::ReadCp949Lines(ScheduleSettingsPath());
    } catch (const host::FileError&) {
        return;  // no file, or one that cannot be read: the values stay
    }
    // Each line is applied in the order ScheduleSettingsValues returns it.
    for (const SettingsLine& line : ScheduleSettingsValues(lines)) ApplySettingsValue(line);
}

void Frm철근집계표::SaveScheduleSettings() {
    try {
        host::WriteCp949Lines(ScheduleSettingsPath(), ScheduleSettingsLines(Current()));
    } catch (const host::FileError& e) {
        // A write failure is reported, and the caller then carries on, still hiding the window on
        // a close.
        forms::ReportFailure(kSaveFailed + QString::fromStdString(e.what()));
    }
}

}  // namespace schedule
