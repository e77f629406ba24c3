/*
 * Deletes or inserts characters at a counted position in the picked texts. The option buttons
 * drive two enabling rules, mode and position. Form_Load applies both once, and each option click
 * reapplies its own. Settings turns the current controls into one PartialEdit; Cmd확인_Click takes
 * that snapshot in check and applies it to each picked text through ApplyPartialEdit. The
 * parentheses button hands off to RemoveEnclosingBrackets.
 */
#include "text/Frm글자부분삭제.h"

#include "forms/FormControls.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "text/BracketRemoval.h"
#include "text/TextActions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace text {

namespace {

// A count is the box's leading number made whole by WholeCharacterCount. The raw text is not
// checked here, so those two helpers decide how an empty or non-numeric box counts.
qint64 numberIn(const QLineEdit* box) { return WholeCharacterCount(host::ParseLeadingNumber(box->text())); }

}  // namespace

Frm글자부분삭제::Frm글자부분삭제() : forms::ToolForm(QStringLiteral("Frm글자부분삭제")) {
    setGeometryTwips({0, 0, 3000, 7500});
    MakeTitleStrip(QStringLiteral("제삭·  입삽분부"));

    Frame선택 =
        forms::MakeFrame(this, QStringLiteral("Frame선택"), QStringLiteral("삽입/삭제 선택"), {360, 90, 2460, 1260});
    Opt삭제 = forms::MakeOption(Frame선택, QStringLiteral("Opt삭제"), QStringLiteral("지정위치의 글자삭제"),
                                {150, 270, 2200, 270}, true);
    Opt삽입 = forms::MakeOption(Frame선택, QStringLiteral("Opt삽입"), QStringLiteral("지정위치에 글자삽입"),
                                {150, 570, 2200, 270});
    Chk공백 = forms::MakeCheck(Frame선택, QStringLiteral("Chk공백"), QStringLiteral("글자 앞뒤의 공백은 무시"),
                               {150, 870, 2200, 270}, true);

    Frame위치 =
        forms::MakeFrame(this, QStringLiteral("Frame위치"), QStringLiteral("위치 및 내용"), {360, 1440, 2460, 1980});
    OptLeft = forms::MakeOption(Frame위치, QStringLiteral("OptLeft"), QStringLiteral("좌측에서"), {150, 300, 1000, 270},
                                true);
    TxtLeft = forms::MakeTextBox(Frame위치, QStringLiteral("TxtLeft"), QString(), {1260, 270, 600, 300});
    LblLeft = forms::MakeLabel(Frame위치, QStringLiteral("LblLeft"), QStringLiteral("자"), {1920, 300, 450, 270});
    OptRight =
        forms::MakeOption(Frame위치, QStringLiteral("OptRight"), QStringLiteral("우측에서"), {150, 660, 1000, 270});
    TxtRight = forms::MakeTextBox(Frame위치, QStringLiteral("TxtRight"), QString(), {1260, 630, 600, 300});
    LblRight = forms::MakeLabel(Frame위치, QStringLiteral("LblRight"), QStringLiteral("자"), {1920, 660, 450, 270});
    OptMid = forms::MakeOption(Frame위치, QStringLiteral("OptMid"), QStringLiteral("글자중"), {150, 1020, 1000, 270});
    TxtMid1 = forms::MakeTextBox(Frame위치, QStringLiteral("TxtMid1"), QString(), {1170, 990, 450, 300});
    LblMid1 =
        forms::MakeLabel(Frame위치, QStringLiteral("LblMid1"), QStringLiteral("번째 부터"), {1650, 1020, 780, 270});
    TxtMid2 = forms::MakeTextBox(Frame위치, QStringLiteral("TxtMid2"), QString(), {1170, 1350, 450, 300});
    LblMid2 = forms::MakeLabel(Frame위치, QStringLiteral("LblMid2"), QStringLiteral("자 삭제"), {1650, 1380, 780, 270});
    Lbl삽입글자 =
        forms::MakeLabel(Frame위치, QStringLiteral("Lbl삽입글자"), QStringLiteral("삽입글자"), {150, 1650, 900, 270});
    Txt삽입글자 = forms::MakeTextBox(Frame위치, QStringLiteral("Txt삽입글자"), QString(), {1170, 1620, 1140, 300});

    Cmd괄호삭제 = MakeButton(QStringLiteral("Cmd괄호삭제"), QStringLiteral("앞뒤 괄호 ( ) 삭제"),
                             {360, 3510, 2460, 390}, [this] { Cmd괄호삭제_Click(); });
    MakeCmd확인(QStringLiteral("글자선택"), {360, 3990, 1185, 390});
    MakeCmd취소({1635, 3990, 1185, 390});
    MakePic도움말({360, 4560, 2460, 2760},
                  {QStringLiteral("도움말"), QStringLiteral("글자의 내용중에 특정위치"),
                   QStringLiteral("에 글자를 삽입하거나,"), QStringLiteral("삭제하는 기능입니다."),
                   QStringLiteral("(left, right, mid)"), QStringLiteral("사용법"),
                   QStringLiteral("1. 삽입/삭제하려는 글자"), QStringLiteral("위치 및 글자 입력"),
                   QStringLiteral("2. 글자 앞뒤의 안보이는"), QStringLiteral("공백은 없는 것으로"),
                   QStringLiteral("간주 하려면 Check"), QStringLiteral("3. 글자선택 버튼 클릭")});

    // Every option reports through OnChosen, and each handler only reapplies the rule its own
    // group governs.
    forms::OnChosen(Opt삽입, [this] { Opt삽입_Click(); });
    forms::OnChosen(Opt삭제, [this] { Opt삭제_Click(); });
    forms::OnChosen(OptLeft, [this] { OptLeft_Click(); });
    forms::OnChosen(OptRight, [this] { OptRight_Click(); });
    forms::OnChosen(OptMid, [this] { OptMid_Click(); });
}

void Frm글자부분삭제::Form_Load() {
    // Both rules run on load so the enabled state matches the defaults set above. With Opt삭제 and
    // OptLeft chosen, OptMid stays enabled, the insert text and its label are disabled, and
    // TxtLeft and LblLeft are the only position controls enabled.
    ApplyModeRule();
    ApplyPositionRule();
}

void Frm글자부분삭제::ApplyModeRule() {
    const bool inserting = Opt삽입->isChecked();
    OptMid->setEnabled(!inserting);
    Txt삽입글자->setEnabled(inserting);
    Lbl삽입글자->setEnabled(inserting);
}

void Frm글자부분삭제::ApplyPositionRule() {
    TxtLeft->setEnabled(OptLeft->isChecked());
    TxtRight->setEnabled(OptRight->isChecked());
    // The middle boxes are enabled only when neither left nor right is chosen, that is, when
    // OptMid is.
    TxtMid1->setEnabled(!OptLeft->isChecked() && !OptRight->isChecked());
    // The labels and the second middle box copy the enabled state of the box beside them, so the
    // boxes must be set before these lines run.
    LblLeft->setEnabled(TxtLeft->isEnabled());
    LblRight->setEnabled(TxtRight->isEnabled());
    TxtMid2->setEnabled(TxtMid1->isEnabled());
    LblMid1->setEnabled(TxtMid1->isEnabled());
    LblMid2->setEnabled(TxtMid1->isEnabled());
}

void Frm글자부분삭제::Opt삽입_Click() { ApplyModeRule(); }
void Frm글자부분삭제::Opt삭제_Click() { ApplyModeRule(); }
void Frm글자부분삭제::OptLeft_Click() { ApplyPositionRule(); }
void Frm글자부분삭제::OptRight_Click() { ApplyPositionRule(); }
void Frm글자부분삭제::OptMid_Click() { ApplyPositionRule(); }

PartialEdit Frm글자부분삭제::Settings() const {
    PartialEdit edit;
    // The mode is insert only when Opt삽입 is checked; anything else counts as delete.
    edit.mode = Opt삽입->isChecked() ? PartialEdit::Mode::Insert : PartialEdit::Mode::Delete;
    edit.ignoreEndBlanks = Chk공백->isChecked();
    // The position follows the first checked option: left, then right, otherwise middle. The
    // middle case reads both middle numbers and leaves count unset here.
    if (OptLeft->isChecked()) {
        edit.side = PartialEdit::Side::Left;
        edit.count = numberIn(TxtLeft);
    } else if (OptRight->isChecked()) {
        edit.side = PartialEdit::Side::Right;
        edit.count = numberIn(TxtRight);
    } else {
        edit.side = PartialEdit::Side::Middle;
        edit.middleStart = numberIn(TxtMid1);
        edit.middleCount = numberIn(TxtMid2);
    }
    // The insert text is read whatever the mode. When deleting, its box is disabled, but its text
    // still goes into the edit.
    edit.insertText = Txt삽입글자->text();
    return edit;
}

void Frm글자부분삭제::Cmd확인_Click() {
    PartialEdit edit;
    forms::SelectionAction action;
    action.check = [&] {
        // Settings is read once in check, so every picked text gets the same edit.
        edit = Settings();
        return true;
    };
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [&](const cad::EntityPtr& entity) {
        // Each text's own current content goes through ApplyPartialEdit, and the result is written
        // back.
        host::SetTextStringOf(entity, ApplyPartialEdit(host::TextStringOf(entity), edit));
    };
    RunTextAction(this, std::move(action), 2);
}

void Frm글자부분삭제::Cmd괄호삭제_Click() { RemoveEnclosingBrackets(this); }

}  // namespace text
