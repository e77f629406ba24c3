/*
 * Checks ReferenceLineAngle, which turns the two end points of a reference line into an angle in
 * radians. Reversing the end points gives the same angle, and a vertical line gives a quarter turn
 * whichever way it runs. A line of zero length gives no value at all.
 */
#include "text/ReferenceAngle.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using namespace text;

constexpr double kPi = std::numbers::pi;

struct AngleCase {
    double x1, y1, x2, y2;
    double expected;
};

class ReferenceAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(ReferenceAngleTest, AngleOfTheLine) {
    const AngleCase& c = GetParam();
    const std::optional<double> angle = ReferenceLineAngle(c.x1, c.y1, c.x2, c.y2);
    ASSERT_TRUE(angle.has_value());
    EXPECT_NEAR(*angle, c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Lines, ReferenceAngleTest,
                         ::testing::Values(AngleCase{0, 0, 10, 10, kPi / 4}, AngleCase{10, 10, 0, 0, kPi / 4},
                                           AngleCase{0, 0, -10, 10, -kPi / 4}, AngleCase{0, 0, 10, 0, 0.0},
                                           AngleCase{5, 0, 5, 10, kPi / 2}, AngleCase{5, 10, 5, 0, kPi / 2}));

TEST(ReferenceAngle, ZeroLengthHasNoDirection) { EXPECT_FALSE(ReferenceLineAngle(3, 4, 3, 4).has_value()); }

}  // namespace
