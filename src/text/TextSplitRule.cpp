#include "text/TextSplitRule.h"

#include "host/VbString.h"

#include <cmath>

namespace text {

namespace {

const QString Blank = QStringLiteral(" ");

// From `start` up to the first blank after it, trimmed. The text always ends in a blank.
QString UpToBlank(const QString& s, qsizetype start) {
    const qsizetype blank = host::InStr(start, s, Blank);
    return host::Trim(host::Mid(s, start, blank - start));
}

}  // namespace

std::optional<SplitParts> SplitAtReference(const QString& content, const QStringList& references) {
    for (const QString& reference : references) {
        const qsizetype at = host::InStr(content, reference);
        if (at > 0) return SplitParts{host::Left(content, at - 1), host::Mid(content, at)};
    }
    return std::nullopt;
}

Offset AutomaticSplitOffset(double rotation, double height) {
    return {std::sin(rotation) * height * 1.8, -std::cos(rotation) * height * 1.8};
}

std::optional<OldLabelParts> SplitOldLabel(const QString& content) {
    const QString s = content + Blank;
    const qsizetype x = host::InStr(s, QStringLiteral("x"));
    const qsizetype count = host::InStr(s, QStringLiteral("N="));
    if (x == 0 || count == 0) return std::nullopt;
    const qsizetype join = host::InStr(x, s, QStringLiteral("J="));

    OldLabelParts parts;
    parts.bar = host::Trim(host::Left(s, x - 1));
    const QString afterX = host::LTrim(host::Mid(s, x + 1));
    const qsizetype blank = host::InStr(afterX, Blank);
    // A label ending in its "x" leaves nothing after it: the length is then empty.
    parts.length = QStringLiteral("L=") + (blank > 0 ? host::Left(afterX, blank - 1) : afterX);
    parts.count = UpToBlank(s, count);
    if (join > 0) parts.join = UpToBlank(s, join);
    return parts;
}

}  // namespace text
