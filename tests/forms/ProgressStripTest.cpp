#include "forms/ProgressStrip.h"
#include "platform/ui/Twips.h"
#include "support/PaletteWorld.h"

#include <gtest/gtest.h>

using testsupport::PaletteTest;

namespace {

class ProgressStripRun : public PaletteTest, public ::testing::WithParamInterface<int> {};

// However many items a loop steps over, and however few of its steps the palette hears of,
// the strip shows each step's width in whole pixels as it is reached, and the whole frame at
// the last.
TEST_P(ProgressStripRun, ShowsEveryStepsWidthAndTheWholeFrameAtTheEnd) {
    auto& palette = *world.palette;
    const int count = GetParam();
    const double frame = palette.ProgressFrameWidth();
    const float increment = static_cast<float>(frame / count);
    float total = 0;
    {
        forms::ProgressStrip strip(count);
        EXPECT_TRUE(palette.ProgressVisible());
        EXPECT_EQ(palette.Img그라->width(), 0);
        for (int i = 0; i < count; ++i) {
            strip.Step();
            total += increment;
            ASSERT_EQ(palette.Img그라->width(), ui::toPixelsX(total)) << "step " << i + 1 << " of " << count;
        }
        EXPECT_FLOAT_EQ(static_cast<float>(palette.ProgressWidth()), total);
        EXPECT_EQ(palette.Img그라->width(), ui::toPixelsX(frame));
    }
    EXPECT_FALSE(palette.ProgressVisible());
}

INSTANTIATE_TEST_SUITE_P(Counts, ProgressStripRun, ::testing::Values(1, 3, 7, 999, 20000));

using ProgressStripTest = PaletteTest;

// A second run starts from nothing, though the first left its last band behind.
TEST_F(ProgressStripTest, StartsAnewForEachRun) {
    auto& palette = *world.palette;
    {
        forms::ProgressStrip first(5000);
        for (int i = 0; i < 5000; ++i) first.Step();
    }
    forms::ProgressStrip second(2);
    EXPECT_EQ(palette.Img그라->width(), 0);
    second.Step();
    EXPECT_EQ(palette.Img그라->width(), ui::toPixelsX(static_cast<float>(palette.ProgressFrameWidth() / 2)));
}

}  // namespace
