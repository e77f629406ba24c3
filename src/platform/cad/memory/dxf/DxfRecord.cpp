/*
 * Turns the text values of raw DXF groups into numbers, whole numbers and handles, throwing
 * DxfError with the file name, group code and value when a value does not fit. Numbers and
 * integers are trimmed of spaces and tabs and may carry a leading plus sign. Handles are
 * hexadecimal text that is written back in upper case without leading zeros, and a zero value
 * counts as no handle.
 */
#include "platform/cad/memory/dxf/DxfRecord.h"

#include "platform/cad/memory/dxf/DxfError.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace cad::dxf {

namespace {

// Only spaces and tabs are stripped from either end; any other character stays part of the value.
std::string_view trimmedValue(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Every path throws, so callers may end on this call without a return.
[[noreturn]] void badValue(const DxfRawGroup& group, const QString& fileName, const QString& what) {
    throw DxfError(fileName,
                   QStringLiteral("%1 was expected for group %2, found '%3'")
                       .arg(what)
                       .arg(group.code)
                       .arg(shownInMessage(group.value)),
                   group.line + 1);
}

// An out-of-range number whose exponent is negative was too small, not too large.
bool isUnderflow(std::string_view number) {
    // "1e-400" counts as underflow because '-' follows the exponent mark; "1e400" does not, and a
    // trailing "e" with nothing after gives false.
    const std::size_t e = number.find_first_of("eE");
    if (e == std::string_view::npos || e + 1 >= number.size()) return false;
    return number[e + 1] == '-';
}

}  // namespace

bool isReferenceCode(int code) {
    return code == 5 || code == 105 || (code >= 320 && code <= 369) || (code >= 390 && code <= 399) ||
           (code >= 480 && code <= 481);
}

double toNumber(const DxfRawGroup& group, const QString& fileName) {
    std::string_view text = trimmedValue(group.value);
    // std::from_chars refuses a leading '+', so it is dropped first: "+2.5" reads as 2.5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Underflow must still consume the whole text, so "1e-400x" fails below.
    if (!text.empty() && error == std::errc::result_out_of_range && end == text.data() + text.size() &&
        isUnderflow(text))
        return 0.0;  // too small for a double: as good as nothing
    // "inf" and "nan" parse but are refused here by the finiteness check.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        badValue(group, fileName, QStringLiteral("a number"));
    return value;
}

int toInteger(const DxfRawGroup& group, const QString& fileName) {
    std::string_view text = trimmedValue(group.value);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Values outside int's range fall through to the real-number attempt, which refuses them as
    // well.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size() &&
        value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return static_cast<int>(value);
    // Some writers put "1.0" where an integer belongs.
    double real = 0.0;
    const auto [realEnd, realError] = std::from_chars(text.data(), text.data() + text.size(), real);
    // "1.0" gives 1, "1.5" fails as not whole, "3e9" fails the range check.
    if (!text.empty() && realError == std::errc() && realEnd == text.data() + text.size() && real == std::trunc(real) &&
        std::abs(real) <= std::numeric_limits<int>::max())
        return static_cast<int>(real);
    badValue(group, fileName, QStringLiteral("a whole number"));
}

QString normalizedHandle(std::string_view text) {
    text = trimmedValue(text);
    std::uint64_t value = 0;
    // Base 16 accepts both letter cases, so "00a1" becomes "A1".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Empty, non-hex, over-64-bit or zero text gives an empty string.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0) return {};
    return handleText(value);
}

std::optional<std::uint64_t> handleValue(const QString& handle) {
    if (handle.isEmpty()) return std::nullopt;
    // A file's handles are plain hexadecimal digits, read here without the general conversion:
    // a drawing being opened or saved reads one or two for each of its entities.
    if (const auto plain = hexDigitsValue(handle, true))
        return *plain == 0 ? std::nullopt : plain;
    // Reached when the plain digits fail, for example more than 16 digits; zero still gives no
    // value.
    bool ok = false;
    const std::uint64_t value = handle.toULongLong(&ok, 16);
    if (!ok || value == 0) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> hexDigitsValue(QStringView digits, bool lowerToo) {
    // More than 16 digits could overflow 64 bits; with lowerToo false, lower-case letters are
    // refused too.
    if (digits.isEmpty() || digits.size() > 16) return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        unsigned digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (lowerToo && u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else
            return std::nullopt;
        // "1F" gives 1 and then 1 << 4 | 15 = 31.
        value = value << 4 | digit;
    }
    return value;
}

// 31 becomes "1F".
QString handleText(std::uint64_t value) { return QString::number(value, 16).toUpper(); }

}  // namespace cad::dxf
