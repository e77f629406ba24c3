/*
 * Checks UnitWeightOf on bar labels: the label is trimmed and then looked up by its last two
 * characters, anything not in the table gives 0, and the weights are floats.
 */
#include "schedule/UnitWeight.h"

#include <gtest/gtest.h>

namespace schedule {
namespace {

// " D25 " is trimmed first. "X32" gives 6.23 because only "32" counts. "D13A" ends in "3A" and
// "D19-2" in "-2", so both give 0, as do D10 and the empty label.
TEST(UnitWeight, LooksUpTheLastTwoCharactersOfTheTrimmedLabel) {
    const struct {
        const char* label;
        float weight;
    } cases[] = {
        {"D13", 0.995f},  {"H13", 0.995f}, {"D16", 1.56f},  {"D19", 2.25f}, {"H22", 3.04f},
        {" D25 ", 3.98f}, {"D29", 5.04f},  {"D32", 6.23f},  {"*", 0.0f},    {"D10", 0.0f},
        {"D13A", 0.0f},   {"", 0.0f},      {"D19-2", 0.0f}, {"X32", 6.23f},
    };
    for (const auto& c : cases) EXPECT_EQ(UnitWeightOf(QString::fromUtf8(c.label)), c.weight) << c.label;
}

TEST(UnitWeight, WeightsAreSinglePrecisionValues) {
    // 3.98 as a float is not 3.98 as a double: the printed weights depend on it.
    EXPECT_EQ(static_cast<double>(UnitWeightOf(QStringLiteral("D25"))), static_cast<double>(3.98f));
    EXPECT_NE(static_cast<double>(UnitWeightOf(QStringLiteral("D25"))), 3.98);
}

}  // namespace
}  // namespace schedule
