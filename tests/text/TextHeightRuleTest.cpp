/*
 * Tests the height tool's modes: Value takes the input (3.5), DrawingScale multiplies it by the
 * drawing scale (2.5 × 50 = 125) and Ratio by the current height (0.5 × 10 = 5). Zero or negative
 * inputs are refused, and so is a zero scale in scale mode only.
 */
#include "text/TextHeightRule.h"

#include <gtest/gtest.h>

namespace {

using namespace text;

TEST(TextHeightRule, ModesGiveTheNewHeight) {
    EXPECT_DOUBLE_EQ(NewTextHeight(HeightMode::Value, 3.5, 50, 10), 3.5);
    EXPECT_DOUBLE_EQ(NewTextHeight(HeightMode::DrawingScale, 2.5, 50, 10), 125);
    EXPECT_DOUBLE_EQ(NewTextHeight(HeightMode::Ratio, 0.5, 50, 10), 5);
    EXPECT_DOUBLE_EQ(NewTextHeight(HeightMode::Ratio, 2, 50, 10), 20);
}

TEST(TextHeightRule, HeightsOfZeroOrBelowAreRefused) {
    EXPECT_TRUE(IsHeightInputUsable(HeightMode::Value, 0.1, 0));
    EXPECT_FALSE(IsHeightInputUsable(HeightMode::Value, 0, 100));
    EXPECT_FALSE(IsHeightInputUsable(HeightMode::Ratio, -2, 100));
    EXPECT_FALSE(IsHeightInputUsable(HeightMode::DrawingScale, 2.5, 0));
    EXPECT_TRUE(IsHeightInputUsable(HeightMode::DrawingScale, 2.5, 100));
}

}  // namespace
