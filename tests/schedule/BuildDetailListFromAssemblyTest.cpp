/*
 * Tests the detail-list writer. It reads bubbles (a circle with a mark inside and label texts to
 * its right) and writes them as a list at a picked point. Three helpers are tested on their own:
 * DetailListLabelWindow gives the label search window for a bubble's radius and rotation,
 * ApplyListLabelText parses diameter and length labels, and EntriesToWrite sorts the entries and
 * drops some of them. The fixture draws bubbles, drives the form with a scripted selection and
 * origin, and checks only the texts added after a saved entity count.
 */
#include "schedule/BuildDetailListFromAssembly.h"

#include "schedule/Frm철근집계표.h"

#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <cmath>

namespace schedule {
namespace {

// The bubble radius used both for drawing and for the expected window corners.
constexpr double R = 200;

// Upright, the window runs from (1.061R, 0.707R) to (3.398R, -2.057R), which is (212.2, 141.4) to
// (679.6, -411.4) for R = 200. Turning by a quarter maps each corner (x, y) to (-y, x).
TEST(DetailListWindow, TurnsWithTheMarkAndReachesFurtherDown) {
    const host::Window2 upright = DetailListLabelWindow({0, 0}, R, 0);
    EXPECT_NEAR(upright.first.x, 1.061 * R, 0.1);
    EXPECT_NEAR(upright.first.y, 0.707 * R, 0.1);
    EXPECT_NEAR(upright.second.x, 3.398 * R, 0.1);
    EXPECT_NEAR(upright.second.y, -2.057 * R, 0.1);
    const host::Window2 turned = DetailListLabelWindow({0, 0}, R, static_cast<float>(3.141592654 / 2));
    EXPECT_NEAR(turned.first.x, -0.707 * R, 0.1);
    EXPECT_NEAR(turned.first.y, 1.061 * R, 0.1);
    EXPECT_NEAR(turned.second.x, 2.057 * R, 0.1);
    EXPECT_NEAR(turned.second.y, 3.398 * R, 0.1);
    // Exactly the single-precision quarter takes the second form.
    const host::Window2 quarter = DetailListLabelWindow({0, 0}, R, static_cast<float>(3.141592654 / 4));
    EXPECT_NEAR(quarter.first.y,
                1.5 * R * std::sin(static_cast<double>(static_cast<float>(3.141592654 / 4)) + 3.141592654 / 4), 1e-9);
}

// "L=2.35" is scaled to 2350 and "L=2,350" is kept as written. D09, D36, d13, "D 13" and D9 are
// refused, and an empty "L=" is refused too. Later accepted texts override earlier ones, so D16
// and 90 win.
TEST(DetailListLabels, DiameterAndLengthRules) {
    const struct {
        QStringList texts;
        const char* diameter;
        const char* length;
    } cases[] = {
        {{"D10", "L=2.35"}, "D10", "2350"}, {{"H35", "L=2,350"}, "H35", "2,350"},
        {{"D09", "D36"}, "*", "*"},         {{"d13", "D 13"}, "*", "*"},
        {{"D9", "L="}, "*", "*"},           {{"D13", "D16"}, "D16", "*"},
        {{"L=100", "L=90"}, "*", "90"},
    };
    for (const auto& c : cases) {
        BubbleReading e;
        for (const QString& t : c.texts) ApplyListLabelText(t, e);
        EXPECT_EQ(e.Diameter, c.diameter) << c.texts.join('|').toStdString();
        EXPECT_EQ(e.Length, c.length) << c.texts.join('|').toStdString();
    }
}

// The sort is by mark text, so "10" comes before "2". The second "1" is dropped as equal to the
// entry before it, and "5" is dropped for its "*" length. The last 7D13 stays because it is
// compared only with the 7D16 just before it.
TEST(DetailListEntries, SortedByMarkAndOnlyTheEntryJustBeforeIsCompared) {
    auto e = [](const char* m, const char* d, const char* l) { return BubbleReading{m, d, l, "*", {}}; };
    const auto kept =
        EntriesToWrite({e("2", "D13", "100"), e("10", "D13", "100"), e("1", "D13", "100"), e("1", "D13", "100"),
                        e("5", "D13", "*"), e("7", "D13", "100"), e("7", "D16", "100"), e("7", "D13", "100")});
    QStringList marks;
    for (const auto& k : kept) marks << k.Mark + k.Diameter;
    EXPECT_EQ(marks, (QStringList{"1D13", "10D13", "2D13", "7D13", "7D16", "7D13"}));
}

class DetailListTest : public testsupport::PaletteTest {
protected:
    Frm철근집계표& Form() { return forms::Forms().Get<Frm철근집계표>(); }
    // The circle gets colour 6 and the mark text colour 2 at height 80. The labels start at 1.6R
    // right of the centre, half a radius below it, and each next one is another half radius lower.
    cad::EntityPtr Bubble(double x, double y, const QString& mark, const QStringList& labels) {
        auto space = world.doc()->ModelSpace();
        auto circle = space->AddCircle({x, y, 0}, R);
        circle->setColor(6);
        space->AddText(mark, {x - 80, y - 40, 0}, 80)->setColor(2);
        double dy = y - 0.5 * R;
        for (const QString& l : labels) {
            space->AddText(l, {x + 1.6 * R, dy, 0}, 60);
            dy -= 0.5 * R;
        }
        return circle;
    }
    std::vector<std::shared_ptr<cad::Text>> TextsFrom(std::size_t from) {
        std::vector<std::shared_ptr<cad::Text>> texts;
        const auto all = world.doc()->modelSpaceEntities();
        for (std::size_t i = from; i < all.size(); ++i)
            if (auto t = cad::entityAs<cad::Text>(all[i])) texts.push_back(t);
        return texts;
    }
    // Opens the form from the palette button, picks the layout and the detail mode, then queues
    // the selection and the origin (10000, 0) before pressing OK.
    void Run(bool road, const std::vector<cad::EntityPtr>& bubbles) {
        world.palette->ShowToolForm(Form(), world.palette->Button("Cmd철근집계"));
        (road ? Form().Opt도로 : Form().Opt철도)->setChecked(true);
        Form().Opt상세작성->setChecked(true);
        world.script().select(bubbles).point({10000, 0, 0});
        Form().Cmd확인_Click();
    }
};

// Bubble "3" has no length and is dropped, leaving marks 1 and 2 in sorted order. Each row writes
// four texts (mark, diameter, length and "N="), which gives 8.
TEST_F(DetailListTest, RoadLayoutWritesBarDetailsWithBubbles) {
    std::vector<cad::EntityPtr> b{Bubble(0, 0, "2", {"D13", "L=2.35"}), Bubble(0, -3000, "1", {"D16", "L=1200"}),
                                  Bubble(0, -6000, "3", {"D19"})};
    const std::size_t from = world.doc()->modelSpaceEntities().size();
    Run(true, b);
    const auto texts = TextsFrom(from);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0]->TextString(), "1");
    EXPECT_EQ(texts[0]->TextAlignmentPoint(), (cad::Point3{10000, 0, 0}));
    EXPECT_EQ(texts[1]->TextString(), "D16");
    // The diameter sits 2.5R = 500 right of the origin, and 40 below the row line, like the mark
    // text in the bubbles.
    EXPECT_EQ(texts[1]->TextAlignmentPoint(), (cad::Point3{10000 + 2.5 * R, -40, 0}));
    // Lengths are rewritten with thousands separators: "L=1200" becomes "L=1,200", and the
    // "L=2.35" of bubble 2 becomes "L=2,350".
    EXPECT_EQ(texts[2]->TextString(), "L=1,200");
    EXPECT_EQ(texts[3]->TextString(), "N=");
    EXPECT_EQ(texts[3]->HorizontalAlignment(), 0);
    EXPECT_EQ(texts[4]->TextString(), "2");
    // The second row lies 1.5 × 400 = 600 below the first, and the text baseline is 40 lower
    // again, at -640.
    EXPECT_DOUBLE_EQ(texts[4]->TextAlignmentPoint().y, -1.5 * 400 - 40);
    EXPECT_EQ(texts[6]->TextString(), "L=2,350");
    // The written mark keeps the source text colour 2, and the two new circles at x = 10000 keep
    // colour 6.
    EXPECT_EQ(texts[0]->Color(), 2);
    int circles = 0;
    for (const auto& e : world.doc()->modelSpaceEntities())
        if (auto c = cad::entityAs<cad::Circle>(e); c && c->Center().x == 10000) {
            ++circles;
            EXPECT_EQ(c->Color(), 6);
        }
    EXPECT_EQ(circles, 2);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(Form().isVisible());
}

// The railway layout writes three texts per row, with no count text. The diameter goes at 14 × 50
// = 700, and the length is written without "L=" and right-aligned at 37.5 × 50 = 1875. Rows are
// 400 apart, and mark "1" sorts before "10".
TEST_F(DetailListTest, RailwayLayoutWritesLinesSpacedLikeTheScheduleColumns) {
    std::vector<cad::EntityPtr> b{Bubble(0, 0, "1", {"D13", "L=2,350"}), Bubble(0, -3000, "10", {"D16", "L=900"})};
    const std::size_t from = world.doc()->modelSpaceEntities().size();
    Run(false, b);
    const auto texts = TextsFrom(from);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[2]->TextString(), "2,350");
    EXPECT_EQ(texts[2]->HorizontalAlignment(), 2);
    EXPECT_EQ(texts[2]->TextAlignmentPoint(), (cad::Point3{10000 + 37.5 * 50, 0, 0}));
    EXPECT_EQ(texts[1]->TextAlignmentPoint(), (cad::Point3{10000 + 14 * 50, 0, 0}));
    EXPECT_EQ(texts[3]->TextString(), "10");
    EXPECT_DOUBLE_EQ(texts[3]->TextAlignmentPoint().y, -400);
}

// An empty radius ends the click before any prompt, so the form stays open and the script receives
// no request.
TEST_F(DetailListTest, EmptyRadiusDoesNothing) {
    world.palette->ShowToolForm(Form(), world.palette->Button("Cmd철근집계"));
    Form().Opt상세작성->setChecked(true);
    Form().Txt원의반지름->setText("");
    Form().Cmd확인_Click();
    EXPECT_TRUE(Form().isVisible());
    EXPECT_TRUE(world.script().requests().empty());
}

}  // namespace
}  // namespace schedule
