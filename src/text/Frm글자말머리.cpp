/*
 * Adds a prefix and a suffix to the picked texts, and hands parenthesis removal to
 * RemoveEnclosingBrackets. Cmd확인_Click reads both boxes in check and refuses when both are empty.
 * step then rewrites each picked text, joining the prefix in front and the suffix behind through
 * host::JoinedText. Enter in either box is tied to the form's action.
 */
#include "text/Frm글자말머리.h"

#include "forms/FormControls.h"
#include "host/JoinedText.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "text/BracketRemoval.h"
#include "text/TextActions.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace text {

Frm글자말머리::Frm글자말머리() : forms::ToolForm(QStringLiteral("Frm글자말머리")) {
    setCancelHides(true);
    setGeometryTwips({0, 0, 2700, 4800});
    MakeTitleStrip(QStringLiteral(" 리꼬말  리머말"));

    Frame덧붙일내용 =
        forms::MakeFrame(this, QStringLiteral("Frame덧붙일내용"), QStringLiteral("덧붙일 내용"), {360, 90, 2160, 1110});
    Lbl말머리 =
        forms::MakeLabel(Frame덧붙일내용, QStringLiteral("Lbl말머리"), QStringLiteral("말머리"), {150, 330, 700, 270});
    Txt말머리 = forms::MakeTextBox(Frame덧붙일내용, QStringLiteral("Txt말머리"), QString(), {870, 300, 1170, 330});
    Lbl말꼬리 =
        forms::MakeLabel(Frame덧붙일내용, QStringLiteral("Lbl말꼬리"), QStringLiteral("말꼬리"), {150, 720, 700, 270});
    Txt말꼬리 = forms::MakeTextBox(Frame덧붙일내용, QStringLiteral("Txt말꼬리"), QString(), {870, 690, 1170, 330});

    MakeCmd확인(QStringLiteral("글자선택"), {360, 1320, 1035, 390});
    MakeCmd취소({1485, 1320, 1035, 390});
    Cmd괄호삭제 = MakeButton(QStringLiteral("Cmd괄호삭제"), QStringLiteral("앞뒤 괄호 ( ) 삭제"),
                             {360, 1800, 2160, 390}, [this] { Cmd괄호삭제_Click(); });
    MakePic도움말({360, 2370, 2160, 2160},
                  {QStringLiteral("도움말"), QStringLiteral("캐드화면내의 글자의"),
                   QStringLiteral("머리 또는 꼬리에 글자를"), QStringLiteral("덧붙여 줍니다."),
                   QStringLiteral("사용법"), QStringLiteral("1. 말머리/말꼬리 선택"),
                   QStringLiteral("2. 덧붙일 내용 입력"), QStringLiteral("3. 글자선택버튼 클릭"),
                   QStringLiteral("4. 캐드화면의 글자 선택")});

    forms::EnterRunsAction(Txt말머리, *this);
    forms::EnterRunsAction(Txt말꼬리, *this);
}

void Frm글자말머리::Cmd확인_Click() {
    QString prefix;
    QString suffix;
    forms::SelectionAction action;
    action.check = [&] {
        // Both boxes are read once here, so every picked text gets the same prefix and suffix;
        // either one may be empty on its own.
        prefix = Txt말머리->text();
        suffix = Txt말꼬리->text();
        if (prefix.isEmpty() && suffix.isEmpty())
            return RefuseInput(QStringLiteral("말머리나 꼬리에 덧붙일 글자를 입력하시오."),
                               QStringLiteral("내용 입력오류"), ui::Icon::None);
        return true;
    };
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [&](const cad::EntityPtr& entity) {
        // Each part is written as soon as it is joined; the suffix joins what the host then holds.
        if (!prefix.isEmpty()) host::SetTextStringOf(entity, host::JoinedText({prefix, host::TextStringOf(entity)}));
        if (!suffix.isEmpty()) host::SetTextStringOf(entity, host::JoinedText({host::TextStringOf(entity), suffix}));
    };
    RunTextAction(this, std::move(action), 2);
}

// This is the same bracket removal as the button in the partial edit window.
void Frm글자말머리::Cmd괄호삭제_Click() { RemoveEnclosingBrackets(this); }

}  // namespace text
