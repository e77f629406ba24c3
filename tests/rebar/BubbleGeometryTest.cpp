/*
 * Checks the plan geometry behind bar-mark bubbles: the square window around a bubble, the label
 * window that turns with the mark's rotation in double and in single precision, the zoom window
 * over a set of centres, and the check mark's point, scale and solids. Each test calls a helper
 * with fixed numbers and compares the corners or points it returns.
 */
#include "rebar/BubbleGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rebar {
namespace {

// Tolerance for the label corners, whose expected values are given to two decimals or as
// four-digit factors of R.
constexpr double kNear = 0.01;

// Each corner lies 141.4 (0.707 × 200) from the centre on each axis. The first corner is upper
// left, 1000 − 141.4 = 858.6 and 2000 + 141.4 = 2141.4; the second is lower right.
TEST(BubbleGeometry, MarkWindowUsesTheDraftingFactor) {
    const Window2 w = MarkWindow({1000, 2000}, 200);
    EXPECT_NEAR(w.first.x, 858.6, 1e-9);
    EXPECT_NEAR(w.first.y, 2141.4, 1e-9);
    EXPECT_NEAR(w.second.x, 1141.4, 1e-9);
    EXPECT_NEAR(w.second.y, 1858.6, 1e-9);
}

struct LabelCase {
    const char* name;
    double rot;
    double ax, ay, bx, by;  // relative to the centre, R = 200
};

class LabelWindowCase : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelWindowCase, CornersFollowTheMarksRotation) {
    const LabelCase& c = GetParam();
    const Window2 w = LabelWindow({100, -50}, 200, c.rot);
    EXPECT_NEAR(w.first.x - 100, c.ax, kNear);
    EXPECT_NEAR(w.first.y + 50, c.ay, kNear);
    EXPECT_NEAR(w.second.x - 100, c.bx, kNear);
    EXPECT_NEAR(w.second.y + 50, c.by, kNear);
}

// At rotation 0 the first corner is (1.5·200·cos 45°, 200·sin 45°) = (212.13, 141.42). At a right
// angle the 1.5 moves to y, giving (200·cos 135°, 1.5·200·sin 135°) = (−141.42, 212.13).
INSTANTIATE_TEST_SUITE_P(Rotations, LabelWindowCase,
                         ::testing::Values(LabelCase{"upright", 0, 212.13, 141.42, 679.66, -167.52},
                                           LabelCase{"rightAngle", 3.141592654 / 2, -0.7071 * 200, 1.0607 * 200,
                                                     0.8376 * 200, 3.3983 * 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// Which form the first corner took: the 1.5 factor on x (below pi/4) or on y.
bool FirstForm(const Window2& w, double rot) {
    // Holds only for windows built at the origin with radius 200, as every boundary case below is.
    const double theta = rot + kLabelPi / 4;
    return std::abs(w.first.x - 1.5 * 200 * std::cos(theta)) < 1e-9 &&
           std::abs(w.first.y - 200 * std::sin(theta)) < 1e-9;
}

struct BoundaryCase {
    const char* name;
    double rot;
    bool firstFormDouble;  // the reading steps
    bool firstFormSingle;  // the label changer
};

class QuarterBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(QuarterBoundary, SideOfThePiOverFourTest) {
    const BoundaryCase& c = GetParam();
    EXPECT_EQ(FirstForm(LabelWindow({0, 0}, 200, c.rot), c.rot), c.firstFormDouble);
    // The single-precision helper gets the float rotation, and FirstForm is given that same
    // rounded value so theta matches what the helper saw.
    const float single = static_cast<float>(c.rot);
    EXPECT_EQ(FirstForm(LabelWindowSingle({0, 0}, 200, single), single), c.firstFormSingle);
}

INSTANTIATE_TEST_SUITE_P(Rotations, QuarterBoundary,
                         ::testing::Values(
                             // the drawing's own pi/4 is not below itself in either precision
                             BoundaryCase{"drawingQuarter", 0.7853981635, false, false},
                             // the host's 45 degrees lies just below the drawing's pi/4, but not in single precision
                             BoundaryCase{"hostQuarter", 0.78539816339744828, true, false},
                             BoundaryCase{"belowInSingle", 0.7853981, true, true},
                             BoundaryCase{"above", 0.79, false, false}, BoundaryCase{"zero", 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The margins are 5 radii left, below and above, and 30 radii to the right. Here x runs from −30 −
// 50 = −80 to 100 + 300 = 400 and y from −50 − 50 = −100 to 20 + 50 = 70. For the single point (5,
// 5) with radius 2 that gives −5, −5 to 65, 15.
TEST(BubbleGeometry, ZoomWindowFramesAllCentresWithRoomToTheRight) {
    const Window2 w = ZoomWindowFor({{0, 0}, {100, -50}, {-30, 20}, {40, 10}}, 10);
    EXPECT_EQ(w.first, (PlanPoint{-80, -100}));
    EXPECT_EQ(w.second, (PlanPoint{400, 70}));
    const Window2 one = ZoomWindowFor({{5, 5}}, 2);
    EXPECT_EQ(one.first, (PlanPoint{-5, -5}));
    EXPECT_EQ(one.second, (PlanPoint{65, 15}));
}

// The mark stands one radius above the centre, (10, 20 + 200), and scales by radius / 4, so 200
// gives 50.
TEST(BubbleGeometry, CheckMarkStandsOnTopOfTheBubble) {
    EXPECT_EQ(CheckMarkPoint({10, 20}, 200), (PlanPoint{10, 220}));
    EXPECT_EQ(CheckMarkScale(200), 50.0f);
    EXPECT_EQ(CheckMarkScale(0.3), static_cast<float>(0.3 / 4));
}

TEST(BubbleGeometry, CheckMarkTickSpansItsDrawnExtent) {
    // The extent starts at 0, so the origin always counts. The minimum y is not checked.
    double minX = 0, maxX = 0, maxY = 0;
    for (const CheckMarkSolid& s : CheckMarkSolids())
        for (const PlanPoint& p : s.points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    EXPECT_EQ(minX, -60);
    EXPECT_EQ(maxX, 91);
    EXPECT_EQ(maxY, 237);
    EXPECT_EQ(CheckMarkSolids()[0].colour, 8);
    EXPECT_EQ(CheckMarkSolids()[3].colour, 2);
}

}  // namespace
}  // namespace rebar
