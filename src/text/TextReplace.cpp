#include "text/TextReplace.h"

#include <QVarLengthArray>

#include <algorithm>

namespace text {

QString ReplaceAllOccurrences(const QString& content, const QString& find, const QString& replacement) {
    if (find.isEmpty()) return content;
    const auto* const text = reinterpret_cast<const char16_t*>(content.constData());
    const auto* const word = reinterpret_cast<const char16_t*>(find.constData());
    const qsizetype size = content.size(), wordSize = find.size();
    // The places of the word are found in one pass; a text without it is handed back as it is,
    // and one with it written into room of its exact length: a run rewrites every picked text.
    QVarLengthArray<qsizetype, 8> found;
    const char16_t first = word[0];
    for (qsizetype at = 0; at + wordSize <= size;) {
        if (text[at] == first && std::equal(word + 1, word + wordSize, text + at + 1)) {
            found.push_back(at);
            at += wordSize;
        } else {
            ++at;
        }
    }
    if (found.isEmpty()) return content;
    QString out(size + found.size() * (replacement.size() - wordSize), Qt::Uninitialized);
    char16_t* write = reinterpret_cast<char16_t*>(out.data());
    const auto* with = reinterpret_cast<const char16_t*>(replacement.constData());
    qsizetype from = 0;
    for (const qsizetype at : found) {
        write = std::copy(text + from, text + at, write);
        write = std::copy(with, with + replacement.size(), write);
        from = at + wordSize;
    }
    std::copy(text + from, text + size, write);
    return out;
}

std::optional<QString> StripEnclosingBrackets(const QString& content) {
    if (content.size() < 2 || !content.startsWith(u'(') || !content.endsWith(u')')) return std::nullopt;
    return content.mid(1, content.size() - 2);
}

}  // namespace text
