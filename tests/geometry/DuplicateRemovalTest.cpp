/*
 * Tests the duplicate search behind the duplicate-removal window. IsDuplicateLine and the circle
 * rule are checked on small cases. The indexed finders are then compared with the pairwise scans
 * and with a one-at-a-time erase loop, both on random drawings and on coordinates built to hit
 * edge cases. Each finder returns one flag per input, true for an entry to erase, and keeps the
 * earliest entry of a group. The window tests run the line, circle and pipe modes on scripted
 * selections and check what is erased, the message, and the pipe label.
 */
#include "geometry/DuplicateFinder.h"
#include "geometry/Frm중복선삭제.h"
#include "geometry/PipeSizeThresholds.h"

#include "GeometryWorld.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <limits>
#include <random>

namespace geometry {
namespace {

TEST(DuplicateLines, SameDirectionWithinToleranceAnyZ) {
    // The base line runs from (0, 0) to (10, 0), and each case is compared against it.
    const LineEnds a{{0, 0, 0}, {10, 0, 0}};
    struct Case {
        LineEnds b;
        bool duplicate;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {10, 0, 0}}, true},
        {{{0, 0, 5}, {10, 0, -3}}, true},               // Z not compared
        {{{10, 0, 0}, {0, 0, 0}}, false},               // reversed
        {{{0.000009, 0, 0}, {10, 0.000009, 0}}, true},  // nearer than the tolerance
        {{{0.00002, 0, 0}, {10, 0, 0}}, false},         // twice the tolerance
    };
    for (const Case& c : cases) EXPECT_EQ(IsDuplicateLine(a, c.b), c.duplicate);
}

TEST(DuplicateFinder, TheEarliestOfEachGroupStays) {
    // Three equal lines: the first stays and both later ones are flagged.
    const std::vector<LineEnds> three(3, LineEnds{{0, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(FindDuplicateLines(three), (std::vector<bool>{false, true, true}));
    const std::vector<cad::Point3> centres{{0, 0, 0}, {5, 0, 0}, {0, 0, 0}, {5.5, 0, 0}};
    // With spacing 0 only the exact copy at index 2 is flagged. With spacing 1, the centre at 5.5
    // lies 0.5 from the one at 5 and is flagged too.
    EXPECT_EQ(FindDuplicateCircles(centres, 0), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(FindDuplicateCircles(centres, 1), (std::vector<bool>{false, false, true, true}));
}

// The rule worked through as first written: compare, erase the first later duplicate from the
// list, compare again. The quicker scans must erase the same.
template <class Duplicate>
std::vector<bool> EraseOneAtATime(std::size_t count, Duplicate&& duplicate) {
    // remaining holds, in order, the original indices of the entries not yet erased.
    std::vector<int> remaining(count);
    for (std::size_t i = 0; i < count; ++i) remaining[i] = static_cast<int>(i);
    std::vector<bool> erased(count, false);
    std::size_t a = 0;
    // a advances only when no later entry matches it. After an erase, the same a is compared again
    // from its next neighbour.
    while (a + 1 < remaining.size()) {
        bool found = false;
        for (std::size_t b = a + 1; b < remaining.size() && !found; ++b) {
            if (!duplicate(remaining[a], remaining[b])) continue;
            erased[static_cast<std::size_t>(remaining[b])] = true;
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(b));
            found = true;
        }
        if (!found) ++a;
    }
    // The flags are indexed by original position, the same form the finders return.
    return erased;
}
std::vector<bool> LinesOneAtATime(const std::vector<LineEnds>& lines) {
    return EraseOneAtATime(lines.size(), [&](int i, int j) { return IsDuplicateLine(lines[i], lines[j]); });
}
std::vector<bool> CirclesOneAtATime(const std::vector<cad::Point3>& centres, double d) {
    return EraseOneAtATime(centres.size(), [&](int i, int j) { return IsDuplicateCircle(centres[i], centres[j], d); });
}

// The indexed finders against the pairwise scans on random drawings with exact, near-equal
// and reversed duplicates.
TEST(DuplicateFinder, IndexedFindersEraseWhatThePairwiseScanErases) {
    // The seed is fixed, so a failing round replays the same drawing.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-500, 500);
    // Kinds 0 to 2, half the draws, make a new line. Kind 3 is a reversed copy, which is no
    // duplicate; kind 4 is a jittered copy with Z 3; kind 5 is an exact copy.
    std::uniform_int_distribution<int> kind(0, 5);
    // Jitter of up to 1.5e-5 puts copies on both sides of the line tolerance.
    std::uniform_real_distribution<double> jitter(-0.000015, 0.000015);
    for (int round = 0; round < 20; ++round) {
        std::vector<LineEnds> lines;
        std::vector<cad::Point3> centres;
        for (int i = 0; i < 400; ++i) {
            const int k = kind(random);
            if (k < 3 || lines.empty()) {
                lines.push_back({{place(random), place(random), 0}, {place(random), place(random), 0}});
            } else {
                LineEnds copy = lines[static_cast<std::size_t>(random() % lines.size())];
                if (k == 3) std::swap(copy.start, copy.end);
                if (k == 4) copy.start.x += jitter(random), copy.end.y += jitter(random), copy.start.z = 3;
                lines.push_back(copy);
            }
            if (k < 3 || centres.empty())
                centres.push_back({std::round(place(random)) / 10, std::round(place(random)) / 10, 0});
            else
                centres.push_back(centres[static_cast<std::size_t>(random() % centres.size())] +
                                  cad::Point3{jitter(random) * 1000, 0, 0});
        }
        // The indexed finder must equal the pairwise scan, and the pairwise scan must equal the
        // one-at-a-time loop.
        EXPECT_EQ(FindDuplicateLines(lines), ScanDuplicateLinesPairwise(lines)) << round;
        EXPECT_EQ(ScanDuplicateLinesPairwise(lines), LinesOneAtATime(lines)) << round;
        for (double d : {0.0, 0.01, 0.5, 3.0}) {
            EXPECT_EQ(FindDuplicateCircles(centres, d), ScanDuplicateCirclesPairwise(centres, d)) << round << " " << d;
            EXPECT_EQ(ScanDuplicateCirclesPairwise(centres, d), CirclesOneAtATime(centres, d)) << round << " " << d;
        }
    }
}

// Pairs that straddle the index's cell borders, chains whose ends do not match each other,
// many lines from one point, and coordinates the index cannot number (huge, infinite, NaN,
// so small that their squares vanish): the finders still agree with the pairwise scans.
TEST(DuplicateFinder, IndexedFindersAgreeAtCellBordersAndOddCoordinates) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct LineCase {
        const char* what;
        std::vector<LineEnds> lines;
    };
    // The border pairs differ by 8e-6 or 2e-6, within the tolerance. In "a chain from the middle",
    // the first line lies 8e-6 from each of the others, so both are flagged, unlike in "a chain".
    const LineCase lineCases[] = {
        {"across a border", {{{0.002 - 4e-6, 0, 0}, {1, 1, 0}}, {{0.002 + 4e-6, 0, 0}, {1, 1, 0}}}},
        {"across zero", {{{-4e-6, -4e-6, 0}, {-4e-6, 5, 0}}, {{4e-6, 4e-6, 0}, {4e-6, 5, 0}}}},
        {"end across a border", {{{3, 3, 0}, {0.001 - 1e-6, 7, 0}}, {{3, 3, 0}, {0.001 + 1e-6, 7, 0}}}},
        {"a chain", {{{0, 0, 0}, {1, 0, 0}}, {{8e-6, 0, 0}, {1, 0, 0}}, {{16e-6, 0, 0}, {1, 0, 0}}}},
        {"a chain from the middle", {{{8e-6, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}, {{16e-6, 0, 0}, {1, 0, 0}}}},
        {"a fan from one point",
         {{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {-1, 0, 0}}}},
        {"huge and infinite",
         {{{1e300, -1e300, 0}, {inf, 0, 0}}, {{1e300, -1e300, 0}, {inf, 0, 0}}, {{-inf, 0, 0}, {1, 1, 0}}}},
        {"NaN", {{{nan, 0, 0}, {1, 1, 0}}, {{nan, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}}}},
    };
    for (const LineCase& c : lineCases) {
        EXPECT_EQ(FindDuplicateLines(c.lines), ScanDuplicateLinesPairwise(c.lines)) << c.what;
        EXPECT_EQ(ScanDuplicateLinesPairwise(c.lines), LinesOneAtATime(c.lines)) << c.what;
    }

    // The last centre differs from the origin only in Z.
    const std::vector<cad::Point3> centres{{0, 0, 0},      {0.3, 0.4, 0},     {0.5, 0, 0},    {-0.5, 0, 0},
                                           {1e-200, 0, 0}, {0, -1e-200, 0},   {0.0015, 0, 0}, {0.0005, 0, 0},
                                           {1e300, 0, 0},  {1e300, 1e300, 0}, {inf, inf, 0},  {nan, 0, 0},
                                           {2.5, 2.5, 0},  {3.0, 2.5, 0},     {3.5, 2.5, 0},  {0, 0, 9}};
    // The spacings include a negative one, an infinite one and 1e301.
    for (double d : {0.0, 0.001, 0.5, 1.0, 1e301, inf, -1.0}) {
        EXPECT_EQ(FindDuplicateCircles(centres, d), ScanDuplicateCirclesPairwise(centres, d)) << d;
        EXPECT_EQ(ScanDuplicateCirclesPairwise(centres, d), CirclesOneAtATime(centres, d)) << d;
    }
}

TEST(PipeSizeThresholds, FirstLimitNotBelowTheCount) {
    const PipeSizeThresholds table;
    // RowFor gives a row for counts up to 9999 and nothing at 10000: 10 gives row 1, and 11
    // already gives row 2.
    EXPECT_EQ(table.RowFor(1), 0);
    EXPECT_EQ(table.RowFor(5), 0);
    EXPECT_EQ(table.RowFor(10), 1);
    EXPECT_EQ(table.RowFor(11), 2);
    EXPECT_EQ(table.RowFor(160), 5);
    EXPECT_EQ(table.RowFor(9999), 6);
    EXPECT_FALSE(table.RowFor(10000));
    // ParseLabelOffset splits on a comma and allows spaces around each number. A missing comma or
    // a non-number gives nothing.
    EXPECT_EQ(ParseLabelOffset("0,200"), (std::pair{0.0, 200.0}));
    EXPECT_EQ(ParseLabelOffset(" -5 , 1"), (std::pair{-5.0, 1.0}));
    EXPECT_FALSE(ParseLabelOffset("200"));
    EXPECT_FALSE(ParseLabelOffset("a,200"));
}

class DuplicateWindowTest : public ::testing::Test {
protected:
    Frm중복선삭제& Form() { return g.Show<Frm중복선삭제>(QStringLiteral("Cmd중복선")); }
    // Counts the drawing's entities of one type through a temporary selection set filtered on
    // group code 0, the entity type. The set is deleted afterwards so its name can be used again.
    int Count(const QString& type) {
        auto set = g.world.doc()->SelectionSets()->Add("PROBE");
        set->Select(cad::SelectAll, {}, {}, {0}, {type});
        const int n = set->Count();
        set->Delete();
        return n;
    }
    GeometryWorld g;
};

TEST_F(DuplicateWindowTest, EnablingFollowsTheMode) {
    auto& form = Form();
    EXPECT_TRUE(form.Txt반지름->isEnabled());
    EXPECT_FALSE(form.Txt글자[0]->isEnabled());
    // Pipe mode disables the radius box and enables the count boxes.
    form.Opt배관->setChecked(true);
    EXPECT_FALSE(form.Txt반지름->isEnabled());
    EXPECT_TRUE(form.Txt개수[6]->isEnabled());
}

TEST_F(DuplicateWindowTest, LinesModeErasesTheLaterCopiesAndCounts) {
    auto a = g.Line({0, 0, 0}, {10, 0, 0});
    // b differs from a only in its start Z, so it is still a duplicate.
    auto b = g.Line({0, 0, 4}, {10, 0, 0});
    auto c = g.Line({0, 0, 0}, {10, 0, 0});
    auto reversed = g.Line({10, 0, 0}, {0, 0, 0});
    auto& form = Form();
    form.OptLine->setChecked(true);
    g.world.script().select({a, b, c, reversed});
    form.Cmd확인_Click();
    EXPECT_FALSE(a->isErased());
    EXPECT_TRUE(b->isErased());
    EXPECT_TRUE(c->isErased());
    EXPECT_FALSE(reversed->isErased());
    // Two entities are erased, b and c. a stays as the earliest, and reversed is no duplicate.
    EXPECT_EQ(g.world.palette->Message(), " 2개 삭제");
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(DuplicateWindowTest, CirclesModeTakesOnlyTheRadiusAndTheCentreSpacing) {
    auto a = g.Model().AddCircle({0, 0, 0}, 100);
    auto b = g.Model().AddCircle({0, 0, 0}, 100);
    auto near = g.Model().AddCircle({3, 0, 0}, 100);
    auto other = g.Model().AddCircle({0, 0, 0}, 50);
    auto& form = Form();
    // A window selection followed by Enter finishes the pick.
    g.world.script().window({-500, -500, 0}, {500, 500, 0}).enter();
    form.Cmd확인_Click();
    EXPECT_TRUE(b->isErased());
    // near lies 3 units from a and stays; other has another radius and stays too.
    EXPECT_FALSE(near->isErased());
    EXPECT_FALSE(other->isErased());
    EXPECT_EQ(g.world.palette->Message(), " 1개 삭제");
    (void)a;
}

TEST_F(DuplicateWindowTest, PipeModeWritesTheLabelForTheCount) {
    std::vector<cad::EntityPtr> circles;
    // Ten circles, 300 apart.
    for (int i = 0; i < 10; ++i) circles.push_back(g.Model().AddCircle({i * 300.0, 0, 0}, 100));
    auto& form = Form();
    form.Opt배관->setChecked(true);
    g.world.script().select(circles).point({50, 60, 0});
    form.Cmd확인_Click();
    const auto texts = g.Texts();
    ASSERT_EQ(texts.size(), 1u);
    // The label text comes from the table row for a count of 10.
    EXPECT_EQ(texts[0]->TextString(), "50");
    EXPECT_EQ(texts[0]->HorizontalAlignment(), cad::HorizontalCenter);
    // The text is centred on the picked point moved by (0, 200): (50, 60) becomes (50, 260).
    EXPECT_EQ(texts[0]->TextAlignmentPoint(), (cad::Point3{50, 260, 0}));
    EXPECT_EQ(texts[0]->Height(), 500);
    EXPECT_EQ(g.world.palette->Message(), " 선택수: 10");
    EXPECT_EQ(g.world.script().prompts().last(), "\n글자의 삽입점을 클릭하시오: ");
}

TEST_F(DuplicateWindowTest, PipeModeRefusesAnOffsetWithoutAComma) {
    auto& form = Form();
    form.Opt배관->setChecked(true);
    // Without a comma, ParseLabelOffset fails.
    form.Txt글자위치->setText("200");
    form.Cmd확인_Click();
    EXPECT_EQ(g.world.dialogs.messages().back().title, "글자위치 입력오류");
    EXPECT_TRUE(form.isVisible());
    // The offset is checked before anything is asked of the user, so no pick was requested.
    EXPECT_TRUE(g.world.script().requests().empty());
}

}  // namespace
}  // namespace geometry
