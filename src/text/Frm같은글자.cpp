/*
 * Counts how often each distinct content occurs among the texts the user picks, then writes one
 * spreadsheet row per distinct text. The constructor lays out the window. Cmd확인_Click builds a
 * SelectionAction: its step feeds each picked text's contents to an IdenticalTexts counter, and
 * its finish writes the counter's entries to the running spreadsheet. RunTextAction then runs that
 * action.
 */
#include "text/Frm같은글자.h"

#include "forms/FormControls.h"
#include "host/ExcelRule.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "text/IdenticalTexts.h"
#include "text/TextActions.h"

#include <QGroupBox>
#include <QLabel>
#include <QVariant>

namespace text {

Frm같은글자::Frm같은글자() : forms::ToolForm(QStringLiteral("Frm같은글자")) {
    setGeometryTwips({0, 0, 2655, 5460});
    // The strip has always carried this title.
    MakeTitleStrip(QStringLiteral("집편중다"));

    Frame실행전 =
        forms::MakeFrame(this, QStringLiteral("Frame실행전"), QStringLiteral("실행하기 전에"), {360, 90, 2175, 1110});
    Lbl실행전 = forms::MakeLabel(Frame실행전, QStringLiteral("Lbl실행전"),
                                 QStringLiteral("엑셀을 활성화 시키고\n글자가 쓰여질 Cell을\n한 곳 선택해 주십시오."),
                                 {90, 270, 1995, 765});

    MakeCmd확인(QStringLiteral("글자선택"), {360, 1320, 1035, 375});
    MakeCmd취소({1500, 1320, 1035, 375});
    MakePic도움말({360, 1830, 2175, 2700},
                  {QStringLiteral("도움말"), QStringLiteral("1. 엑셀 실행"), QStringLiteral("2. 엑셀에서 표시될 셀"),
                   QStringLiteral("먼저 클릭"), QStringLiteral("3. 글자선택 버튼 클릭"),
                   QStringLiteral("4. 캐드에서 글자 선택")});
}

void Frm같은글자::Cmd확인_Click() {
    IdenticalTexts counts;
    forms::SelectionAction action;
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [&counts](const cad::EntityPtr& text) { counts.Add(host::TextStringOf(text)); };
    action.options.updatesEach = false;
    action.finish = [&counts] {
        // When nothing was counted, the spreadsheet is not connected to at all.
        if (counts.Entries().empty()) return;
        const std::shared_ptr<excel::Application> workbook = host::ConnectToExcel();
        // Without a connection, the counts are dropped without a message.
        if (!workbook) return;
        for (const TextCount& entry : counts.Entries()) {
            // The active cell is read again on each turn because the Select below moves it down
            // one row. For example, starting at B2, the first text goes to B2 and its count to C2,
            // then B3 becomes active for the next entry.
            const excel::Range cell = workbook->ActiveCell();
            cell.setValue(entry.text);
            cell.Offset(0, 1).setValue(QVariant::fromValue<qlonglong>(entry.count));
            cell.Offset(1, 0).Select();
        }
    };
    RunTextAction(this, std::move(action), 2);
}

}  // namespace text
