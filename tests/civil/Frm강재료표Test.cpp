/*
 * Drives the steel schedule editor form through its key, click and dialog handlers in a scripted
 * host world, then checks the cells, messages and drawn texts. Typing goes through Grid_KeyPress,
 * which opens TxtInput with a start text for the column. TxtInput_KeyPress then commits the cell
 * on Enter and weighs the row, and TypeRow repeats that order for size, length and quantity.
 * Dialog answers and file names must be queued before the click that asks for them, and they are
 * taken in queue order. Opening and saving go through the schedule file, and drawing writes texts
 * into the model space, which Texts collects.
 */
#include "civil/Frm강재료표.h"

#include "civil/Frm강재료표View.h"
#include "civil/SteelScheduleFile.h"

#include "SteelFixture.h"

#include "platform/cad/Cad.h"
#include "platform/ui/FlexGrid.h"
#include "support/PaletteWorld.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace civil {
namespace {

class SteelEditorTest : public testsupport::PaletteTest {
protected:
    // Writes the beam and angle tables the weighing reads: two beam lines and one angle line. Any
    // section not in them, such as H-999x999x9x9, is reported as unknown.
    void SetUp() override {
        PaletteTest::SetUp();
        host::WriteCp949Lines(world.programFile(BeamTable), {civiltest::TableLine("300X300X10X15", "94.0"),
                                                             civiltest::TableLine("200X100X5.5X8", "20.9")});
        host::WriteCp949Lines(world.programFile(AngleTable), {civiltest::TableLine("100X100X10", "14.9")});
    }

    Frm강재료표& Form() { return forms::Forms().Get<Frm강재료표>(); }
    ui::FlexGrid& Grid() { return *Form().Grid; }
    QString Cell(int r, int c) { return Grid().TextMatrix(r, c); }

    // Types a row from its size text cell on, with the Enter direction to the right.
    void TypeRow(const QString& sizeText, const QString& length, const QString& quantity) {
        Form().TxtInput->setText({});
        // Only the first character is sent as a key, which opens the editor with that column's
        // start text; the full text is then set over it, as if the user had typed the rest.
        Form().Grid_KeyPress(sizeText.at(0).unicode());
        Form().TxtInput->setText(sizeText);
        // 13 is Enter, which commits the cell and moves one column right, so the loop below lands
        // on length and then on quantity.
        Form().TxtInput_KeyPress(13);
        for (const QString& value : {length, quantity}) {
            Form().Grid_KeyPress(value.at(0).unicode());
            Form().TxtInput->setText(value);
            Form().TxtInput_KeyPress(13);
        }
    }

    // Collects every text entity in model space, in model space order, so the draw tests can
    // search them by string.
    std::vector<std::shared_ptr<cad::Text>> Texts() {
        std::vector<std::shared_ptr<cad::Text>> texts;
        for (const auto& e : world.doc()->modelSpaceEntities())
            if (auto t = cad::entityAs<cad::Text>(e)) texts.push_back(t);
        return texts;
    }
};

TEST_F(SteelEditorTest, LoadsEmptyWithHeaders) {
    EXPECT_EQ(Form().Caption(), "강재료표 입력");
    // Two rows: the header and the one blank row an empty schedule always keeps for typing.
    EXPECT_EQ(Grid().Rows(), 2);
    EXPECT_EQ(Grid().Cols(), 7);
    EXPECT_EQ(Cell(0, 1), "규  격 (㎜)");
    EXPECT_EQ(Grid().ColWidth(0), 2000);
    EXPECT_EQ(Grid().ColWidth(6), 1200);
    EXPECT_EQ(Grid().ColAlignment(2), ui::FlexGrid::AlignRightCenter);
    EXPECT_TRUE(Form().Opt오른쪽으로->isChecked());
    EXPECT_FALSE(Form().TxtInput->isVisible());
}

TEST_F(SteelEditorTest, TypingARowWeighsIt) {
    Form().show();
    Grid().setCol(ColSize);
    // On the size column a lower-case h opens the editor with the section prefix "H-" rather than
    // the letter itself.
    Form().Grid_KeyPress('h');
    EXPECT_EQ(Form().TxtInput->text(), "H-");
    EXPECT_TRUE(Form().TxtInput->isVisible());
    Form().TxtInput->setText("H-300x300x10x15");
    Form().TxtInput_KeyPress(13);
    EXPECT_EQ(Cell(1, ColSize), "H-300x300x10x15");
    // Committing a size in the blank last row appends a fresh blank row, so the count goes from 2
    // to 3.
    EXPECT_EQ(Grid().Rows(), 3);
    EXPECT_EQ(Grid().Col(), ColLength);
    // A letter on the length column opens nothing.
    Form().Grid_KeyPress('a');
    EXPECT_FALSE(Form().TxtInput->isVisible());
    Form().Grid_KeyPress('6');
    Form().TxtInput->setText("6000");
    Form().TxtInput_KeyPress(13);
    // No text is set over the key here, so the editor keeps the start text "2" from the key alone
    // and Enter commits it.
    Form().Grid_KeyPress('2');
    Form().TxtInput_KeyPress(13);
    // The table gives 94.0 per metre for 300X300X10X15, so 94.0 × 6.000 m × 2 = 1128, shown with a
    // thousands separator.
    EXPECT_EQ(Cell(1, ColWeight), "1,128");
    EXPECT_EQ(Cell(1, ColMaterial), "SS400");
    // After quantity, Enter skips the weight column, which the user may not edit, and lands on
    // material.
    EXPECT_EQ(Grid().Col(), ColMaterial);
    EXPECT_EQ(Form().Txt도움말1->text(), "SM 은 생략하고 490B 또는 520C 와 같이");
    // A section's material is set again whenever the row is weighed, typed SM490B too; Enter
    // walks on through the remark to the next size text.
    Form().Grid_KeyPress('4');
    Form().TxtInput->setText("490b");
    Form().TxtInput_KeyPress(13);
    EXPECT_EQ(Cell(1, ColMaterial), "SS400");
    Form().Grid_KeyPress(13);
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Grid().Col(), ColSize);
    // Enter on the blank size text copies the size text above and appends a blank row.
    Form().Grid_KeyPress(13);
    EXPECT_EQ(Cell(2, ColSize), "H-300x300x10x15");
    EXPECT_EQ(Grid().Rows(), 4);
    Form().Grid_KeyPress(13);  // length copied
    Form().Grid_KeyPress(13);  // quantity copied, weighed
    EXPECT_EQ(Cell(2, ColWeight), "1,128");
    // The copied row's material becomes the ditto mark rather than a copy of the material above.
    EXPECT_EQ(Cell(2, ColMaterial), DittoMark);
    EXPECT_TRUE(world.dialogs.messages().empty());
}

TEST_F(SteelEditorTest, UnknownSectionSendsTheUserBackToTheSpec) {
    Form().show();
    Grid().setCol(ColSize);
    TypeRow("H-999x999x9x9", "1000", "1");
    // One error box for the unknown size, and afterwards the editor is open again on the failing
    // text.
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_EQ(world.dialogs.messages()[0].title, "규격 입력 에러");
    EXPECT_TRUE(Form().TxtInput->isVisible());
    EXPECT_EQ(Form().TxtInput->text(), "H-999x999x9x9");
    EXPECT_EQ(Grid().Col(), ColSize);
    // EditRow and EditColumn point back at the size cell of the failing row, so the next Enter
    // commits there.
    EXPECT_EQ(Form().EditRow, 1);
    EXPECT_EQ(Form().EditColumn, ColSize);
}

TEST_F(SteelEditorTest, EscapeKeepsTheCell) {
    Form().show();
    Grid().setRow(1);
    Grid().setCol(ColRemark);
    Grid().setTextMatrix(1, ColRemark, "old");
    Form().Grid_KeyPress('n');
    Form().TxtInput->setText("new");
    // 27 is Escape, which closes the editor without writing its text into the cell.
    Form().TxtInput_KeyPress(27);
    EXPECT_EQ(Cell(1, ColRemark), "old");
    EXPECT_FALSE(Form().TxtInput->isVisible());
}

TEST_F(SteelEditorTest, DoubleClickOnTheWeightOpensNothing) {
    Form().show();
    Grid().setCol(ColWeight);
    // The weight cell never opens an editor; other columns open it showing the cell's current
    // text.
    Form().Grid_DblClick();
    EXPECT_FALSE(Form().TxtInput->isVisible());
    Grid().setCol(ColDivision);
    Grid().setTextMatrix(1, ColDivision, "WEB");
    Form().Grid_DblClick();
    EXPECT_TRUE(Form().TxtInput->isVisible());
    EXPECT_EQ(Form().TxtInput->text(), "WEB");
    // The division editor is limited to 20 characters.
    EXPECT_EQ(Form().TxtInput->maxLength(), 20);
}

TEST_F(SteelEditorTest, RowHeightSetsTheRowCount) {
    Form().Txt줄간격->setText("10");
    // A height of 10 gives 42 rows.
    EXPECT_EQ(Form().Txt줄갯수->text(), "42");
    Form().Txt줄간격->setText("0");
    // A height of zero gives no count, and the field keeps the last count it showed.
    EXPECT_EQ(Form().Txt줄갯수->text(), "42");
}

TEST_F(SteelEditorTest, DeleteOnTheBlankRowIsRefused) {
    Form().Cmd한줄삭제_Click();
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_EQ(world.dialogs.messages()[0].title, "삭제오류");
    EXPECT_EQ(Grid().Rows(), 2);
}

TEST_F(SteelEditorTest, SaveThenOpenGivesTheScheduleBack) {
    // Five rows: the header, three data rows and one blank row.
    Grid().setRows(5);
    const ScheduleTable::Row rows[] = {
        civiltest::R("UPPER FLANGE", "400x20", "12000", "2", "SM490B", "현장 용접 후 연마 마감"),
        civiltest::R({}, "H-300x300x10x15", "6000", "2", "SM490B"), civiltest::R({}, "STUD Φ19", "100", "120", "\"")};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c) Grid().setTextMatrix(r + 1, c, rows[r][static_cast<std::size_t>(c)]);
    const QString path = world.programFile("plan.강재료");
    world.dialogs.queueFile(world.programFile("plan"));
    Form().CmdSave_Click();
    // The saved file is written in CP949 and has seven lines for this grid.
    ASSERT_EQ(host::ReadCp949Lines(path).size(), 7);
    EXPECT_EQ(world.dialogs.fileDialogs()[0].request.filter, ScheduleFileFilter);
    EXPECT_EQ(world.dialogs.fileDialogs()[0].request.defaultExt, "강재료");

    world.dialogs.queueAnswer(ui::Answer::OK);  // clear
    world.dialogs.queueFile(world.programFile("missing.강재료"));
    world.dialogs.queueFile(path);
    Form().CmdOpen_Click();
    // Three file dialogs: one from the save, one for the missing file and one for the real path.
    EXPECT_EQ(world.dialogs.fileDialogs().size(), 3u);  // asked again for the missing file
    ASSERT_EQ(Grid().Rows(), 5);
    EXPECT_EQ(Cell(1, ColRemark), "현장 용접 후 연마 마감");
    // 400x20 is in neither table, so this weight comes from the plate's own width, thickness,
    // length and quantity.
    EXPECT_EQ(Cell(1, ColWeight), "1,507");
    EXPECT_EQ(Cell(2, ColMaterial), "SS400");  // set again by the section rule
    EXPECT_EQ(Cell(2, ColWeight), "1,128");
    EXPECT_EQ(Cell(3, ColSize), "STUD Φ19");
    // The stud row is not weighed from a section table, so its ditto mark is kept as saved.
    EXPECT_EQ(Cell(3, ColMaterial), "\"");
}

TEST_F(SteelEditorTest, OpenAfterACancelledClearKeepsTheSchedule) {
    Grid().setRows(3);
    Grid().setTextMatrix(1, ColSize, "200x20");
    // Answering Cancel to the clear question stops the open before any file dialog is shown.
    world.dialogs.queueAnswer(ui::Answer::Cancel);
    Form().CmdOpen_Click();
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_EQ(world.dialogs.messages()[0].text, "내용을 삭제하시겠습니까?");
    EXPECT_TRUE(world.dialogs.fileDialogs().empty());
    EXPECT_EQ(Cell(1, ColSize), "200x20");
}

// A file that promises more rows than it holds opens with what it has, and the user is told.
TEST_F(SteelEditorTest, OpeningAShortFileSaysSo) {
    const QString path = world.programFile("short.강재료");
    // Banner, a blank line, a count line of 100, then a single data row.
    host::WriteCp949Lines(path, {ScheduleFileBanner, {}, " 100 ", FormatScheduleLine({"WEB", "200x20", "1000", "2"})});
    world.dialogs.queueFile(path);
    Form().CmdOpen_Click();
    EXPECT_EQ(Cell(1, ColSize), "200x20");
    ASSERT_FALSE(world.dialogs.messages().empty());
    // The warning names the count line, which is the third line, and the row count that was
    // actually found.
    EXPECT_EQ(world.dialogs.messages().back().text, "3번째 줄의 행 수는 100이나 화일에는 1행뿐입니다. 있는 행만 읽었습니다.");
    EXPECT_EQ(world.dialogs.messages().back().icon, ui::Icon::Warning);
}

TEST_F(SteelEditorTest, DrawPutsTheTableAtThePickedPoint) {
    // Snaps are set to a known value so the tests can check that drawing leaves them as they were.
    world.doc()->SetVariable("OSMODE", 35);
    Grid().setRows(3);
    Grid().setTextMatrix(1, ColDivision, "WEB");
    Grid().setTextMatrix(1, ColSize, "200x20");
    Grid().setTextMatrix(1, ColLength, "1000");
    Grid().setTextMatrix(1, ColQuantity, "2");
    Grid().setTextMatrix(1, ColWeight, "63");
    Form().show();
    // Queues the point the draw command picks; with no point queued the pick is cancelled.
    world.script().point({100, 200, 0});
    Form().CmdDraw_Click();
    // A successful draw hides the editor.
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), 35);
    const auto texts = Texts();
    ASSERT_FALSE(texts.empty());
    auto sizeText = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t->TextString() == "200x20"; });
    ASSERT_NE(sizeText, texts.end());
    // The size text sits 53 to the right of and 12 below the picked point (100, 200).
    EXPECT_EQ((*sizeText)->TextAlignmentPoint(), (cad::Point3{153, 188, 0}));
    EXPECT_FLOAT_EQ((*sizeText)->Height(), 2.5);
    const auto total = std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t->TextString() == "63"; });
    EXPECT_EQ(total, 3);  // the row, its subtotal and the total
    EXPECT_FALSE(world.palette->ProgressVisible());
}

TEST_F(SteelEditorTest, CancelledPickDrawsNothingAndShowsTheEditor) {
    world.doc()->SetVariable("OSMODE", 35);
    Form().show();
    Form().CmdDraw_Click();
    // The cancelled pick shows the editor again and adds no entity.
    EXPECT_TRUE(Form().isVisible());
    EXPECT_TRUE(world.doc()->modelSpaceEntities().empty());
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), 35);
}

TEST_F(SteelEditorTest, AFailureWhileDrawingRestoresSnapsAndTheEditor) {
    world.doc()->SetVariable("OSMODE", 35);
    Form().Txt글자크기->setText("0");  // the host refuses texts of no height
    Form().show();
    world.script().point({0, 0, 0});
    // Clicks the button itself, so the failure passes through the same handler path the user's
    // click takes.
    Form().CmdDraw->click();
    EXPECT_TRUE(Form().isVisible());
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), 35);
    EXPECT_FALSE(world.palette->ProgressVisible());
    // The failure is reported in the palette's message line rather than in a dialog box.
    EXPECT_FALSE(world.palette->Message().isEmpty());
}

TEST_F(SteelEditorTest, ViewSumsTheSchedule) {
    Grid().setRows(4);
    const ScheduleTable::Row rows[] = {civiltest::R("WEB", "200x10", "1000", "1", "SS400", {}, "157"),
                                       civiltest::R({}, "BOLT M22", "80", "4", "F10T")};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c) Grid().setTextMatrix(r + 1, c, rows[r][static_cast<std::size_t>(c)]);
    // Opens the summary view of the grid's rows and their weights.
    Form().CmdView_Click();
    auto& view = forms::Forms().Get<Frm강재료표View>();
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.Caption(), "View");
    EXPECT_EQ(view.Grid->TextMatrix(0, 0), "두  께");
    // The thickness row comes from the second number of the plate size 200x10.
    EXPECT_EQ(view.Grid->TextMatrix(1, 0), " 10");
    EXPECT_EQ(view.Grid->TextMatrix(2, 0), "TOTAL");
    EXPECT_EQ(view.Grid->TextMatrix(2, 2), "157");
    EXPECT_EQ(view.Grid->Rows(), 3);
    // A bolt row is listed by diameter and length, so M22 with a length of 80 shows as M22x80.
    EXPECT_EQ(view.Grid볼트->TextMatrix(1, 1), "M22x80");
    EXPECT_EQ(view.Grid볼트->Rows(), 3);
    EXPECT_EQ(view.Grid구분->TextMatrix(1, 0), "WEB");
    // Only the WEB row carries a weight, so the total is its 157.
    EXPECT_EQ(view.Lbl전체강중량->text(), "전체강중량   157 (kg)");
    EXPECT_EQ(view.Lbl도장합계->text(), "4 (m²)");
    view.CmdOK_Click();
    EXPECT_FALSE(view.isVisible());
}

// Repository fixtures of damaged and faulty schedule files, copied so a test may open them.
QString CopySteelFixture(const QString& name, const QString& to) {
    // Fixtures are read from the test source tree, and a failed copy is reported with the source
    // path.
    const QString from = QStringLiteral(QT_TESTCASE_SOURCEDIR "/civil/files/") + name;
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(from, to)) << from.toStdString();
    return to;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty array, which still compares against the earlier read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(SteelEditorTest, AFileWhoseRowCountIsNoCountIsRefusedByName) {
    // A count beyond any grid, and the 40 rows of a schedule whose count line became a text.
    const struct {
        const char* fixture;
        const char* count;
    } files[] = {{"steel-count-1e23.강재료", "1e23"}, {"steel-40-rows-count-abc.강재료", "abc"}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.fixture);
        // Both fixtures are copied to the same name, each replacing the last.
        const QString path = CopySteelFixture(QString::fromUtf8(file.fixture), world.programFile("count.강재료"));
        const QByteArray before = FileBytes(path);
        Grid().setRows(3);
        Grid().setTextMatrix(1, ColSize, "200x20");
        Grid().setTextMatrix(1, ColWeight, "63");
        world.dialogs.queueAnswer(ui::Answer::OK);  // clear
        world.dialogs.queueFile(path);
        const std::size_t shown = world.dialogs.messages().size();
        Form().CmdOpen_Click();
        // Two new boxes: the clear question and then the refusal.
        ASSERT_EQ(world.dialogs.messages().size(), shown + 2);
        const ui::MessageBoxRequest& refusal = world.dialogs.messages().back();
        EXPECT_THAT(refusal.text.toStdString(), ::testing::HasSubstr(path.toStdString()));
        EXPECT_THAT(refusal.text.toStdString(), ::testing::HasSubstr(file.count));
        EXPECT_EQ(refusal.icon, ui::Icon::Critical);
        // The schedule the user had is back, and the file is as it was.
        EXPECT_EQ(Grid().Rows(), 3);
        EXPECT_EQ(Cell(1, ColSize), "200x20");
        EXPECT_EQ(Cell(1, ColWeight), "63");
        EXPECT_EQ(Cell(0, ColSize), "규  격 (㎜)");
        // The refused file is left byte for byte as it was before the open.
        EXPECT_EQ(FileBytes(path), before);
    }
}

TEST_F(SteelEditorTest, OpeningNamesEveryUnknownSectionInOneMessage) {
    const QString path =
        CopySteelFixture(QStringLiteral("steel-40-rows-20-unknown.강재료"), world.programFile("forty.강재료"));
    world.dialogs.queueFile(path);
    Form().CmdOpen_Click();
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    const QString text = world.dialogs.messages()[0].text;
    EXPECT_EQ(world.dialogs.messages()[0].title, "규격 입력 에러");
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
    // 20 of the 40 rows hold the unknown section.
    EXPECT_TRUE(text.contains("20개 행")) << text.toStdString();
    // Odd rows hold the unknown section, even rows one the table lists.
    for (int row = 1; row <= 40; ++row)
        EXPECT_EQ(text.contains(QStringLiteral("\r\n%1행  H-999X999X9X9").arg(row)), row % 2 == 1) << row;
    // 42 rows: the header, the 40 read rows and the blank row.
    EXPECT_EQ(Grid().Rows(), 42);
    EXPECT_EQ(Cell(2, ColWeight), "188");
    // An unknown section leaves its weight empty, while the known row is weighed.
    EXPECT_EQ(Cell(1, ColWeight), "");
    EXPECT_FALSE(Form().TxtInput->isVisible());
    // After the open the editor stays closed and the cursor is on row 1, size column.
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Col(), ColSize);

    // Typing a row afterwards keeps its own box and sends the user back to the size text.
    Form().show();
    Grid().setRow(41);
    Grid().setCol(ColSize);
    TypeRow("H-999x999x9x9", "1000", "1");
    ASSERT_EQ(world.dialogs.messages().size(), 2u);
    // A typed row reports in its own short message, not in the open report's format.
    EXPECT_EQ(world.dialogs.messages()[1].text, "  규격 입력에러  \r\n\r\nH-999x999x9x9");
    EXPECT_TRUE(Form().TxtInput->isVisible());
}

TEST_F(SteelEditorTest, AManyRowReportListsTheFirstRowsAndCountsTheRest) {
    std::vector<ReportedRow> rows;
    // Every row is an unknown-section failure except row 2, which is changed to a plate error just
    // below.
    for (int r = 1; r <= 2500; ++r) rows.push_back({r, WeighResult::SpecNotFound, "H-1X1X1X1"});
    rows[1].result = WeighResult::PlateSpecError;
    const auto box = OpenReportMessage("/a/b.강재료", rows);
    ASSERT_TRUE(box);
    // The list keeps rows 1 to 30, each with its failure kind.
    EXPECT_TRUE(box->text.contains("\r\n30행  H-1X1X1X1  : 규격 입력에러"));
    EXPECT_TRUE(box->text.contains("\r\n2행  H-1X1X1X1  : PLATE 입력에러"));
    EXPECT_FALSE(box->text.contains("\r\n31행"));
    // 2500 rows minus the 30 listed leaves 2470 counted at the end.
    EXPECT_TRUE(box->text.endsWith("외 2470개 행"));
    // With no failing rows there is no message at all.
    EXPECT_FALSE(OpenReportMessage("/a/b.강재료", {}));
}

TEST_F(SteelEditorTest, ATableLineWithAnUnusableWeightIsNamedOnceAndNotTaken) {
    // The second beam line now holds a weight that cannot be used.
    host::WriteCp949Lines(world.programFile(BeamTable), {civiltest::TableLine("300X300X10X15", "94.0"),
                                                         civiltest::TableLine("200X100X5.5X8", "NaN")});
    Grid().setRows(4);
    for (int r = 1; r <= 2; ++r) {
        Grid().setTextMatrix(r, ColSize, "H-200x100x5.5x8");
        Grid().setTextMatrix(r, ColLength, "1000");
        Grid().setTextMatrix(r, ColQuantity, "1");
    }
    for (int r = 1; r <= 2; ++r) {
        Grid().setRow(r);
        // Losing focus commits the cell and weighs the current row, as Enter does.
        Form().TxtInput_LostFocus();
    }
    // The note once, then each row's own box.
    ASSERT_EQ(world.dialogs.messages().size(), 3u);
    const QString note = world.dialogs.messages()[0].text;
    EXPECT_TRUE(note.contains(QDir::toNativeSeparators(world.programFile(BeamTable)))) << note.toStdString();
    // The note names the table file and the second line, where the bad weight is.
    EXPECT_TRUE(note.contains("2번째 줄")) << note.toStdString();
    EXPECT_EQ(world.dialogs.messages()[1].title, "규격 입력 에러");
    EXPECT_EQ(world.dialogs.messages()[2].title, "규격 입력 에러");
    // The row whose line was not taken stays unweighed.
    EXPECT_EQ(Cell(1, ColWeight), "");
}

}  // namespace
}  // namespace civil
