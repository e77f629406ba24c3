/*
 * Replaces every occurrence of a typed find text with a typed replacement in the texts the user
 * picks. The check reads both boxes into locals that the step captures by reference, and refuses
 * an empty find text. The replacement may be empty, which deletes the matches. Enter in the find
 * box moves focus to the replacement box, and Enter there runs the action.
 */
#include "text/Frm글자치환.h"

#include "forms/FormControls.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "text/TextActions.h"
#include "text/TextReplace.h"

#include <QGroupBox>
#include <QLineEdit>

namespace text {

Frm글자치환::Frm글자치환() : forms::ToolForm(QStringLiteral("Frm글자치환")) {
    setGeometryTwips({0, 0, 2700, 4200});
    MakeTitleStrip(QStringLiteral("환치자글"));

    Frame내용입력 =
        forms::MakeFrame(this, QStringLiteral("Frame내용입력"), QStringLiteral("내용 입력"), {360, 90, 2160, 1110});
    Lbl찾을글자 = forms::MakeLabel(Frame내용입력, QStringLiteral("Lbl찾을글자"), QStringLiteral("찾을글자"),
                                   {150, 330, 800, 270});
    Txt찾을글자 = forms::MakeTextBox(Frame내용입력, QStringLiteral("Txt찾을글자"), QString(), {960, 300, 1080, 330});
    Lbl바꿀글자 = forms::MakeLabel(Frame내용입력, QStringLiteral("Lbl바꿀글자"), QStringLiteral("바꿀글자"),
                                   {150, 720, 800, 270});
    Txt바꿀글자 = forms::MakeTextBox(Frame내용입력, QStringLiteral("Txt바꿀글자"), QString(), {960, 690, 1080, 330});

    MakeCmd확인(QStringLiteral("글자선택"), {360, 1320, 1035, 390});
    MakeCmd취소({1485, 1320, 1035, 390});
    MakePic도움말({360, 1890, 2160, 1920},
                  {QStringLiteral("도움말"), QStringLiteral("글자를 찾아서 바꾸어"), QStringLiteral("줍니다."),
                   QStringLiteral("사용법"), QStringLiteral("1. 찾을글자 입력"), QStringLiteral("2. 바꿀글자 입력"),
                   QStringLiteral("3. 글자선택버튼 클릭"), QStringLiteral("4. 캐드화면의 글자 선택")});

    forms::OnEnter(Txt찾을글자, [this] { Txt바꿀글자->setFocus(); });
    forms::EnterRunsAction(Txt바꿀글자, *this);
}

void Frm글자치환::Cmd확인_Click() {
    QString find;
    QString replacement;
    forms::SelectionAction action;
    action.check = [&] {
        find = Txt찾을글자->text();
        replacement = Txt바꿀글자->text();
        if (find.isEmpty())
            return RefuseInput(QStringLiteral("찾을글자를 입력하시오.    "), QStringLiteral("찾을글자 입력오류"));
        return true;
    };
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [&](const cad::EntityPtr& entity) {
        // Every picked text is written back, including one with no match.
        host::SetTextStringOf(entity, ReplaceAllOccurrences(host::TextStringOf(entity), find, replacement));
    };
    RunTextAction(this, std::move(action));
}

}  // namespace text
