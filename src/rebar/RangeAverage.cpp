/*
 * Turns a range text such as "1,200~1,500" into the text of its average, and says where and with
 * what justification that average text stands. RangeAverageText splits at the first "~" and
 * averages the numeric characters of the two sides.
 */
#include "rebar/RangeAverage.h"

#include "host/NumberText.h"

#include <cmath>

namespace rebar {

QString NumericCharsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.'))
            digits += c;
    return digits;
}

std::optional<QString> RangeAverageText(const QString& text, const QString& prefix, const QString& pattern,
                                        const QString& suffix) {
    const qsizetype tilde = text.indexOf(QLatin1Char('~'));
    if (tilde < 0) return std::nullopt;
    const double a = host::ParseLeadingNumber(NumericCharsOf(text.left(tilde)));
    const double b = host::ParseLeadingNumber(NumericCharsOf(text.mid(tilde + 1)));
    return prefix + host::FormatByPattern((a + b) / 2, pattern) + suffix;
}

cad::Point3 AveragePlacement(const cad::Point3& base, float height, float rotation, double offset) {
    const double h = height;
    const double rot = rotation;
    return {base.x - offset * h * std::sin(rot), base.y + offset * h * std::cos(rot), base.z};
}

Justification JustificationForAttachment(int attachment) {
    // Horizontal is (attachment − 1) mod 3, and vertical is (12 − attachment) / 3. For example,
    // attachment 1 gives 0 and 3, attachment 5 gives 1 and 2, and attachment 9 gives 2 and 1.
    return Justification{static_cast<std::int16_t>((attachment - 1) % 3),
                         static_cast<std::int16_t>((12 - attachment) / 3)};
}

}  // namespace rebar
