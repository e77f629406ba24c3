#include "text/LetterSpacing.h"

#include <gtest/gtest.h>

namespace {

using namespace text;

TEST(SpaceLetters, BlanksBetweenNeighbours) {
    EXPECT_EQ(SpaceLetters(QStringLiteral("ABC"), 1), QStringLiteral("A B C"));
    EXPECT_EQ(SpaceLetters(QStringLiteral("A B"), 1), QStringLiteral("A   B"));
    EXPECT_EQ(SpaceLetters(QStringLiteral("철근"), 2), QStringLiteral("철  근"));
    EXPECT_EQ(SpaceLetters(QString(), 3), QString());
    EXPECT_EQ(SpaceLetters(QStringLiteral("A"), 3), QStringLiteral("A"));
    EXPECT_EQ(SpaceLetters(QStringLiteral("\\A1;x"), 1), QStringLiteral("\\ A 1 ; x"));
}

struct BlankCase {
    double typed;
    std::optional<int> expected;
};

class LetterSpacingBlanksTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(LetterSpacingBlanksTest, WholeCountOrRefusal) {
    EXPECT_EQ(LetterSpacingBlanks(GetParam().typed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, LetterSpacingBlanksTest,
                         ::testing::Values(BlankCase{1, 1}, BlankCase{1.5, 2}, BlankCase{2.5, 2},
                                           BlankCase{0.5, std::nullopt}, BlankCase{0, std::nullopt},
                                           BlankCase{-3, std::nullopt}, BlankCase{32767, 32767},
                                           BlankCase{32767.5, std::nullopt}, BlankCase{40000, std::nullopt},
                                           BlankCase{1e300, std::nullopt}));

}  // namespace
