#include "text/NumberSeries.h"
#include "host/NumberText.h"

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

// Whole numbers under digit places and grouping commas are written straight into each text;
// every number must read as the pattern writes it in general, on both sides of zero, past the
// places, past fifteen digits and with steps that leave the whole numbers.
TEST(NumberSeries, EveryTextIsThePatternsWritingOfItsNumber) {
    struct Run {
        double start, step;
        const char* pattern;
    };
    const Run runs[] = {{-12, 1, "000"}, {8, 1, "00"}, {998, 1, "0"}, {-2, 0.5, "0"}, {1e15 - 2, 1, "0"},
                        {-0.0, 1, "00"}, {3, 2.25, "000"}, {-3, 1, "0.0"}, {-990, 7, "#,##0"},
                        {999'999'999'999'990, 1, "#,##0"}, {-4, 1, "#,000"}, {98, 1, "#"},
                        {7, 1, "000000000000000000000000000000000000000000000"}};
    for (const Run& run : runs) {
        NumberSeries series("앞-", run.start, run.step, run.pattern, "(뒤)");
        for (int i = 0; i < 30; ++i) {
            const double value = run.start + i * run.step;
            EXPECT_EQ(series.next(), "앞-" + host::FormatByPattern(value, QString::fromLatin1(run.pattern)) + "(뒤)")
                << run.pattern << " " << value;
        }
    }
    EXPECT_EQ(take(NumberSeries("", -1, 1, "000", ""), 3), (std::vector<QString>{"-001", "000", "001"}));
}

}  // namespace
