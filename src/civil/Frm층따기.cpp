/*
 * Builds the slope benching window and runs its one action, which picks ground lines on screen,
 * sets their z to 0 and passes them to WalkBenches, then draws the returned steps and the area
 * text into model space. The soil and rock options choose which riser box is used, and the check
 * lambda and the select lambda both choose it by the same test. The check lambda validates the
 * inputs and the select lambda does the drawing; both are handed to RunSelectionAction.
 */
#include "civil/Frm층따기.h"

#include "civil/HostFront.h"
#include "civil/SlopeBenching.h"
#include "forms/FormControls.h"

#include "forms/ActionFrame.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/Cad.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace civil {

// Lays out the form in twips as four framed groups stacked in a 2520-wide column at x 360, with
// the buttons and help panel below them; each control is placed relative to its own frame.
Frm층따기::Frm층따기() : forms::ToolForm(QStringLiteral("Frm층따기")) {
    setCaption(QStringLiteral("층따기"));
    setGeometryTwips({0, 0, 3120, 8700});
    // The title strip text is the caption with its characters in reverse order.
    MakeTitleStrip(QStringLiteral("기따층"));
    const double left = 360;
    const double width = 2520;

    auto* slope =
        forms::MakeFrame(this, QStringLiteral("Frame구배"), QStringLiteral("경사면 설치 기준"), {left, 60, width, 660});
    forms::MakeLabel(slope, QStringLiteral("Lbl구배"), QStringLiteral("설치구배 1:"), {120, 300, 1000, 255});
    Txt구배 = forms::MakeTextBox(slope, QStringLiteral("Txt구배"), QStringLiteral("4"), {1140, 270, 700, 300});
    forms::MakeLabel(slope, QStringLiteral("Lbl이상"), QStringLiteral("이상"), {1920, 300, 500, 255});

    auto* ground =
        forms::MakeFrame(this, QStringLiteral("Frame지반"), QStringLiteral("지반 조건"), {left, 780, width, 600});
    Opt토사 = forms::MakeOption(ground, QStringLiteral("Opt토사"), QStringLiteral("토사"), {150, 270, 1000, 270});
    Opt암반 = forms::MakeOption(ground, QStringLiteral("Opt암반"), QStringLiteral("암반"), {1300, 270, 1000, 270});
    // Soil is the default ground, so the 0.6 riser is the one used until rock is chosen.
    Opt토사->setChecked(true);

    auto* bench =
        forms::MakeFrame(this, QStringLiteral("Frame층따기"), QStringLiteral("층따기 기준"), {left, 1440, width, 1740});
    forms::MakeLabel(bench, QStringLiteral("Lbl높이"), QStringLiteral("높이 (H) :"), {120, 270, 1200, 255});
    forms::MakeLabel(bench, QStringLiteral("Lbl토사"), QStringLiteral("토사일경우"), {240, 570, 1100, 255});
    Txt높이_토사 =
        forms::MakeTextBox(bench, QStringLiteral("Txt높이_토사"), QStringLiteral("0.6"), {1400, 540, 900, 300});
    forms::MakeLabel(bench, QStringLiteral("Lbl암반"), QStringLiteral("암반일경우"), {240, 900, 1100, 255});
    Txt높이_암반 =
        forms::MakeTextBox(bench, QStringLiteral("Txt높이_암반"), QStringLiteral("0.4"), {1400, 870, 900, 300});
    forms::MakeLabel(bench, QStringLiteral("Lbl폭"), QStringLiteral("   폭  (B) :"), {120, 1230, 1200, 255});
    Txt폭 = forms::MakeTextBox(bench, QStringLiteral("Txt폭"), QStringLiteral("1.0"), {1400, 1200, 900, 300});
    forms::MakeLabel(bench, QStringLiteral("Lbl참고"), QStringLiteral("※ 위의 표시값 이상 적용"),
                     {120, 1500, 2300, 210});

    auto* show =
        forms::MakeFrame(this, QStringLiteral("Frame표시"), QStringLiteral("표시 옵션"), {left, 3240, width, 1440});
    forms::MakeLabel(show, QStringLiteral("Lbl말머리"), QStringLiteral("말 머 리"), {120, 300, 1000, 255});
    Txt말머리 = forms::MakeTextBox(show, QStringLiteral("Txt말머리"), QStringLiteral("Area="), {1200, 270, 1200, 300});
    forms::MakeLabel(show, QStringLiteral("Lbl자리수"), QStringLiteral("면적자리수"), {120, 690, 1000, 255});
    Cbo자리수 = forms::MakeComboBox(
        show, QStringLiteral("Cbo자리수"),
        host::DecimalPlacePatterns(QStringLiteral("#,##0")),
        {1200, 650, 1200, 315});
    // No list entry is selected, so the edit text 0.00 is what currentText() returns; the area is
    // formatted with that pattern until another one is picked or typed.
    Cbo자리수->setCurrentIndex(-1);
    Cbo자리수->setEditText(QStringLiteral("0.00"));
    forms::MakeLabel(show, QStringLiteral("Lbl글자크기"), QStringLiteral("글자크기"), {120, 1080, 1000, 255});
    Txt글자크기 =
        forms::MakeTextBox(show, QStringLiteral("Txt글자크기"), QStringLiteral("0.25"), {1200, 1050, 1200, 300});

    MakeCmd확인(QStringLiteral("선 선택"), {left, 4800, 1200, 390});
    MakeCmd취소({1680, 4800, 1200, 390});
    MakePic도움말({left, 5340, width, 2940},
                  {QStringLiteral("사용법"), QStringLiteral("1. 각종 기준 입력"),
                   QStringLiteral("2. 캐드화면에서 선 선택"), QStringLiteral("횡단에서 층따기를"),
                   QStringLiteral("쉽게 자동으로 해줍니다"), QStringLiteral("면적까지 구해 줍니다.")});
    setCancelHides(true);
}

// Runs the pick-and-draw action with snaps suspended for its duration.
void Frm층따기::Cmd확인_Click() {
    forms::SelectionAction action;
    action.options.suspendsSnaps = true;
    // Only the riser of the chosen ground is checked; on failure the error's text and title are
    // shown and false is returned.
    action.check = [this] {
        const QLineEdit* riser = Opt토사->isChecked() ? Txt높이_토사 : Txt높이_암반;
        const auto error = CheckBenchingInputs(Txt구배->text(), riser->text(), Txt폭->text(), Txt글자크기->text());
        if (!error) return true;
        ui::MsgBox({.text = error->text, .title = error->title, .icon = ui::Icon::Critical});
        return false;
    };
    action.select = [this]() -> cad::SelectionSetPtr {
        // Only LINE entities are picked (group code 0 filters on entity type), into the scratch
        // selection set.
        cad::SelectionSetPtr set = host::SelectOnScreenInto(host::ScratchSetName, {0}, {QStringLiteral("LINE")});
        std::vector<GroundLine> lines;
        for (int i = 0; i < set->Count(); ++i) {
            // Picked items that are not lines are skipped. Each line's end points get z = 0 and
            // are written back to the entity before they are collected, so the drawing and the
            // walk both use the flattened line.
            auto line = cad::entityAs<cad::Line>(set->Item(i));
            if (!line) continue;
            cad::Point3 start = line->StartPoint();
            cad::Point3 end = line->EndPoint();
            start.z = 0;
            end.z = 0;
            line->setStartPoint(start);
            line->setEndPoint(end);
            line->Update();
            lines.push_back({start, end});
        }
        BenchingInputs inputs;
        // The slope goes through the strict parse, which can throw host::NumberError on text it
        // rejects; the riser and the tread use the leading-number parse instead.
        inputs.slope = host::ParseNumberStrict<double>(Txt구배->text());
        inputs.riser = host::ParseLeadingNumber((Opt토사->isChecked() ? Txt높이_토사 : Txt높이_암반)->text());
        inputs.tread = host::ParseLeadingNumber(Txt폭->text());
        const BenchingResult result = WalkBenches(lines, inputs);
        // Without steep ground there is nothing to bench and nothing to write.
        if (result.end == WalkEnd::NothingSteep) return nullptr;
        auto space = host::Doc().ModelSpace();
        // Each step adds two lines, one from top to foot and one from foot to ground.
        for (const BenchStep& step : result.steps) {
            space->AddLine(step.top, step.foot)->Update();
            space->AddLine(step.foot, step.ground)->Update();
        }
        // The label is the prefix followed by the area formatted with the combo's text as the
        // pattern, for example Area= followed by the area in the 0.00 pattern.
        const QString text = Txt말머리->text() + host::FormatByPattern(result.area, Cbo자리수->currentText());
        space->AddText(text, result.textPoint, host::ParseLeadingNumber(Txt글자크기->text()))->Update();
        // No selection set is returned in either outcome; all the work is done inside this lambda.
        return nullptr;
    };
    forms::RunSelectionAction(this, std::move(action));
}

}  // namespace civil
