/*
 * Reads the numbers a sum adds up and writes the sum back: a dimension's shown text is picked, cut
 * to its number part, then read or rejected, and the result text is built from the sum.
 */
#include "text/NumberSum.h"

#include "host/NumberText.h"
#include "host/VbString.h"
#include "text/EqualsSign.h"

namespace text {

QString DimensionSumText(const QString& textOverride, double measurement) {
    if (textOverride.isEmpty() || textOverride.endsWith(QLatin1String("<>"))) return host::FormatGeneral(measurement);
    // A format group such as "{\A1;500}" loses its "}" and keeps what follows its first ";", here
    // "500".
    if (textOverride.endsWith(QLatin1Char('}'))) {
        const QString group = textOverride.left(textOverride.size() - 1);
        const qsizetype semicolon = host::InStr(group, QStringLiteral(";"));
        return host::Mid(group, semicolon + 1);
    }
    return textOverride;
}

QString SumWorkingText(const QString& shown) {
    QString working = shown;
    // Only a text longer than "\A1;" loses it; a text that is exactly "\A1;" stays as it is.
    if (working.size() > 4 && working.startsWith(QLatin1String("\\A1;"))) working = working.mid(4);
    const qsizetype equals = host::InStr(working, QStringLiteral("="));
    if (equals > 0) working = host::Mid(working, equals + 1);
    return working;
}

std::optional<double> ReadSummand(const QString& working, bool dotGroupsThousands) {
    QString digits;
    for (const QChar c : working) {
        // Example: "(1,200)" collects "1200"; a "-" is kept wherever it stands and left to the
        // parser.
        if (c == QLatin1Char(' ') || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')) continue;
        if (c == QLatin1Char('.') && dotGroupsThousands) continue;
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-')) {
            digits += c;
            continue;
        }
        // Any other character, a letter included, makes the whole text no summand.
        return std::nullopt;
    }
    return host::ParseLeadingNumber(digits);
}

QString SumTargetText(const QString& existing, const QString& sumText, bool keepHead) {
    return (keepHead ? HeadThroughEquals(existing) : QString()) + sumText;
}

}  // namespace text
