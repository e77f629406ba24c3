/*
 * Tests how a bubble's mark and detail texts are read. ApplyDetailText is fed texts one at a time
 * and must apply the first rule that fits each one. ReadScheduleBubble is run on bubbles drawn by
 * the fixture, using three selection sets. Besides the reading, it reports the text height, colour
 * and style of the first mark it finds, and the search window for details depends on the bubble's
 * underline.
 */
#include "schedule/DetailReading.h"

#include "ScheduleFixture.h"

#include <gtest/gtest.h>

namespace schedule {
namespace {

// Fields no rule fills stay "*". "L=12.5" scales to 12500, and "L'=" wins over "L=" in either
// order. Ranges, negatives, empty values and "L=0" are refused. "N=0" gives an empty count, a
// later "N=7" replaces an earlier one, and "A=2.5" sets the length.
TEST(DetailText, FirstFittingRuleDecides) {
    const struct {
        QStringList texts;
        const char* diameter;
        const char* length;
        const char* count;
    } cases[] = {
        {{"D13", "L=1,200", "N=24", "J=2x1200"}, "D13", "1200", "24"},
        {{"L=12.5"}, "*", "12500", "*"},
        {{"L=3000", "L'=3600"}, "*", "3600", "*"},
        {{"L'=3600", "L=3000"}, "*", "3600", "*"},
        {{"L=1200~1500", "L=-200"}, "*", "*", "*"},
        {{"D9", "d13"}, "*", "*", "*"},
        {{"D10"}, "D10", "*", "*"},
        {{"H35"}, "H35", "*", "*"},
        {{"D36"}, "*", "*", "*"},
        {{"D13A"}, "D13A", "*", "*"},
        {{" D22 ", "H25"}, "H25", "*", "*"},
        {{"N=0"}, "*", "*", ""},
        {{"N=1,200", "N=7"}, "*", "*", "7"},
        {{"L=", "N="}, "*", "*", "*"},
        {{"L=0"}, "*", "*", "*"},
        {{"A=2.5"}, "*", "2500", "*"},
    };
    for (const auto& c : cases) {
        BubbleReading r;
        for (const QString& t : c.texts) ApplyDetailText(t, r);
        const QString what = c.texts.join(u'|');
        EXPECT_EQ(r.Diameter, QString::fromUtf8(c.diameter)) << what.toStdString();
        EXPECT_EQ(r.Length, QString::fromUtf8(c.length)) << what.toStdString();
        EXPECT_EQ(r.Count, QString::fromUtf8(c.count)) << what.toStdString();
    }
}

class ReadBubbleTest : public testing::ScheduleFixture {
protected:
    // Radius and unit are set on each call. The three selection sets are created on the first call
    // only and reused after that, and `cell` receives the style of the first mark read.
    BubbleReading Read(const cad::EntityPtr& circle) {
        run.radius = R;
        run.unit = static_cast<float>(R / 4);
        run.cell = &cell;
        if (!reading.marks) {
            auto sets = doc->SelectionSets();
            reading = {sets->Add("m"), sets->Add("d"), sets->Add("u")};
        }
        return ReadScheduleBubble(run, circle, reading);
    }
    ScheduleRun run;
    CellTextStyle cell;
    ReadingSets reading;
};

// The two mark texts join as "A1-3", and the circle's handle identifies the bubble. Cell height
// 80, colour 5 and style Standard come from the mark text, and both the mark set and the detail
// set are left empty afterwards.
TEST_F(ReadBubbleTest, ReadsMarkAndDetailAndTheCellTextOfTheFirstMark) {
    auto bubble = Bubble(1000, 1000, {{"A1", "-3"}, {"D13", "L=1,200", "N=24"}});
    const BubbleReading r = Read(bubble);
    EXPECT_EQ(r, (BubbleReading{"A1-3", "D13", "1200", "24", bubble->Handle()}));
    EXPECT_EQ(run.cellHeight, 80.0f);
    EXPECT_EQ(cell.colour, 5);
    EXPECT_EQ(cell.style, QStringLiteral("Standard"));
    EXPECT_EQ(doc->SelectionSets()->Item("m")->Count(), 0);
    EXPECT_EQ(doc->SelectionSets()->Item("d")->Count(), 0);
}

// The second mark text goes in front of the first unless it starts with a dash, and a third text
// adds nothing.
TEST_F(ReadBubbleTest, SecondTextBeforeTheFirstUnlessItBeginsWithADash) {
    EXPECT_EQ(Read(Bubble(0, 0, {{"A", "12", "Z"}, {}})).Mark, QStringLiteral("12A"));
}

// A ByLayer mark colour is resolved to its layer's colour, 3. Reading the second bubble leaves the
// cell colour as the first one set it.
TEST_F(ReadBubbleTest, ByLayerMarkTakesItsLayersColourAndLaterMarksChangeNothing) {
    doc->Layers()->Add("MARKS")->setColor(3);
    auto first = Bubble(0, 0, {{"A1"}, {"D13"}});
    auto second = Bubble(0, 5000, {{"A2"}, {"D13"}});
    for (const auto& e : doc->modelSpaceEntities())
        if (auto t = cad::entityAs<cad::Text>(e); t && t->TextString() == "A1") {
            t->setColor(cad::ColorByLayer);
            t->setLayer("MARKS");
        }
    Read(first);
    Read(second);
    EXPECT_EQ(cell.colour, 3);
}

// With no mark text, every field stays "*" and the cell height stays 0, although detail texts
// exist.
TEST_F(ReadBubbleTest, WithoutMarkTextNothingElseIsRead) {
    auto bubble = Bubble(0, 0, {{}, {"D13", "L=1200", "N=2"}});
    const BubbleReading r = Read(bubble);
    EXPECT_EQ(r, (BubbleReading{"*", "*", "*", "*", bubble->Handle()}));
    EXPECT_EQ(run.cellHeight, 0.0f);
}

// The underline is drawn right to left, from x = 4R to x = -R, yet its larger end, 4R = 800, still
// bounds the window. So the text at 3.5R is read, and the one at 4.5R is not.
TEST_F(ReadBubbleTest, DetailWindowEndsAtTheUnderlinesRightEndWhicheverWayItWasDrawn) {
    auto bubble = Bubble(0, 0, {{"A1"}, {}, false});
    doc->ModelSpace()->AddLine({4 * R, -R, 0}, {-R, -R, 0});
    doc->ModelSpace()->AddText("L=900", {3.5 * R, -0.9 * R, 0}, 60);  // inside, before the end
    doc->ModelSpace()->AddText("N=5", {4.5 * R, -0.9 * R, 0}, 60);    // beyond the end
    const BubbleReading r = Read(bubble);
    EXPECT_EQ(r.Length, QStringLiteral("900"));
    EXPECT_EQ(r.Count, QStringLiteral("*"));
}

// With no underline the window reaches 19R = 3800: the count at 18.5R is read, while the length at
// 19.5R is left at "*".
TEST_F(ReadBubbleTest, WithoutUnderlineTheDetailWindowReaches19Radii) {
    auto bubble = Bubble(0, 0, {{"A1"}, {}, false});
    doc->ModelSpace()->AddText("N=5", {18.5 * R, -0.9 * R, 0}, 60);
    doc->ModelSpace()->AddText("L=700", {19.5 * R, -0.9 * R, 0}, 60);
    const BubbleReading r = Read(bubble);
    EXPECT_EQ(r.Count, QStringLiteral("5"));
    EXPECT_EQ(r.Length, QStringLiteral("*"));
}

}  // namespace
}  // namespace schedule
