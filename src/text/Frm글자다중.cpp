/*
 * Lets the user retype picked texts one at a time. Cmd확인_Click only collects the selection, and
 * EditInTurn does the rest: it puts the texts into handle order by the chosen reading direction,
 * then looks up each text by handle, highlights it and asks for its new content on the host's
 * command line. A guard object clears the highlight on every way out of the loop.
 */
#include "text/Frm글자다중.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/Utility.h"
#include "text/PickedOrder.h"
#include "text/TextActions.h"
#include "text/TextEditRules.h"
#include "text/TextListLink.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace text {

Frm글자다중::Frm글자다중() : forms::ToolForm(QStringLiteral("Frm글자다중")) {
    setGeometryTwips({0, 0, 2655, 6600});
    MakeTitleStrip(QStringLiteral("집편중다"));

    Frame편집순서 =
        forms::MakeFrame(this, QStringLiteral("Frame편집순서"), QStringLiteral("편집순서"), {360, 90, 2175, 900});
    Opt세로 = forms::MakeOption(Frame편집순서, QStringLiteral("Opt세로"), QStringLiteral("위에서 아래로"),
                                {120, 270, 1935, 255}, true);
    Opt세로->setToolTip(QStringLiteral(" 위에서 아래방향 순서대로 편집 "));
    Opt가로 = forms::MakeOption(Frame편집순서, QStringLiteral("Opt가로"), QStringLiteral("왼쪽에서 오른쪽으로"),
                                {120, 570, 1935, 255});
    Opt가로->setToolTip(QStringLiteral(" 왼쪽에서 오른쪽순으로 편집 "));
    Chk등호 = forms::MakeCheck(this, QStringLiteral("Chk등호"), QStringLiteral("등호(=) 이후 글만 수정"),
                               {360, 1080, 2175, 255});

    MakeCmd확인(QStringLiteral("글자선택"), {360, 1440, 1035, 375});
    MakeCmd취소({1500, 1440, 1035, 375});
    MakePic도움말({360, 1950, 2175, 4260},
                  {QStringLiteral("도움말"), QStringLiteral("여러개의 글자를 한번에"),
                   QStringLiteral("선택하여 차례대로 수정"), QStringLiteral("N=34, L=1400 처럼 등호"),
                   QStringLiteral("기호(=) 이후의 글자만"), QStringLiteral("수정하는 옵션 제공"),
                   QStringLiteral("사용법"), QStringLiteral("1. 편집순서 선택"), QStringLiteral("2. 글자선택버튼 클릭"),
                   QStringLiteral("3. 캐드화면의 글자 선택"), QStringLiteral("4. 화면을 보면서 해당"),
                   QStringLiteral("글자 수정")});
}

void Frm글자다중::Cmd확인_Click() {
    cad::SelectionSetPtr picked;
    forms::SelectionAction action;
    // select only stores the set and hands back an empty pointer, so no per-entity step runs; the
    // editing happens in finish.
    action.select = [&picked] {
        picked = host::SelectTextsOnScreen();
        return cad::SelectionSetPtr();
    };
    action.finish = [&picked, this] { EditInTurn(picked); };
    RunTextAction(this, std::move(action), 2);
}

void Frm글자다중::EditInTurn(const cad::SelectionSetPtr& picked) {
    if (picked->Count() < 1) return;
    ClearTextList();
    // The handles come back in reading order: top to bottom when Opt세로 is chosen, left to right
    // otherwise.
    const QStringList handles =
        OrderedHandles(picked, ReadingDirection(Opt세로->isChecked()), host::OrderVariant::AdjacentExchange);

    cad::Document& doc = host::Doc();
    const bool keepHead = Chk등호->isChecked();
    cad::EntityPtr current;
    // Whatever ends the questions, the text being asked for loses its highlight.
    struct Unhighlight {
        cad::EntityPtr& entity;
        ~Unhighlight() {
            try {
                // The destructor swallows cad::Error, so clearing the highlight cannot throw while
                // another exception is already leaving the method.
                if (entity) entity->Highlight(false);
            } catch (const cad::Error&) {}
        }
    } unhighlight{current};

    for (const QString& handle : handles) {
        // current is assigned before the highlight, so the guard refers to whichever text was last
        // shown.
        current = doc.HandleToObject(handle);
        current->Highlight(true);
        const QString content = host::TextStringOf(current);
        QString answer;
        try {
            answer = doc.Utility()->GetString(true, SequentialPrompt(content));
        } catch (const cad::Error&) {
            // The user ended the questions: the texts answered so far keep their contents. A
            // failure ends them too, and is told.
            forms::ReportUnlessTheUsersAnswer(std::current_exception());
            return;
        }
        // SequentialContent gets the old content, the typed answer and the equals-sign setting.
        // The text is rewritten and redrawn only when it yields a value; otherwise the text stays
        // as it was.
        if (const auto changed = SequentialContent(content, answer, keepHead)) {
            host::SetTextStringOf(current, *changed);
            current->Update();
        }
        // Clearing the highlight here keeps only one text highlighted at a time; the guard repeats
        // this for the last text.
        current->Highlight(false);
    }
}

}  // namespace text
