#include "text/EqualsSign.h"

#include "host/VbString.h"

#include <algorithm>

namespace text {

QString HeadThroughEquals(const QString& content) {
    const QStringView head = HeadThroughEqualsIn(content);
    return head.isEmpty() ? QString() : head.toString();
}

QString ValueAfterEquals(const QString& content) {
    const QStringView value = ValueAfterEqualsIn(content);
    return value.size() == content.size() ? content : value.toString();
}

namespace {

// The place of the first "=", -1 when there is none. Labelled texts are short: a plain look at
// each character is quicker than the general search.
qsizetype EqualsAt(QStringView content) {
    const auto at = std::find(content.begin(), content.end(), u'=');
    return at == content.end() ? -1 : at - content.begin();
}

}  // namespace

QStringView HeadThroughEqualsIn(QStringView content) {
    const qsizetype at = EqualsAt(content);
    return at < 0 ? QStringView() : content.first(at + 1);
}

QStringView ValueAfterEqualsIn(QStringView content) {
    const qsizetype at = EqualsAt(content);
    return host::TrimView(at < 0 ? content : content.sliced(at + 1));
}

}  // namespace text
