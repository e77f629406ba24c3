/*
 * Checks two letter-spacing helpers. SpaceLetters puts a given number of blanks between each pair
 * of neighbouring UTF-16 units of a text. LetterSpacingBlanks turns a typed value into a whole
 * blank count, or refuses it with nullopt.
 */
#include "text/LetterSpacing.h"

#include <gtest/gtest.h>

namespace {

using namespace text;

TEST(SpaceLetters, BlanksBetweenNeighbours) {
    EXPECT_EQ(SpaceLetters(QStringLiteral("ABC"), 1), QStringLiteral("A B C"));
    // An existing blank is a letter too. "A B" has three letters, so one blank per gap gives three
    // blanks between A and B.
    EXPECT_EQ(SpaceLetters(QStringLiteral("A B"), 1), QStringLiteral("A   B"));
    EXPECT_EQ(SpaceLetters(QStringLiteral("철근"), 2), QStringLiteral("철  근"));
    // An empty text and a single letter have no gap between neighbours, so the count has nothing
    // to act on.
    EXPECT_EQ(SpaceLetters(QString(), 3), QString());
    EXPECT_EQ(SpaceLetters(QStringLiteral("A"), 3), QStringLiteral("A"));
    EXPECT_EQ(SpaceLetters(QStringLiteral("\\A1;x"), 1), QStringLiteral("\\ A 1 ; x"));
    EXPECT_EQ(SpaceLetters(QStringLiteral("1 2"), 3), QStringLiteral("1       2"));
    // The tab is one letter like any other, so it gets seven blanks on each side.
    EXPECT_EQ(SpaceLetters(QStringLiteral("D13\t@"), 7), QStringLiteral("D       1       3       \t       @"));
    EXPECT_EQ(SpaceLetters(QStringLiteral(" "), 2), QStringLiteral(" "));
    // A count below one puts nothing between.
    EXPECT_EQ(SpaceLetters(QStringLiteral("철근 D13"), 0), QStringLiteral("철근 D13"));
    EXPECT_EQ(SpaceLetters(QStringLiteral("철근 D13"), -1), QStringLiteral("철근 D13"));
    // Letters are counted in UTF-16 units, as the tool's platform counts characters: a letter
    // outside the basic plane is two.
    EXPECT_EQ(SpaceLetters(QString::fromUtf16(u"A\U0001F600"), 1), QString::fromUtf16(u"A \xD83D \xDE00"));
    // A long text gets a blank after every letter but the last.
    const QString spaced = SpaceLetters(QString(5000, QLatin1Char('7')), 1);
    EXPECT_EQ(spaced, QStringLiteral("7 ").repeated(4999) + QStringLiteral("7"));
}

struct BlankCase {
    double typed;
    std::optional<int> expected;
};

class LetterSpacingBlanksTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(LetterSpacingBlanksTest, WholeCountOrRefusal) {
    EXPECT_EQ(LetterSpacingBlanks(GetParam().typed), GetParam().expected);
}

// Halves go to the even neighbour: 1.5 and 2.5 both give 2. Then only 1 to 32767 is accepted. So
// 0.5 rounds to 0 and is refused like 0 and -3, and 32767.5 rounds to 32768, one past the top.
INSTANTIATE_TEST_SUITE_P(Counts, LetterSpacingBlanksTest,
                         ::testing::Values(BlankCase{1, 1}, BlankCase{1.5, 2}, BlankCase{2.5, 2},
                                           BlankCase{0.5, std::nullopt}, BlankCase{0, std::nullopt},
                                           BlankCase{-3, std::nullopt}, BlankCase{32767, 32767},
                                           BlankCase{32767.5, std::nullopt}, BlankCase{40000, std::nullopt},
                                           BlankCase{1e300, std::nullopt}));

}  // namespace
