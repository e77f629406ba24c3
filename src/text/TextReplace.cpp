#include "text/TextReplace.h"

#include <algorithm>

namespace text {

QString ReplaceAllOccurrences(const QString& content, const QString& find, const QString& replacement) {
    if (find.isEmpty()) return content;
    qsizetype at = content.indexOf(find, 0, Qt::CaseSensitive);
    // A text without the word is handed back as it is, and one with it written into room made
    // once: a run rewrites every picked text.
    if (at < 0) return content;
    QString out;
    out.reserve(content.size() + std::max<qsizetype>(0, replacement.size() - find.size()));
    qsizetype from = 0;
    do {
        out += QStringView(content).mid(from, at - from);
        out += replacement;
        from = at + find.size();
        at = content.indexOf(find, from, Qt::CaseSensitive);
    } while (at >= 0);
    out += QStringView(content).mid(from);
    return out;
}

std::optional<QString> StripEnclosingBrackets(const QString& content) {
    if (content.size() < 2 || !content.startsWith(u'(') || !content.endsWith(u')')) return std::nullopt;
    return content.mid(1, content.size() - 2);
}

}  // namespace text
