#include "text/LetterSpacing.h"

#include "host/NumberText.h"

#include <cstdint>

namespace text {

QString SpaceLetters(const QString& content, int blanks) {
    if (content.isEmpty()) return content;
    const QString filler(blanks, u' ');
    QString out;
    out.reserve(content.size() + (content.size() - 1) * filler.size());
    out += content[0];
    for (qsizetype i = 1; i < content.size(); ++i) {
        out += filler;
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
