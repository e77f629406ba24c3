/*
 * Checks that the text helpers split a string at its first equals sign, for both the forms that
 * return owned strings and the forms whose results are converted with toString. Every row of one
 * shared table is run through all four calls, and each pair must agree on the same head and value.
 */
#include "text/EqualsSign.h"

#include <gtest/gtest.h>

namespace {

// Each row gives the input, the head kept exactly up to and including the first '=', and the value
// after it with blanks trimmed.
struct EqualsCase {
    const char* content;
    const char* head;
    const char* value;
};

class EqualsSignTest : public ::testing::TestWithParam<EqualsCase> {};

TEST_P(EqualsSignTest, SplitsAtTheFirstEquals) {
    const EqualsCase& c = GetParam();
    EXPECT_EQ(text::HeadThroughEquals(QString::fromUtf8(c.content)), QString::fromUtf8(c.head));
    EXPECT_EQ(text::ValueAfterEquals(QString::fromUtf8(c.content)), QString::fromUtf8(c.value));
    // The toString-converted forms get a named string rather than a temporary, so what they return
    // can still refer to it when it is compared.
    const QString content = QString::fromUtf8(c.content);
    EXPECT_EQ(text::HeadThroughEqualsIn(content).toString(), QString::fromUtf8(c.head));
    EXPECT_EQ(text::ValueAfterEqualsIn(content).toString(), QString::fromUtf8(c.value));
}

// For example, "  L =  1,200  " keeps its head "  L =" untouched but trims the value to "1,200",
// while "  1400 " has no '=' and so gives an empty head and the whole trimmed text as the value.
INSTANTIATE_TEST_SUITE_P(Cases, EqualsSignTest,
                         ::testing::Values(EqualsCase{"L=1400", "L=", "1400"},
                                           EqualsCase{"N=34, L=1400", "N=", "34, L=1400"},
                                           EqualsCase{"  L =  1,200  ", "  L =", "1,200"},
                                           EqualsCase{"  1400 ", "", "1400"}, EqualsCase{"=", "=", ""},
                                           EqualsCase{"", "", ""},
                                           // Only blanks are trimmed, as on the host's side.
                                           EqualsCase{"A=\t5 ", "A=", "\t5"}));

}  // namespace
