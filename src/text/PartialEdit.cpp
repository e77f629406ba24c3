#include "text/PartialEdit.h"

#include "host/JoinedText.h"
#include "host/NumberText.h"
#include "host/VbString.h"

#include <algorithm>
#include <cstdint>

using host::JoinedText;

namespace text {

namespace {

// The edits below cut views of the content and write the result once, into a text of its
// exact length: a run edits every picked text.

QString deleteFromEnd(QStringView s, qint64 n, PartialEdit::Side side) {
    const qint64 kept = s.size() - std::clamp<qint64>(n, 0, s.size());
    return JoinedText({side == PartialEdit::Side::Left ? s.last(kept) : s.first(kept)});
}

QString insertFromEnd(QStringView s, qint64 n, const QString& text, PartialEdit::Side side) {
    const qint64 length = s.size();
    const qint64 position = std::clamp<qint64>(n, 1, length + 1);
    if (side == PartialEdit::Side::Left) return JoinedText({s.first(position - 1), text, s.sliced(position - 1)});
    return JoinedText({s.first(length - position + 1), text, s.last(position - 1)});
}

// `s` is `content` or what trimming it kept; a text left whole is handed back as it is.
QString deleteInMiddle(QStringView s, const QString& content, qint64 start, qint64 count) {
    const qint64 first = std::max<qint64>(start, 1);
    const qint64 last = std::min<qint64>(start + count - 1, s.size());
    if (count <= 0 || first > last) return s.size() == content.size() ? content : s.toString();
    return JoinedText({s.first(first - 1), s.sliced(last)});
}

}  // namespace

QString ApplyPartialEdit(const QString& content, const PartialEdit& edit) {
    switch (edit.side) {
    case PartialEdit::Side::Left:
    case PartialEdit::Side::Right: {
        const bool left = edit.side == PartialEdit::Side::Left;
        const QStringView s = !edit.ignoreEndBlanks ? QStringView(content)
                              : left                ? host::LTrimView(content)
                                                    : host::RTrimView(content);
        return edit.mode == PartialEdit::Mode::Delete ? deleteFromEnd(s, edit.count, edit.side)
                                                      : insertFromEnd(s, edit.count, edit.insertText, edit.side);
    }
    case PartialEdit::Side::Middle:
        return deleteInMiddle(edit.ignoreEndBlanks ? host::TrimView(content) : QStringView(content), content,
                              edit.middleStart, edit.middleCount);
    }
    return content;
}

qint64 WholeCharacterCount(double typed) {
    constexpr double limit = 1e9;
    return host::RoundHalfEven<std::int32_t>(std::clamp(typed, -limit, limit));
}

}  // namespace text
