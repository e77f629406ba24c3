/*
 * Tests the summing helpers. ReadSummand reads one shown text, prepared by SumWorkingText, as a
 * number or drops it. DimensionSumText picks the text a dimension contributes, either its
 * measurement or its override. SumTargetText writes a total into a target text, keeping the head
 * only when asked. IdenticalTexts counts equal texts in the order they were first met.
 */
#include "text/NumberSum.h"
#include "text/IdenticalTexts.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct SummandCase {
    const char* shown;
    bool dotGroupsThousands;
    std::optional<double> expected;
};

class NumberSumSummand : public ::testing::TestWithParam<SummandCase> {};

TEST_P(NumberSumSummand, ReadsOrDrops) {
    const SummandCase& c = GetParam();
    EXPECT_EQ(text::ReadSummand(text::SumWorkingText(QString::fromUtf8(c.shown)), c.dotGroupsThousands), c.expected);
}

// Parentheses and a head before "=" are dropped, so "(300)" reads 300 and "L'=2,000" reads 2000.
// With dotGroupsThousands, "1.400" is 1400 rather than 1.4. A blank inside the digits joins them,
// so "-1 200" is -1200, but trailing letters such as " mm" drop the text. Empty and "()" read as 0
// rather than being dropped.
INSTANTIATE_TEST_SUITE_P(Cases, NumberSumSummand,
                         ::testing::Values(SummandCase{"1,200", false, 1200.0}, SummandCase{"(300)", false, 300.0},
                                           SummandCase{"N=500", false, 500.0}, SummandCase{"L'=2,000", false, 2000.0},
                                           SummandCase{"1.400", true, 1400.0}, SummandCase{"1.400", false, 1.4},
                                           SummandCase{"12 mm", false, std::nullopt},
                                           SummandCase{"\\A1;250", false, 250.0},
                                           SummandCase{"\\A1;N=-25", false, -25.0},
                                           SummandCase{"-1 200", false, -1200.0}, SummandCase{"", false, 0.0},
                                           SummandCase{"()", false, 0.0}, SummandCase{"<> mm", false, std::nullopt},
                                           // Only the first "=" counts; the second is a foreign character.
                                           SummandCase{"A=B=3", false, std::nullopt}));

TEST(NumberSumDimension, ShowsTheMeasurementOrTheOverride) {
    // These cases return the measurement: an empty override, or "<>" alone or after a head. A
    // brace group with a format code yields just its number. A bare "{1500}" loses only its
    // closing brace. Text that has "<>" among other characters, or is a plain number, comes back
    // unchanged.
    EXPECT_EQ(text::DimensionSumText("", 1250.5), "1250.5");
    EXPECT_EQ(text::DimensionSumText("<>", 800), "800");
    EXPECT_EQ(text::DimensionSumText("L=<>", 800), "800");
    EXPECT_EQ(text::DimensionSumText("{\\H2.5;1500}", 800), "1500");
    EXPECT_EQ(text::DimensionSumText("{1500}", 800), "{1500");
    EXPECT_EQ(text::DimensionSumText("<> mm", 800), "<> mm");
    EXPECT_EQ(text::DimensionSumText("2,000", 800), "2,000");
}

TEST(NumberSumTarget, KeepsTheHeadOnlyWhenAsked) {
    EXPECT_EQ(text::SumTargetText("L=100", "1,234", true), "L=1,234");
    EXPECT_EQ(text::SumTargetText("L=100", "1,234", false), "1,234");
    EXPECT_EQ(text::SumTargetText("100", "1,234", true), "1,234");
    // An empty total still keeps the head, giving "L=".
    EXPECT_EQ(text::SumTargetText("L=100", "", true), "L=");
}

TEST(IdenticalTextsCount, KeepsFirstMetOrderAndExactComparison) {
    text::IdenticalTexts counts;
    // Comparison is exact, so "a" and "A " are separate entries from "A". Only the repeated "A"
    // gets count 2.
    for (const char* t : {"A", "B", "A", "a", "A "}) counts.Add(QString::fromUtf8(t));
    ASSERT_EQ(counts.Entries().size(), 4u);
    EXPECT_EQ(counts.Entries()[0].text, "A");
    EXPECT_EQ(counts.Entries()[0].count, 2);
    EXPECT_EQ(counts.Entries()[1].text, "B");
    EXPECT_EQ(counts.Entries()[2].text, "a");
    EXPECT_EQ(counts.Entries()[3].text, "A ");
    EXPECT_EQ(counts.Entries()[3].count, 1);
}

TEST(IdenticalTextsCount, HasNoLimitOnDistinctTextsOrCounts) {
    text::IdenticalTexts counts;
    // Forty thousand repeats go past a 16-bit count, and 12001 entries go past a 16-bit number of
    // distinct texts.
    for (int i = 0; i < 12000; ++i) counts.Add(QString::number(i));
    for (int i = 0; i < 40000; ++i) counts.Add(QStringLiteral("same"));
    EXPECT_EQ(counts.Entries().size(), 12001u);
    EXPECT_EQ(counts.Entries().back().text, "same");
    EXPECT_EQ(counts.Entries().back().count, 40000);
}

}  // namespace
