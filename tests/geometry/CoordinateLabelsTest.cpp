/*
 * Tests the coordinate labelling tool at two levels. First come the pure functions:
 * CoordinateLabelTexts formats a point by pattern, prefixes, swap and the SAP style,
 * CoordinateLabelPoints places the labels, and TextListEntry joins the texts into one text-window
 * entry. The window tests then script point picks or selections and check where the labels go:
 * drawn texts, the text list window, or worksheet cells starting at the active cell. They also
 * check that the snap setting and the palette timer come back after a run, even one that ends
 * early.
 */
#include "host/ExcelRule.h"
#include "geometry/CoordinateLabels.h"
#include "geometry/frm좌표값.h"

#include "GeometryWorld.h"
#include "host/TextListWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace geometry {
namespace {

// One table row: the format pattern, the three style switches, and the expected first, second and
// third texts.
struct LabelCase {
    const char* pattern;
    bool sap, swap, withZ;
    const char *first, *second, *third;
};

TEST(CoordinateLabelTexts, FollowPatternPrefixesSwapAndSapStyle) {
    // Chosen so rounding shows. At "0", X rounds to 1235 and -20.25 to -20; at "0.0", -20.25
    // becomes -20.3.
    const cad::Point3 v{1234.5678, -20.25, 3};
    const LabelCase cases[] = {
        {"0", false, false, false, "X:1235", "Y:-20", "Z:3"},
        {"0.0", false, false, false, "X:1234.6", "Y:-20.3", "Z:3.0"},
        {"0.00", false, false, false, "X:1234.57", "Y:-20.25", "Z:3.00"},
        {"0.000", false, false, false, "X:1234.568", "Y:-20.250", "Z:3.000"},
        {"0.0000", false, false, false, "X:1234.5678", "Y:-20.2500", "Z:3.0000"},
        {"0.00000000", false, false, false, "X:1234.56780000", "Y:-20.25000000", "Z:3.00000000"},
        {"0.000", false, true, false, "X:-20.250", "Y:1234.568", "Z:3.000"},
        // The SAP style: one text, Y written as "Z"; the third keeps the plain value.
        {"0.00", true, false, false, "X=1234.57  Y=0  Z=-20.25", "", "3"},
        {"0.00", true, true, true, "X=-20.25  Y=0  Z=1234.57", "", "3"},
    };
    for (const LabelCase& c : cases) {
        CoordinateStyle style;
        style.pattern = QString::fromUtf8(c.pattern);
        style.sap = c.sap;
        style.swap = c.swap;
        style.withZ = c.withZ;
        const CoordinateTexts texts = CoordinateLabelTexts(v, style);
        // The streamed pattern and switches name the row that failed.
        EXPECT_EQ(texts.first, QString::fromUtf8(c.first)) << c.pattern << c.sap << c.swap;
        EXPECT_EQ(texts.second, QString::fromUtf8(c.second)) << c.pattern << c.sap << c.swap;
        EXPECT_EQ(texts.third, QString::fromUtf8(c.third)) << c.pattern << c.sap << c.swap;
    }
}

TEST(CoordinateLabelTexts, EmptyPrefixesGiveBareNumbers) {
    CoordinateStyle style;
    style.prefixX = style.prefixY = style.prefixZ = QString();
    const CoordinateTexts texts = CoordinateLabelTexts({100, 200, 0}, style);
    // With the prefixes cleared only the number remains, written with three decimals under the
    // default pattern.
    EXPECT_EQ(texts.first, "100.000");
    EXPECT_EQ(texts.second, "200.000");
}

TEST(CoordinateLabelPoints, StandOneAndAHalfHeightsApartFromTheMovedPoint) {
    // The point (100, 200, 5) moved by (10, -4) puts the first label at (110, 196, 5). Each next
    // label is 1.5 × 2.5 = 3.75 lower, at 192.25 and then 188.5, with Z kept.
    const auto p = CoordinateLabelPoints({100, 200, 5}, 2.5, 10, -4);
    EXPECT_EQ(p[0], (cad::Point3{110, 196, 5}));
    EXPECT_EQ(p[1], (cad::Point3{110, 192.25, 5}));
    EXPECT_EQ(p[2], (cad::Point3{110, 188.5, 5}));
}

TEST(TextListEntry, TabsBetweenTextsAndAnEmptyLineAfterASapEntry) {
    const CoordinateTexts texts{"X:1", "Y:2", "Z:3"};
    // The last flag adds the third text. Texts are separated by two tabs, and the entry ends in
    // CRLF.
    EXPECT_EQ(TextListEntry(texts, false, false), "X:1\t\tY:2\r\n");
    EXPECT_EQ(TextListEntry(texts, false, true), "X:1\t\tY:2\t\tZ:3\r\n");
    const CoordinateTexts sap{"X=1  Y=0  Z=2", "", "0"};
    // A SAP entry is its single text on one line. With the last flag off, an empty line follows;
    // with it on, the third text follows two tabs.
    EXPECT_EQ(TextListEntry(sap, true, false), "X=1  Y=0  Z=2\r\n\r\n");
    EXPECT_EQ(TextListEntry(sap, true, true), "X=1  Y=0  Z=2\r\n\t\t0\r\n");
}

class CoordinateWindowTest : public ::testing::Test {
protected:
    // Height 2.5 is the value the placement checks below are worked from.
    frm좌표값& Form() {
        auto& form = g.Show<frm좌표값>(QStringLiteral("Cmd좌표값"));
        form.Txt글자크기->setText(QStringLiteral("2.5"));
        // The text list window lives as long as the program: each test starts it empty.
        host::TextList()->SetText(QString());
        return form;
    }
    GeometryWorld g;
};

TEST_F(CoordinateWindowTest, LoadsWithItsDefaultsAndEnablingRules) {
    auto& form = g.Show<frm좌표값>(QStringLiteral("Cmd좌표값"));
    EXPECT_EQ(form.Cbo자리수->currentText(), "0.000");
    EXPECT_FALSE(form.Txt글자크기->text().isEmpty());
    // The screen box starts disabled and is enabled once the text-window output is chosen.
    EXPECT_FALSE(form.Chk화면에->isEnabled());
    EXPECT_FALSE(form.TxtZ앞에->isEnabled());
    form.Opt텍스트창->setChecked(true);
    EXPECT_TRUE(form.Chk화면에->isEnabled());
    form.ChkZ좌표->click();
    EXPECT_TRUE(form.TxtZ앞에->isEnabled());
    // SAP disables the prefix boxes and the swap box.
    form.ChkSAP->click();
    EXPECT_FALSE(form.TxtX앞에->isEnabled());
    EXPECT_FALSE(form.Chk바꾸어서->isEnabled());
    EXPECT_TRUE(form.ChkZ좌표->isChecked());  // disabling changes no value
    // Turning SAP off again brings back the Z prefix box, because the Z box is still checked.
    form.ChkSAP->click();
    EXPECT_TRUE(form.TxtZ앞에->isEnabled());
}

TEST_F(CoordinateWindowTest, PicksPointsUntilCancelledAndLabelsThem) {
    auto& form = Form();
    g.world.doc()->SetVariable("OSMODE", std::int16_t(33));
    // Only one point is scripted, so the second prompt finds nothing and the picking ends.
    g.world.script().point({100, 200, 0});
    form.Cmd확인_Click();

    const auto texts = g.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->TextString(), "X:100.000");
    EXPECT_EQ(texts[0]->InsertionPoint(), (cad::Point3{100, 200, 0}));
    EXPECT_EQ(texts[1]->TextString(), "Y:200.000");
    // Y stands 1.5 × 2.5 = 3.75 below the picked point: 200 − 3.75 = 196.25.
    EXPECT_EQ(texts[1]->InsertionPoint(), (cad::Point3{100, 196.25, 0}));
    EXPECT_EQ(texts[0]->Height(), 2.5);
    EXPECT_EQ(g.world.script().prompts(), QStringList({"Pick Point : ", "Pick Point : "}));
    // OSMODE is back to the value set before the run.
    EXPECT_EQ(g.Osmode(), 33);
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(CoordinateWindowTest, RightAlignedLabelsWithZEndAtTheirPoints) {
    auto& form = Form();
    form.ChkZ좌표->click();
    form.Opt오른쪽->setChecked(true);
    // An X offset of 1 moves every alignment point to x = 11.
    form.TxtX이동량->setText("1");
    g.world.script().point({10, 20, 3});
    form.Cmd확인_Click();
    const auto texts = g.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2]->TextString(), "Z:3.000");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i]->HorizontalAlignment(), cad::HorizontalRight);
        // Right-aligned texts are placed by their alignment point, with rows at y = 20, 16.25 and
        // 12.5.
        EXPECT_EQ(texts[i]->TextAlignmentPoint(), (cad::Point3{11, 20 - 1.5 * 2.5 * i, 3}));
    }
}

TEST_F(CoordinateWindowTest, HeightThatIsNotAPositiveNumberIsRefusedBeforeTheWindowHides) {
    // Empty, non-numeric, zero and negative heights are each refused. Form() shows the window
    // again on every pass.
    for (const char* height : {"", "abc", "0", "-2"}) {
        auto& form = Form();
        form.Txt글자크기->setText(QString::fromUtf8(height));
        form.Cmd확인_Click();
        EXPECT_TRUE(form.isVisible()) << height;
        ASSERT_FALSE(g.world.dialogs.messages().empty());
        EXPECT_EQ(g.world.dialogs.messages().back().title, "글자크기 입력오류");
        // The message is matched exactly, trailing spaces included.
        EXPECT_EQ(g.world.dialogs.messages().back().text, "글자크기을 입력하시오.     ");
    }
    // No label was drawn for any of the refused heights.
    EXPECT_TRUE(g.Texts().empty());
}

TEST_F(CoordinateWindowTest, TextWindowGetsSapEntriesWithoutLabelsAndIsShownWide) {
    auto& form = Form();
    form.ChkSAP->click();
    form.Opt텍스트창->setChecked(true);
    g.world.script().point({1, 2, 0}).point({3, 4, 0});
    form.Cmd확인_Click();
    // The screen box was left unchecked, so nothing is drawn.
    EXPECT_TRUE(g.Texts().empty());
    host::TextListWindow* list = host::TextList();
    ASSERT_NE(list, nullptr);
    // With the default pattern, the point (1, 2) gives "X=1.000  Y=0  Z=2.000". Y is fixed at 0
    // and the picked Y goes under Z.
    EXPECT_EQ(list->Text(), "X=1.000  Y=0  Z=2.000\r\n\r\nX=3.000  Y=0  Z=4.000\r\n\r\n");
    EXPECT_TRUE(list->Window()->isVisible());
}

TEST_F(CoordinateWindowTest, ExcelRowsFollowTheActiveCellAndLabelsOnlyWhenAsked) {
    auto& sheet = g.Workbook(2, 2);
    auto& form = Form();
    form.Opt엑셀->setChecked(true);
    form.Chk화면에->setChecked(true);
    form.ChkZ좌표->click();
    g.world.script().point({1, 2, 3}).point({4, 5, 6});
    form.Cmd확인_Click();
    // The first point fills row 2 across columns 2 to 4, and the next point fills row 3.
    EXPECT_EQ(sheet.Cells(2, 2).Text(), "X:1.000");
    EXPECT_EQ(sheet.Cells(2, 3).Text(), "Y:2.000");
    EXPECT_EQ(sheet.Cells(2, 4).Text(), "Z:3.000");
    EXPECT_EQ(sheet.Cells(3, 2).Text(), "X:4.000");
    // After two rows the active cell has moved on to row 4.
    EXPECT_EQ(sheet.ActiveCell().Row(), 4);
    EXPECT_TRUE(sheet.Visible());
    // Screen labels were asked for too: three texts for each of two points makes six.
    EXPECT_EQ(g.Texts().size(), 6u);
}

TEST_F(CoordinateWindowTest, MissingExcelEndsTheRunWithSnapsAndTimerBack) {
    g.NoWorkbook();
    auto& form = Form();
    form.Opt엑셀->setChecked(true);
    form.Chk화면에->setChecked(true);
    g.world.doc()->SetVariable("OSMODE", std::int16_t(7));
    g.world.script().point({1, 2, 0}).point({3, 4, 0});
    form.Cmd확인_Click();
    EXPECT_EQ(g.world.dialogs.messages().back().text, host::NoWorkbookMessage);
    // The first point's labels are drawn before the missing workbook ends the run.
    EXPECT_EQ(g.Texts().size(), 2u);  // the first point's labels only
    // The second scripted point is never asked for.
    EXPECT_EQ(g.world.script().pending(), 1u);
    EXPECT_EQ(g.Osmode(), 7);
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

TEST_F(CoordinateWindowTest, IntersectionModeLabelsTheFirstPointOfEachPairAndSkipsPairsThatDoNotMeet) {
    // The base lines lie at y = 0 and y = 50. The circle at (50, 0) with radius 10 crosses base1
    // at x = 40 and x = 60, the parallel line at y = 10 meets neither, and the vertical at x = 80
    // meets both.
    auto base1 = g.Line({0, 0, 0}, {100, 0, 0});
    auto base2 = g.Line({0, 50, 0}, {100, 50, 0});
    auto circle = g.Model().AddCircle({50, 0, 0}, 10);  // meets base1 twice
    auto parallel = g.Line({0, 10, 0}, {100, 10, 0});   // meets nothing
    auto vertical = g.Line({80, -10, 0}, {80, 60, 0});  // meets both
    auto& form = Form();
    form.Opt교차점->setChecked(true);
    form.Opt텍스트창->setChecked(true);
    g.world.script().select({base1, base2}).select({circle, parallel, vertical});
    form.Cmd확인_Click();
    // Of the circle's two crossings only x = 60 is written, followed by the vertical's two
    // crossings. Pairs that do not meet write nothing.
    EXPECT_EQ(host::TextList()->Text(), "X:60.000\t\tY:0.000\r\nX:80.000\t\tY:0.000\r\nX:80.000\t\tY:50.000\r\n");
    // Both selection sets the run made are gone afterwards, so looking either one up throws.
    EXPECT_THROW(g.world.doc()->SelectionSets()->Item(QStringLiteral("기준")), cad::Error);
    EXPECT_THROW(g.world.doc()->SelectionSets()->Item(QStringLiteral("교차")), cad::Error);
    // The progress display is hidden once the run ends.
    EXPECT_FALSE(g.world.palette->ProgressVisible());
}

}  // namespace
}  // namespace geometry

namespace geometry {
namespace {

// The two prompts of the intersection mode are shown from release 15 on only.
TEST(CoordinateRelease, IntersectionPromptsFromFifteenOn) {
    // The same run under both releases; only the recorded prompts differ.
    for (const char* version : {"14.01", "15.0"}) {
        GeometryWorld g(QString::fromUtf8(version));
        auto a = g.Line({0, 0, 0}, {10, 0, 0});
        auto b = g.Line({5, -5, 0}, {5, 5, 0});
        auto& form = g.Show<frm좌표값>(QStringLiteral("Cmd좌표값"));
        form.Txt글자크기->setText("1");
        form.Opt교차점->setChecked(true);
        g.world.script().select({a}).select({b});
        form.Cmd확인_Click();
        QStringList prompts;
        for (const auto& record : g.world.doc()->commandRecords())
            if (record.source == cad::memory::CommandRecord::Source::Prompt) prompts << record.text;
        const bool fifteen = QString::fromUtf8(version) == "15.0";
        EXPECT_EQ(prompts.contains("기준 객체 선택 : "), fifteen) << version;
        EXPECT_EQ(prompts.contains("교차된 객체 선택 : "), fifteen) << version;
        // Both releases label the single crossing at (5, 0).
        EXPECT_EQ(g.TextStrings(), (std::vector<QString>{"X:5.000", "Y:0.000"}));
    }
}

}  // namespace
}  // namespace geometry
