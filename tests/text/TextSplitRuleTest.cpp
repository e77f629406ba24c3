/*
 * Checks four rules used when text is taken apart or rewritten: splitting at a reference marker,
 * the offset given to the split-off part, reading an old bar label into its pieces, and writing a
 * length as count@spacing=length. Each parameterized test builds QStrings from UTF-8 literals and
 * treats a null expected pointer as a required empty optional, then compares each returned field.
 */
#include "text/TextSplitRule.h"
#include "text/SpacingNotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The markers are tried in this order, which is what the "A-B=C" case below depends on.
const QStringList Defaults{QStringLiteral("="), QStringLiteral("-"), QStringLiteral("~")};

struct ReferenceCase {
    const char* content;
    const char* kept;  // nullptr: not split
    const char* rest;
};

class TextSplitReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(TextSplitReference, SplitsAtTheFirstReferenceThatOccurs) {
    const ReferenceCase& c = GetParam();
    const auto parts = text::SplitAtReference(QString::fromUtf8(c.content), Defaults);
    if (c.kept == nullptr) {
        EXPECT_FALSE(parts.has_value());
        return;
    }
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->kept, QString::fromUtf8(c.kept));
    EXPECT_EQ(parts->rest, QString::fromUtf8(c.rest));
}

// A marker earlier in the list wins over one earlier in the text, so "A-B=C" splits at '=' though
// '-' comes first. The marker opens the rest, and the kept part stops just before it. Blanks stay
// on both sides, as "L =1 " shows.
INSTANTIATE_TEST_SUITE_P(Cases, TextSplitReference,
                         ::testing::Values(ReferenceCase{"H=2.5", "H", "=2.5"}, ReferenceCase{"3-5", "3", "-5"},
                                           ReferenceCase{"10~20", "10", "~20"}, ReferenceCase{"A-B=C", "A-B", "=C"},
                                           ReferenceCase{"L =1 ", "L ", "=1 "}, ReferenceCase{"ABC", nullptr, nullptr},
                                           ReferenceCase{"", nullptr, nullptr}));

// An empty marker matches at position 0, giving an empty kept part and the whole text as rest. An
// empty content is still not split.
TEST(TextSplitReferenceEmpty, AnEmptyReferenceSplitsAtTheStart) {
    const auto parts = text::SplitAtReference("L=100", {QString(), QStringLiteral("-")});
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->kept, "");
    EXPECT_EQ(parts->rest, "L=100");
    EXPECT_FALSE(text::SplitAtReference("", {QString()}).has_value());
}

// The expected numbers fit an offset of 1.8 times the height 2.5, that is 4.5, along (sin a, -cos
// a). That points straight down at angle 0 and along +x at a quarter turn.
TEST(TextSplitOffset, StandsBelowAtRightAnglesToTheText) {
    const text::Offset flat = text::AutomaticSplitOffset(0, 2.5);
    EXPECT_NEAR(flat.dx, 0, 1e-12);
    EXPECT_NEAR(flat.dy, -4.5, 1e-12);
    const text::Offset turned = text::AutomaticSplitOffset(M_PI / 2, 2.5);
    EXPECT_NEAR(turned.dx, 4.5, 1e-12);
    EXPECT_NEAR(turned.dy, 0, 1e-12);
}

struct OldLabelCase {
    const char* content;
    const char* bar;  // nullptr: left alone
    const char* length;
    const char* count;
    const char* join;
};

class TextSplitOldLabel : public ::testing::TestWithParam<OldLabelCase> {};

TEST_P(TextSplitOldLabel, TakesTheLabelApart) {
    const OldLabelCase& c = GetParam();
    const auto parts = text::SplitOldLabel(QString::fromUtf8(c.content));
    if (c.bar == nullptr) {
        EXPECT_FALSE(parts.has_value());
        return;
    }
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->bar, QString::fromUtf8(c.bar));
    EXPECT_EQ(parts->length, QString::fromUtf8(c.length));
    EXPECT_EQ(parts->count, QString::fromUtf8(c.count));
    EXPECT_EQ(parts->join, QString::fromUtf8(c.join));
}

// The label is cut at a lowercase 'x'. The trimmed part before it is the bar, and the number after
// it gets an "L=" prefix. "N=3 D22x" shows the count is found even before the 'x', while a "J="
// there stays in the bar. An uppercase 'X' or a missing "N=" leaves the label alone.
INSTANTIATE_TEST_SUITE_P(Cases, TextSplitOldLabel,
                         ::testing::Values(OldLabelCase{"D22x9800 N=10", "D22", "L=9800", "N=10", ""},
                                           OldLabelCase{"SHD22x98 N=4 J=1x600", "SHD22", "L=98", "N=4", "J=1x600"},
                                           OldLabelCase{"D22x9800 N=10 J=1x1200", "D22", "L=9800", "N=10", "J=1x1200"},
                                           OldLabelCase{" D22 x  9800 N=10", "D22", "L=9800", "N=10", ""},
                                           // A "J=" before the "x" is not the join.
                                           OldLabelCase{"J=2 D22x9800 N=10", "J=2 D22", "L=9800", "N=10", ""},
                                           OldLabelCase{"N=3 D22x", "N=3 D22", "L=", "N=3", ""},
                                           OldLabelCase{"D22X9800 N=10", nullptr, nullptr, nullptr, nullptr},
                                           OldLabelCase{"D22x9800", nullptr, nullptr, nullptr, nullptr}));

struct SpacingCase {
    const char* content;
    const char* spacing;
    const char* expected;  // nullptr: left unchanged
};

class SpacingNotationRule : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(SpacingNotationRule, WritesCountAtSpacingEqualsLength) {
    const SpacingCase& c = GetParam();
    const auto result = text::SpacingNotationFor(QString::fromUtf8(c.content), QString::fromUtf8(c.spacing));
    if (c.expected == nullptr) {
        EXPECT_FALSE(result.has_value());
    } else {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, QString::fromUtf8(c.expected));
    }
}

// The count is length divided by spacing: 1500/125 = 12 and 1500/200 = 7.5. Both spacing and
// length are written with comma groups, as 1,250 shows. A leading "=", "L=", a \A1; code or an old
// "2@500=" prefix is dropped before the length is read. Text with no digits gives "0@125=", and a
// length with a decimal point gives no value.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpacingNotationRule,
    ::testing::Values(SpacingCase{"1,500", "125", "12@125=1,500"}, SpacingCase{"=1500", "125", "12@125=1,500"},
                      SpacingCase{"L=1,500", "125", "12@125=1,500"}, SpacingCase{"2@500=1,000", "125", "8@125=1,000"},
                      SpacingCase{"1500", "200", "7.5@200=1,500"}, SpacingCase{"\\A1;1500", "125", "12@125=1,500"},
                      SpacingCase{"L=\\A1;3,000", "250", "12@250=3,000"}, SpacingCase{"abc", "125", "0@125="},
                      SpacingCase{"-1500", "125", "-12@125=-1,500"}, SpacingCase{"1500", "1250", "1.2@1,250=1,500"},
                      SpacingCase{"1.5", "125", nullptr}, SpacingCase{"L=2.400", "125", nullptr}));

}  // namespace
