#include "text/LetterSpacing.h"

#include "host/NumberText.h"

#include <algorithm>
#include <cstdint>

namespace text {

QString SpaceLetters(const QString& content, int blanks) {
    if (content.isEmpty()) return content;
    // Written straight into a text of its exact length: a run rewrites every picked text.
    const qsizetype filler = std::max(blanks, 0);
    QString out(content.size() + (content.size() - 1) * filler, Qt::Uninitialized);
    const QChar* from = content.constData();
    QChar* write = out.data();
    *write++ = from[0];
    // One blank, the usual count, is written as it stands: a fill of a blank or two costs more
    // to set up than it writes.
    if (filler == 1) {
        for (qsizetype i = 1; i < content.size(); ++i, write += 2) {
            write[0] = u' ';
            write[1] = from[i];
        }
        return out;
    }
    for (qsizetype i = 1; i < content.size(); ++i) {
        write = std::fill_n(write, filler, QChar(u' '));
        *write++ = from[i];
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
