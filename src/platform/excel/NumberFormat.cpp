/*
 * Turns a double into the text that a cell with a given number format shows. Empty, General and
 * "@" formats use the 15-significant-digit form. Any other format has its first section scanned
 * into forced and optional digit counts, grouping, percent signs and literal prefix and suffix
 * text. The absolute value is then rounded by roundDecimal, and the sign, prefix, digits and
 * suffix are put together.
 */
#include "platform/excel/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace excel {
namespace {

// The digits of |value| rounded half away from zero to `decimals` places, taken from its
// 15-significant-digit decimal form (what the sheet itself keeps), so that 2.675 shows as
// 2.68 and not as the binary neighbour below it.
struct Rounded {
    std::string integer;   // no leading zeros; "" for zero
    std::string fraction;  // exactly `decimals` digits
};

Rounded roundDecimal(double magnitude, int decimals) {
    const QString scientific = QString::number(magnitude, 'e', 14);  // d.dddddddddddddde+XX
    const qsizetype e = scientific.indexOf(u'e');
    std::string digits;
    for (qsizetype i = 0; i < e; ++i) {
        if (scientific.at(i).isDigit()) digits.push_back(static_cast<char>(scientific.at(i).unicode()));
    }
    int point = scientific.mid(e + 1).toInt() + 1;  // digits before the decimal point
    if (magnitude == 0) {
        digits.clear();
        point = 0;
    }
    // keep is the number of digits that survive. For 2.675, held as 267500000000000 with point 1,
    // and 2 decimals, keep is 3; the fourth digit is 5, so 267 rounds up to 268, giving 2.68.
    const int keep = point + decimals;
    if (keep < static_cast<int>(digits.size())) {
        const bool up = keep >= 0 && digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(std::max(keep, 0)));
        // A value below the last shown place keeps no digits, and the fraction fills with zeros.
        // 0.0004 with 2 decimals gives "00", while 0.005 keeps keep at 0, rounds up and gives
        // "01".
        if (keep < 0) point = -decimals;
        if (up) {
            int i = static_cast<int>(digits.size()) - 1;
            // A carry runs through trailing nines. 9.995 with 2 decimals goes from 999 to 1000,
            // and point moves right, giving 10.00.
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    }
    Rounded out;
    for (int i = 0; i < point; ++i) {
        out.integer.push_back(i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0');
    }
    for (int i = point; i < point + decimals; ++i) {
        const bool inside = i >= 0 && i < static_cast<int>(digits.size());
        out.fraction.push_back(inside ? digits[static_cast<std::size_t>(i)] : '0');
    }
    const std::size_t firstNonZero = out.integer.find_first_not_of('0');
    out.integer.erase(0, firstNonZero == std::string::npos ? out.integer.size() : firstNonZero);
    return out;
}

QString general(double value) {
    // Zero is answered directly, so a negative zero shows as 0.
    if (value == 0) return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    text.replace(u'e', u'E');
    return text;
}

}  // namespace

QString formatNumber(double value, const QString& format) {
    if (!std::isfinite(value)) return QStringLiteral("#NUM!");
    if (format.isEmpty() || format.compare(u"General", Qt::CaseInsensitive) == 0 || format == u"@") {
        return general(value);
    }
    // Only the first section of a format with sections counts.
    QString pattern = format.section(u';', 0, 0);

    QString prefix;
    QString suffix;
    int integerZeros = 0;
    int decimalZeros = 0;
    int decimalPlaces = 0;
    bool grouping = false;
    bool point = false;
    bool seenDigit = false;
    int percents = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // Literal text goes to the prefix before the first digit placeholder and to the suffix
        // after it, so in "$#,##0" the $ leads.
        QString literal;
        // Before the point only 0 counts, as a forced digit. After it, decimalZeros records the
        // last 0 place, so "0.0#" gives 2 places with 1 always shown.
        if (c == u'0' || c == u'#') {
            seenDigit = true;
            if (point) {
                ++decimalPlaces;
                if (c == u'0') decimalZeros = decimalPlaces;
            } else if (c == u'0') {
                ++integerZeros;
            }
            continue;
        }
        // A comma means grouping only after a digit and before the point; anywhere else it is
        // copied as literal text.
        if (c == u',' && seenDigit && !point) {
            grouping = true;
            continue;
        }
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        // A quoted run is copied without its quotes, and an unclosed quote takes the rest of the
        // pattern.
        if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            literal = pattern.mid(i + 1, end - i - 1);
            i = end;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            literal = pattern.at(++i);
        } else {
            if (c == u'%') ++percents;
            literal = c;
        }
        (seenDigit ? suffix : prefix) += literal;
    }

    double scaled = value;
    // Each % multiplies by 100 before rounding, so 0.125 with "0.0%" gives 12.5%.
    for (int i = 0; i < percents; ++i) scaled *= 100;
    const Rounded rounded = roundDecimal(std::fabs(scaled), decimalPlaces);

    QString integer = QString::fromStdString(rounded.integer);
    while (integer.size() < integerZeros) integer.prepend(u'0');
    if (grouping) {
        // Commas go in every three digits from the right: 1234567 becomes 1,234,567.
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3) integer.insert(at, u',');
    }
    // Optional decimals lose trailing zeros down to the forced count, so 1.5 with "0.##" shows
    // 1.5, not 1.50.
    QString fraction = QString::fromStdString(rounded.fraction);
    while (fraction.size() > decimalZeros && fraction.endsWith(u'0')) fraction.chop(1);

    // The sign is left off when the rounded result is zero, so -0.004 with "0.00" shows 0.00.
    const bool zero = rounded.integer.empty() && rounded.fraction.find_first_not_of('0') == std::string::npos;
    QString number = integer;
    if (point) number += u'.' + fraction;
    return (scaled < 0 && !zero ? QStringLiteral("-") : QString()) + prefix + number + suffix;
}

}  // namespace excel
