#include "text/TextReplace.h"

namespace text {

QString ReplaceAllOccurrences(const QString& content, const QString& find, const QString& replacement) {
    if (find.isEmpty()) return content;
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = content.indexOf(find, from, Qt::CaseSensitive);
        if (at < 0) break;
        out += QStringView(content).mid(from, at - from);
        out += replacement;
        from = at + find.size();
    }
    out += QStringView(content).mid(from);
    return out;
}

std::optional<QString> StripEnclosingBrackets(const QString& content) {
    if (content.size() < 2 || !content.startsWith(u'(') || !content.endsWith(u')')) return std::nullopt;
    return content.mid(1, content.size() - 2);
}

}  // namespace text
