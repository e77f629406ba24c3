#include "text/TextReplace.h"

#include <algorithm>
#include <string_view>

namespace text {

QString ReplaceAllOccurrences(const QString& content, const QString& find, const QString& replacement) {
    if (find.isEmpty()) return content;
    const std::u16string_view text(reinterpret_cast<const char16_t*>(content.constData()), content.size());
    const std::u16string_view word(reinterpret_cast<const char16_t*>(find.constData()), find.size());
    // A text without the word is handed back as it is, and one with it written into room of its
    // exact length, counted first: a run rewrites every picked text.
    std::size_t at = text.find(word);
    if (at == std::u16string_view::npos) return content;
    qsizetype found = 0;
    for (std::size_t from = at; from != std::u16string_view::npos; from = text.find(word, from + word.size())) ++found;
    QString out(content.size() + found * (replacement.size() - find.size()), Qt::Uninitialized);
    char16_t* write = reinterpret_cast<char16_t*>(out.data());
    const auto* with = reinterpret_cast<const char16_t*>(replacement.constData());
    std::size_t from = 0;
    for (; at != std::u16string_view::npos; at = text.find(word, from)) {
        write = std::copy(text.begin() + from, text.begin() + at, write);
        write = std::copy(with, with + replacement.size(), write);
        from = at + word.size();
    }
    std::copy(text.begin() + from, text.end(), write);
    return out;
}

std::optional<QString> StripEnclosingBrackets(const QString& content) {
    if (content.size() < 2 || !content.startsWith(u'(') || !content.endsWith(u')')) return std::nullopt;
    return content.mid(1, content.size() - 2);
}

}  // namespace text
