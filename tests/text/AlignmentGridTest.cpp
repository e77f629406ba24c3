/*
 * Holds each alignment option name to its vertical and horizontal codes for single-line text and
 * its attachment point for multiline text, and checks that exactly one choice in the grid counts
 * as left baseline.
 */
#include "text/AlignmentGrid.h"

#include <gtest/gtest.h>

namespace {

using namespace text;

struct GridCase {
    const char* option;
    int vertical, horizontal, attachment;
};

class AlignmentGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(AlignmentGridTest, CodesForTextAndMText) {
    const GridCase& c = GetParam();
    const AlignmentChoice& choice = AlignmentChoiceNamed(QString::fromLatin1(c.option));
    EXPECT_STREQ(choice.optionName, c.option);
    EXPECT_EQ(choice.verticalAlignment, c.vertical);
    EXPECT_EQ(choice.horizontalAlignment, c.horizontal);
    EXPECT_EQ(choice.attachmentPoint, c.attachment);
}

// Attachment points run 1 to 9 as the vertical code goes 3, 2, 1, and horizontal 0, 1, 2 inside
// each. The vertical-0 row Opt00 to Opt02 reuses points 1 to 3.
INSTANTIATE_TEST_SUITE_P(Grid, AlignmentGridTest,
                         ::testing::Values(GridCase{"Opt06", 3, 0, 1}, GridCase{"Opt07", 3, 1, 2},
                                           GridCase{"Opt08", 3, 2, 3}, GridCase{"Opt09", 2, 0, 4},
                                           GridCase{"Opt10", 2, 1, 5}, GridCase{"Opt11", 2, 2, 6},
                                           GridCase{"Opt00", 0, 0, 1}, GridCase{"Opt01", 0, 1, 2},
                                           GridCase{"Opt02", 0, 2, 3}, GridCase{"Opt12", 1, 0, 7},
                                           GridCase{"Opt13", 1, 1, 8}, GridCase{"Opt14", 1, 2, 9}));

// Every match is counted rather than stopping at the first, so a second left-baseline choice fails
// the count of 1 even when Opt00 matches too.
TEST(AlignmentGrid, OnlyLeftBaselineKeepsTheAlignmentPointUnset) {
    int leftBaseline = 0;
    for (const AlignmentChoice& choice : AlignmentGrid())
        if (IsLeftBaseline(choice)) {
            ++leftBaseline;
            EXPECT_STREQ(choice.optionName, "Opt00");
        }
    EXPECT_EQ(leftBaseline, 1);
}

}  // namespace
