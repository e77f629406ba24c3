/*
 * Checks the number readers and writers. ParseLeadingNumber reads the number at the start of a
 * text, gives 0 when there is none, and never gives negative zero; the comma-free readers must
 * agree with it on the text with commas removed. FormatByPattern and NumberPattern write by
 * digit-place patterns, rounding ties away from zero on the decimal digits, and the whole-number
 * fast paths must match them. FormatGeneral writes fifteen significant digits for doubles and
 * seven for floats. ParseNumberStrict accepts one number only and throws NumberError, and
 * RoundHalfEven rounds ties to even and throws outside the target type.
 */
#include "host/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace host;

namespace {

struct LeadingCase {
    const char16_t* text;
    double expected;
};

class ParseLeadingNumberTest : public testing::TestWithParam<LeadingCase> {};

TEST_P(ParseLeadingNumberTest, ReadsTheNumberAtTheStart) {
    const LeadingCase& c = GetParam();
    const double value = ParseLeadingNumber(QString::fromUtf16(c.text));
    EXPECT_EQ(value, c.expected) << QString::fromUtf16(c.text).toStdString();
    // Negative zero compares equal to 0.0, so signbit is needed to reject it for texts such as
    // "-0" and "-0.000".
    EXPECT_FALSE(std::signbit(value) && value == 0.0) << "negative zero";
}

// The value that magnitudes beyond the double range saturate to, with its sign.
constexpr double kMax = std::numeric_limits<double>::max();

// Worked cases: "1,200" stops at the comma and gives 1, "&H1F" is hex 31, and "1 e 2" skips the
// blanks and reads 1e2 = 100. "1\r2" stops at the carriage return and gives 1, "&H1G" reads 1 and
// stops at G, "&O8" gives 0 because 8 is no octal digit, and "-&H10" gives 0 because a sign may
// not precede "&".
INSTANTIATE_TEST_SUITE_P(
    Table, ParseLeadingNumberTest,
    testing::Values(
        // What the callers rely on.
        LeadingCase{u"12.5kg", 12.5}, LeadingCase{u"1,200", 1}, LeadingCase{u"L=100", 0}, LeadingCase{u"-3.5E2", -350},
        LeadingCase{u"&H1F", 31}, LeadingCase{u"", 0}, LeadingCase{u"   ", 0}, LeadingCase{u"14.01 (R14)", 14.01},
        LeadingCase{u"15.0s (LMS Tech)", 15}, LeadingCase{u"\\A1;12", 0},
        // Blanks, tabs and line feeds are passed over anywhere; a carriage return is not.
        LeadingCase{u"1 200", 1200}, LeadingCase{u"\t1\n2 . 5", 12.5}, LeadingCase{u" - 5", -5},
        LeadingCase{u"1\r2", 1}, LeadingCase{u"\r12", 0}, LeadingCase{u"1 e 2", 100},
        // Signs, point and exponent.
        LeadingCase{u"+7", 7}, LeadingCase{u".5", 0.5}, LeadingCase{u"5.", 5}, LeadingCase{u"1.2.3", 1.2},
        LeadingCase{u"+-5", 0}, LeadingCase{u"-", 0}, LeadingCase{u".", 0}, LeadingCase{u"1e", 1},
        LeadingCase{u"1e+", 1}, LeadingCase{u"2e-3x", 0.002}, LeadingCase{u"E5", 0}, LeadingCase{u"-0", 0},
        LeadingCase{u"-0.000", 0}, LeadingCase{u"0.1", 0.1}, LeadingCase{u"0000000000000000000000001", 1},
        LeadingCase{u"123456789012345678901234567890", 123456789012345678901234567890.0},
        LeadingCase{u"0.30000000000000004", 0.30000000000000004},
        // Fifteen significant digits and fewer, around the zeros that end them, and more.
        LeadingCase{u"123456789012345", 123456789012345.0}, LeadingCase{u"1234567890123456", 1234567890123456.0},
        LeadingCase{u"1 000 000", 1e6}, LeadingCase{u"1200.00", 1200}, LeadingCase{u"0012.50e1", 125},
        LeadingCase{u"100000000000000000000000", 1e23}, LeadingCase{u"0.000000000000000000000001", 1e-24},
        LeadingCase{u"100000000000000010000", 100000000000000010000.0}, LeadingCase{u"-0.0e5", 0},
        // Hexadecimal and octal whole numbers.
        LeadingCase{u"&o17", 15}, LeadingCase{u"&h ff", 255}, LeadingCase{u"&HFFFF", 65535}, LeadingCase{u"&H", 0},
        LeadingCase{u"&X1", 0}, LeadingCase{u"&H1G", 1}, LeadingCase{u"&O8", 0}, LeadingCase{u"-&H10", 0},
        // Forms other readers accept but these texts never mean.
        LeadingCase{u"inf", 0}, LeadingCase{u"nan", 0}, LeadingCase{u"0x1A", 0}, LeadingCase{u"1,5", 1},
        LeadingCase{u"\uFF11\uFF12", 0}, LeadingCase{u"\u0663", 0}, LeadingCase{u"\u00A012", 0},
        // Magnitudes outside the 64-bit range saturate.
        LeadingCase{u"1e999", kMax}, LeadingCase{u"-1e999", -kMax}, LeadingCase{u"1e-999", 0},
        LeadingCase{u"1e99999999999999999999", kMax}, LeadingCase{u"0.0001e-99999999999", 0}));

TEST(ParseLeadingNumber, LongHexSaturatesInsteadOfOverflowing) {
    // Four hundred hex digits are far past any 64-bit value; the result must be kMax, not a
    // wrapped or negative number.
    EXPECT_EQ(ParseLeadingNumber(QStringLiteral("&H") + QString(400, u'F')), kMax);
}

// The reading without commas gives what the general reader gives once the commas are gone, on
// the forms it reads itself and on those it hands on alike.
TEST(ParseLeadingNumberWithoutCommas, ReadsAsTheTextWithoutCommas) {
    // The reference: commas removed first, then the general reader.
    const auto withoutCommas = [](QString text) { return ParseLeadingNumber(text.remove(u',')); };
    const auto expectSame = [&](const QString& text) {
        const double fast = ParseLeadingNumberWithoutCommas(text);
        const double general = withoutCommas(text);
        // Both sides being NaN also counts as agreement, which == alone would reject.
        EXPECT_TRUE(fast == general || (std::isnan(fast) && std::isnan(general)))
            << text.toStdString() << ": " << fast << " against " << general;
        // Signs are compared separately so a negative zero on only one side is caught.
        EXPECT_EQ(std::signbit(fast), std::signbit(general)) << text.toStdString();
        // A number read whole is the same value, and has fifteen digits or fewer.
        const LeadingNumber read = ReadLeadingNumberWithoutCommas(text);
        // When the comma-free reader reports a whole number, that integer must equal the general
        // reading and stay below 10^15 in magnitude, i.e. fifteen digits at most.
        if (read.isWhole) {
            EXPECT_EQ(static_cast<double>(read.whole), general) << text.toStdString();
            EXPECT_LT(std::abs(read.whole), 1'000'000'000'000'000) << text.toStdString();
        }
    };
    // Whole numbers are read as such, with or without commas and signs.
    for (const char16_t* text : {u"0", u"-0", u"1,234,567", u"-12", u"L", u"999,999,999,999,999", u"+7x"}) {
        // Each of these must come back whole: "L" as 0, "+7x" as 7, "999,999,999,999,999" as
        // fifteen nines.
        const LeadingNumber read = ReadLeadingNumberWithoutCommas(QString::fromUtf16(text));
        EXPECT_TRUE(read.isWhole) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(static_cast<double>(read.whole), ParseLeadingNumber(QString::fromUtf16(text).remove(u',')));
    }
    // Fixed texts put commas first, last, doubled and beside signs, blanks and points. They also
    // bring in line ends, exponents, hex, digit runs on both sides of fifteen digits, and
    // non-ASCII digits.
    for (const char16_t* text : {u"",
                                 u",",
                                 u" , ",
                                 u"1,234,567",
                                 u"-1,234.5",
                                 u"L=1,200",
                                 u"1,2,3.4,5",
                                 u"+,5",
                                 u"-,",
                                 u",-5",
                                 u"- 5",
                                 u"1 , 200",
                                 u"\t1\n2 . 5",
                                 u"1\r2",
                                 u"12.5kg",
                                 u".5",
                                 u"5.",
                                 u"1.2.3",
                                 u"-0",
                                 u"-0.000",
                                 u"0,000.0",
                                 u"1e5",
                                 u"1,0e2",
                                 u"1E-3x",
                                 u"2e",
                                 u"0e5",
                                 u".e5",
                                 u"&H1F",
                                 u",&H1,F",
                                 u"-&H10",
                                 u"123456789012345",
                                 u"1234567890123456",
                                 u"123,456,789,012,345,6",
                                 u"100000000000000000000000",
                                 u"0.000000000000000000000001",
                                 u"1000000000000000000000",
                                 u"10000000000000000000000",
                                 u"0.0000000000000000000001",
                                 u"0.00000000000000000000001",
                                 u"999999999999999.9",
                                 u"0000000000000000000000001",
                                 u"1200.00",
                                 u"\u0663",
                                 u"\uFF11",
                                 u"\\A1;12"})
        expectSame(QString::fromUtf16(text));
    // Random texts of the characters that matter, short and long.
    const QString alphabet = QStringLiteral("0123456789000,,,..  \t\n\r+-eE&Hx=");
    // A fixed seed makes the random texts the same on every run.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    // A xorshift step with shifts 13, 7 and 17; it never reaches zero from a nonzero state.
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 4000; ++i) {
        QString text;
        // One text in four is up to 39 characters long (next() % 40), the others up to 11.
        const int length = static_cast<int>(next() % (i % 4 == 0 ? 40 : 12));
        // The alphabet repeats zeros, commas and points, so those characters come up more often.
        for (int k = 0; k < length; ++k) text += alphabet[static_cast<qsizetype>(next() % alphabet.size())];
        expectSame(text);
    }
    // Numbers as tools write them: grouped, signed, with decimals, up to twenty digits.
    for (int i = 0; i < 4000; ++i) {
        // About one text in three is negative.
        QString text = next() % 3 == 0 ? QStringLiteral("-") : QString();
        // Between 1 and 20 digits.
        const int digits = 1 + static_cast<int>(next() % 20);
        for (int k = 0; k < digits; ++k) {
            // A comma may go before a digit only when the digits left are a multiple of three, and
            // then half the time. With seven digits, commas can fall after the first and fourth,
            // as in "1,234,567".
            if (k > 0 && (digits - k) % 3 == 0 && next() % 2 == 0) text += u',';
            text += QChar(u'0' + static_cast<char16_t>(next() % 10));
        }
        // Half the numbers get a point followed by 0 to 9 decimals.
        if (next() % 2 == 0) {
            text += u'.';
            for (int k = static_cast<int>(next() % 10); k > 0; --k)
                text += QChar(u'0' + static_cast<char16_t>(next() % 10));
        }
        expectSame(text);
    }
}

// ---------------------------------------------------------------------------------------

struct PatternCase {
    double value;
    const char16_t* pattern;
    const char16_t* expected;
};

class FormatByPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(FormatByPatternTest, WritesByThePattern) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(FormatByPattern(c.value, QString::fromUtf16(c.pattern)), QString::fromUtf16(c.expected))
        << c.value << " under \"" << QString::fromUtf16(c.pattern).toStdString() << "\"";
    // A pattern read once for many numbers writes the same, after what the text holds already.
    QString text = QStringLiteral("N-");
    // The pattern is read once and then appended after existing text; the result must be that text
    // followed by exactly what FormatByPattern gives.
    NumberPattern(QString::fromUtf16(c.pattern)).appendTo(text, c.value);
    EXPECT_EQ(text, QStringLiteral("N-") + QString::fromUtf16(c.expected));
}

// Worked cases: 999.5 under "#,##0" rounds away from zero to "1,000". 0 under "#,###" is empty,
// since "#" places write no zero. "#.##0" writes 0.123 as ".123". 2.675 gives "2.68" although its
// binary value lies just below the tie. -0.4 under "0" drops the sign. "0-0" puts every integer
// digit but the last before the dash, so 12345 becomes "1234-5". ";" is written as it stands.
// 1e308 times 100 overflows, so "0%" gives "INF".
INSTANTIATE_TEST_SUITE_P(
    Table, FormatByPatternTest,
    testing::Values(
        // Whole numbers under digit places and grouping commas alone, as arithmetic writes them.
        PatternCase{1234567, u"#,##0", u"1,234,567"}, PatternCase{0, u"#,##0", u"0"},
        PatternCase{12, u"#,##0", u"12"}, PatternCase{123456, u"#,##0", u"123,456"},
        PatternCase{-12345, u"#,##0", u"-12,345"}, PatternCase{5, u"00,000", u"00,005"},
        PatternCase{-5, u"#,##0", u"-5"}, PatternCase{5, u"0,000", u"0,005"}, PatternCase{5, u"#0#", u"05"},
        PatternCase{123456789012345, u"#,##0", u"123,456,789,012,345"}, PatternCase{1e15, u"#,##0", u"1,000,000,000,000,000"},
        PatternCase{-0.0, u"#,##0", u"0"}, PatternCase{1234, u"##", u"1234"}, PatternCase{0, u"#,###", u""},
        // Examples the tools rely on.
        PatternCase{999.5, u"#,##0", u"1,000"}, PatternCase{1000000, u"#,###", u"1,000,000"},
        PatternCase{0.4, u"#,###", u""}, PatternCase{0, u"#,###", u""}, PatternCase{1, u"#.##0", u"1.000"},
        PatternCase{0.123, u"#.##0", u".123"}, PatternCase{0.5, u"#.##0", u".500"}, PatternCase{2.5, u"0", u"3"},
        PatternCase{-2.5, u"0", u"-3"}, PatternCase{0.125, u"0.00", u"0.13"}, PatternCase{5, u"0.##", u"5."},
        PatternCase{1234.5, u"#,###", u"1,235"}, PatternCase{0.25, u"0.0", u"0.3"}, PatternCase{0.5, u"0.0%", u"50.0%"},
        // Ties are judged on the decimal digits, not on the binary value just below them.
        PatternCase{2.675, u"0.00", u"2.68"}, PatternCase{1.005, u"0.00", u"1.01"}, PatternCase{0.145, u"0%", u"15%"},
        PatternCase{1.0005, u"0.000", u"1.001"}, PatternCase{0.1 + 0.2, u"0.0000000000000000", u"0.3000000000000000"},
        // Rounding carries across digits and places.
        PatternCase{99.95, u"0.0", u"100.0"}, PatternCase{9.9996, u"#,##0.000", u"10.000"},
        PatternCase{999999.5, u"#,##0", u"1,000,000"}, PatternCase{0.05, u"0.0", u"0.1"},
        PatternCase{0.004, u"0.00", u"0.00"},
        // Zero and signs.
        PatternCase{-0.001, u"0.00", u"0.00"}, PatternCase{-0.4, u"0", u"0"}, PatternCase{-0.0, u"0", u"0"},
        PatternCase{-0.4, u"#,###", u""}, PatternCase{0, u"#,##0.00", u"0.00"}, PatternCase{0, u"0.##", u"0."},
        PatternCase{0.001, u"#.##", u""}, PatternCase{-1234.5, u"#,##0", u"-1,235"},
        PatternCase{-0.5, u"#.##0", u"-.500"}, PatternCase{-12, u"(#,##0)", u"(-12)"},
        PatternCase{-5, u"L=0.0m", u"L=-5.0m"},
        // Integer digits: all of them, padding by "0" places.
        PatternCase{12345, u"0", u"12345"}, PatternCase{5, u"000", u"005"}, PatternCase{-5, u"00", u"-05"},
        PatternCase{0, u"000", u"000"}, PatternCase{0, u"0", u"0"}, PatternCase{999999999999999, u"0", u"999999999999999"}, PatternCase{5, u"0,000", u"0,005"},
        PatternCase{5, u"#0#", u"05"}, PatternCase{5, u"0##", u"005"}, PatternCase{12345, u"0-0", u"1234-5"},
        PatternCase{1e20, u"#,##0", u"100,000,000,000,000,000,000"},
        PatternCase{1234567.891, u"#,##0.00", u"1,234,567.89"},
        // Whole numbers: exact up to fifteen digits, rounded to fifteen beyond.
        PatternCase{999999999999999, u"#,##0", u"999,999,999,999,999"},
        PatternCase{123456789012345, u"0.00", u"123456789012345.00"},
        PatternCase{1000000000000002, u"0", u"1000000000000000"}, PatternCase{-42, u"#,##0.0", u"-42.0"},
        // Decimal places.
        PatternCase{12.3456, u"0.0000000", u"12.3456000"}, PatternCase{5.1, u"0.##", u"5.1"},
        PatternCase{5.10, u"0.#0", u"5.10"}, PatternCase{0.5, u"0.00000000", u"0.50000000"},
        // Characters that are not digit places are written as they stand.
        PatternCase{1234, u"$#,##0", u"$1,234"}, PatternCase{1234, u"#,###,", u"1,234,"},
        PatternCase{1234, u",#", u",1234"}, PatternCase{5, u"L=0.0m", u"L=5.0m"}, PatternCase{1.25, u"0.0.0", u"1.2.5"},
        PatternCase{5, u"abc", u"5abc"}, PatternCase{0, u"abc", u""}, PatternCase{5, u".", u"5."},
        PatternCase{0.05, u"%", u"5%"}, PatternCase{-5, u"abc", u"-5abc"}, PatternCase{7, u"0;0", u"0;7"},
        PatternCase{3.5, u"0\\m", u"4\\m"},
        // No pattern: the general form.
        PatternCase{123, u"", u"123"}, PatternCase{0.1 + 0.2, u"", u"0.3"}, PatternCase{-2.5, u"", u"-2.5"},
        // Values that cannot be written in digits.
        PatternCase{std::numeric_limits<double>::infinity(), u"0", u"INF"}, PatternCase{1e308, u"0%", u"INF"},
        PatternCase{std::nan(""), u"#,###", u"NAN"}));

// A whole number written straight into a text is what the general writing gives, under every
// pattern of digit places and grouping commas; anything else is left to appendTo.
TEST(NumberPatternWriteWhole, WritesWhatTheGeneralWritingGives) {
    // Forty-five zero places, alone and after a grouping comma, give results long enough to test
    // the WholeRoom limit checked below.
    const QString longZeros(45, u'0');
    // Patterns made only of digit places and grouping commas, which the whole-number paths handle.
    const std::vector<QString> wholePatterns = {
        QStringLiteral("#,##0"), QStringLiteral("0"),   QStringLiteral("000"),        QStringLiteral("#,###"),
        QStringLiteral("#"),     QStringLiteral("##0"), QStringLiteral("0,000"),      QStringLiteral("#,##0,000"),
        QStringLiteral("00,0"),  QStringLiteral("#0#"), QStringLiteral("0000000000"), longZeros,
        QStringLiteral("#,") + longZeros};
    // Patterns with nothing, decimals, a percent, literal text, or a comma at either end; for
    // these the whole-number paths must refuse every value.
    const std::vector<QString> otherPatterns = {QString(),
                                                QStringLiteral("0.0"),
                                                QStringLiteral("0%"),
                                                QStringLiteral("#,##0 m"),
                                                QStringLiteral(",0"),
                                                QStringLiteral("0,")};
    // Zeros of both signs and values on both sides of 10^15. It adds fractions, a tiny value,
    // infinities and NaN; only integral values below 10^15 may pass the fast paths.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1,
                                  -1,
                                  999,
                                  1000,
                                  -1000,
                                  123456,
                                  1234567,
                                  999999999999999,
                                  -999999999999999,
                                  1e15,
                                  1e16,
                                  2.5,
                                  -0.5,
                                  1e-300,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // Each count of digits at both of its ends.
    for (double power = 10; power <= 1e15; power *= 10) {
        // Each power of ten, one less, and its negative bracket a digit count: 1000, 999 and -999
        // have four, three and three digits.
        values.push_back(power);
        values.push_back(power - 1);
        values.push_back(1 - power);
    }
    std::uint64_t state = 0x2545F4914F6CDD1Du;
    // The same xorshift step, giving 1 to 15 digits, a value below 10^digits and a random sign.
    for (int i = 0; i < 800; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const int digits = 1 + static_cast<int>(state % 15);
        const double whole = static_cast<double>((state >> 8) % static_cast<std::uint64_t>(std::pow(10.0, digits)));
        values.push_back((state & 1) != 0 ? -whole : whole);
    }
    // For each value, the fast writer, the split read-then-write path, the path from an integer,
    // and appendTo must all give FormatByPattern's text, or refuse where they should.
    const auto check = [&](const QString& pattern, bool whole) {
        const NumberPattern read(pattern);
        for (const double value : values) {
            QChar out[NumberPattern::WholeRoom];
            // writeWhole writes into a fixed buffer of WholeRoom characters and returns how many
            // it wrote, or -1 when it refuses.
            const qsizetype count = read.writeWhole(value, out);
            const QString expected = FormatByPattern(value, pattern);
            // The fast path must succeed exactly when the pattern is whole, the value is integral
            // and below 10^15, and the result fits in WholeRoom.
            const bool fits = whole && std::fabs(value) < 1e15 && value == std::trunc(value) &&
                              expected.size() <= NumberPattern::WholeRoom;
            if (fits) {
                ASSERT_GE(count, 0) << value << " under " << pattern.toStdString();
                EXPECT_EQ(QString(out, count), expected) << value << " under " << pattern.toStdString();
            } else {
                EXPECT_EQ(count, -1) << value << " under " << pattern.toStdString();
            }
            // The same number read first and written into a text of its size, without a limit.
            NumberPattern::Whole number;
            // whole() has no buffer, so its verdict leaves out the WholeRoom condition.
            const bool readWhole = read.whole(value, number);
            EXPECT_EQ(readWhole, whole && std::fabs(value) < 1e15 && value == std::trunc(value))
                << value << " under " << pattern.toStdString();
            if (readWhole) {
                QString text(number.size, Qt::Uninitialized);
                // writeTo returns the position just past its last character, which must be the end
                // of a text of exactly number.size characters.
                EXPECT_EQ(number.writeTo(text.data()), text.data() + number.size);
                EXPECT_EQ(text, expected) << value << " under " << pattern.toStdString();
            }
            // The same value held as a whole number is written alike.
            if (value == std::trunc(value) && std::fabs(value) < 9e18) {
                // Only values within about 9e18 are tried, so the cast stays inside the 64-bit
                // range; wholeOf must refuse or accept exactly as whole() does for the double.
                NumberPattern::Whole fromWhole;
                ASSERT_EQ(read.wholeOf(static_cast<std::int64_t>(value), fromWhole), readWhole)
                    << value << " under " << pattern.toStdString();
                if (readWhole) {
                    QString text(fromWhole.size, Qt::Uninitialized);
                    fromWhole.writeTo(text.data());
                    EXPECT_EQ(text, expected) << value << " under " << pattern.toStdString();
                }
            }
            QString appended = QStringLiteral("L=");
            // appendTo must match FormatByPattern for every pattern and value, including those the
            // fast paths refuse.
            read.appendTo(appended, value);
            EXPECT_EQ(appended, QStringLiteral("L=") + expected) << value << " under " << pattern.toStdString();
        }
    };
    for (const QString& pattern : wholePatterns) check(pattern, true);
    for (const QString& pattern : otherPatterns) check(pattern, false);
}

TEST(FormatByPattern, ValueGivenAsText) {
    // Text values are read as numbers first, so "0123" becomes 123 and "1,200" becomes 1200.
    // Without a pattern the general form is written, and text that reads as no number comes back
    // unchanged, a null text included.
    EXPECT_EQ(FormatByPattern(QStringLiteral("0123"), QStringLiteral("#,###")), QStringLiteral("123"));
    EXPECT_EQ(FormatByPattern(QStringLiteral("1,200"), QStringLiteral("0.0")), QStringLiteral("1200.0"));
    EXPECT_EQ(FormatByPattern(QStringLiteral(" 12 ")), QStringLiteral("12"));
    // A text that is not a number is handed back untouched rather than turned into 0.
    EXPECT_EQ(FormatByPattern(QStringLiteral("D13"), QStringLiteral("0")), QStringLiteral("D13"));
    EXPECT_EQ(FormatByPattern(QString(), QStringLiteral("0")), QString());
}

TEST(FormatByPattern, ThirtyTwoBitRealsAreJudgedOnTheirSevenDigits) {
    // Floats are judged on their seven-digit form: 2.675f is seen as 2.675, a tie rounding up.
    // 12345678f is seen as 1.234568E+07 and so writes 12345680.
    EXPECT_EQ(FormatByPattern(2.675f, QStringLiteral("0.00")), QStringLiteral("2.68"));
    EXPECT_EQ(FormatByPattern(0.145f, QStringLiteral("0%")), QStringLiteral("15%"));
    EXPECT_EQ(FormatByPattern(1234.5f, QStringLiteral("#,##0")), QStringLiteral("1,235"));
    EXPECT_EQ(FormatByPattern(1234567.f, QStringLiteral("0")), QStringLiteral("1234567"));
    EXPECT_EQ(FormatByPattern(12345678.f, QStringLiteral("0")), QStringLiteral("12345680"));
    EXPECT_EQ(FormatByPattern(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(FormatByPattern(7, QStringLiteral("0.0")), QStringLiteral("7.0"));
}

TEST(FormatByPattern, AnyTypedPatternIsWrittenWithoutHanging) {
    // Long patterns cost time in proportion to their length, nothing more.
    const QString manyDecimals = QStringLiteral("0.") + QString(20000, u'0');
    // The result is "1.5" followed by zeros, as long as the pattern itself.
    const QString decimals = FormatByPattern(1.5, manyDecimals);
    EXPECT_EQ(decimals.size(), manyDecimals.size());
    EXPECT_TRUE(decimals.startsWith(QStringLiteral("1.5000")));
    // A hundred thousand "#" places still write just the digit; the same number of "0" places pads
    // to that length.
    EXPECT_EQ(FormatByPattern(5, QString(100000, u'#')), QStringLiteral("5"));
    EXPECT_EQ(FormatByPattern(5, QString(100000, u'0')).size(), 100000);
    // Commas and points with no digit place in the pattern are written after the number as they
    // stand.
    EXPECT_EQ(FormatByPattern(5, QString(50000, u',')), QStringLiteral("5") + QString(50000, u','));
    EXPECT_EQ(FormatByPattern(5, QString(50000, u'.')), QStringLiteral("5") + QString(50000, u'.'));
    // 1e308 has 309 integer digits, which fall into 103 groups of three and so need 102 commas.
    EXPECT_EQ(FormatByPattern(1e308, QStringLiteral("#,##0")).count(u','), 102);
    // The result is "0." and 338 decimals: the fifteenth significant digit of the smallest
    // subnormal falls at decimal place 338, and "#" places write nothing after it.
    EXPECT_EQ(FormatByPattern(5e-324, QStringLiteral("0.") + QString(400, u'#')).size(), 340);
}

// ---------------------------------------------------------------------------------------

TEST(FormatGeneral, SixtyFourBitReals) {
    // Doubles get fifteen significant digits. The exponent form is used from 1E+15 up and below
    // 0.0001, with a signed exponent of at least two digits, so 1/3 gives fifteen threes and
    // 1234567890123456 becomes 1.23456789012346E+15.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {5, "5"},
        {-5, "-5"},
        {2.5, "2.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456, "1.23456789012346E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {1e100, "1E+100"},
        {std::numeric_limits<double>::max(), "1.79769313486231E+308"},
        {12.5 * 2.5, "31.25"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::nan(""), "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), QLatin1String(c.expected)) << c.value;
}

TEST(FormatGeneral, ThirtyTwoBitRealsWriteSevenDigits) {
    EXPECT_EQ(FormatGeneral(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(FormatGeneral(2.675f), QStringLiteral("2.675"));
    EXPECT_EQ(FormatGeneral(1234567.0f), QStringLiteral("1234567"));
    // Floats get seven significant digits: 1234567 stays plain, while 16777220 and 16777216, with
    // eight integer digits, both become 1.677722E+07.
    EXPECT_EQ(FormatGeneral(16777220.0f), QStringLiteral("1.677722E+07"));
    EXPECT_EQ(FormatGeneral(-0.5f), QStringLiteral("-0.5"));
    EXPECT_EQ(FormatGeneral(12.5f * 0.995f), QStringLiteral("12.4375"));
    EXPECT_EQ(FormatGeneral(1.0f / 3), QStringLiteral("0.3333333"));
    // After this, the float just above 1e28 needs an eighth digit to read back as itself. The
    // widened 0.1f shows fifteen digits of its binary value.
    EXPECT_EQ(FormatGeneral(16777216.0f), QStringLiteral("1.677722E+07"));
    // Where seven digits would read back as a float written otherwise, the digits it needs
    // follow.
    EXPECT_EQ(FormatGeneral(std::nextafter(1e28f, 2e28f)), QStringLiteral("1.0000001E+28"));
    // The same value widened keeps the binary error in sight.
    EXPECT_EQ(FormatGeneral(static_cast<double>(0.1f)), QStringLiteral("0.100000001490116"));
}

TEST(FormatGeneral, IntegersAreExact) {
    EXPECT_EQ(FormatGeneral(std::int16_t{32767}), QStringLiteral("32767"));
    EXPECT_EQ(FormatGeneral(-40000), QStringLiteral("-40000"));
    // Integer overloads write every digit, so the 64-bit minimum gives nineteen digits, past the
    // fifteen used for reals.
    EXPECT_EQ(FormatGeneral(std::numeric_limits<std::int64_t>::min()), QStringLiteral("-9223372036854775808"));
}

TEST(FormatGeneral, ReadsBackThroughBothReaders) {
    for (double v : {1.5e-7, 1e20, -123456789012345.0, -1.5e20, 0.1, 1e-300, 31.25}) {
        const QString text = FormatGeneral(v);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, because fifteen digits do not
        // always pin down a double exactly.
        EXPECT_DOUBLE_EQ(ParseLeadingNumber(text), v) << text.toStdString();
        EXPECT_DOUBLE_EQ(ParseNumberStrict<double>(text), v) << text.toStdString();
    }
}

// Every float written in general form reads back, by either reader, as a float written the
// same way: values near powers of ten, where rounding carries into the next decade, the ends
// of the range, subnormals, and results of arithmetic that seven digits do not pin down.
TEST(FormatGeneral, FloatsReadBackAsTheirOwnText) {
    // The property: a float's general text, read back as a float and written again, gives the same
    // text, and the leading reader narrowed to float agrees.
    constexpr float kMax = std::numeric_limits<float>::max();
    std::vector<float> values = {1e28f,
                                 std::nextafter(1e28f, 2e28f),
                                 std::nextafter(1e28f, 0.0f),
                                 9.9999999e27f,
                                 1e-5f,
                                 std::nextafter(1e-5f, 1.0f),
                                 1e7f,
                                 std::nextafter(1e7f, 2e7f),
                                 9999999.0f,
                                 99999.99f,
                                 0.1f + 0.2f,
                                 1.1f + 2.2f,
                                 1.0f / 3,
                                 2.0f / 3,
                                 16777217.0f,
                                 kMax,
                                 std::nextafter(kMax, 0.0f),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 1e38f,
                                 3.4e38f,
                                 -1.0000001e28f};
    for (int e = -38; e <= 38; ++e) {
        // The power is computed in double and then narrowed to the nearest float, with the floats
        // on either side added below.
        const float p = static_cast<float>(std::pow(10.0, e));
        values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, kMax)});
    }
    for (float v : values) {
        const QString text = FormatGeneral(v);
        const float back = ParseNumberStrict<float>(text);
        EXPECT_EQ(FormatGeneral(back), text) << text.toStdString();
        EXPECT_EQ(static_cast<float>(ParseLeadingNumber(text)), back) << text.toStdString();
        if (v > 0) {
            // Negatives differ only by the leading minus.
            EXPECT_EQ(FormatGeneral(-v), u'-' + text);
        }
    }
}

TEST(FormatGeneral, LargestRealsStayFiniteWhenReadBack) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // The largest double written with fifteen digits is 1.79769313486231E+308, just below the
    // maximum, so reading it back stays finite and within 1e-14 relative error.
    for (double v : {kMax, -kMax, std::nextafter(kMax, 0.0), 1.7976931348623149e308}) {
        const QString text = FormatGeneral(v);
        const double back = ParseNumberStrict<double>(text);
        EXPECT_TRUE(std::isfinite(back)) << text.toStdString();
        EXPECT_NEAR(back / v, 1.0, 1e-14) << text.toStdString();
    }
    const float floatMax = std::numeric_limits<float>::max();
    // The largest float must also read back finite and equal at float precision.
    EXPECT_FLOAT_EQ(ParseNumberStrict<float>(FormatGeneral(floatMax)) / floatMax, 1.0f);
    EXPECT_FLOAT_EQ(ParseNumberStrict<float>(FormatGeneral(-floatMax)) / floatMax, -1.0f);
}

TEST(FormatGeneralSigned, BlankBeforeNumbersThatAreNotNegative) {
    // Values that are not negative get a leading blank, negative zero included.
    EXPECT_EQ(FormatGeneralSigned(12), QStringLiteral(" 12"));
    EXPECT_EQ(FormatGeneralSigned(-5), QStringLiteral("-5"));
    EXPECT_EQ(FormatGeneralSigned(0), QStringLiteral(" 0"));
    EXPECT_EQ(FormatGeneralSigned(-0.0), QStringLiteral(" 0"));
    EXPECT_EQ(FormatGeneralSigned(-2.5), QStringLiteral("-2.5"));
    // The lap splice tool tells metres from millimetres by the "." in this form.
    EXPECT_EQ(FormatGeneralSigned(0.1f), QStringLiteral(" 0.1"));
    EXPECT_EQ(FormatGeneralSigned(400.0f), QStringLiteral(" 400"));
}

// ---------------------------------------------------------------------------------------

TEST(ParseNumberStrict, AcceptsOneNumberAsAWhole) {
    // Commas are accepted between any digits, so "1,5" reads 15. Blanks and tabs may surround the
    // number, and a blank may follow the sign, as in "- 3".
    const struct {
        const char16_t* text;
        double expected;
    } cases[] = {
        {u"1,200", 1200}, {u" 12.5 ", 12.5}, {u"-3", -3},
        {u"+.5", 0.5},    {u"1E3", 1000},    {u"1.5E-05", 1.5e-5},
        {u"5.", 5},       {u"\t7\t", 7},     {u"1,234,567.5", 1234567.5},
        {u"- 3", -3},     {u"0", 0},         {u"007", 7},
        {u"1,5", 15},     {u"1e308", 1e308},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumberStrict<double>(QString::fromUtf16(c.text)), c.expected)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(ParseNumberStrict, FailsOnAnyOtherText) {
    // Rejected are commas at either end, doubled or after the point, more than one point,
    // exponents without digits, hex and special words. Also rejected are wide digits, a trailing
    // carriage return or sign, a blank between digits, and a no-break space.
    for (const char16_t* text : {u"",    u"   ", u"abc",  u"12abc", u"1,2,", u",5",    u"1,,2",         u"1.2.3",
                                 u"inf", u"nan", u"0x1A", u"&H1F",  u"1e",   u"1e+",   u"\uFF11\uFF12", u"1\r",
                                 u"12-", u"--1", u"1 2",  u".",     u"-",    u"1.5,0", u"\u00A012"}) {
        try {
            ParseNumberStrict<double>(QString::fromUtf16(text));
            ADD_FAILURE() << "accepted \"" << QString::fromUtf16(text).toStdString() << "\"";
        } catch (const NumberError& e) {
            // Every rejection is NotANumber and carries the text exactly as it was given.
            EXPECT_EQ(e.kind(), NumberError::Kind::NotANumber);
            EXPECT_EQ(e.text(), QString::fromUtf16(text));
        }
    }
}

TEST(ParseNumberStrict, WidthIsTheCallersChoice) {
    // Integer targets round ties to even: 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(ParseNumberStrict<std::int16_t>(QStringLiteral("2.5")), 2);
    EXPECT_EQ(ParseNumberStrict<std::int16_t>(QStringLiteral("3.5")), 4);
    EXPECT_EQ(ParseNumberStrict<std::int16_t>(QStringLiteral("32,767")), 32767);
    EXPECT_EQ(ParseNumberStrict<std::int16_t>(QStringLiteral("-32768")), -32768);
    EXPECT_EQ(ParseNumberStrict<std::int32_t>(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(ParseNumberStrict<float>(QStringLiteral("0.1")), 0.1f);

    // Width 0 stands for float here. "32767.5" ties to the even 32768, one past the 16-bit
    // maximum, and 1e39 is past the float maximum.
    const struct {
        const char16_t* text;
        int width;
    } overflows[] = {{u"32768", 16},      {u"-32769", 16}, {u"32767.5", 16},
                     {u"2147483648", 32}, {u"1e39", 0},    {u"1e999", 64}};
    // Each text must fail with Overflow in its target type, not with NotANumber.
    for (const auto& c : overflows) {
        const QString text = QString::fromUtf16(c.text);
        try {
            if (c.width == 16)
                ParseNumberStrict<std::int16_t>(text);
            else if (c.width == 32)
                ParseNumberStrict<std::int32_t>(text);
            else if (c.width == 0)
                ParseNumberStrict<float>(text);
            else
                ParseNumberStrict<double>(text);
            ADD_FAILURE() << "no overflow for " << text.toStdString();
        } catch (const NumberError& e) {
            EXPECT_EQ(e.kind(), NumberError::Kind::Overflow) << text.toStdString();
        }
    }
}

// ---------------------------------------------------------------------------------------

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    // 2.4999999 and 2.5000001 are not ties and go to the nearer integer. -32768.5 ties to the even
    // -32768, which is still in range, and -0.5 goes to 0.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {0.5, 0},   {1.5, 2},       {2.5, 2},       {3.5, 4},         {-2.5, -2},         {-0.5, 0},
        {-1.5, -2}, {2.4999999, 2}, {2.5000001, 3}, {32767.4, 32767}, {-32768.5, -32768}, {7, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven<std::int16_t>(c.value), c.expected) << c.value;
    EXPECT_EQ(RoundHalfEven<std::int32_t>(2147483647.4), 2147483647);
    // -2147483648.5 ties to the even -2147483648, the 32-bit minimum itself.
    EXPECT_EQ(RoundHalfEven<std::int32_t>(-2147483648.5), -2147483648LL);
    // Rounding to zero decimals, as the lap length does after adding 0.4999999.
    EXPECT_EQ(RoundHalfEven<double>(2.5), 2.0);
    // 1234.01 plus 0.4999999 is about 1234.51, no tie, so it rounds up to 1235.
    EXPECT_EQ(RoundHalfEven<double>(1234.01 + 0.4999999), 1235.0);
    EXPECT_EQ(RoundHalfEven<double>(1e300), 1e300);
    // A small negative value rounds to positive zero.
    EXPECT_FALSE(std::signbit(RoundHalfEven<double>(-0.4)));
    // The two roundings differ on purpose.
    EXPECT_EQ(FormatByPattern(2.5, QStringLiteral("0")), QStringLiteral("3"));
}

TEST(RoundHalfEven, FailsOutsideTheRangeAskedFor) {
    // 32767.5 ties to the even 32768, which is outside 16 bits, so it throws; -32768.6 rounds to
    // -32769, also outside.
    EXPECT_THROW(RoundHalfEven<std::int16_t>(32767.5), NumberError);
    EXPECT_THROW(RoundHalfEven<std::int16_t>(-32768.6), NumberError);
    EXPECT_THROW(RoundHalfEven<std::int16_t>(1e10), NumberError);
    EXPECT_THROW(RoundHalfEven<std::int32_t>(2147483647.5), NumberError);
    EXPECT_THROW(RoundHalfEven<std::int32_t>(std::nan("")), NumberError);
    EXPECT_THROW(RoundHalfEven<std::int32_t>(std::numeric_limits<double>::infinity()), NumberError);
    EXPECT_THROW(RoundHalfEven<double>(std::nan("")), NumberError);
    try {
        RoundHalfEven<std::int16_t>(40000);
    } catch (const NumberError& e) {
        EXPECT_EQ(e.kind(), NumberError::Kind::Overflow);
        // The error carries the value written as text.
        EXPECT_EQ(e.text(), QStringLiteral("40000"));
    }
}

TEST(DecimalPlacePatterns, NoneToEightPlacesAfterTheWindowsOwnFirst) {
    const QStringList places{"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000", "0.00000000"};
    EXPECT_EQ(DecimalPlacePatterns(), places);
    // A given pattern goes first, before the nine fixed ones; each fixed pattern writes 1.0 in i +
    // 2 characters, such as "1.000" for three places, except "0", which writes one.
    EXPECT_EQ(DecimalPlacePatterns(QStringLiteral("#,##0")), QStringList{"#,##0"} + places);
    // Each writes its own number of places.
    for (qsizetype i = 0; i < places.size(); ++i)
        EXPECT_EQ(FormatByPattern(1.0, places[i]).size(), i == 0 ? 1 : i + 2) << places[i].toStdString();
}

}  // namespace
