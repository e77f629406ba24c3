/*
 * Checks two text helpers through parameterized tables: ReplaceAllOccurrences against content,
 * search word, replacement and expected result, plus one long input, and StripEnclosingBrackets
 * against cases where a null expected pointer means the helper must return an empty optional. Each
 * parameterized test converts the UTF-16 literals to QString before the call, so Hangul, CJK and
 * surrogate-pair characters reach the helpers unchanged.
 */
#include "text/TextReplace.h"

#include <gtest/gtest.h>

namespace {

using namespace text;

struct ReplaceCase {
    const char16_t* content;
    const char16_t* find;
    const char16_t* replacement;
    const char16_t* expected;
};

class ReplaceAllOccurrencesTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllOccurrencesTest, ScansLeftToRightWithoutOverlap) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceAllOccurrences(QString::fromUtf16(c.content), QString::fromUtf16(c.find),
                                    QString::fromUtf16(c.replacement)),
              QString::fromUtf16(c.expected));
}

// The cases pin the scan rules. Matches are taken from the left and each character is used once,
// so "aaa" with "aa" gives "ba", not "bb". Inserted text is not searched again, so "aba" with "a"
// to "aa" gives "aabaa". Matching is case-sensitive. A search word longer than the content, or an
// empty one, leaves the content as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllOccurrencesTest,
    ::testing::Values(ReplaceCase{u"aaaa", u"aa", u"b", u"bb"}, ReplaceCase{u"aaa", u"aa", u"b", u"ba"},
                      ReplaceCase{u"aba", u"a", u"aa", u"aabaa"}, ReplaceCase{u"1,2,3", u",", u"", u"123"},
                      ReplaceCase{u"ABC", u"abc", u"x", u"ABC"}, ReplaceCase{u"ab", u"abc", u"x", u"ab"},
                      ReplaceCase{u"철근 D13", u"D13", u"D16", u"철근 D16"},
                      ReplaceCase{u"\\A1;L=100", u"L=", u"B=", u"\\A1;B=100"}, ReplaceCase{u"abc", u"", u"x", u"abc"},
                      // overlapping places are taken from the left, each letter once
                      ReplaceCase{u"99999", u"99", u"x", u"xx9"}, ReplaceCase{u"9.999", u"99", u"9", u"9.99"},
                      // the same, by a word of the same length
                      ReplaceCase{u"99999", u"99", u"9x", u"9x9x9"}, ReplaceCase{u"aaa", u"aa", u"ba", u"baa"},
                      // at both ends, into nothing, and a word longer than what it replaces
                      ReplaceCase{u"ab_ab", u"ab", u"", u"_"}, ReplaceCase{u"=1=", u"=", u"==", u"==1=="},
                      ReplaceCase{u"", u"a", u"b", u""}, ReplaceCase{u" ", u" ", u"  ", u"  "},
                      ReplaceCase{u"철근철근", u"근", u"筋", u"철筋철筋"},
                      ReplaceCase{u"A\U0001F600B\U0001F600", u"\U0001F600", u"-", u"A-B-"},
                      ReplaceCase{u"%%c13 %%c16", u"%%c", u"D", u"D13 D16"},
                      ReplaceCase{u"1\t2\t3", u"\t", u",", u"1,2,3"}));

// A long text loses every place at once, none twice.
TEST(ReplaceAllOccurrences, ReplacesEveryPlaceInALongText) {
    // Replacing pairs in 5000 sevens leaves 2500 sevens. That shows the output is never rescanned,
    // since rescanning would collapse them to one. The second call, with an empty replacement,
    // removes all 5000 and keeps the tail whole.
    const QString text = QString(5000, QLatin1Char('7')) + QStringLiteral("철근 D13@200");
    EXPECT_EQ(ReplaceAllOccurrences(text, QStringLiteral("77"), QStringLiteral("7")),
              QString(2500, QLatin1Char('7')) + QStringLiteral("철근 D13@200"));
    EXPECT_EQ(ReplaceAllOccurrences(text, QStringLiteral("7"), QString()), QStringLiteral("철근 D13@200"));
}

struct BracketCase {
    const char16_t* content;
    const char16_t* expected;  // nullptr: left alone
};

class StripEnclosingBracketsTest : public ::testing::TestWithParam<BracketCase> {};

TEST_P(StripEnclosingBracketsTest, OnlyTheOutermostPair) {
    const BracketCase& c = GetParam();
    const std::optional<QString> result = StripEnclosingBrackets(QString::fromUtf16(c.content));
    if (c.expected == nullptr) {
        EXPECT_FALSE(result.has_value());
    } else {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, QString::fromUtf16(c.expected));
    }
}

// Only a text whose first character is '(' and whose last is ')' is stripped, and just those two
// characters go. So "(a)(b)" becomes "a)(b", because inner brackets are not matched. A leading
// blank, a format code, another bracket kind, a lone "(" or an empty text gives no value.
INSTANTIATE_TEST_SUITE_P(Cases, StripEnclosingBracketsTest,
                         ::testing::Values(BracketCase{u"(12)", u"12"}, BracketCase{u"()", u""},
                                           BracketCase{u"(a)(b)", u"a)(b"}, BracketCase{u"((12))", u"(12)"},
                                           BracketCase{u" (12)", nullptr}, BracketCase{u"(12", nullptr},
                                           BracketCase{u"12)", nullptr}, BracketCase{u"(", nullptr},
                                           BracketCase{u"", nullptr}, BracketCase{u"\\A1;(12)", nullptr},
                                           BracketCase{u"{(12)}", nullptr}));

}  // namespace
