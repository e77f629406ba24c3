/*
 * Checks the text rules behind bar marks, with no CAD host involved. It covers how two mark parts
 * join, which texts count as a diameter label for reading and for relabelling, how a label takes a
 * new size, and which warning a typed bar size draws.
 */
#include "rebar/BubbleText.h"

#include <gmock/gmock.h>

namespace rebar {
namespace {

struct JoinCase {
    QString first, second, mark;
};

// Both parts are trimmed first. A second part starting with a dash follows the first ("12", "-1"
// gives "12-1"). Any other second part goes in front ("A", "12" gives "12A"; "1", "A" gives "A1").
TEST(BubbleText, TwoPartMarksJoinByTheSecondPartsDash) {
    const JoinCase cases[] = {
        {"12", "-1", "12-1"}, {"A", "12", "12A"}, {" A ", " -1 ", "A-1"},
        {"1", "A", "A1"},     {"-1", "A", "A-1"}, {"5", "", "5"},
    };
    for (const JoinCase& c : cases)
        EXPECT_EQ(JoinBarMark(c.first, c.second), c.mark) << c.first.toStdString() << "|" << c.second.toStdString();
}

struct TextLabelCase {
    const char* text;
    std::optional<QString> label;  // the reading steps
    bool changeable;               // the label changer
};

class LabelForms : public ::testing::TestWithParam<TextLabelCase> {};

TEST_P(LabelForms, AcceptedAndRejected) {
    const TextLabelCase& c = GetParam();
    EXPECT_EQ(DiameterLabelOf(QString::fromUtf8(c.text)), c.label);
    EXPECT_EQ(IsChangeableLabel(QString::fromUtf8(c.text)), c.changeable);
}

// Both checks accept surrounding spaces and a tail after the size. Both refuse lowercase, a
// prefix, a space or tab inside, a format code, or no letter. D10 and D35 can be relabelled but
// are not read as labels.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelForms,
    ::testing::Values(TextLabelCase{"  D16  ", QString("D16"), true}, TextLabelCase{"D13 @200", QString("D13"), true},
                      TextLabelCase{"H29", QString("H29"), true}, TextLabelCase{"H19-2", QString("H19"), true},
                      TextLabelCase{"D10", std::nullopt, true}, TextLabelCase{"D35", std::nullopt, true},
                      TextLabelCase{"D36", std::nullopt, false}, TextLabelCase{"D9", std::nullopt, false},
                      TextLabelCase{"D 13", std::nullopt, false}, TextLabelCase{"d13", std::nullopt, false},
                      TextLabelCase{"SD13", std::nullopt, false}, TextLabelCase{"13", std::nullopt, false},
                      TextLabelCase{"DIA19", std::nullopt, false}, TextLabelCase{"\\A1;D13", std::nullopt, false},
                      TextLabelCase{"D\t13", std::nullopt, false}, TextLabelCase{"", std::nullopt, false}));

// Only the digits after the letter change. Spaces are trimmed and the tail stays, and an empty
// size leaves the letter joined straight to the tail.
TEST(BubbleText, RelabelKeepsTheLetterAndTheTail) {
    EXPECT_EQ(RelabelledDiameter("D19", "22"), QStringLiteral("D22"));
    EXPECT_EQ(RelabelledDiameter(" H19-2 ", "22"), QStringLiteral("H22-2"));
    EXPECT_EQ(RelabelledDiameter("D19", "7"), QStringLiteral("D7"));
    EXPECT_EQ(RelabelledDiameter("D13@200", ""), QStringLiteral("D@200"));
}

TEST(BubbleText, ABarSizeDrawsOneWarningThatNamesTheSizesExpected) {
    const QString expected = QStringLiteral("\r\n(두 자리 숫자: 10, 13, 16, 19, 22, 25, 29, 32, 35)");
    const QString only = QStringLiteral("입력오류입니다.\r\n\r\n철근직경만 입력하세요.") + expected;
    const QString check = QStringLiteral("입력오류입니다.\r\n\r\n철근직경을 확인하세요.") + expected;
    // The two warnings differ only in their middle line, and both end with the list of sizes.
    // Empty input and 12, 13, 20 or 39 draw no warning. 17 and 100 draw the second warning. A
    // single digit, a letter, a leading space and 41 draw the first.
    EXPECT_EQ(BarSizeWarning("7"), only);
    EXPECT_EQ(BarSizeWarning("D19"), only);
    EXPECT_EQ(BarSizeWarning("17"), check);
    EXPECT_EQ(BarSizeWarning("100"), check);
    EXPECT_EQ(BarSizeWarning(" 13"), only);
    EXPECT_EQ(BarSizeWarning("41"), only);
    for (const char* ok : {"12", "13", "20", "39", ""}) EXPECT_TRUE(BarSizeWarning(ok).isEmpty()) << ok;
}

}  // namespace
}  // namespace rebar
