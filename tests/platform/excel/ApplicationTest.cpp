/*
 * Tests the in-memory spreadsheet model. connectRunning finds only an installed Application that
 * still reports itself running, and cell access needs an open workbook. Range offsets are checked
 * against the sheet bounds, and values keep their type while Text() shows them through the number
 * format. Each test builds its own Application, and ScopedRunningInstance removes what it
 * installed when it leaves scope.
 */
#include "platform/excel/ExcelError.h"
#include "platform/excel/RunningInstance.h"

#include <gmock/gmock.h>

namespace excel {
namespace {

// Runs the call and returns the kind of the excel::Error it throws; if nothing is thrown it
// records a failure and returns NoSuchSheet.
template <typename F>
Error::Kind failureOf(F&& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no excel::Error was thrown";
    return Error::Kind::NoSuchSheet;
}

TEST(ExcelConnectRunning, FailsUnlessARunningInstanceIsInstalled) {
    EXPECT_EQ(failureOf([] { connectRunning(); }), Error::Kind::NotRunning);

    auto app = std::make_shared<Application>();
    ScopedRunningInstance installed(app);
    EXPECT_EQ(connectRunning(), app);

    // Clearing the running flag makes connectRunning fail again while the instance is still
    // installed.
    app->setRunning(false);
    EXPECT_EQ(failureOf([] { connectRunning(); }), Error::Kind::NotRunning);
}

TEST(ExcelConnectRunning, ScopedInstanceIsRemovedAfterwards) {
    { ScopedRunningInstance installed(std::make_shared<Application>()); }
    EXPECT_EQ(runningInstance(), nullptr);
}

TEST(ExcelApplication, WithoutAWorkbookEveryCellAccessFails) {
    Application app;
    EXPECT_EQ(failureOf([&] { app.ActiveWorkbook(); }), Error::Kind::NoWorkbook);
    EXPECT_EQ(failureOf([&] { app.ActiveCell(); }), Error::Kind::NoWorkbook);
    EXPECT_EQ(failureOf([&] { app.Cells(1, 1); }), Error::Kind::NoWorkbook);

    app.addWorkbook();
    EXPECT_EQ(app.ActiveCell().Row(), 1);
    app.closeAllWorkbooks();
    EXPECT_EQ(failureOf([&] { app.ActiveSheet(); }), Error::Kind::NoWorkbook);
}

class ExcelOpenWorkbook : public ::testing::Test {
protected:
    void SetUp() override { app.addWorkbook(); }
    Application app;
};

// Offset computes an address without moving the cursor; only Select changes ActiveCell. Cells(3,2)
// is selected and Offset(2,1) gives row 5, column 3. From there Offset(1,-1) gives row 6, column
// 2, and Offset(-1,1) from that cell reads the "x" back.
TEST_F(ExcelOpenWorkbook, OffsetsAddressCellsFromTheActiveCellWhichOnlySelectMoves) {
    Range start = app.Cells(3, 2);
    start.Select();
    const Range cell = app.ActiveCell().Offset(2, 1);
    EXPECT_EQ(cell.Row(), 5);
    EXPECT_EQ(cell.Column(), 3);
    cell.setValue(QString("x"));
    EXPECT_EQ(app.ActiveCell(), start);  // writing by offset leaves the cursor

    cell.Offset(1, -1).Select();
    EXPECT_EQ(app.ActiveCell().Row(), 6);
    EXPECT_EQ(app.ActiveCell().Column(), 2);
    EXPECT_EQ(app.ActiveCell().Offset(-1, 1).Text(), "x");
}

TEST_F(ExcelOpenWorkbook, OffsetOutOfTheSheetFails) {
    const Range a1 = app.Cells(1, 1);
    struct Case {
        int row;
        int column;
        int rows;
        int columns;
    };
    // Each case steps one past an edge of the sheet from a corner cell; the last uses INT_MAX
    // rows, which must fail instead of wrapping round to a valid row.
    const Case cases[] = {
        {1, 1, -1, 0},         {1, 1, 0, -1}, {Worksheet::MaxRows, 1, 1, 0}, {1, Worksheet::MaxColumns, 0, 1},
        {1, 1, 2147483647, 0},  // no wrap-round of huge offsets
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf([&] { app.Cells(c.row, c.column).Offset(c.rows, c.columns); }), Error::Kind::OutOfSheet)
            << c.row << "," << c.column << " + " << c.rows << "," << c.columns;
    }
    // From A1 the largest offset still in range is MaxRows-1, MaxColumns-1, which lands exactly on
    // the last cell.
    EXPECT_EQ(a1.Offset(Worksheet::MaxRows - 1, Worksheet::MaxColumns - 1).Row(), Worksheet::MaxRows);
    EXPECT_EQ(failureOf([&] { app.Cells(0, 1); }), Error::Kind::OutOfSheet);
}

TEST_F(ExcelOpenWorkbook, ValuesAreStoredAsGivenAndShownThroughTheirFormat) {
    Range a1 = app.Cells(1, 1);
    a1.setValue(QString("007 "));
    EXPECT_EQ(a1.Value().typeId(), QMetaType::QString);  // no conversion of texts to numbers
    EXPECT_EQ(a1.Text(), "007 ");

    Range b1 = app.Cells(1, 2);
    b1.setValue(1250.45);
    EXPECT_EQ(b1.Value().typeId(), QMetaType::Double);
    EXPECT_EQ(b1.Text(), "1250.45");
    b1.setNumberFormat("#,##0.0");
    EXPECT_EQ(b1.Text(), "1,250.5");

    Range c1 = app.Cells(1, 3);
    c1.setValue(3);
    EXPECT_EQ(c1.Text(), "3");
    EXPECT_EQ(app.Cells(9, 9).Text(), "");
    EXPECT_FALSE(app.Cells(9, 9).Value().isValid());

    // dump() writes each cell's shown text, separated by tabs, so b1 appears as 1,250.5 rather
    // than its stored 1250.45.
    EXPECT_EQ(app.ActiveSheet()->dump(), "007 \t1,250.5\t3");
}

TEST_F(ExcelOpenWorkbook, DumpShowsTheUsedAreaWithEmptyCellsInPlace) {
    app.Cells(1, 1).setValue(QString("a"));
    app.Cells(3, 2).setValue(2.5);
    // Values at (1,1) and (3,2) make a used area of three rows by two columns, with empty cells
    // kept as empty fields: "a\t", "\t", "\t2.5".
    EXPECT_EQ(app.ActiveSheet()->dump(), "a\t\n\t\n\t2.5");
}

// Workbooks are numbered in order of adding; activateSheet matches "sheet2" to Sheet2, so the
// sheet-name lookup ignores letter case.
TEST(ExcelWorkbooks, AreNamedInTurnAndTheLastAddedIsActive) {
    Application app;
    app.addWorkbook();
    auto second = app.addWorkbook();
    EXPECT_EQ(second->Name(), "Book2");
    EXPECT_EQ(app.ActiveWorkbook(), second);
    EXPECT_EQ(app.Caption(), "Workbook - Book2");
    EXPECT_EQ(second->ActiveSheet()->Name(), "Sheet1");
    second->addSheet();
    second->activateSheet("sheet2");
    EXPECT_EQ(app.ActiveSheet()->Name(), "Sheet2");
    EXPECT_EQ(failureOf([&] { second->activateSheet("Sheet9"); }), Error::Kind::NoSuchSheet);
}

}  // namespace
}  // namespace excel
