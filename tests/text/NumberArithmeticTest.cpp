/*
 * Tests the number arithmetic helpers. ReadOperand reads a typed operand, taking Sin, Cos or Tan
 * followed by an angle in degrees. Combine applies one of four operations and refuses only a
 * division by zero. CombineWithOperand and CombinePair find the number in a text, combine it, and
 * write the result under a number pattern, keeping the head before "=" and a leading format code
 * when asked. A brute-force test holds CombineWithOperand to plain double arithmetic written by
 * host::FormatByPattern.
 */
#include "text/NumberArithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using text::Operation;

TEST(NumberArithmeticOperand, ReadsTrigonometryInDegreesAndNumbersOtherwise) {
    // The function name is matched without regard to case, and blanks between the name and the
    // angle or around the text are ignored. Sine of 30 degrees is 0.5.
    EXPECT_NEAR(text::ReadOperand("Sin 30"), 0.5, 1e-12);
    EXPECT_NEAR(text::ReadOperand("sin30"), 0.5, 1e-12);
    EXPECT_NEAR(text::ReadOperand("  COS 60 "), 0.5, 1e-12);
    EXPECT_NEAR(text::ReadOperand("TAN 45"), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(text::ReadOperand("12.5"), 12.5);
    // Text that is not a number reads as 0 rather than failing.
    EXPECT_DOUBLE_EQ(text::ReadOperand("abc"), 0.0);
    // Too short to name a function: read as a number (0).
    EXPECT_DOUBLE_EQ(text::ReadOperand("si"), 0.0);
}

TEST(NumberArithmeticCombine, RefusesOnlyADivisionByZero) {
    EXPECT_EQ(text::Combine(6, Operation::Add, 2), 8);
    EXPECT_EQ(text::Combine(6, Operation::Subtract, 2), 4);
    EXPECT_EQ(text::Combine(6, Operation::Multiply, 2), 12);
    EXPECT_EQ(text::Combine(6, Operation::Divide, 2), 3);
    // A zero dividend is fine. Only a zero divisor is refused, 0/0 included.
    EXPECT_EQ(text::Combine(0, Operation::Divide, 2), 0);
    EXPECT_FALSE(text::Combine(6, Operation::Divide, 0).has_value());
    EXPECT_FALSE(text::Combine(0, Operation::Divide, 0).has_value());
}

struct SingleCase {
    const char* content;
    Operation op;
    double operand;
    const char* pattern;
    bool detectEquals;
    const char* expected;  // nullptr: unchanged (division by zero)
};

class NumberArithmeticSingle : public ::testing::TestWithParam<SingleCase> {};

TEST_P(NumberArithmeticSingle, WritesTheResult) {
    const SingleCase& c = GetParam();
    const auto result = text::CombineWithOperand(QString::fromUtf8(c.content), c.op, c.operand,
                                                 QString::fromUtf8(c.pattern), c.detectEquals);
    if (c.expected == nullptr) {
        EXPECT_FALSE(result.has_value());
    } else {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, QString::fromUtf8(c.expected));
    }
}

// Example: "L=1,200" with equals detection keeps the "L=" head, reads 1200, adds 1 and writes
// "L=1,201". Without detection the whole text is read once its commas go, so "L=1,234,567" reads
// as 0 and gives "1". A lower-case "\a1;" is not taken as a code, so "\a1;5" reads as 0 and gives
// "1". The pattern "#,###" writes 0 as nothing, giving "L=", and "000" pads 7 to "007".
INSTANTIATE_TEST_SUITE_P(Cases, NumberArithmeticSingle,
                         ::testing::Values(SingleCase{"L=1,200", Operation::Add, 1, "#,##0", true, "L=1,201"},
                                           SingleCase{"\\A1;1,234", Operation::Add, 1, "#,##0", true, "\\A1;1,235"},
                                           SingleCase{"\\A1;L=5", Operation::Add, 1, "0", true, "\\A1;L=6"},
                                           SingleCase{"  25  ", Operation::Add, 1, "#,##0", true, "26"},
                                           // Every comma goes before the number is read.
                                           SingleCase{"1,234,567", Operation::Add, 1, "#,##0", true, "1,234,568"},
                                           SingleCase{"L=1,234,567", Operation::Add, 1, "#,##0", false, "1"},
                                           SingleCase{"L=100", Operation::Add, 5, "#,##0", false, "5"},
                                           SingleCase{"\\a1;5", Operation::Add, 1, "0", true, "1"},
                                           // "\A1;" alone is not cut: the text must be longer than the code.
                                           SingleCase{"\\A1;", Operation::Add, 1, "0", true, "1"},
                                           SingleCase{"10", Operation::Multiply, 0.5, "0.00", true, "5.00"},
                                           SingleCase{"2.5", Operation::Add, 0, "0", true, "3"},
                                           SingleCase{"-2.5", Operation::Add, 0, "0", true, "-3"},
                                           SingleCase{"L=0", Operation::Add, 0, "#,###", true, "L="},
                                           SingleCase{"N=34, L=1400", Operation::Add, 1, "0", true, "N=35"},
                                           SingleCase{"L=100", Operation::Divide, 0, "0", true, nullptr},
                                           SingleCase{"100", Operation::Divide, 8, "0.000", true, "12.500"},
                                           // Signs, decimals and exponents around the head.
                                           SingleCase{"L=-1,234.5", Operation::Add, 0.5, "#,##0", true, "L=-1,234"},
                                           SingleCase{"\\A1;1.5E3", Operation::Add, 1, "#,##0", true, "\\A1;1,501"},
                                           SingleCase{"H=1,234,567,890,123,456", Operation::Subtract, 456, "0", true,
                                                      "H=1234567890123000"},
                                           SingleCase{"kg", Operation::Add, 7, "000", true, "007"}));

// Whole numbers are reckoned in whole numbers where that is exact: every result must still be
// the one the real arithmetic writes, at the edges of fifteen digits, of the 64-bit range and
// of a fractional or signed zero operand alike.
TEST(NumberArithmeticWhole, WholeNumbersGiveWhatTheRealArithmeticGives) {
    // The contents cover signed zero, fifteen-digit and longer whole numbers, grouped and headed
    // texts and a decimal written with ".0". The operands cover fractional, negative, signed-zero
    // and very large values.
    const char* const contents[] = {"0",   "-0",  "1",   "-1",    "123,456",  "999999999999999", "-999,999,999,999,999",
                                    "100000000000000", "4503599627370496", "12.0", "9,007,199,254,740,993", "L=7",
                                    "4,294,967,296"};
    const double operands[] = {0, -0.0, 1, -1, 0.5, -2.5, 3, 10'000'000, 999'999'999'999'999, 1e15, 1e16, 9007199254740992.0,
                               4294967296.0, 1e300};
    const char* const patterns[] = {"0", "#,##0", "#,###", "000", "0.00"};
    for (const char* content : contents)
        for (const double operand : operands)
            for (const Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide})
                for (const char* pattern : patterns) {
                    const QString text = QString::fromUtf8(content);
                    // The reference value: commas removed, the leading number parsed, then
                    // Combine. This is the plain double arithmetic that any whole-number shortcut
                    // inside CombineWithOperand must reproduce.
                    const std::optional<double> real =
                        text::Combine(host::ParseLeadingNumber(QString(text).remove(u',')), op, operand);
                    const auto written =
                        text::CombineWithOperand(text, op, operand, QString::fromUtf8(pattern), false);
                    // Built lazily, so the failure label is only assembled when an assertion
                    // actually fails.
                    const auto where = [&] {
                        return std::string(content) + " op " + std::to_string(static_cast<int>(op)) + " " +
                               std::to_string(operand) + " under " + pattern;
                    };
                    // Refusals must line up too. Every division by 0 or -0.0 must be refused on
                    // both sides, and nothing else.
                    ASSERT_EQ(written.has_value(), real.has_value()) << where();
                    if (real) {
                        EXPECT_EQ(*written, host::FormatByPattern(*real, QString::fromUtf8(pattern))) << where();
                    }
                }
}

struct PairCase {
    const char* a;
    const char* b;
    const char* c;
    Operation op;
    bool detectEquals;
    const char* expected;
};

class NumberArithmeticPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(NumberArithmeticPair, WritesTheResultAfterGroupCsHead) {
    const PairCase& p = GetParam();
    // Every pair case writes under "#,##0", so results carry grouping commas.
    const auto result = text::CombinePair(QString::fromUtf8(p.a), QString::fromUtf8(p.b), QString::fromUtf8(p.c), p.op,
                                          QStringLiteral("#,##0"), p.detectEquals);
    if (p.expected == nullptr) {
        EXPECT_FALSE(result.has_value());
    } else {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, QString::fromUtf8(p.expected));
    }
}

// Example: "L=1,200" times "N= 3 " with detection gives 3600, written after group C's head as
// "T=3,600". When group A has no "=", group B is read whole, so "N=3" reads as 0 and 1200+0 gives
// "1,200". Without detection "L=1200" and "N=3" both read as 0. "abc" reads as 0, so dividing by
// it is refused.
INSTANTIATE_TEST_SUITE_P(Cases, NumberArithmeticPair,
                         ::testing::Values(PairCase{"100", "1,000", "x", Operation::Add, false, "1,100"},
                                           PairCase{"1,234,567", "1", "", Operation::Add, false, "1,234,568"},
                                           PairCase{"L=1,200", "N= 3 ", "T=0", Operation::Multiply, true, "T=3,600"},
                                           // Group C without "=": no head.
                                           PairCase{"L=1,200", "3", "result", Operation::Multiply, true, "3,600"},
                                           // Group B is read after its "=" only when group A has one.
                                           PairCase{"1200", "N=3", "T=0", Operation::Add, true, "1,200"},
                                           PairCase{"L=1200", "N=3", "T=0", Operation::Add, false, "0"},
                                           PairCase{"L=10", "N=0", "T=5", Operation::Divide, true, nullptr},
                                           PairCase{"10", "abc", "T=5", Operation::Divide, true, nullptr}));

}  // namespace
