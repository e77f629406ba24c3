#include "text/LetterSpacing.h"

#include "host/NumberText.h"

#include <algorithm>
#include <cstdint>

namespace text {

QString SpaceLetters(const QString& content, int blanks) {
    if (content.isEmpty()) return content;
    // The blanks are written in place, without a text of their own for each picked text.
    const qsizetype filler = std::max(blanks, 0);
    QString out;
    out.reserve(content.size() + (content.size() - 1) * filler);
    out += content[0];
    for (qsizetype i = 1; i < content.size(); ++i) {
        out.resize(out.size() + filler, u' ');
        out += content[i];
    }
    return out;
}

std::optional<int> LetterSpacingBlanks(double typed) {
    if (!(typed >= 1.0)) return std::nullopt;
    try {
        return host::RoundHalfEven<std::int16_t>(typed);
    } catch (const host::NumberError&) {
        return std::nullopt;
    }
}

}  // namespace text
