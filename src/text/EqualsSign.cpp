#include "text/EqualsSign.h"

#include "host/VbString.h"

namespace text {

namespace {

const QString Equals = QStringLiteral("=");

}  // namespace

QString HeadThroughEquals(const QString& content) {
    const qsizetype at = host::InStr(content, Equals);
    return at == 0 ? QString() : host::Left(content, at);
}

QString ValueAfterEquals(const QString& content) {
    const qsizetype at = host::InStr(content, Equals);
    return host::Trim(at == 0 ? content : host::Mid(content, at + 1));
}

}  // namespace text
