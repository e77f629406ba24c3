/*
 * Inserts thousands separators, commas or dots, into the numbers of picked texts. The separator
 * form is read once when OK is clicked and copied into the step lambda by value, so changing the
 * option during the run has no effect. Each picked text's string goes through
 * InsertThousandsSeparators and is written back.
 */
#include "text/Frm글자콤마.h"

#include "forms/FormControls.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "text/TextActions.h"
#include "text/ThousandsSeparators.h"

#include <QGroupBox>
#include <QRadioButton>

namespace text {

Frm글자콤마::Frm글자콤마() : forms::ToolForm(QStringLiteral("Frm글자콤마")) {
    setGeometryTwips({0, 0, 2700, 3600});
    MakeTitleStrip(QStringLiteral("입삽마콤"));

    Frame삽입 =
        forms::MakeFrame(this, QStringLiteral("Frame삽입"), QStringLiteral("삽입할 글자"), {360, 90, 2160, 960});
    Opt콤마 = forms::MakeOption(Frame삽입, QStringLiteral("Opt콤마"), QStringLiteral("콤마 (,) 를 삽입"),
                                {150, 300, 1900, 270}, true);
    Opt점 =
        forms::MakeOption(Frame삽입, QStringLiteral("Opt점"), QStringLiteral("점 (.) 을 삽입"), {150, 600, 1900, 270});

    MakeCmd확인(QStringLiteral("글자선택"), {360, 1170, 1035, 390});
    MakeCmd취소({1485, 1170, 1035, 390});
    MakePic도움말({360, 1740, 2160, 1680},
                  {QStringLiteral("도움말"), QStringLiteral("1000000  →  1,000,000"), QStringLiteral("사용법"),
                   QStringLiteral("1. 삽입할 글자 선택"), QStringLiteral("2. 글자선택버튼 클릭"),
                   QStringLiteral("3. 캐드화면의 글자 선택")});
}

void Frm글자콤마::Cmd확인_Click() {
    // Any state other than the comma option checked gives dots.
    const SeparatorForm form = Opt콤마->isChecked() ? SeparatorForm::Comma : SeparatorForm::Dot;
    forms::SelectionAction action;
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [form](const cad::EntityPtr& entity) {
        host::SetTextStringOf(entity, InsertThousandsSeparators(host::TextStringOf(entity), form));
    };
    RunTextAction(this, std::move(action));
}

}  // namespace text
