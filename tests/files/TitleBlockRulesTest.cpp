/*
 * Table-driven and unit tests for the title-block rules. They cover two ways to derive a start
 * number from number one and a difference, counting on while keeping width, alignment letters,
 * offset and window-text parsing, picked-window text, and the drawing-number window layout.
 */
#include "files/TitleBlockRules.h"

#include <gtest/gtest.h>

namespace {

using namespace files;

// Each row holds number one, the difference, the current start number, and the expected result of
// each rule.
struct DeriveCase {
    const char* number1;
    const char* difference;
    const char* startNow;  // for the number-one rule
    const char* fromDifference;
    const char* fromNumber1;
};

class DeriveTest : public ::testing::TestWithParam<DeriveCase> {};

TEST_P(DeriveTest, BothRules) {
    const DeriveCase& c = GetParam();
    EXPECT_EQ(StartFromDifference(QString::fromUtf8(c.number1), QString::fromUtf8(c.difference)),
              QString::fromUtf8(c.fromDifference));
    EXPECT_EQ(
        StartFromNumber1(QString::fromUtf8(c.number1), QString::fromUtf8(c.difference), QString::fromUtf8(c.startNow)),
        QString::fromUtf8(c.fromNumber1));
}

// The difference rule keeps number one's width: "007"+5 gives "012". The number-one rule pads to
// startNow's length: "" gives "12", "xx" gives "07", and "000" gives "006".
INSTANTIATE_TEST_SUITE_P(Cases, DeriveTest,
                         ::testing::Values(DeriveCase{"007", "5", "", "012", "12"},
                                           DeriveCase{"007", "0", "xx", "007", "07"},
                                           DeriveCase{"007", "-1", "000", "006", "006"},
                                           // Only the last three characters of number one count when it changes.
                                           DeriveCase{"1010", "5", "0000", "1015", "0015"},
                                           DeriveCase{"", "3", "", "3", "3"},
                                           DeriveCase{"A12", "1", "00", "001", "01"}));

TEST(NextNumberTest, KeepsTheWidthOfTheStartNumber) {
    EXPECT_EQ(NextNumber("009", ZeroPattern("009")), "010");
    // The width grows rather than wrapping: "99" gives "100".
    EXPECT_EQ(NextNumber("99", ZeroPattern("99")), "100");
    EXPECT_EQ(NextNumber("", ZeroPattern("")), "1");
    EXPECT_EQ(NextNumber("1", ZeroPattern("")), "2");
}

TEST(AlignmentTest, CodesAndAcceptedLetters) {
    EXPECT_EQ(AlignmentCode("R"), 2);
    EXPECT_EQ(AlignmentCode(" C "), 1);
    // Only an exact, upper-case R or C, after trimming, gives a non-zero code. Lower case and
    // combinations like "CR" give 0.
    for (const char* left : {"L", "", "x", "r", "c", "CR"}) EXPECT_EQ(AlignmentCode(left), 0) << left;
    // Acceptance is a separate rule from the code: "LR" and "RC" are accepted, while "CL" and
    // "LRCL" are not.
    for (const char* ok : {"L", "R", "C", "LR", "RC", ""}) EXPECT_TRUE(AlignmentAccepted(ok)) << ok;
    for (const char* bad : {"X", "CL", "LC R", "LRCL"}) EXPECT_FALSE(AlignmentAccepted(bad)) << bad;
}

TEST(OffsetTest, NeedsACommaAfterTheFirstCharacter) {
    // A comma must follow the first character; nothing after the comma reads as 0, and a leading
    // comma or no comma is refused.
    EXPECT_EQ(ParseOffset("10,5"), (std::pair<double, double>{10, 5}));
    EXPECT_EQ(ParseOffset("-3.5, 2"), (std::pair<double, double>{-3.5, 2}));
    EXPECT_EQ(ParseOffset("10,"), (std::pair<double, double>{10, 0}));
    EXPECT_FALSE(ParseOffset(",5"));
    EXPECT_FALSE(ParseOffset("105"));
    EXPECT_FALSE(ParseOffset(""));
}

TEST(WindowTextTest, ReadsTwoCornersOrNothing) {
    // Spaces around the corners are tolerated. A missing tilde or either missing comma refuses the
    // whole text.
    const auto w = ParseWindowText(" 10,20 ~ -5.5,40 ");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->x1, 10);
    EXPECT_EQ(w->y1, 20);
    EXPECT_EQ(w->x2, -5.5);
    EXPECT_EQ(w->y2, 40);
    EXPECT_FALSE(ParseWindowText("10,20 -5,40"));
    EXPECT_FALSE(ParseWindowText("10 20~5,40"));
    EXPECT_FALSE(ParseWindowText("10,20~540"));
}

TEST(PickedWindowTextTest, OneDecimalWithoutZeroesItNeedsNot) {
    EXPECT_EQ(PickedWindowText({100, -7, 0}, {12.34, 0.5, 0}), "100.,-7.~12.3,.5");
}

TEST(LayoutTest, ColumnsStackAndTheHelpPanelCountsOnlyWithHelpOn) {
    const double closed[8] = {260, 260, 260, 260, 260, 260, 1155, 1155};
    // With all groups closed, each row starts 60 below the previous row's height (120+260+60 gives
    // 440). Each pair of columns shares a top.
    const DrawingNumberLayout off = LayOutDrawingNumberWindow(closed, 120, 315, 1515, false);
    EXPECT_EQ(off.groupTop[2], 440);
    EXPECT_EQ(off.groupTop[4], 760);
    EXPECT_EQ(off.groupTop[6], 1080);
    EXPECT_EQ(off.groupTop[7], 1080);
    // The buttons sit 120 below the last row, and the help area sits 315+120 below the buttons.
    EXPECT_EQ(off.buttonTop, 1080 + 1155 + 120);
    EXPECT_EQ(off.helpTop, off.buttonTop + 315 + 120);
    EXPECT_EQ(off.windowHeight, off.helpTop + 340);
    const DrawingNumberLayout on = LayOutDrawingNumberWindow(closed, 120, 315, 1515, true);
    // With help on, the window grows by the 1515 help panel plus 460 instead of only 340.
    EXPECT_EQ(on.windowHeight, on.helpTop + 1515 + 460);

    const double open[8] = {1575, 1575, 260, 260, 1275, 1275, 1155, 1155};
    const DrawingNumberLayout l = LayOutDrawingNumberWindow(open, 120, 315, 1515, false);
    // An open first row of 1575 pushes every row below it down.
    EXPECT_EQ(l.groupTop[2], 120 + 1575 + 60);
    EXPECT_EQ(l.groupTop[4], l.groupTop[2] + 260 + 60);
    EXPECT_EQ(l.groupTop[6], l.groupTop[4] + 1275 + 60);
    EXPECT_EQ(l.groupTop[3], l.groupTop[2]);
}

}  // namespace
