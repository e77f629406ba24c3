#include "text/NumberSeries.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace text;

std::vector<QString> take(NumberSeries series, int count) {
    std::vector<QString> texts;
    for (int i = 0; i < count; ++i) texts.push_back(series.next());
    return texts;
}

TEST(NumberSeries, PrefixNumberSuffixGrowingByTheStep) {
    EXPECT_EQ(take(NumberSeries("P-", 1, 1, "0", ""), 3), (std::vector<QString>{"P-1", "P-2", "P-3"}));
    EXPECT_EQ(take(NumberSeries("", 1.5, 0.5, "0.0", ""), 3), (std::vector<QString>{"1.5", "2.0", "2.5"}));
    EXPECT_EQ(take(NumberSeries("", 999, 1, "#,##0", ""), 3), (std::vector<QString>{"999", "1,000", "1,001"}));
    EXPECT_EQ(take(NumberSeries("No.", 5, 0, "0", "번"), 2), (std::vector<QString>{"No.5번", "No.5번"}));
    EXPECT_EQ(take(NumberSeries("", 3, -1, "0", ""), 3), (std::vector<QString>{"3", "2", "1"}));
}

}  // namespace
