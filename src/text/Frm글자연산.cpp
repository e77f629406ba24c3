/*
 * Does arithmetic on numbers written in drawing texts, in two modes chosen by Chk대응. Unpaired,
 * each picked text is combined with the operand typed in Txt값. Paired, three on-screen picks form
 * groups A, B and C, sorted into one reading order, and the result for each A,B pair is written
 * into the matching C text. Both modes build a SelectionAction whose lambdas capture locals by
 * reference and run through RunTextAction. Texts that the combining functions decline are counted
 * as unchanged and reported once through the palette.
 */
#include "text/Frm글자연산.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "forms/ProgressStrip.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "platform/cad/Document.h"
#include "text/PickedOrder.h"
#include "text/TextActions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <utility>

namespace text {

namespace {

// The design text of Cbo자리수; ApplyButtonDefaults swaps it for the first pattern while it is still
// shown.
const QString PatternPrompt = QStringLiteral("자리수");

// Tells the user once, after the action, how many texts a division by zero left alone.
void ReportDivisionsByZero(int count) {
    // Nothing is said when every text changed; with no palette the count is dropped.
    if (count < 1) return;
    if (forms::PaletteAccess* palette = forms::Palette())
        palette->SetMessage(QStringLiteral("0으로 나눌 수 없어 글자 %1개를 바꾸지 않았습니다.").arg(count));
}

}  // namespace

Frm글자연산::Frm글자연산() : forms::ToolForm(QStringLiteral("Frm글자연산")) {
    setCancelHides(true);
    setGeometryTwips({0, 0, 2910, 9480});
    MakeTitleStrip(QStringLiteral("산연자숫"));

    Frame연산 =
        forms::MakeFrame(this, QStringLiteral("Frame연산"), QStringLiteral("연산기호와 값"), {360, 90, 2370, 2040});
    Opt더하기 =
        forms::MakeOption(Frame연산, QStringLiteral("Opt더하기"), QStringLiteral("더하기(+)"), {120, 255, 2130, 255});
    Opt빼기 = forms::MakeOption(Frame연산, QStringLiteral("Opt빼기"), QStringLiteral("빼기(-)"), {120, 525, 2130, 255});
    Opt곱하기 =
        forms::MakeOption(Frame연산, QStringLiteral("Opt곱하기"), QStringLiteral("곱하기(×)"), {120, 795, 2130, 255});
    Opt나누기 =
        forms::MakeOption(Frame연산, QStringLiteral("Opt나누기"), QStringLiteral("나누기(÷)"), {120, 1065, 2130, 255});
    Lbl연산값 =
        forms::MakeLabel(Frame연산, QStringLiteral("Lbl연산값"), QStringLiteral("연산할 값"), {120, 1395, 900, 255});
    Txt값 = forms::MakeTextBox(Frame연산, QStringLiteral("Txt값"), QString(), {1050, 1350, 1200, 315});

    Lbl자리수 =
        forms::MakeLabel(this, QStringLiteral("Lbl자리수"), QStringLiteral("결과값 자리수"), {360, 2250, 1140, 255});
    Cbo자리수 = forms::MakeComboBox(this, QStringLiteral("Cbo자리수"),
                                    host::DecimalPlacePatterns(QStringLiteral("#,##0")), {1500, 2205, 1230, 315});
    // Index -1 leaves no pattern chosen, so the prompt text can stand in the editable box.
    Cbo자리수->setCurrentIndex(-1);
    Cbo자리수->setEditText(PatternPrompt);

    Frame옵션 =
        forms::MakeFrame(this, QStringLiteral("Frame옵션"), QStringLiteral("옵    션"), {360, 2640, 2370, 2010});
    Chk대응 = forms::MakeCheck(Frame옵션, QStringLiteral("Chk대응"), QStringLiteral("여러개를 1:1 대응"),
                               {120, 255, 2130, 255});
    Chk등호감지 = forms::MakeCheck(Frame옵션, QStringLiteral("Chk등호감지"), QStringLiteral("등호(=) 기호 자동감지"),
                                   {120, 540, 2130, 255}, true);
    Frame정렬 = forms::MakeFrame(Frame옵션, QStringLiteral("Frame정렬"), QStringLiteral("연산 글자 정렬 순서"),
                                 {120, 870, 2130, 1020});
    Opt세로 = forms::MakeOption(Frame정렬, QStringLiteral("Opt세로"), QStringLiteral("위에서 아래로"),
                                {60, 300, 1980, 255}, true);
    Opt가로 = forms::MakeOption(Frame정렬, QStringLiteral("Opt가로"), QStringLiteral("왼쪽에서 오른쪽으로"),
                                {60, 630, 1980, 255});

    MakeCmd확인(QStringLiteral("숫자선택"), {360, 4770, 1125, 375});
    MakeCmd취소({1605, 4770, 1125, 375});
    MakePic도움말({360, 5280, 2370, 4020},
                  {QStringLiteral("도움말"), QStringLiteral("1. 연산기호 선택"), QStringLiteral("2. 연산할 값 입력"),
                   QStringLiteral("Sin, Cos, Tan 도 가능"), QStringLiteral("(예 : Sin 30)"),
                   QStringLiteral("삼각함수 단위는 Dec"), QStringLiteral("3. 결과값 자리수 선택"),
                   QStringLiteral("4. 숫자선택 버튼 클릭"), QStringLiteral("5. 캐드화면의 숫자 선택"),
                   QStringLiteral("옵션: 여러개를 1:1 대응"), QStringLiteral("A그룹과 B그룹의 글자를"),
                   QStringLiteral("연산하여 그 결과를"), QStringLiteral("C그룹의 글자에 표시"),
                   QStringLiteral("(세 그룹 모두 같은"), QStringLiteral("순서로 정렬됨)")});

    forms::EnterRunsAction(Txt값, *this);
    QObject::connect(Chk대응, &QCheckBox::toggled, this, [this] { forms::RunGuarded([this] { Chk대응_Click(); }); });
}

// Runs the toggle handler once, so the enabled states match the check box before it is ever
// toggled.
void Frm글자연산::Form_Load() { Chk대응_Click(); }

void Frm글자연산::Chk대응_Click() {
    const bool paired = Chk대응->isChecked();
    // The sort order matters only for paired groups, and the single operand only when unpaired, so
    // the two sets of controls are enabled in turn.
    Frame정렬->setEnabled(paired);
    Opt세로->setEnabled(paired);
    Opt가로->setEnabled(paired);
    Lbl연산값->setEnabled(!paired);
    Txt값->setEnabled(!paired);
}

void Frm글자연산::ApplyButtonDefaults() {
    // The radio buttons can all start unchecked; add is then made the choice.
    if (!Opt나누기->isChecked() && !Opt더하기->isChecked() && !Opt빼기->isChecked() && !Opt곱하기->isChecked())
        Opt더하기->setChecked(true);
    if (Cbo자리수->currentText() == PatternPrompt) Cbo자리수->setCurrentIndex(0);
}

Operation Frm글자연산::ChosenOperation() const {
    if (Opt더하기->isChecked()) return Operation::Add;
    if (Opt빼기->isChecked()) return Operation::Subtract;
    if (Opt곱하기->isChecked()) return Operation::Multiply;
    if (Opt나누기->isChecked()) return Operation::Divide;
    // Reached only when no option is checked.
    return Operation::Add;
}

void Frm글자연산::Cmd확인_Click() {
    const bool paired = Chk대응->isChecked();
    const Operation op = ChosenOperation();
    // Read once for the run: every text is written by it.
    const host::NumberPattern pattern(Cbo자리수->currentText());
    const bool detectEquals = Chk등호감지->isChecked();
    // Texts left as they were; both the step and finish lambdas add to or read this same local.
    int unchanged = 0;

    forms::SelectionAction action;
    action.check = [&] {
        if (!paired && Txt값->text().isEmpty())
            return RefuseInput(QStringLiteral("연산을 원하는 값을 입력하시오."), QStringLiteral("내용 입력오류"),
                               ui::Icon::None);
        return true;
    };
    if (paired) {
        // In paired mode nothing is picked here: the scratch set is deleted and a null set pointer
        // is returned, and the three groups are picked by CombineGroups from finish.
        action.select = [] {
            host::DeleteSelectionSetIfExists(host::ScratchSetName);
            return cad::SelectionSetPtr();
        };
        action.finish = [&] {
            unchanged = CombineGroups(pattern, op, detectEquals);
            ReportDivisionsByZero(unchanged);
        };
        // Group C stays selected by name until the next selection replaces it.
        action.options.keptOnSuccess = {host::ScratchSetName};
    } else {
        double operand = 0;
        // The operand is parsed after the pick, from whatever the box holds at that moment.
        action.select = [&] {
            const cad::SelectionSetPtr set = host::SelectTextsOnScreen();
            operand = ReadOperand(Txt값->text());
            return set;
        };
        // When CombineWithOperand yields no value, the text is counted as unchanged instead of
        // written.
        action.step = [&](const cad::EntityPtr& text) {
            auto changed = CombineWithOperand(host::TextStringOf(text), op, operand, pattern, detectEquals);
            if (!changed) {
                ++unchanged;
                return;
            }
            host::SetTextStringOf(text, std::move(*changed));
            // updatesEach is turned off below, so the step calls Update on each changed text
            // itself.
            text->Update();
        };
        action.finish = [&] { ReportDivisionsByZero(unchanged); };
        action.options.updatesEach = false;
    }
    RunTextAction(this, std::move(action));
}

// Each of the three picks must select at least one text; an empty pick returns 0 with nothing
// changed, and the later groups are not asked for.
int Frm글자연산::CombineGroups(const host::NumberPattern& pattern, Operation op, bool detectEquals) {
    std::array<OrderedGroup, 3> groups;
    // An empty group passed as the "previous" group for A, so only B and C reuse the keys of the
    // group before them.
    const OrderedGroup none;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const cad::SelectionSetPtr set = host::SelectTextsOnScreen();
        if (set->Count() < 1) return 0;
        // Columns of a table read top to bottom, or rows read left to right, share their keys:
        // sorted once.
        groups[g] = OrderedGroup(set, ReadingDirection(Opt세로->isChecked()), host::OrderVariant::Exchange,
                                 g > 0 ? groups[g - 1] : none);
    }
    // Extra texts in the longer groups are ignored: with 5, 4 and 6 texts, only the first 4
    // triples are combined.
    const std::size_t count = std::min({groups[0].size(), groups[1].size(), groups[2].size()});
    // The strip advances once for each triple combined.
    forms::ProgressStrip strip(static_cast<int>(count));
    int unchanged = 0;
    const auto combine = [&](const cad::EntityPtr& a, const cad::EntityPtr& b, const cad::EntityPtr& c) {
        strip.Step();
        const QString first = host::TextStringOf(a);
        const QString second = host::TextStringOf(b);
        // The result text is read only for the head it keeps.
        const QString result = PairKeepsHead(first, detectEquals) ? host::TextStringOf(c) : QString();
        auto changed = CombinePair(first, second, result, op, pattern, detectEquals);
        if (!changed) {
            ++unchanged;
            return;
        }
        host::SetTextStringOf(c, std::move(*changed));
        c->Update();
    };
    for (std::size_t i = 0; i < count; ++i) {
        // Reading order walks the drawing across its memory (a column of a grid is a row's length
        // apart): the texts of a pair a few steps on are asked for now, to be at hand by then.
        for (const OrderedGroup& group : groups) group.askAhead(i);
        combine(groups[0][i], groups[1][i], groups[2][i]);
    }
    return unchanged;
}

}  // namespace text
