/*
 * Drives the Frm같은글자 tool window through the palette and checks how it tallies selected texts.
 * Each distinct text is written with its count into the running spreadsheet, starting at the
 * active cell and going down. The tests also check what happens with no running spreadsheet and
 * with an empty pick. After a run, the palette's timer must be back on, the progress display
 * hidden and the TEMP selection set gone.
 */
#include "host/ExcelRule.h"
#include "text/Frm같은글자.h"

#include "platform/cad/Cad.h"
#include "platform/excel/RunningInstance.h"
#include "platform/excel/Worksheet.h"
#include "support/PaletteWorld.h"

#include <QPushButton>

#include <gmock/gmock.h>

namespace text {
namespace {

class CountWindowTest : public testsupport::PaletteTest {
protected:
    // Opens the window through its palette command, as a user would.
    Frm같은글자& Form() { return world.showTool<Frm같은글자>(QStringLiteral("Cmd같은글자")); }
    // Places one text per string, 10 units apart in Y, so each content is a separate entity.
    std::vector<cad::EntityPtr> Texts(const QStringList& contents) {
        std::vector<cad::EntityPtr> texts;
        double y = 0;
        for (const QString& content : contents) {
            texts.push_back(world.doc()->ModelSpace()->AddText(content, {0, y, 0}, 2.5));
            y += 10;
        }
        return texts;
    }
};

TEST_F(CountWindowTest, WritesOneRowPerDistinctTextFromTheActiveCellDown) {
    auto workbook = std::make_shared<excel::Application>();
    workbook->addWorkbook();
    excel::ScopedRunningInstance running(workbook);
    // The active cell B3 is where the first written row must start.
    workbook->Cells(3, 2).Select();
    auto& form = Form();
    world.script().select(Texts({"A", "B", "A", "a", "A "}));

    form.Cmd확인_Click();

    // Texts are compared exactly and listed in first-seen order. "A", "a" and "A " are three
    // separate entries, and only "A" appears twice.
    const QStringList expected[] = {{"A", "2"}, {"B", "1"}, {"a", "1"}, {"A ", "1"}};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(workbook->Cells(3 + row, 2).Value().toString(), expected[row][0]);
        EXPECT_EQ(workbook->Cells(3 + row, 3).Text(), expected[row][1]);
    }
    // The count goes into the cell as a number, so a later sum over the column works.
    EXPECT_EQ(workbook->Cells(3, 3).Value().toDouble(), 2.0);  // a number, not a text
    // Four rows are written from row 3, so the active cell ends on row 7, just below the last one.
    EXPECT_EQ(workbook->ActiveCell(), workbook->Cells(7, 2));
    EXPECT_TRUE(workbook->Visible());
    EXPECT_TRUE(world.dialogs.messages().empty());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_FALSE(form.isVisible());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
}

TEST_F(CountWindowTest, WithoutARunningSpreadsheetItSaysSoAndStops) {
    // A null instance means no spreadsheet is running when the tool looks for one.
    excel::ScopedRunningInstance none(nullptr);
    auto texts = Texts({"A"});
    auto& form = Form();
    world.script().select(texts);

    form.Cmd확인_Click();

    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    const auto& box = world.dialogs.messages()[0];
    EXPECT_EQ(box.text, host::NoWorkbookMessage);
    EXPECT_EQ(box.title, "");
    EXPECT_EQ(box.icon, ui::Icon::None);
    EXPECT_EQ(box.buttons, ui::Buttons::OK);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
}

// The tool asks for the pick before it looks for a spreadsheet, so an empty pick ends the run
// without the no-workbook message even though none is running.
TEST_F(CountWindowTest, NothingPickedLeavesTheSpreadsheetAlone) {
    excel::ScopedRunningInstance none(nullptr);
    auto& form = Form();
    world.script().enter();

    form.Cmd확인_Click();

    EXPECT_TRUE(world.dialogs.messages().empty());
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

}  // namespace
}  // namespace text
