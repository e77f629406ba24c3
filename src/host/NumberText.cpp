#include "host/NumberText.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace host {

namespace {

// ---------------------------------------------------------------------------------------
// Decimal digits of a double, independent of the C locale.

// |value| = digits[0].digits[1..] x 10^exponent, `precision` significant digits, rounded
// from the exact binary value.
struct Scientific {
    std::string digits;
    int exponent = 0;
};

Scientific ToScientific(double magnitude, int precision) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision - 1);
    Scientific s;
    const char* p = buffer;
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p != '.') s.digits.push_back(*p);
    }
    if (p != result.ptr) {
        ++p;  // 'e'
        int exponent = 0;
        if (*p == '+') ++p;
        std::from_chars(p, result.ptr, exponent);
        s.exponent = exponent;
    }
    return s;
}

// The powers of ten that are exact as doubles.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Turns a clean ASCII digit string times a power of ten into a double, correctly rounded
// and without the C locale. Out-of-range magnitudes saturate to the largest finite value
// or to zero; `overflow` tells the caller which happened.
double DigitsToDouble(std::string digits, long long exponent, bool negative, bool* overflow) {
    if (overflow) *overflow = false;
    const auto firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return 0.0;
    digits.erase(0, firstNonZero);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    // Fifteen digits and a power of ten up to 10^22 are both exact as doubles, and one
    // multiplication or division rounds once, as the conversion of the text does: the numbers
    // a tool reads from each of many texts need no text of their own.
    if (digits.size() <= 15 && exponent >= -22 && exponent <= 22) {
        std::uint64_t whole = 0;
        for (const char d : digits) whole = whole * 10 + static_cast<std::uint64_t>(d - '0');
        const double w = static_cast<double>(whole);
        const double value = exponent < 0 ? w / kPowersOfTen[-exponent] : w * kPowersOfTen[exponent];
        return negative ? -value : value;
    }
    // Order of magnitude of the leading digit: far outside the double range, skip the
    // conversion altogether (it also keeps the exponent text short).
    const long long order = static_cast<long long>(digits.size()) - 1 + exponent;
    double magnitude = 0.0;
    bool tooLarge = false;
    if (order > 400) {
        tooLarge = true;
    } else if (order < -400) {
        magnitude = 0.0;
    } else {
        std::string text = digits + 'e' + std::to_string(exponent);
        const auto result =
            std::from_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::scientific);
        if (result.ec == std::errc::result_out_of_range) {
            if (order > 0)
                tooLarge = true;
            else
                magnitude = 0.0;
        } else if (std::isinf(magnitude)) {
            tooLarge = true;
        }
    }
    if (tooLarge) {
        if (overflow) *overflow = true;
        magnitude = std::numeric_limits<double>::max();
    }
    if (magnitude == 0.0) return 0.0;
    return negative ? -magnitude : magnitude;
}

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// ---------------------------------------------------------------------------------------
// Strict reading.

// The number `text` holds as a whole, or nothing. `overflow` is set when it is a number
// beyond the 64-bit range.
std::optional<double> ScanStrict(const QString& text, bool* overflow) {
    *overflow = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (i < n && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
        while (i < n && isBlank(text[i])) ++i;
    }
    std::string digits;
    long long fractionDigits = 0;
    // Integer part: digit runs joined by single commas.
    while (i < n && IsAsciiDigit(text[i])) {
        digits.push_back(static_cast<char>(text[i].unicode()));
        ++i;
        if (i + 1 < n && text[i] == u',' && IsAsciiDigit(text[i + 1])) ++i;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && IsAsciiDigit(text[i])) {
            digits.push_back(static_cast<char>(text[i].unicode()));
            ++fractionDigits;
            ++i;
        }
    }
    if (digits.empty()) return std::nullopt;
    long long exponent = 0;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        if (i >= n || !IsAsciiDigit(text[i])) return std::nullopt;
        while (i < n && IsAsciiDigit(text[i])) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i].unicode() - u'0');
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }
    while (i < n && isBlank(text[i])) ++i;
    if (i != n) return std::nullopt;
    return DigitsToDouble(std::move(digits), exponent - fractionDigits, negative, overflow);
}

// ---------------------------------------------------------------------------------------
// General form.

QString NonFinite(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Rounding the largest magnitudes to the digits shown can carry them past the largest finite
// value ("1.79769313486232E+308"), which no reader takes back; such a value is cut instead.
void StayWithinRange(Scientific& s, double limit) {
    const std::string text = s.digits + 'e' + std::to_string(s.exponent - static_cast<int>(s.digits.size()) + 1);
    double parsed = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec != std::errc::result_out_of_range && parsed <= limit) return;
    for (auto digit = s.digits.rbegin(); digit != s.digits.rend(); ++digit) {
        if (*digit != '0') {
            --*digit;
            return;
        }
        *digit = '9';
    }
}

// `digits` significant digits; the exponent form from a decimal exponent of `precision` on.
QString General(double value, int precision, int digits) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0.0) return QStringLiteral("0");
    Scientific s = ToScientific(std::fabs(value), digits);
    StayWithinRange(s, precision < 15 ? static_cast<double>(std::numeric_limits<float>::max())
                                      : std::numeric_limits<double>::max());
    while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
    std::string out;
    if (value < 0) out.push_back('-');
    const int e = s.exponent;
    const int count = static_cast<int>(s.digits.size());
    if (e >= precision || e < -4) {
        out.push_back(s.digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(s.digits, 1, std::string::npos);
        }
        out.push_back('E');
        out.push_back(e < 0 ? '-' : '+');
        std::string exponentDigits = std::to_string(e < 0 ? -e : e);
        if (exponentDigits.size() < 2) exponentDigits.insert(0, 1, '0');
        out += exponentDigits;
    } else if (e >= 0) {
        const int integerDigits = e + 1;
        if (count <= integerDigits) {
            out += s.digits;
            out.append(integerDigits - count, '0');
        } else {
            out.append(s.digits, 0, integerDigits);
            out.push_back('.');
            out.append(s.digits, integerDigits, std::string::npos);
        }
    } else {
        out += "0.";
        out.append(-e - 1, '0');
        out += s.digits;
    }
    return QString::fromLatin1(out);
}

// ---------------------------------------------------------------------------------------
// Picture patterns.

bool IsDigitPlace(QChar c) { return c == u'0' || c == u'#'; }

// |value| rounded to `decimals` places, ties away from zero, judged on its decimal form
// of `precision` significant digits (15 for a 64-bit real, 7 for a 32-bit one). The result is the integer digits (no leading zeros; empty for a zero
// integer part) and exactly `decimals` fraction digits.
void RoundToDecimals(double magnitude, qsizetype decimals, int precision, std::string* integerDigits,
                     std::string* fractionDigits) {
    std::string scaled;  // the rounded value times 10^decimals, as digits
    // Below 10^precision a whole number is its own decimal form of `precision` digits: its
    // digits need neither the scientific form nor rounding (a number series writes many).
    const double exactLimit = precision >= 15 ? 1e15 : std::pow(10.0, precision);
    if (magnitude == 0.0) {
        scaled = "0";
    } else if (magnitude < exactLimit && magnitude == std::floor(magnitude)) {
        char buffer[24];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(magnitude));
        scaled.assign(buffer, written.ptr);
        scaled.append(static_cast<std::size_t>(decimals), '0');
    } else {
        const Scientific s = ToScientific(magnitude, precision);
        const qsizetype keep = static_cast<qsizetype>(s.exponent) + 1 + decimals;
        const qsizetype available = static_cast<qsizetype>(s.digits.size());
        // Single characters are assigned as characters: GCC 12 at -O3 takes a literal's copy
        // here for an overlapping one (-Wrestrict).
        if (keep < 0) {
            scaled.assign(1, '0');
        } else if (keep == 0) {
            scaled.assign(1, s.digits[0] >= '5' ? '1' : '0');
        } else if (keep >= available) {
            scaled = s.digits;
            scaled.append(static_cast<std::size_t>(keep - available), '0');
        } else {
            scaled = s.digits.substr(0, static_cast<std::size_t>(keep));
            if (s.digits[static_cast<std::size_t>(keep)] >= '5') {
                qsizetype k = keep - 1;
                while (k >= 0 && scaled[static_cast<std::size_t>(k)] == '9') {
                    scaled[static_cast<std::size_t>(k)] = '0';
                    --k;
                }
                if (k >= 0)
                    ++scaled[static_cast<std::size_t>(k)];
                else
                    scaled.insert(0, 1, '1');
            }
        }
    }
    const qsizetype length = static_cast<qsizetype>(scaled.size());
    if (length > decimals) {
        *integerDigits = scaled.substr(0, static_cast<std::size_t>(length - decimals));
        *fractionDigits = scaled.substr(static_cast<std::size_t>(length - decimals));
    } else {
        integerDigits->clear();
        *fractionDigits = std::string(static_cast<std::size_t>(decimals - length), '0') + scaled;
    }
    const auto firstNonZero = integerDigits->find_first_not_of('0');
    integerDigits->erase(0, firstNonZero == std::string::npos ? integerDigits->size() : firstNonZero);
}

}  // namespace

NumberPattern::NumberPattern(const QString& pattern) : pattern_(pattern) {
    const qsizetype size = pattern_.size();
    point_ = pattern_.indexOf(u'.');
    integerEnd_ = point_ >= 0 ? point_ : size;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = pattern_[i];
        if (c == u'%') percent_ = true;
        if (!IsDigitPlace(c)) continue;
        if (c == u'0') hasZeroPlace_ = true;
        (i < integerEnd_ ? integerPlaces_ : fractionPlaces_).push_back(i);
    }
    for (qsizetype i = 0; i < integerEnd_ && !grouping_; ++i) grouping_ = isGroupingComma(i);
    wholeOnly_ = size > 0 && point_ < 0 && !percent_;
    for (qsizetype i = 0; i < size && wholeOnly_; ++i) wholeOnly_ = IsDigitPlace(pattern_[i]) || isGroupingComma(i);
    firstZeroPlace_ = static_cast<qsizetype>(integerPlaces_.size());
    for (std::size_t j = 0; j < integerPlaces_.size(); ++j)
        if (pattern_[integerPlaces_[j]] == u'0') {
            firstZeroPlace_ = static_cast<qsizetype>(j);
            break;
        }
}

bool NumberPattern::isGroupingComma(qsizetype i) const {
    // A comma groups only when it stands between digit places of the integer part; any other
    // comma is an ordinary character.
    return pattern_[i] == u',' && !integerPlaces_.empty() && i > integerPlaces_.front() && i < integerPlaces_.back();
}

namespace {

// The powers of ten that count a whole number's digits.
constexpr std::uint64_t kWholePowersOfTen[] = {1u,
                                               10u,
                                               100u,
                                               1'000u,
                                               10'000u,
                                               100'000u,
                                               1'000'000u,
                                               10'000'000u,
                                               100'000'000u,
                                               1'000'000'000u,
                                               10'000'000'000u,
                                               100'000'000'000u,
                                               1'000'000'000'000u,
                                               10'000'000'000'000u,
                                               100'000'000'000'000u,
                                               1'000'000'000'000'000u};

// The digits of a number below 10^15 (none for 0): its bit width gives the power of ten below
// or at it, without a division for each digit.
qsizetype DigitCount(std::uint64_t n) {
    const int below = (static_cast<int>(std::bit_width(n)) * 1233) >> 12;
    return below + (n >= kWholePowersOfTen[below] ? 1 : 0);
}

// "00" to "99", two letters each.
constexpr auto kDigitPairs = [] {
    std::array<char16_t, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char16_t>(u'0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char16_t>(u'0' + i % 10);
    }
    return pairs;
}();

// Writes the last `count` digits of `n` (zeros in front where it has fewer) so that they end
// before `end`, two at a time; returns where they begin. Each pair is copied as one piece: two
// letters copied apart are two loops to the optimiser, each dividing again.
template <class Unsigned>
QChar* LastDigits(QChar* end, Unsigned n, qsizetype count) {
    for (; count >= 2; count -= 2) {
        end -= 2;
        const char16_t* pair = &kDigitPairs[static_cast<std::size_t>(n % 100) * 2];
        std::memcpy(static_cast<void*>(end), pair, 2 * sizeof(char16_t));
        n /= 100;
    }
    if (count > 0) *--end = QChar(static_cast<char16_t>(u'0' + n % 10));
    return end;
}

}  // namespace

bool NumberPattern::whole(double value, Whole& number) const {
    // Below 2^53 the conversion is exact: the number is whole when it converts back to itself.
    // Infinities and NaN fail the first test.
    const double magnitude = std::fabs(value);
    if (!wholeOnly_ || !(magnitude < 1e15)) return false;
    const auto whole = static_cast<std::uint64_t>(magnitude);
    if (static_cast<double>(whole) != magnitude) return false;
    fill(whole, value < 0 && whole != 0, number);
    return true;
}

bool NumberPattern::wholeOf(std::int64_t value, Whole& number) const {
    constexpr std::int64_t kLimit = 1'000'000'000'000'000;
    if (!wholeOnly_ || value <= -kLimit || value >= kLimit) return false;
    fill(static_cast<std::uint64_t>(value < 0 ? -value : value), value < 0, number);
    return true;
}

void NumberPattern::fill(std::uint64_t whole, bool negative, Whole& number) const {
    // As append: the digits fill the places from the right, the places left of them write "0"
    // from the first "0" place on (so a zero under a pattern without one writes nothing), and
    // the grouping commas fall between every three digits written.
    const qsizetype count = DigitCount(whole);
    const qsizetype places = static_cast<qsizetype>(integerPlaces_.size());
    const qsizetype zeros = count >= places ? 0 : std::max<qsizetype>(places - count - firstZeroPlace_, 0);
    number.magnitude = whole;
    number.digits = zeros + count;
    number.negative = negative;
    number.grouping = grouping_;
    const qsizetype commas = grouping_ && number.digits > 0 ? (number.digits - 1) / 3 : 0;
    number.size = (number.negative ? 1 : 0) + number.digits + commas;
}

QChar* NumberPattern::Whole::writeTo(QChar* out) const {
    // From the right: the padding zeros are the digits of a number that has run out.
    QChar* const end = out + size;
    QChar* at = end;
    qsizetype left = digits;
    std::uint64_t rest = magnitude;
    if (grouping) {
        for (; left > 3; left -= 3) {
            at = LastDigits(at, static_cast<std::uint32_t>(rest % 1000), 3);
            rest /= 1000;
            *--at = u',';
        }
    } else {
        // Most numbers fit 32 bits, whose division by a constant is the cheaper one.
        for (; rest > 0xFFFF'FFFFu; left -= 2) {
            at = LastDigits(at, static_cast<std::uint32_t>(rest % 100), 2);
            rest /= 100;
        }
    }
    at = LastDigits(at, static_cast<std::uint32_t>(rest), left);
    if (negative) *--at = u'-';
    return end;
}

void NumberPattern::appendTo(QString& out, double value) const {
    QChar whole[WholeRoom];
    if (const qsizetype count = writeWhole(value, whole); count >= 0) {
        out.append(whole, count);
        return;
    }
    if (pattern_.isEmpty() || !std::isfinite(value)) {
        out += FormatGeneral(value);
        return;
    }
    append(out, value, 15);
}

qsizetype NumberPattern::writeWhole(double value, QChar* out) const {
    Whole number;
    if (!whole(value, number) || number.size > WholeRoom) return -1;
    number.writeTo(out);
    return number.size;
}

void NumberPattern::append(QString& out, double value, int precision) const {
    const QString& pattern = pattern_;
    const qsizetype size = pattern.size();
    const qsizetype point = point_;
    const qsizetype integerEnd = integerEnd_;
    const std::vector<qsizetype>& integerPlaces = integerPlaces_;
    const std::vector<qsizetype>& fractionPlaces = fractionPlaces_;
    const bool grouping = grouping_;

    if (percent_) value *= 100.0;
    if (!std::isfinite(value)) {
        out += General(value, precision, precision);
        return;
    }

    const qsizetype decimals = static_cast<qsizetype>(fractionPlaces.size());
    std::string integerDigits;
    std::string fractionDigits;
    RoundToDecimals(std::fabs(value), decimals, precision, &integerDigits, &fractionDigits);
    const bool isZero = integerDigits.empty() && fractionDigits.find_first_not_of('0') == std::string::npos;
    if (isZero && !hasZeroPlace_) return;
    bool signPending = value < 0 && !isZero;
    // Fraction places: trailing zeros at "#" places are dropped.
    qsizetype fractionShown = decimals;
    while (fractionShown > 0 && pattern[fractionPlaces[static_cast<std::size_t>(fractionShown - 1)]] == u'#' &&
           fractionDigits[static_cast<std::size_t>(fractionShown - 1)] == '0')
        --fractionShown;

    // Integer places receive the digits right-aligned; the first place takes any surplus.
    // Places left of the digits write "0" from the first "0" place on, nothing before it.
    const qsizetype placeCount = static_cast<qsizetype>(integerPlaces.size());
    const qsizetype digitCount = static_cast<qsizetype>(integerDigits.size());
    std::vector<std::string> placeText(static_cast<std::size_t>(placeCount));
    if (placeCount > 0) {
        if (digitCount >= placeCount) {
            const qsizetype surplus = digitCount - placeCount + 1;
            placeText[0] = integerDigits.substr(0, static_cast<std::size_t>(surplus));
            for (qsizetype j = 1; j < placeCount; ++j)
                placeText[static_cast<std::size_t>(j)] = integerDigits[static_cast<std::size_t>(surplus + j - 1)];
        } else {
            const qsizetype padded = placeCount - digitCount;
            bool zeroSeen = false;
            for (qsizetype j = 0; j < placeCount; ++j) {
                zeroSeen = zeroSeen || pattern[integerPlaces[static_cast<std::size_t>(j)]] == u'0';
                if (j < padded) {
                    if (zeroSeen) placeText[static_cast<std::size_t>(j)].assign(1, '0');
                } else {
                    placeText[static_cast<std::size_t>(j)] = integerDigits[static_cast<std::size_t>(j - padded)];
                }
            }
        }
    }
    qsizetype totalIntegerDigits = 0;
    for (const auto& t : placeText) totalIntegerDigits += static_cast<qsizetype>(t.size());

    out.reserve(out.size() + size + totalIntegerDigits + totalIntegerDigits / 3 + 2);
    auto writeSign = [&] {
        if (signPending) {
            out += u'-';
            signPending = false;
        }
    };
    qsizetype integerWritten = 0;
    auto writeIntegerDigits = [&](const std::string& digits) {
        for (char d : digits) {
            writeSign();
            out += QLatin1Char(d);
            ++integerWritten;
            const qsizetype right = totalIntegerDigits - integerWritten;
            if (grouping && right > 0 && right % 3 == 0) out += u',';
        }
    };
    // Without integer places the integer digits stand just before the point, or at the
    // start of a pattern that has no point.
    const qsizetype looseDigitsAt = placeCount == 0 ? (point >= 0 ? point : 0) : -1;

    qsizetype nextPlace = 0;
    qsizetype nextFraction = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (i == looseDigitsAt) {
            totalIntegerDigits = digitCount;
            writeIntegerDigits(integerDigits);
        }
        const QChar c = pattern[i];
        if (i < integerEnd) {
            if (IsDigitPlace(c)) {
                writeIntegerDigits(placeText[static_cast<std::size_t>(nextPlace++)]);
            } else if (!isGroupingComma(i)) {
                out += c;
            }
        } else if (i == point) {
            writeSign();
            out += u'.';
        } else if (IsDigitPlace(c)) {
            if (nextFraction < fractionShown) {
                writeSign();
                out += QLatin1Char(fractionDigits[static_cast<std::size_t>(nextFraction)]);
            }
            ++nextFraction;
        } else {
            out += c;
        }
    }
}

// ---------------------------------------------------------------------------------------

NumberError::NumberError(Kind kind, const QString& text)
    : std::runtime_error((kind == Kind::Overflow ? QStringLiteral("Overflow: ") : QStringLiteral("Not a number: "))
                             .append(text)
                             .toStdString()),
      kind_(kind), text_(text) {}

double ParseLeadingNumber(const QString& text) {
    const qsizetype n = text.size();
    const QChar* const chars = text.constData();
    qsizetype i = 0;
    // The character at the cursor after passing over blanks, tabs and line feeds; 0 at the end.
    // Whatever lies above the blank is none of them: digits need the one comparison.
    auto peek = [&]() -> char16_t {
        for (; i < n; ++i) {
            const char16_t c = chars[i].unicode();
            if (c > u' ' || (c != u' ' && c != u'\t' && c != u'\n')) return c;
        }
        return u'\0';
    };
    auto digitValue = [](char16_t c) -> int {
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        return 99;
    };

    if (peek() == u'&') {
        ++i;
        const char16_t kind = peek();
        int radix = 0;
        if (kind == u'H' || kind == u'h')
            radix = 16;
        else if (kind == u'O' || kind == u'o')
            radix = 8;
        if (radix == 0) return 0.0;
        ++i;
        double value = 0.0;
        constexpr double largest = std::numeric_limits<double>::max();
        for (int d = digitValue(peek()); d < radix; d = digitValue(peek())) {
            value = value > (largest - d) / radix ? largest : value * radix + d;
            ++i;
        }
        return value;
    }

    bool negative = false;
    if (peek() == u'+' || peek() == u'-') {
        negative = text[i] == u'-';
        ++i;
    }
    // The digits are taken in as a whole number as they come: from the first one not zero to the
    // last one not zero (the zeros after it counted aside), while they are fifteen or fewer, as
    // most numbers in texts are. A longer number is read again from its digits as a text.
    const qsizetype digitsFrom = i;
    std::uint64_t whole = 0;
    int kept = 0;        // digits in `whole`
    int zerosAfter = 0;  // zeros after its last digit
    bool tooLong = false;
    bool anyDigit = false;
    long long fractionDigits = 0;
    bool pointSeen = false;
    for (char16_t c = peek(); (c >= u'0' && c <= u'9') || (c == u'.' && !pointSeen); c = peek()) {
        if (c == u'.') {
            pointSeen = true;
        } else {
            anyDigit = true;
            if (pointSeen) ++fractionDigits;
            if (c == u'0') {
                if (kept > 0) ++zerosAfter;
            } else if (kept + zerosAfter >= 15) {
                tooLong = true;
            } else {
                for (; zerosAfter > 0; --zerosAfter, ++kept) whole *= 10;
                whole = whole * 10 + static_cast<std::uint64_t>(c - u'0');
                ++kept;
            }
        }
        ++i;
    }
    if (!anyDigit) return 0.0;
    const qsizetype digitsEnd = i;
    long long exponent = 0;
    if (peek() == u'E' || peek() == u'e') {
        ++i;
        bool negativeExponent = false;
        if (peek() == u'+' || peek() == u'-') {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        for (char16_t c = peek(); c >= u'0' && c <= u'9'; c = peek()) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (c - u'0');
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (!tooLong) {
        // As DigitsToDouble reads the same digits: zero, or one exact product or quotient.
        if (whole == 0) return 0.0;
        const long long scale = exponent - fractionDigits + zerosAfter;
        if (scale >= -22 && scale <= 22) {
            const double w = static_cast<double>(whole);
            const double value = scale < 0 ? w / kPowersOfTen[-scale] : w * kPowersOfTen[scale];
            return negative ? -value : value;
        }
    }
    std::string digits;
    for (qsizetype j = digitsFrom; j < digitsEnd; ++j)
        if (text[j] >= u'0' && text[j] <= u'9') digits.push_back(static_cast<char>(text[j].unicode()));
    return DigitsToDouble(std::move(digits), exponent - fractionDigits, negative, nullptr);
}

double ParseLeadingNumberWithoutCommas(QStringView text) { return ReadLeadingNumberWithoutCommas(text).value(); }

LeadingNumber ReadLeadingNumberWithoutCommas(QStringView text) {
    // The usual number (a sign, a point, fifteen digits or fewer from the first one not zero) is
    // read here in one pass, passing over commas as ParseLeadingNumber passes over blanks; any
    // other form is read by it from a copy without the commas. The digits make one whole number
    // below 2^53 and the point a power of ten up to 10^22, both exact: the one division rounds
    // the same real number that ParseLeadingNumber rounds, so the two give the same value.
    auto passedOver = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u','; };
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    const auto readCopy = [text] {
        QVarLengthArray<QChar, 64> kept;
        kept.reserve(text.size());
        for (const QChar c : text)
            if (c != u',') kept.push_back(c);
        return LeadingNumber{.real = ParseLeadingNumber(QString::fromRawData(kept.constData(), kept.size()))};
    };
    constexpr LeadingNumber zero{.isWhole = true};
    while (at != end && passedOver(*at)) ++at;
    if (at == end) return zero;
    if (*at == u'&') return readCopy();
    bool negative = false;
    if (*at == u'+' || *at == u'-') {
        negative = *at == u'-';
        ++at;
    }
    // The digits before the point, then those after it, each run read in a loop of its own. From
    // the first digit not zero on, `whole` grows by a digit each time: it stays below 10^15, and
    // so exact, while it holds fifteen digits or fewer, and cannot overflow before.
    constexpr std::uint64_t kLimit = 1'000'000'000'000'000;
    std::uint64_t whole = 0;
    int fractionDigits = 0;
    bool pointSeen = false;
    for (; at != end; ++at) {
        const unsigned digit = static_cast<unsigned>(*at) - u'0';
        if (digit < 10) {
            whole = whole * 10 + digit;
            if (whole >= kLimit) return readCopy();
        } else if (*at == u'.') {
            pointSeen = true;
            ++at;
            break;
        } else if (!passedOver(*at)) {
            break;
        }
    }
    if (pointSeen) {
        for (; at != end; ++at) {
            const unsigned digit = static_cast<unsigned>(*at) - u'0';
            if (digit < 10) {
                whole = whole * 10 + digit;
                if (whole >= kLimit) return readCopy();
                ++fractionDigits;
            } else if (!passedOver(*at)) {
                break;
            }
        }
    }
    // No digits, or zeros alone, read as 0 with any exponent; another exponent is read by
    // ParseLeadingNumber.
    if (whole == 0) return zero;
    if (at != end && (*at == u'E' || *at == u'e')) return readCopy();
    if (!pointSeen) {
        const auto value = static_cast<std::int64_t>(whole);
        return {.isWhole = true, .whole = negative ? -value : value};
    }
    if (fractionDigits > 22) return readCopy();
    const double value = static_cast<double>(whole) / kPowersOfTen[fractionDigits];
    return {.real = negative ? -value : value};
}

QString FormatByPattern(double value, const QString& pattern) {
    if (pattern.isEmpty() || !std::isfinite(value)) return FormatGeneral(value);
    QString out;
    NumberPattern(pattern).append(out, value, 15);
    return out;
}

QString FormatByPattern(float value, const QString& pattern) {
    if (pattern.isEmpty() || !std::isfinite(value)) return FormatGeneral(value);
    QString out;
    NumberPattern(pattern).append(out, static_cast<double>(value), 7);
    return out;
}

QString FormatByPattern(const QString& valueText, const QString& pattern) {
    bool overflow = false;
    const std::optional<double> value = ScanStrict(valueText, &overflow);
    if (!value || overflow) return valueText;
    return FormatByPattern(*value, pattern);
}

QString FormatGeneral(double value) { return General(value, 15, 15); }

// Seven digits are the form of a float. Where they do not come back as themselves (1.0000001E+28
// would be written "1E+28", which reads back as a float written "9.999999E+27"), a text that
// would read back as another float gets the eighth or ninth digit it needs, so that a value
// written and read back stays the value it was.
QString FormatGeneral(float value) {
    const QString seven = General(static_cast<double>(value), 7, 7);
    if (!std::isfinite(value)) return seven;
    const auto readsBackAs = [](const QString& text) -> std::optional<float> {
        bool overflow = false;
        const std::optional<double> back = ScanStrict(text, &overflow);
        if (!back || overflow) return std::nullopt;
        return static_cast<float>(*back);
    };
    if (const std::optional<float> back = readsBackAs(seven);
        back && General(static_cast<double>(*back), 7, 7) == seven)
        return seven;
    for (int digits = 8; digits < 9; ++digits) {
        QString text = General(static_cast<double>(value), 7, digits);
        if (readsBackAs(text) == value) return text;
    }
    return General(static_cast<double>(value), 7, 9);
}

QString FormatGeneral(std::int64_t value) { return QString::number(value); }

QString FormatGeneralSigned(double value) { return value < 0 ? FormatGeneral(value) : u' ' + FormatGeneral(value); }

QString FormatGeneralSigned(float value) { return value < 0 ? FormatGeneral(value) : u' ' + FormatGeneral(value); }

QString FormatGeneralSigned(std::int64_t value) {
    return value < 0 ? FormatGeneral(value) : u' ' + FormatGeneral(value);
}

template <typename T>
T ParseNumberStrict(const QString& text) {
    static_assert(std::is_same_v<T, double> || std::is_same_v<T, float> || std::is_same_v<T, std::int16_t> ||
                  std::is_same_v<T, std::int32_t>);
    bool overflow = false;
    const std::optional<double> value = ScanStrict(text, &overflow);
    if (!value) throw NumberError(NumberError::Kind::NotANumber, text);
    if (overflow) throw NumberError(NumberError::Kind::Overflow, text);
    if constexpr (std::is_same_v<T, double>) {
        return *value;
    } else if constexpr (std::is_same_v<T, float>) {
        if (std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max()))
            throw NumberError(NumberError::Kind::Overflow, text);
        return static_cast<float>(*value);
    } else {
        return RoundHalfEven<T>(*value);
    }
}

template <typename T>
T RoundHalfEven(double value) {
    static_assert(std::is_same_v<T, double> || std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t>);
    if (std::isnan(value)) throw NumberError(NumberError::Kind::Overflow, FormatGeneral(value));
    if (std::isinf(value)) {
        if constexpr (std::is_same_v<T, double>) return value;
        throw NumberError(NumberError::Kind::Overflow, FormatGeneral(value));
    }
    // value - floor(value) is exact in binary, so the tie test is exact.
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
    if constexpr (std::is_same_v<T, double>) {
        return rounded == 0.0 ? 0.0 : rounded;
    } else {
        if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
            rounded > static_cast<double>(std::numeric_limits<T>::max()))
            throw NumberError(NumberError::Kind::Overflow, FormatGeneral(value));
        return static_cast<T>(rounded);
    }
}

template double ParseNumberStrict<double>(const QString&);
template float ParseNumberStrict<float>(const QString&);
template std::int16_t ParseNumberStrict<std::int16_t>(const QString&);
template std::int32_t ParseNumberStrict<std::int32_t>(const QString&);
template double RoundHalfEven<double>(double);
template std::int16_t RoundHalfEven<std::int16_t>(double);
template std::int32_t RoundHalfEven<std::int32_t>(double);

QStringList DecimalPlacePatterns(const QString& first) {
    constexpr int kMostPlaces = 8;
    QStringList patterns;
    if (!first.isEmpty()) patterns << first;
    patterns << QStringLiteral("0");
    for (int places = 1; places <= kMostPlaces; ++places)
        patterns << QStringLiteral("0.") + QString(places, QLatin1Char('0'));
    return patterns;
}

}  // namespace host
