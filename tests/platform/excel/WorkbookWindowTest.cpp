// The built-in workbook: CSV files and the grid window that stands for the spreadsheet.

#include "platform/excel/WorkbookWindow.h"
#include "platform/excel/Application.h"
#include "platform/excel/CsvFile.h"
#include "platform/excel/ExcelError.h"
#include "platform/excel/RunningInstance.h"
#include "platform/excel/SheetModel.h"
#include "platform/excel/Worksheet.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

namespace {

using excel::Worksheet;

// Fields holding a comma, a quote or a line break are quoted, with inner quotes doubled; rows end
// in CRLF, so section 0 at "\r\n" is the first row alone.
TEST(Csv, FieldsWithCommasQuotesAndLineBreaksRoundTrip) {
    const std::vector<QStringList> rows{
        {QStringLiteral("번호"), QStringLiteral("a,b"), QStringLiteral("say \"hi\"")},
        {QStringLiteral("two\nlines"), QString(), QStringLiteral(" padded ")},
    };
    const QString text = excel::formatCsv(rows);
    EXPECT_EQ(text.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("번호,\"a,b\",\"say \"\"hi\"\"\""));
    EXPECT_EQ(excel::parseCsv(text), rows);
    // LF alone ends a line too; a last line without an end counts.
    EXPECT_EQ(excel::parseCsv(QStringLiteral("1,2\n3,4")),
              (std::vector<QStringList>{{QStringLiteral("1"), QStringLiteral("2")},
                                        {QStringLiteral("3"), QStringLiteral("4")}}));
}

// cellValueOf makes a double only when the whole field is a plain number; separators, a leading
// space or letters keep it a string, and an empty field gives an invalid QVariant, meaning an
// empty cell.
TEST(Csv, OnlyPlainNumbersBecomeNumbers) {
    EXPECT_EQ(excel::cellValueOf(QStringLiteral("12.5")), QVariant(12.5));
    EXPECT_EQ(excel::cellValueOf(QStringLiteral("-3")), QVariant(-3.0));
    EXPECT_EQ(excel::cellValueOf(QStringLiteral("1,250")), QVariant(QStringLiteral("1,250")));
    EXPECT_EQ(excel::cellValueOf(QStringLiteral(" 5")), QVariant(QStringLiteral(" 5")));
    EXPECT_EQ(excel::cellValueOf(QStringLiteral("D13")), QVariant(QStringLiteral("D13")));
    EXPECT_FALSE(excel::cellValueOf(QString()).isValid());
}

// Comparing dump() output compares shown text, so the saved file must hold 1250.5 as its formatted
// "1,250.5"; that text and "L=2400, N=12" both contain commas and so exercise quoting.
TEST(Csv, ASheetSavedAndReadBackShowsTheSame) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("표.csv"));
    Worksheet sheet(QStringLiteral("Sheet1"));
    sheet.setValue(1, 1, QStringLiteral("철근"));
    sheet.setValue(1, 3, 1250.5);
    sheet.setNumberFormat(1, 3, QStringLiteral("#,##0.0"));
    sheet.setValue(2, 2, QStringLiteral("L=2400, N=12"));
    excel::writeCsv(path, sheet);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF"));
    Worksheet back(QStringLiteral("Sheet1"));
    excel::readCsv(path, back);
    EXPECT_EQ(back.dump(), sheet.dump());
}

// A file whose bytes are not UTF-8 is read in the Korean code page, and a path that does not exist
// throws CsvError.
TEST(Csv, AKoreanCodePageFileIsReadAndAMissingOneIsAnError) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cp949.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xC3\xB6\xB1\xD9,13\r\n");  // "철근" in CP949
    file.close();
    Worksheet sheet(QStringLiteral("Sheet1"));
    excel::readCsv(path, sheet);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("철근"));
    EXPECT_EQ(sheet.value(1, 2), QVariant(13.0));
    EXPECT_THROW(excel::readCsv(folder.filePath(QStringLiteral("none.csv")), sheet), excel::CsvError);
}

// Column names count in base 26 with no zero digit: 26 is Z, 27 becomes AA, and 703 = 26 + 26² + 1
// is the first three-letter name, AAA.
TEST(SheetModel, ColumnNames) {
    EXPECT_EQ(excel::SheetModel::columnName(1), QStringLiteral("A"));
    EXPECT_EQ(excel::SheetModel::columnName(26), QStringLiteral("Z"));
    EXPECT_EQ(excel::SheetModel::columnName(27), QStringLiteral("AA"));
    EXPECT_EQ(excel::SheetModel::columnName(703), QStringLiteral("AAA"));
}

// Every test ends by clearing the installed running instance, so a window left attached cannot
// make connectRunning succeed in the next test.
class WorkbookWindowTest : public ::testing::Test {
protected:
    void TearDown() override { excel::setRunningInstance(nullptr); }
};

// The shown window must fit inside the primary screen's free area, end more than
// RightEdgeKeptClear pixels short of its right side, and stay at least 240 wide.
TEST_F(WorkbookWindowTest, OpensAtTheLeftClearOfThePalettesStrip) {
    excel::WorkbookWindow window;
    window.show();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect place = window.frameGeometry();
    EXPECT_TRUE(room.contains(place));
    EXPECT_LT(place.right(), room.right() - excel::WorkbookWindow::RightEdgeKeptClear);
    EXPECT_GE(place.width(), 240);
}

// Showing the window installs its Application as the running instance and closing it removes it;
// the window title and the application's caption are the same text.
TEST_F(WorkbookWindowTest, ToolsAttachOnlyWhileTheWindowIsOpen) {
    excel::setRunningInstance(nullptr);
    auto window = std::make_unique<excel::WorkbookWindow>();
    EXPECT_THROW(excel::connectRunning(), excel::Error);
    window->show();
    auto xl = excel::connectRunning();
    EXPECT_EQ(xl, window->application());
    EXPECT_NO_THROW(xl->ActiveCell());
    EXPECT_EQ(window->windowTitle(), xl->Caption());
    window->close();
    try {
        excel::connectRunning();
        ADD_FAILURE() << "still attached";
    } catch (const excel::Error& e) {
        EXPECT_EQ(e.kind(), excel::Error::Kind::NotRunning);
    }
}

// Grid indexes start at 0 while Range rows and columns start at 1, so cell row 2, column 3 is
// index (1,2); from A1, Offset(3,1).Select() puts the cursor on B4.
TEST_F(WorkbookWindowTest, TheGridShowsWhatToolsWriteAndTheActiveCell) {
    excel::WorkbookWindow window;
    window.show();
    auto xl = excel::connectRunning();
    excel::Range cell = xl->ActiveCell();
    cell.Offset(1, 2).setValue(QStringLiteral("D13"));
    cell.Offset(2, 0).setValue(24.0);
    cell.Offset(3, 1).Select();
    window.refresh();
    const auto* model = window.grid()->model();
    EXPECT_EQ(model->data(model->index(1, 2)).toString(), QStringLiteral("D13"));
    EXPECT_EQ(model->data(model->index(2, 0)).toString(), QStringLiteral("24"));
    EXPECT_EQ(window.activeCellName(), QStringLiteral("B4"));
    EXPECT_EQ(window.grid()->currentIndex(), model->index(3, 1));

    // The user picks a cell and types a value.
    window.grid()->setCurrentIndex(model->index(0, 4));
    EXPECT_EQ(xl->ActiveCell().Row(), 1);
    EXPECT_EQ(xl->ActiveCell().Column(), 5);
    // Editing through the model converts the typed text, so "7.5" arrives in the active cell as
    // the double 7.5.
    window.grid()->model()->setData(model->index(0, 4), QStringLiteral("7.5"));
    EXPECT_EQ(xl->ActiveCell().Value(), QVariant(7.5));

    // A cursor far down the sheet is on the grid.
    xl->Cells(5000, 30).Select();
    window.refresh();
    // Row 5000, column 30 is AD5000, and grid index (4999,29) shows that the model covers rows far
    // past the used area.
    EXPECT_EQ(window.activeCellName(), QStringLiteral("AD5000"));
    EXPECT_EQ(window.grid()->currentIndex(), model->index(4999, 29));

    // Retitling the window is retitling the application.
    window.setWindowTitle(QStringLiteral("Workbook - 철근표"));
    EXPECT_EQ(xl->Caption(), QStringLiteral("Workbook - 철근표"));
}

// openCsv names the new workbook after the file and retitles the window; saveCsv writes the active
// sheet, and reading both files back as rows compares them field by field.
TEST_F(WorkbookWindowTest, CsvFilesOpenAsWorkbooksAndSaveTheActiveSheet) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bars.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Mark,Dia,Length\nA1,D13,2400\n");
    file.close();
    excel::WorkbookWindow window;
    window.show();
    ASSERT_TRUE(window.openCsv(path));
    auto xl = window.application();
    EXPECT_EQ(xl->ActiveWorkbook()->Name(), QStringLiteral("bars.csv"));
    EXPECT_EQ(xl->Cells(2, 3).Value(), QVariant(2400.0));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Workbook - bars.csv"));

    const QString saved = folder.filePath(QStringLiteral("saved.csv"));
    ASSERT_TRUE(window.saveCsv(saved));
    EXPECT_EQ(excel::readCsvRows(saved), excel::readCsvRows(path));

    QString error;
    const std::size_t books = xl->Workbooks().size();
    // A failed open returns false, fills the error text and leaves the count of workbooks
    // unchanged.
    EXPECT_FALSE(window.openCsv(folder.filePath(QStringLiteral("missing.csv")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(xl->Workbooks().size(), books);
}

}  // namespace
