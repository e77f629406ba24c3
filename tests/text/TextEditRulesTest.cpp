/*
 * Tests the plain text rules behind the editing windows: the prompt shown for sequential input,
 * how typed content replaces a text or only its tail, how the editor box joins and splits lines,
 * and where a line starts for each alignment code.
 */
#include "text/TextEditRules.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEditRulesSequential, PromptsWithTheContentAsItStands) {
    EXPECT_EQ(text::SequentialPrompt("A-1"), "Input Text <A-1> :");
    EXPECT_EQ(text::SequentialPrompt(""), "Input Text <> :");
}

TEST(TextEditRulesSequential, KeepsTheHeadOnlyWhenAsked) {
    // With the flag set, the text up to and including the first '=' stays and the rest is
    // replaced, so "N=34, L=1400" with "35" gives "N=35". An empty input gives no value.
    EXPECT_EQ(text::SequentialContent("L=1400", "1500", true), "L=1500");
    EXPECT_EQ(text::SequentialContent("N=34, L=1400", "35", true), "N=35");
    EXPECT_EQ(text::SequentialContent("1400", "1500", true), "1500");
    EXPECT_EQ(text::SequentialContent("L=1400", "1500", false), "1500");
    EXPECT_EQ(text::SequentialContent("L=1400", " a b ", false), " a b ");
    EXPECT_FALSE(text::SequentialContent("L=1400", "", true).has_value());
}

TEST(TextEditRulesBox, EveryLineCountsAlsoTheLastWithoutBreak) {
    EXPECT_EQ(text::EditorText({"A", "B"}), "A\r\nB\r\n");
    EXPECT_EQ(text::EditorLines("A\r\nB\r\n"), (QStringList{"A", "B"}));
    EXPECT_EQ(text::EditorLines("A\r\nB"), (QStringList{"A", "B"}));
    EXPECT_EQ(text::EditorLines("X"), (QStringList{"X"}));
    EXPECT_EQ(text::EditorLines("A\n\nB\n"), (QStringList{"A", "", "B"}));
    EXPECT_EQ(text::EditorLines("\r\n"), (QStringList{""}));
    EXPECT_TRUE(text::EditorLines("").isEmpty());
}

TEST(TextEditRulesBox, PlacesLinesByAlignment) {
    EXPECT_DOUBLE_EQ(text::EditorLineX(10, 30, 0), 10);
    EXPECT_DOUBLE_EQ(text::EditorLineX(10, 30, 1), 20);
    EXPECT_DOUBLE_EQ(text::EditorLineX(10, 30, 2), 30);
}

}  // namespace
