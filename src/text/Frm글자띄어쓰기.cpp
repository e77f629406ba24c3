/*
 * Puts blanks between neighbouring characters of the picked texts. check turns the box into a
 * blank count and refuses with a message when LetterSpacingBlanks gives none; select takes the
 * texts; step rewrites each one with SpaceLetters.
 */
#include "text/Frm글자띄어쓰기.h"

#include "forms/FormControls.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "text/LetterSpacing.h"
#include "text/TextActions.h"

#include <QGroupBox>
#include <QLineEdit>

namespace text {

Frm글자띄어쓰기::Frm글자띄어쓰기() : forms::ToolForm(QStringLiteral("Frm글자띄어쓰기")) {
    setGeometryTwips({0, 0, 2700, 3900});
    MakeTitleStrip(QStringLiteral("기쓰어띄"));

    Frame삽입공백 =
        forms::MakeFrame(this, QStringLiteral("Frame삽입공백"), QStringLiteral("삽입공백"), {360, 90, 2160, 750});
    Lbl공백 =
        forms::MakeLabel(Frame삽입공백, QStringLiteral("Lbl공백"), QStringLiteral("공백 갯수"), {150, 330, 900, 270});
    Txt공백 = forms::MakeTextBox(Frame삽입공백, QStringLiteral("Txt공백"), QStringLiteral("1"), {1110, 300, 930, 330});

    MakeCmd확인(QStringLiteral("글자선택"), {360, 960, 1035, 390});
    MakeCmd취소({1485, 960, 1035, 390});
    MakePic도움말({360, 1530, 2160, 2160},
                  {QStringLiteral("도움말"), QStringLiteral("글자사이에 공백을 삽입"), QStringLiteral("하는데 사용"),
                   QStringLiteral("사용법"), QStringLiteral("1. 삽입할 공백갯수 입력"),
                   QStringLiteral("2. 글자선택버튼 클릭"), QStringLiteral("3. 캐드화면의 글자 선택"),
                   QStringLiteral("예)  글자  →  글 자")});
}

void Frm글자띄어쓰기::Cmd확인_Click() {
    int blanks = 0;
    forms::SelectionAction action;
    action.check = [&] {
        // The box is read through ParseLeadingNumber and vetted by LetterSpacingBlanks; an empty
        // result refuses the input.
        const std::optional<int> count = LetterSpacingBlanks(host::ParseLeadingNumber(Txt공백->text()));
        if (!count) return RefuseInput(QStringLiteral("공백갯수를 입력하시오."), QStringLiteral("입력오류"));
        blanks = *count;
        return true;
    };
    action.select = [] { return host::SelectTextsOnScreen(); };
    // step reads the count that check stored in blanks, captured by reference, so every picked
    // text gets the same spacing.
    action.step = [&](const cad::EntityPtr& entity) {
        host::SetTextStringOf(entity, SpaceLetters(host::TextStringOf(entity), blanks));
    };
    RunTextAction(this, std::move(action), 2);
}

}  // namespace text
