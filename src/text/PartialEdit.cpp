#include "text/PartialEdit.h"

#include "host/NumberText.h"
#include "host/VbString.h"

#include <algorithm>
#include <cstdint>

using host::Left;
using host::Len;
using host::Mid;
using host::Right;

namespace text {

namespace {

QString deleteFromEnd(const QString& s, qint64 n, PartialEdit::Side side) {
    const qint64 length = Len(s);
    const qint64 kept = length - std::clamp<qint64>(n, 0, length);
    return side == PartialEdit::Side::Left ? Right(s, kept) : Left(s, kept);
}

QString insertFromEnd(const QString& s, qint64 n, const QString& text, PartialEdit::Side side) {
    const qint64 length = Len(s);
    const qint64 position = std::clamp<qint64>(n, 1, length + 1);
    if (side == PartialEdit::Side::Left) return Left(s, position - 1) + text + Mid(s, position);
    return Left(s, length - position + 1) + text + Right(s, position - 1);
}

QString deleteInMiddle(const QString& s, qint64 start, qint64 count) {
    const qint64 length = Len(s);
    if (count <= 0) return s;
    const qint64 first = std::max<qint64>(start, 1);
    const qint64 last = std::min<qint64>(start + count - 1, length);
    if (first > last) return s;
    return Left(s, first - 1) + Mid(s, last + 1);
}

}  // namespace

QString ApplyPartialEdit(const QString& content, const PartialEdit& edit) {
    switch (edit.side) {
    case PartialEdit::Side::Left:
    case PartialEdit::Side::Right: {
        const bool left = edit.side == PartialEdit::Side::Left;
        const QString s = !edit.ignoreEndBlanks ? content : left ? host::LTrim(content) : host::RTrim(content);
        return edit.mode == PartialEdit::Mode::Delete ? deleteFromEnd(s, edit.count, edit.side)
                                                      : insertFromEnd(s, edit.count, edit.insertText, edit.side);
    }
    case PartialEdit::Side::Middle:
        return deleteInMiddle(edit.ignoreEndBlanks ? host::Trim(content) : content, edit.middleStart, edit.middleCount);
    }
    return content;
}

qint64 WholeCharacterCount(double typed) {
    constexpr double limit = 1e9;
    return host::RoundHalfEven<std::int32_t>(std::clamp(typed, -limit, limit));
}

}  // namespace text
