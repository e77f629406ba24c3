#include "text/ThousandsSeparators.h"

#include <gtest/gtest.h>

namespace {

using namespace text;

struct SeparatorCase {
    const char16_t* input;
    SeparatorForm form;
    const char16_t* expected;
};

class ThousandsSeparatorsTest : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(ThousandsSeparatorsTest, RewritesDigitRuns) {
    const SeparatorCase& c = GetParam();
    EXPECT_EQ(InsertThousandsSeparators(QString::fromUtf16(c.input), c.form), QString::fromUtf16(c.expected));
}

constexpr SeparatorForm C = SeparatorForm::Comma;
constexpr SeparatorForm D = SeparatorForm::Dot;

INSTANTIATE_TEST_SUITE_P(Cases, ThousandsSeparatorsTest,
                         ::testing::Values(
                             // comma form
                             SeparatorCase{u"1000000", C, u"1,000,000"}, SeparatorCase{u"-1234", C, u"-1,234"},
                             SeparatorCase{u"123", C, u"123"}, SeparatorCase{u"1,234", C, u"1,234"},
                             SeparatorCase{u"01234", C, u"1,234"}, SeparatorCase{u"1234.56789", C, u"1,234.56789"},
                             SeparatorCase{u"0.12345", C, u"0.12345"}, SeparatorCase{u"L=12000mm", C, u"L=12,000mm"},
                             SeparatorCase{u"철근 25000개", C, u"철근 25,000개"},
                             SeparatorCase{u"12345 67890", C, u"12,345 67,890"}, SeparatorCase{u"", C, u""},
                             SeparatorCase{u"abc", C, u"abc"},
                             // a run of twenty digits keeps all of them
                             SeparatorCase{u"12345678901234567890", C, u"12,345,678,901,234,567,890"},
                             // dot form
                             SeparatorCase{u"1234", D, u"1.234"}, SeparatorCase{u"999999", D, u"999.999"},
                             SeparatorCase{u"1500", D, u"1.500"}, SeparatorCase{u"0123", D, u".123"},
                             SeparatorCase{u"1234567", D, u"1.234.567"},
                             SeparatorCase{u"1234.56789", D, u"1.234.56789"},
                             SeparatorCase{u"W 25000 톤", D, u"W 25.000 톤"},
                             // a zero run stays as written in both forms
                             SeparatorCase{u"0000", C, u"0000"}, SeparatorCase{u"0000", D, u"0000"},
                             SeparatorCase{u"A0000B", C, u"A0000B"},
                             // runs of three and four digits, of a number of groups, after zeros
                             SeparatorCase{u"777", C, u"777"}, SeparatorCase{u"7777", C, u"7,777"},
                             SeparatorCase{u"777777", C, u"777,777"}, SeparatorCase{u"7777777", C, u"7,777,777"},
                             SeparatorCase{u"777", D, u"777"}, SeparatorCase{u"777777777777", D, u"777.777.777.777"},
                             SeparatorCase{u"000123456", C, u"123,456"}, SeparatorCase{u"000123456", D, u"123.456"},
                             SeparatorCase{u"00001", C, u"1"}, SeparatorCase{u"00001", D, u".001"},
                             SeparatorCase{u"0123", C, u"123"},
                             // a run after a comma is grouped again; one after a dot is a decimal part
                             SeparatorCase{u"1234.5678 0001234 12,3456", C, u"1,234.5678 1,234 12,3,456"},
                             SeparatorCase{u"1234.5678 0001234 12,3456", D, u"1.234.5678 1.234 12,3.456"},
                             SeparatorCase{u"-0.0001234", C, u"-0.0001234"},
                             // blanks, tabs, format codes and letters around the digits stay
                             SeparatorCase{u" 1234 ", C, u" 1,234 "}, SeparatorCase{u"1234\t5678", D, u"1.234\t5.678"},
                             SeparatorCase{u"\\P12345%%c2000", C, u"\\P12,345%%c2,000"},
                             SeparatorCase{u"D13@2000", C, u"D13@2,000"},
                             SeparatorCase{u"\U0001F60012345", C, u"\U0001F60012,345"},
                             SeparatorCase{u" ", C, u" "}, SeparatorCase{u"철", D, u"철"}));

// A text of thousands of digits is grouped to its end, and what follows it kept whole.
TEST(InsertThousandsSeparators, GroupsALongRunToItsEnd) {
    const QString tail = QStringLiteral("철근 D13@200 ") + QString(3000, QLatin1Char(' '));
    const QString text = QString(5000, QLatin1Char('7')) + tail;
    // 5000 digits: two before the first separator, then 1666 groups of three.
    EXPECT_EQ(InsertThousandsSeparators(text, C), QStringLiteral("77") + QStringLiteral(",777").repeated(1666) + tail);
    EXPECT_EQ(InsertThousandsSeparators(text, D), QStringLiteral("77") + QStringLiteral(".777").repeated(1666) + tail);
    EXPECT_TRUE(InsertThousandsSeparators(QString(), C).isEmpty());
}

}  // namespace
