/*
 * Checks both directions between the drawing and a workbook in the Frm객체좌표 window. Cmd확인 writes
 * the coordinates of selected polylines, texts or points into a running workbook, starting at its
 * active cell. Cmd선작성 reads X and Y columns downward from the active cell and draws a polyline
 * from a picked point. Each test sets up a workbook with g.Workbook, or removes it with
 * g.NoWorkbook, before pressing the button. It then reads cells, the active cell, the TEMP set and
 * the palette timer.
 */
#include "host/ExcelRule.h"
#include "geometry/ObjectCoordinates.h"
#include "geometry/Frm객체좌표.h"

#include "GeometryWorld.h"

#include <QRadioButton>

#include <gmock/gmock.h>

namespace geometry {
namespace {

class ObjectCoordinatesTest : public ::testing::Test {
protected:
    Frm객체좌표& Form() { return g.Show<Frm객체좌표>(QStringLiteral("Cmd객체좌표")); }
    GeometryWorld g;
};

TEST_F(ObjectCoordinatesTest, PolylinesFromB2LeaveAnEmptyRowAfterEach) {
    // The cursor starts at B2. So the drawing name goes in B2, B3 is left empty, the headers go in
    // row 4, and each vertex then takes one row.
    auto& sheet = g.Workbook(2, 2);
    auto first = g.Model().AddLightWeightPolyline({0, 0, 10, 0, 10, 5});
    auto second = g.Model().AddLightWeightPolyline({1, 2, 3, 4});
    auto& form = Form();
    form.OptPline->setChecked(true);
    g.world.script().select({first, second});
    form.Cmd확인_Click();
    EXPECT_EQ(sheet.Cells(2, 2).Text(), g.world.doc()->Name());
    EXPECT_EQ(sheet.Cells(3, 2).Text(), "");
    EXPECT_EQ(sheet.Cells(4, 2).Text(), "X");
    EXPECT_EQ(sheet.Cells(4, 3).Text(), "Y");
    // Polylines get only X and Y headers; the third column stays empty.
    EXPECT_EQ(sheet.Cells(4, 4).Text(), "");
    EXPECT_EQ(sheet.Cells(5, 2).Value().toDouble(), 0.0);
    EXPECT_EQ(sheet.Cells(6, 2).Value().toDouble(), 10.0);
    EXPECT_EQ(sheet.Cells(7, 3).Value().toDouble(), 5.0);
    // Each polyline is followed by one empty row. Three vertices fill rows 5–7 with row 8 empty,
    // and two fill rows 9–10 with row 11 empty, which leaves the cursor at B12.
    EXPECT_EQ(sheet.Cells(8, 2).Text(), "");
    EXPECT_EQ(sheet.Cells(9, 2).Value().toDouble(), 1.0);
    EXPECT_EQ(sheet.Cells(10, 3).Value().toDouble(), 4.0);
    EXPECT_EQ(sheet.Cells(11, 2).Text(), "");
    EXPECT_EQ(sheet.ActiveCell().Row(), 12);
    EXPECT_EQ(sheet.ActiveCell().Column(), 2);
    EXPECT_THROW(g.world.doc()->SelectionSets()->Item(QStringLiteral("TEMP")), cad::Error);
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

TEST_F(ObjectCoordinatesTest, TextsCarryTheirAlignmentPointUnlessLeftAlignedAndMTextItsInsertion) {
    auto& sheet = g.Workbook();
    auto left = g.Text("A", {1, 2, 3});
    auto centred = g.Text("B", {0, 0, 0});
    centred->setHorizontalAlignment(cad::HorizontalCenter);
    centred->setTextAlignmentPoint({50, 60, 0});
    auto multi = g.Model().AddMText({7, 8, 0}, 0, "C");
    auto& form = Form();
    g.world.script().select({left, centred, multi});
    form.Cmd확인_Click();
    // Starting at A1 puts the header row at row 3. Texts get both Z and Text columns.
    EXPECT_EQ(sheet.Cells(3, 3).Text(), "Z");
    EXPECT_EQ(sheet.Cells(3, 4).Text(), "Text");
    EXPECT_EQ(sheet.Cells(4, 1).Value().toDouble(), 1.0);
    EXPECT_EQ(sheet.Cells(4, 3).Value().toDouble(), 3.0);
    EXPECT_EQ(sheet.Cells(4, 4).Text(), "A");
    // The centred text reports its alignment point (50, 60). The left-aligned one reports its
    // insertion point (1, 2, 3), and the MText its insertion point (7, 8).
    EXPECT_EQ(sheet.Cells(5, 1).Value().toDouble(), 50.0);
    EXPECT_EQ(sheet.Cells(5, 2).Value().toDouble(), 60.0);
    EXPECT_EQ(sheet.Cells(6, 1).Value().toDouble(), 7.0);
    EXPECT_EQ(sheet.Cells(6, 4).Text(), "C");
    // Texts take rows 4–6 and the cursor stops right after them at row 7, with no empty row like
    // the one polylines get.
    EXPECT_EQ(sheet.ActiveCell().Row(), 7);
}

TEST_F(ObjectCoordinatesTest, PointsWriteThreeNumbersAndEmptyPickKeepsTheSet) {
    auto& sheet = g.Workbook();
    auto p = g.Model().AddPoint({4, 5, 6});
    auto& form = Form();
    form.OptPoint->setChecked(true);
    g.world.script().select({p});
    form.Cmd확인_Click();
    EXPECT_EQ(sheet.Cells(3, 3).Text(), "Z");
    // Points get a Z header but no Text column.
    EXPECT_EQ(sheet.Cells(3, 4).Text(), "");
    EXPECT_EQ(sheet.Cells(4, 3).Value().toDouble(), 6.0);

    // An empty pick on the second press writes nothing and keeps the TEMP set. The cursor stays at
    // row 5, below the earlier point.
    g.world.script().enter();
    form.Cmd확인_Click();
    EXPECT_NO_THROW(g.world.doc()->SelectionSets()->Item(QStringLiteral("TEMP")));
    EXPECT_EQ(sheet.ActiveCell().Row(), 5);
}

TEST_F(ObjectCoordinatesTest, MissingExcelDeletesTheSetAndEndsWithTheTimerOn) {
    g.NoWorkbook();
    auto t = g.Text("A", {0, 0, 0});
    auto& form = Form();
    g.world.script().select({t});
    form.Cmd확인_Click();
    // Without a workbook, the shared message is shown, yet the set is still deleted and the timer
    // restored.
    EXPECT_EQ(g.world.dialogs.messages().back().text, host::NoWorkbookMessage);
    EXPECT_THROW(g.world.doc()->SelectionSets()->Item(QStringLiteral("TEMP")), cad::Error);
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

TEST(CellNumber, ReadsDisplayedNumbersWithSeparatorsAndWordsAsZero) {
    EXPECT_EQ(CellNumber("1,250.5"), 1250.5);
    EXPECT_EQ(CellNumber("-20"), -20.0);
    EXPECT_EQ(CellNumber("abc"), 0.0);
    // Reading stops at the first non-numeric character, so "12m" gives 12, while a leading word
    // gives 0.
    EXPECT_EQ(CellNumber("12m"), 12.0);
}

TEST_F(ObjectCoordinatesTest, PolylineFromTheSheetStopsAtTheFirstEmptyXCell) {
    auto& sheet = g.Workbook(3, 1);
    // A3–A5 hold 0, 10 and the text "1,250.5". B5 is left empty and reads as 0, and the empty A6
    // ends the list.
    sheet.Cells(3, 1).setValue(0);
    sheet.Cells(4, 1).setValue(10);
    sheet.Cells(5, 1).setValue(QStringLiteral("1,250.5"));
    sheet.Cells(3, 2).setValue(0);
    sheet.Cells(4, 2).setValue(5);
    auto& form = Form();
    g.world.doc()->SetVariable("OSMODE", std::int16_t(3));
    g.world.script().point({100, 200, 9});
    form.Cmd선작성_Click();
    auto polyline = cad::entityAs<cad::LWPolyline>(g.Model().Item(g.Model().Count() - 1));
    ASSERT_TRUE(polyline);
    // Each sheet pair is offset by the picked point (100, 200): (0,0) becomes (100,200), (10,5)
    // becomes (110,205), and (1250.5,0) becomes (1350.5,200). The pick's z of 9 does not become
    // the elevation.
    EXPECT_EQ(polyline->Coordinates(), (std::vector<double>{100, 200, 110, 205, 1350.5, 200}));
    EXPECT_EQ(polyline->Elevation(), 0.0);
    // Reading the sheet does not move the active cell.
    EXPECT_EQ(sheet.ActiveCell().Row(), 3);
    EXPECT_EQ(g.world.script().prompts().last(), "선을 그릴 곳을 지정하시오.");
    EXPECT_EQ(g.Osmode(), 3);
}

TEST_F(ObjectCoordinatesTest, OneRowDrawsNothingAndSaysSo) {
    auto& sheet = g.Workbook();
    sheet.Cells(1, 1).setValue(5);
    auto& form = Form();
    g.world.script().point({0, 0, 0});
    form.Cmd선작성_Click();
    // A single row draws no polyline; a palette message is set instead and the timer comes back
    // on.
    EXPECT_EQ(g.Model().Count(), 0);
    EXPECT_FALSE(g.world.palette->Message().isEmpty());
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

}  // namespace
}  // namespace geometry
