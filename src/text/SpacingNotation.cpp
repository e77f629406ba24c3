/*
 * Rewrites a length text into spacing notation: the length is dug out of the content, divided by
 * the typed spacing, and count, spacing and length are written with thousands grouped.
 */
#include "text/SpacingNotation.h"

#include "host/NumberText.h"
#include "host/VbString.h"

namespace text {

namespace {

const QString Grouped = QStringLiteral("#,###");

QString After(const QString& s, const QString& mark) {
    const qsizetype at = host::InStr(s, mark);
    // With no mark found the whole text is kept.
    return at > 0 ? host::Mid(s, at + 1) : s;
}

}  // namespace

QString SpacingLengthText(const QString& content) {
    // Example: "L=\A1;1,500" becomes "\A1;1,500", then "1,500", and the filter below keeps "1500".
    const QString rest = After(After(content, QStringLiteral("=")), QStringLiteral(";"));
    QString length;
    for (const QChar c : rest) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.'))
            length += c;
    }
    return length;
}

std::optional<QString> SpacingNotationFor(const QString& content, const QString& spacingText) {
    const double spacing = host::ParseLeadingNumber(spacingText);
    // A spacing of 0 or below would write "INF@=..." or a negative count into the drawing.
    if (!(spacing > 0)) return std::nullopt;
    const QString length = SpacingLengthText(content);
    if (length.contains(QLatin1Char('.'))) return std::nullopt;
    const double count = host::ParseLeadingNumber(length) / spacing;
    return host::FormatGeneral(count) + QStringLiteral("@") + host::FormatByPattern(spacingText, Grouped) +
           QStringLiteral("=") + host::FormatByPattern(length, Grouped);
}

}  // namespace text
