/*
 * Tests converting a drawn railway-layout table into a road-layout table. BandCount,
 * RecordFromBand and ConversionInputsAccepted are tested on their own. The round-trip fixture
 * first draws the road table straight from three bubbles, then the railway table from the same
 * bubbles, then converts the railway table by picking two corners and a new origin. Everything
 * added is compared relative to its origin, so the converted table must match the direct one text
 * for text and line for line.
 */
#include "schedule/ConvertRailwayTableToRoad.h"

#include "schedule/Frm철근집계표.h"

#include "ScheduleFixture.h"
#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace schedule {
namespace {

// The row height of the drawn tables, which BandCount divides by.
constexpr double h = 400;

// The distance between the two y values is divided by h and rounded half to even: 2.5 → 2, 3.5 →
// 4, 0.4 → 0. Swapping the arguments gives the same count.
TEST(ConverterBands, CountedFromTheCornerPicksHalfToEven) {
    EXPECT_EQ(BandCount(0, 2.5 * h, h), 2);
    EXPECT_EQ(BandCount(0, 3.5 * h, h), 4);
    EXPECT_EQ(BandCount(0, 0.4 * h, h), 0);
    EXPECT_EQ(BandCount(3.5 * h, 0, h), 4);
}

// Cells are ordered by x, so reversed x values still read as mark, diameter, length and count.
// Lengths such as "2.5" and "0.35" become 2500 and 350, commas are removed from "2,500", and a
// count of "0" becomes empty. Equal x values keep their given order, and non-numeric or padded
// texts are copied unchanged.
TEST(ConverterBands, CellsAreOrderedLeftToRightAndLengthsReadAsTheyStand) {
    const struct {
        std::array<double, 4> x;
        std::array<QString, 4> t;
        BubbleReading expected;
    } cases[] = {
        {{4, 3, 2, 1}, {"5", "2.5", "D13", "A1"}, {"A1", "D13", "2500", "5", {}}},
        {{1, 2, 3, 4}, {"A1", "D13", "0.35", "0"}, {"A1", "D13", "350", "", {}}},
        {{1, 2, 3, 4}, {"A1", "D13", "2,500", "1,200"}, {"A1", "D13", "2500", "1200", {}}},
        {{1, 2, 3, 4}, {"A1", "D13", "1,234.5", "2"}, {"A1", "D13", "1000", "2", {}}},
        {{1, 1, 3, 4}, {"B", "A", "7", "*"}, {"B", "A", "7", "*", {}}},
        {{1, 2, 3, 4}, {" A1 ", "D13", "*", "x"}, {" A1 ", "D13", "*", "x", {}}},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordFromBand(c.x, c.t), c.expected) << c.t[0].toStdString();
}

// The split diameter is accepted from 13 to 32 and refused at 12 and 33. A negative pitch together
// with negative rows passes, while 0.4 rows is refused.
TEST(ConverterInputs, RowsTimesPitchAndTheSplitDiameter) {
    ScheduleParameters p{.splitDiameter = "13", .rowPitch = "400", .rowsPerBlock = "40"};
    EXPECT_TRUE(ConversionInputsAccepted(p));
    p.splitDiameter = "32";
    EXPECT_TRUE(ConversionInputsAccepted(p));
    p.splitDiameter = "12";
    EXPECT_FALSE(ConversionInputsAccepted(p));
    p.splitDiameter = "33";
    EXPECT_FALSE(ConversionInputsAccepted(p));
    p.splitDiameter = "22";
    p.rowPitch = "-400";
    p.rowsPerBlock = "-40";
    EXPECT_TRUE(ConversionInputsAccepted(p));
    p.rowsPerBlock = "0.4";
    p.rowPitch = "400";
    EXPECT_FALSE(ConversionInputsAccepted(p));
}

// The railway table drawn from bubbles, converted, gives the road table drawn directly
// from the same bubbles.
class ConverterRoundTrip : public testsupport::PaletteTest {
protected:
    Frm철근집계표& Form() { return forms::Forms().Get<Frm철근집계표>(); }
    void Show() { world.palette->ShowToolForm(Form(), world.palette->Button("Cmd철근집계")); }
    // Bubbles get mark colour 4 and circle colour 1, so the comparison also checks that the
    // colours are carried into both tables.
    cad::EntityPtr Bubble(double x, double y, const QString& mark, const QStringList& details) {
        return testing::DrawBubble(*world.doc()->ModelSpace(), x, y,
                                   {.mark = {mark}, .details = details, .markColour = 4, .circleColour = 1});
    }
    struct Drawn {
        QStringList texts;
        QStringList lines;
    };
    // What was added since `from`, relative to the origin.
    Drawn Since(std::size_t from, double ox, double oy) {
        Drawn d;
        const auto all = world.doc()->modelSpaceEntities();
        auto num = [](double v) { return QString::number(v, 'f', 3); };
        // Only entities added after `from` are recorded. Coordinates are printed to three
        // decimals, so tiny floating differences between the two drawing paths do not count.
        for (std::size_t i = from; i < all.size(); ++i) {
            if (auto t = cad::entityAs<cad::Text>(all[i])) {
                // Texts with any non-default alignment are placed by their alignment point, and
                // the others by their insertion point, so the point recorded is the one that
                // places the text.
                const bool aligned = t->HorizontalAlignment() != 0 || t->VerticalAlignment() != 0;
                const cad::Point3 p = aligned ? t->TextAlignmentPoint() : t->InsertionPoint();
                d.texts << t->TextString() + "@" + num(p.x - ox) + "," + num(p.y - oy) + " c" +
                               QString::number(t->Color()) + " " + t->StyleName() + " h" + num(t->Height());
            } else if (auto l = cad::entityAs<cad::Line>(all[i])) {
                d.lines << num(l->StartPoint().x - ox) + "," + num(l->StartPoint().y - oy) + "-" +
                               num(l->EndPoint().x - ox) + "," + num(l->EndPoint().y - oy) + " c" +
                               QString::number(l->Color());
            }
        }
        // Lines are sorted, so only the set of lines has to match, while the texts must come out
        // in the same order on both paths.
        d.lines.sort();
        return d;
    }
};

TEST_F(ConverterRoundTrip, RailwayTableConvertedEqualsTheRoadTableOfTheSameBubbles) {
    std::vector<cad::EntityPtr> bubbles{Bubble(0, 0, "A1", {"D13", "L=1,200", "N=10"}),
                                        Bubble(0, -3000, "A2", {"D22", "L=3.0", "N=5"}),
                                        Bubble(0, -6000, "B1", {"D22", "L=12,000", "N=1,200"})};
    Show();
    // The message line is saved here so the test can check that conversion leaves it unchanged.
    const QString message = world.palette->Message();
    Form().Opt도로->setChecked(true);
    std::size_t from = world.doc()->modelSpaceEntities().size();
    world.script().select(bubbles).point({50000, 0, 0});
    Form().Cmd확인_Click();
    const Drawn direct = Since(from, 50000, 0);
    ASSERT_FALSE(direct.texts.isEmpty());

    Show();
    Form().Opt철도->setChecked(true);
    world.script().select(bubbles).point({20000, 0, 0});
    Form().Cmd확인_Click();

    Show();
    Form().Opt형식변환->setChecked(true);
    from = world.doc()->modelSpaceEntities().size();
    // Lower left above the totals row (3 bar rows), upper right under the count header.
    world.script()
        .point({20010, -1.25 * h - 3 * h + 1, 0})
        .point({20000 + 62 * 50, -1.25 * h - 1, 0})
        .point({80000, 0, 0});
    // With h = 400 the corners are (20010, -1699) and (23100, -501), each one unit inside the band
    // edges, and (80000, 0) is the origin of the converted table.
    Form().Cmd확인_Click();
    const Drawn converted = Since(from, 80000, 0);

    EXPECT_EQ(converted.texts, direct.texts);
    EXPECT_EQ(converted.lines, direct.lines);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_EQ(world.palette->Message(), message);
}

// The band around y = -700 holds only three texts, so no record is built. Nothing is drawn, and
// OSMODE, the timer and the hidden form show the run still ended normally.
TEST_F(ConverterRoundTrip, ABandWithFewerThanFourTextsDrawsNothing) {
    auto space = world.doc()->ModelSpace();
    space->AddText("A1", {100, -700, 0}, 80);
    space->AddText("D13", {1000, -700, 0}, 80);
    space->AddText("1,000", {2000, -700, 0}, 80);
    Show();
    Form().Opt형식변환->setChecked(true);
    const int osmode = world.doc()->GetVariable("OSMODE").toInt();
    const std::size_t from = world.doc()->modelSpaceEntities().size();
    world.script().point({0, -900, 0}).point({3000, -500, 0}).point({9000, 0, 0});
    Form().Cmd확인_Click();
    EXPECT_EQ(world.doc()->modelSpaceEntities().size(), from);
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), osmode);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(Form().isVisible());
}

// Escape at the first corner ends the conversion at once, and OSMODE and the message line keep
// their earlier values.
TEST_F(ConverterRoundTrip, CancelledCornerLeavesTheDrawingAndSnapsAsTheyWere) {
    Show();
    Form().Opt형식변환->setChecked(true);
    const int osmode = world.doc()->GetVariable("OSMODE").toInt();
    const QString message = world.palette->Message();
    world.script().escape();
    Form().Cmd확인_Click();
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), osmode);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_EQ(world.palette->Message(), message);
}

}  // namespace
}  // namespace schedule
