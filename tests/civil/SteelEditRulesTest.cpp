/*
 * Checks the editing rules that work on a plain ScheduleTable without the form: the start text a
 * typed key gives each column, which keys length and quantity accept, what Enter fills in from the
 * row above, the row count for a text height, the help lines, and the delete and insert commands
 * with their refusals. Schedule builds a table from the given rows, and as the row counts here
 * show, the table also has a header row above them and a blank row below.
 */
#include "civil/SteelEditRules.h"

#include "SteelFixture.h"

#include <gmock/gmock.h>

namespace civil {
namespace {

using civiltest::R;
using civiltest::Schedule;

TEST(EditRules, SpecCodeLetters) {
    const std::pair<QChar, QString> cases[] = {
        {u'b', "BOLT M"}, {u'S', "STUD Φ"}, {u'h', "H-"}, {u'I', "I-"}, {u'l', "L-"}, {u'[', "[-"},
        {u't', "CT-"},    {u'w', "LH-"},    {u'c', "C-"}, {u'2', "2"},  {u'x', "x"},
    };
    // On the size column each letter opens a section prefix, while digits and x stay as typed.
    for (const auto& [typed, start] : cases) EXPECT_EQ(EditorStartText(ColSize, typed), start) << int(typed.unicode());
    // Other columns keep the typed character unchanged.
    EXPECT_EQ(EditorStartText(ColDivision, u'h'), "h");
    EXPECT_EQ(EditorStartText(ColMaterial, u'b'), "b");
}

TEST(EditRules, LengthAndQuantityTakeDigitsOnly) {
    for (int column : {ColLength, ColQuantity}) {
        EXPECT_TRUE(AcceptsTypedCharacter(column, u'7'));
        // Length and quantity accept digits, the point and the slash, but no letters and no minus
        // sign.
        EXPECT_TRUE(AcceptsTypedCharacter(column, u'.'));
        EXPECT_TRUE(AcceptsTypedCharacter(column, u'/'));
        EXPECT_FALSE(AcceptsTypedCharacter(column, u'a'));
        EXPECT_FALSE(AcceptsTypedCharacter(column, u'-'));
    }
    EXPECT_TRUE(AcceptsTypedCharacter(ColSize, u'a'));
}

TEST(EditRules, EnterFillsFromTheRowAbove) {
    ScheduleTable cells = Schedule({R("WEB", "200x20", "1000", "2", "SS400"), R()});
    FillOnEnter(cells, 2, ColLength);
    EXPECT_EQ(cells.TextMatrix(2, ColLength), "1000");
    FillOnEnter(cells, 2, ColMaterial);
    // Enter on an empty material cell puts in the ditto mark rather than copying SS400 from above.
    EXPECT_EQ(cells.TextMatrix(2, ColMaterial), DittoMark);
    FillOnEnter(cells, 2, ColDivision);
    EXPECT_EQ(cells.TextMatrix(2, ColDivision), "WEB");
    // A filled cell is left alone.
    cells.setTextMatrix(2, ColQuantity, "5");
    FillOnEnter(cells, 2, ColQuantity);
    EXPECT_EQ(cells.TextMatrix(2, ColQuantity), "5");
}

TEST(EditRules, EnterOnTheFirstRow) {
    ScheduleTable cells = Schedule({R()});
    FillOnEnter(cells, 1, ColLength);
    // Row 1 has no data row above it, so length stays empty.
    EXPECT_EQ(cells.TextMatrix(1, ColLength), QString());
    FillOnEnter(cells, 1, ColMaterial);
    // The ditto mark is used for material even on the first row.
    EXPECT_EQ(cells.TextMatrix(1, ColMaterial), DittoMark);
}

TEST(EditRules, EnterOnTheBlankLastRowCopiesTheSpecAndAppends) {
    ScheduleTable cells = Schedule({R({}, "H-300x300x10x15")});
    // Three rows: header, the one data row and the blank row.
    ASSERT_EQ(cells.Rows(), 3);
    FillOnEnter(cells, 2, ColSize);
    EXPECT_EQ(cells.TextMatrix(2, ColSize), "H-300x300x10x15");
    // Filling the size in the blank last row appends a new blank row, so the count goes from 3 to
    // 4.
    EXPECT_EQ(cells.Rows(), 4);
    EXPECT_EQ(cells.TextMatrix(3, ColSize), QString());
}

TEST(EditRules, RowCountFollowsRowHeight) {
    EXPECT_EQ(RowCountForHeight("8"), "52");
    EXPECT_EQ(RowCountForHeight("7"), "60");
    EXPECT_EQ(RowCountForHeight("10"), "42");
    // A zero height and non-numeric text both give no count.
    EXPECT_EQ(RowCountForHeight("0"), std::nullopt);
    EXPECT_EQ(RowCountForHeight("abc"), std::nullopt);
}

TEST(EditRules, HelpLinesOfEachColumn) {
    EXPECT_EQ(HelpLines(ColSize)[2], "PLATE는 200x20 처럼 쓰면 됩니다.");
    EXPECT_EQ(HelpLines(ColQuantity)[2], QString());
    EXPECT_EQ(HelpLines(ColWeight)[0], "사용자가 중량은 관리할 수 없습니다.");
}

TEST(RowCommands, DeleteOnTheOnlyDataRow) {
    ScheduleTable cells = Schedule({R({}, "200x20")});
    EXPECT_EQ(DeleteRows(cells, 1, 1), RowCommandResult::Done);
    // Deleting the only data row leaves two rows, the header and the blank row.
    EXPECT_EQ(cells.Rows(), 2);
}

TEST(RowCommands, DeleteAndInsertRefusedOnTheBlankRowAlone) {
    ScheduleTable cells;
    // A new table has only the header and the blank row, so both commands refuse and nothing
    // changes.
    EXPECT_EQ(DeleteRows(cells, 1, 1), RowCommandResult::RefusedOnLastRow);
    EXPECT_EQ(InsertRows(cells, 1, 1), RowCommandResult::RefusedOnLastRow);
    EXPECT_EQ(cells.Rows(), 2);
    EXPECT_EQ(DeleteRefusedMessage().text, "\r\n마지막행에서는 행삭제를 할 수 없습니다.");
    EXPECT_EQ(DeleteRefusedMessage().title, "삭제오류");
    EXPECT_EQ(InsertRefusedMessage().title, "삽입오류");
}

TEST(RowCommands, DeleteASelectionStopsAtTheBlankRow) {
    ScheduleTable cells = Schedule({R({}, "A"), R({}, "B"), R({}, "C")});
    // Rows 2 to 4: B, C and the blank row; only B and C go.
    EXPECT_EQ(DeleteRows(cells, 4, 2), RowCommandResult::Done);
    // Three rows remain: header, A and the blank row.
    EXPECT_EQ(cells.Rows(), 3);
    EXPECT_EQ(cells.TextMatrix(1, ColSize), "A");
    EXPECT_EQ(cells.TextMatrix(2, ColSize), QString());
}

TEST(RowCommands, InsertAboveTheSelection) {
    ScheduleTable cells = Schedule({R({}, "A"), R({}, "B")});
    // A selection of rows 2 and 3 inserts two blank rows above row 2, so B moves from row 2 to row
    // 4 and the count goes from 4 to 6.
    EXPECT_EQ(InsertRows(cells, 2, 3), RowCommandResult::Done);
    ASSERT_EQ(cells.Rows(), 6);
    EXPECT_EQ(cells.TextMatrix(1, ColSize), "A");
    EXPECT_EQ(cells.TextMatrix(2, ColSize), QString());
    EXPECT_EQ(cells.TextMatrix(3, ColSize), QString());
    EXPECT_EQ(cells.TextMatrix(4, ColSize), "B");
}

}  // namespace
}  // namespace civil
