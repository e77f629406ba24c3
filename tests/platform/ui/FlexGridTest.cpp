/*
 * Checks the FlexGrid control: its size and cell text, stable sorts on the current column, twips
 * geometry, cell alignment as seen through its item model, row insertion and removal, and the
 * LeaveCell, EnterCell, Click and KeyPress callbacks. SetUp fixes the conversion at 15 twips per
 * pixel, so twips values come out the same on any screen. TearDown clears that setting for later
 * tests. The fill helper writes a header row and numbered keys, and column reads a column back,
 * header included.
 */
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemView>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ui::FlexGrid;

namespace {

class FlexGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::setTwipsPerPixel(15, 15);
        grid.resize(600, 400);
    }
    void TearDown() override { ui::clearTwipsPerPixel(); }

    // Fills column 0 of the data rows with `keys` and column 1 with the row's original place.
    void fill(const std::vector<QString>& keys) {
        grid.setCols(2);
        grid.setRows(static_cast<int>(keys.size()) + 1);
        grid.setTextMatrix(0, 0, "key");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            grid.setTextMatrix(static_cast<int>(i) + 1, 0, keys[i]);
            // Numbered from 1, so after a sort column 1 shows each row's earlier place, and a
            // stable sort leaves equal keys with rising numbers.
            grid.setTextMatrix(static_cast<int>(i) + 1, 1, QString::number(i + 1));
        }
    }
    std::vector<QString> column(int col) const {
        std::vector<QString> out;
        // Starts at row 0, so the header text is part of what is compared.
        for (int r = 0; r < grid.Rows(); ++r) out.push_back(grid.TextMatrix(r, col));
        return out;
    }

    FlexGrid grid;
};

TEST_F(FlexGridTest, StartsWithTwoRowsAndColumnsOneOfEachFixed) {
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    // The current cell starts at the first cell that is not fixed.
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
}

TEST_F(FlexGridTest, GrowingAddsEmptyCellsAndShrinkingDropsThem) {
    grid.setCols(4);
    grid.setRows(3);
    grid.setTextMatrix(2, 3, "last");
    grid.setTextMatrix(1, 0, "keep");
    grid.setRows(5);
    EXPECT_EQ(grid.TextMatrix(2, 3), "last");
    EXPECT_EQ(grid.TextMatrix(4, 3), "");
    grid.setRows(2);
    grid.setCols(3);
    EXPECT_EQ(grid.TextMatrix(1, 0), "keep");
    // Only rows 0 and 1 remain after setRows(2).
    EXPECT_THROW(grid.TextMatrix(2, 0), std::out_of_range);
    grid.setRows(1);  // the header row alone
    EXPECT_EQ(grid.Rows(), 1);
    // With only the header row left, the current row falls back to 0.
    EXPECT_EQ(grid.Row(), 0);
}

TEST_F(FlexGridTest, TextMatrixOutsideTheGridThrows) {
    grid.setCols(4);
    grid.setRows(3);
    // Each pair lies just outside the 3 x 4 grid: a negative index, or an index equal to Rows() or
    // Cols().
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 4}, {3, 4}};
    for (const auto& [row, col] : outside) {
        EXPECT_THROW(grid.TextMatrix(row, col), std::out_of_range) << row << "," << col;
        EXPECT_THROW(grid.setTextMatrix(row, col, "x"), std::out_of_range) << row << "," << col;
    }
    EXPECT_NO_THROW(grid.setTextMatrix(2, 3, "corner"));
    EXPECT_EQ(grid.TextMatrix(2, 3), "corner");
}

TEST_F(FlexGridTest, ClearEmptiesEveryCellButKeepsTheSize) {
    grid.setCols(4);
    grid.setRows(3);
    grid.setTextMatrix(0, 0, "번  호");
    grid.setTextMatrix(2, 3, "√");
    grid.Clear();
    // Header cells are emptied too.
    EXPECT_EQ(grid.TextMatrix(0, 0), "");
    EXPECT_EQ(grid.TextMatrix(2, 3), "");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 4);
}

TEST_F(FlexGridTest, GenericSortPutsNumbersByValueBeforeTextsAndLeavesTheHeader) {
    fill({"12", "A3", "9", "b", "", "B", "9.5", " 2 "});
    grid.setCol(0);
    grid.Sort(FlexGrid::SortGenericAscending);
    // Numeric texts, including " 2 " with spaces, sort first by value. The empty text and the
    // other texts follow in code-point order, and the header row is not moved.
    EXPECT_THAT(column(0), ElementsAre("key", " 2 ", "9", "9.5", "12", "", "A3", "B", "b"));
    grid.Sort(FlexGrid::SortGenericDescending);
    EXPECT_THAT(column(0), ElementsAre("key", "b", "B", "A3", "", "12", "9.5", "9", " 2 "));
}

TEST_F(FlexGridTest, SortsAreStableAndUseTheCurrentColumn) {
    fill({"D13", "D16", "D13", "D10", "D16"});
    grid.setCol(0);
    grid.Sort(FlexGrid::SortGenericAscending);
    // Keys D13 at 1 and 3, D16 at 2 and 5, D10 at 4. Ascending gives D10 (4), D13 (1, 3), D16 (2,
    // 5).
    EXPECT_THAT(column(1), ElementsAre("", "4", "1", "3", "2", "5"));
    grid.Sort(FlexGrid::SortGenericDescending);  // equal keys still in their earlier order
    EXPECT_THAT(column(1), ElementsAre("", "2", "5", "1", "3", "4"));
    grid.setCol(1);
    grid.Sort(FlexGrid::SortGenericAscending);
    // Sorting on column 1 restores the numbering, and the header's empty cell stays on top.
    EXPECT_THAT(column(1), ElementsAre("", "1", "2", "3", "4", "5"));
}

TEST_F(FlexGridTest, EqualKeysKeepTheirOrderInLongLists) {
    std::vector<QString> keys;
    // Twenty each of D10, 7 and D13, interleaved, so every key has many equal neighbours.
    for (int i = 0; i < 60; ++i) keys.push_back(i % 3 == 0 ? "D10" : (i % 3 == 1 ? "7" : "D13"));
    fill(keys);
    grid.setCol(0);
    for (int how : {FlexGrid::SortGenericDescending, FlexGrid::SortGenericAscending}) {
        grid.Sort(how);
        for (int r = 2; r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, 0) != grid.TextMatrix(r - 1, 0)) continue;
            EXPECT_LT(grid.TextMatrix(r - 1, 1).toInt(), grid.TextMatrix(r, 1).toInt()) << "row " << r;
        }
    }
    // After the ascending sort, the twenty 7s fill rows 1 to 20 and the D13s fill rows 41 to 60,
    // so row 59 is one of them.
    EXPECT_EQ(grid.TextMatrix(1, 0), "7");
    EXPECT_EQ(grid.TextMatrix(59, 0), "D13");
}

TEST_F(FlexGridTest, NumericAndNoCaseSortsDescend) {
    fill({"12", "x", "25", "", "3"});
    grid.setCol(0);
    grid.Sort(FlexGrid::SortNumericDescending);  // texts count as 0 and keep their order
    EXPECT_THAT(column(0), ElementsAre("key", "25", "12", "3", "x", ""));

    fill({"ss400", "SM490", "", "SS400", "sm490"});
    grid.setCol(0);
    grid.Sort(FlexGrid::SortStringNoCaseDescending);
    // ss400 (row 1) and SS400 (row 4) are equal without case and keep their order, as do SM490 and
    // sm490. The empty text sorts last.
    EXPECT_THAT(column(0), ElementsAre("key", "ss400", "SS400", "SM490", "sm490", ""));
    // A sort code that the grid does not accept throws.
    EXPECT_THROW(grid.Sort(3), std::invalid_argument);
}

TEST_F(FlexGridTest, ColumnWidthsAndPositionsAreInTwips) {
    grid.setCols(4);
    const double widths[] = {700, 500, 500, 500};
    for (int c = 0; c < 4; ++c) grid.setColWidth(c, widths[c]);
    EXPECT_EQ(grid.ColWidth(0), 700);
    EXPECT_EQ(grid.ColPos(0), 0);
    EXPECT_EQ(grid.ColPos(1), 705);  // 700 twips are drawn 47 pixels wide
    // 500 twips are 33.33 pixels, drawn as 33, so column 1 spans 495 twips. Positions add up drawn
    // widths, while ColWidth returns the width that was set.
    EXPECT_EQ(grid.ColPos(2), 705 + 495);
    grid.setRowHeightMin(250);
    grid.setRows(4);
    EXPECT_EQ(grid.RowHeight(3), 250);
    // The new rows take the 250-twip minimum, drawn as 17 pixels, so each row advances 255 twips.
    EXPECT_EQ(grid.RowPos(2), 2 * 255);
    EXPECT_THROW(grid.ColWidth(4), std::out_of_range);
}

TEST_F(FlexGridTest, CellsAreDrawnWithTheirColumnsDataOrHeaderAlignment) {
    grid.setCols(3);
    grid.setRows(3);
    grid.setTextMatrix(0, 2, "합계");
    grid.setTextMatrix(1, 1, "12.5");
    grid.setTextMatrix(2, 1, "D13");
    grid.setTextMatrix(1, 2, "D13");
    grid.setColAlignment(2, FlexGrid::AlignRightCenter);
    grid.setColAlignmentFixed(2, FlexGrid::AlignCenterCenter);
    // The viewport's parent is the item view, and its model leaves out the fixed row and column.
    const auto* view = static_cast<const QAbstractItemView*>(grid.viewport()->parentWidget());
    const QAbstractItemModel* model = view->model();
    auto data = [&](int row, int col) {  // data cells: model index = grid cell - fixed
        return model->data(model->index(row - 1, col - 1), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // With no alignment set, a numeric text is right-aligned and any other text is left-aligned.
    EXPECT_EQ(data(1, 1), Qt::AlignRight | Qt::AlignVCenter);  // general: numbers right
    EXPECT_EQ(data(2, 1), Qt::AlignLeft | Qt::AlignVCenter);   // general: texts left
    EXPECT_EQ(data(1, 2), Qt::AlignRight | Qt::AlignVCenter);
    // The fixed alignment of grid column 2 shows on horizontal header section 1, together with its
    // row-0 text.
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "합계");
    // Alignments read back as the numeric codes of AlignRightCenter and AlignCenterCenter.
    EXPECT_EQ(grid.ColAlignment(2), 7);
    EXPECT_EQ(grid.ColAlignmentFixed(2), 4);
}

TEST_F(FlexGridTest, RowsAreInsertedAndRemovedBelowTheHeader) {
    fill({"a", "b", "c"});
    grid.AddItem("", 2);
    // A tab separates the cells of the added row. Position Rows() appends it at the end.
    grid.AddItem("z\t26", grid.Rows());
    EXPECT_THAT(column(0), ElementsAre("key", "a", "", "b", "c", "z"));
    EXPECT_EQ(grid.TextMatrix(5, 1), "26");
    grid.RemoveItem(1);
    EXPECT_THAT(column(0), ElementsAre("key", "", "b", "c", "z"));
    // Row 0 is the header, so it can be neither removed nor inserted before.
    EXPECT_THROW(grid.RemoveItem(0), std::out_of_range);
    EXPECT_THROW(grid.AddItem("", 0), std::out_of_range);
    EXPECT_THROW(grid.RemoveItem(grid.Rows()), std::out_of_range);
}

TEST_F(FlexGridTest, AClickMakesTheCellCurrentBeforeClickFires) {
    grid.setCols(4);
    grid.setRows(5);
    grid.show();
    std::vector<QString> events;
    grid.LeaveCell = [&] { events.push_back(QString("leave %1,%2").arg(grid.Row()).arg(grid.Col())); };
    grid.EnterCell = [&] { events.push_back(QString("enter %1,%2").arg(grid.Row()).arg(grid.Col())); };
    grid.Click = [&] { events.push_back(QString("click %1,%2").arg(grid.Row()).arg(grid.Col())); };
    grid.DblClick = [&] { events.push_back("dblclick"); };

    grid.clickCell(3, 2);
    // Leaving reports the old cell (1,1) before the current cell moves, and Click comes after
    // EnterCell.
    EXPECT_THAT(events, ElementsAre("leave 1,1", "enter 3,2", "click 3,2"));
    events.clear();
    grid.clickCell(3, 2, true);
    // A click on the cell that is already current fires no LeaveCell or EnterCell.
    EXPECT_THAT(events, ElementsAre("click 3,2", "dblclick"));
    // A cell in the fixed header row cannot be clicked.
    EXPECT_THROW(grid.clickCell(0, 2), std::invalid_argument);
}

TEST_F(FlexGridTest, SettingTheCurrentCellFiresLeaveAndEnterOnlyOnAChange) {
    grid.setCols(3);
    grid.setRows(4);
    int leaves = 0;
    int enters = 0;
    grid.LeaveCell = [&] { ++leaves; };
    grid.EnterCell = [&] { ++enters; };
    grid.setRow(2);
    grid.setRow(2);
    grid.setCol(2);
    // Moving from row 1 to 2 and from column 1 to 2 fires one pair each. Setting row 2 a second
    // time fires nothing.
    EXPECT_EQ(leaves, 2);
    EXPECT_EQ(enters, 2);
    // Setting Row moves RowSel with it, while setRowSel alone leaves Row in place.
    EXPECT_EQ(grid.RowSel(), 2);
    grid.setRowSel(3);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.RowSel(), 3);
    EXPECT_THROW(grid.setRow(4), std::out_of_range);
}

TEST_F(FlexGridTest, TypedCharactersReachKeyPressWithTheirCodes) {
    grid.show();
    std::vector<int> codes;
    grid.KeyPress = [&](int code) { codes.push_back(code); };
    // The grid takes the focus so that the key clicks reach its view.
    grid.SetFocus();
    QTest::keyClick(grid.viewport()->parentWidget(), Qt::Key_H, Qt::NoModifier);
    QTest::keyClick(grid.viewport()->parentWidget(), Qt::Key_Return);
    QTest::keyClick(grid.viewport()->parentWidget(), Qt::Key_Backspace);
    QTest::keyClicks(grid.viewport()->parentWidget(), "2");
    // An unshifted H arrives as lower-case 'h', Return as 13 and Backspace as 8.
    EXPECT_THAT(codes, ElementsAre('h', 13, 8, '2'));
    EXPECT_EQ(grid.Row(), 1);  // typing does not search or move
}

TEST_F(FlexGridTest, FixedCountsAreZeroOrOne) {
    grid.setFixedCols(0);
    EXPECT_EQ(grid.FixedCols(), 0);
    grid.setCol(0);
    EXPECT_EQ(grid.Col(), 0);
    // Only 0 and 1 are accepted as fixed counts, so 2 is refused.
    EXPECT_THROW(grid.setFixedRows(2), std::invalid_argument);
}

}  // namespace
