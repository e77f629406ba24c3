#include "platform/cad/memory/dxf/DxfError.h"

namespace cad::dxf {

namespace {

QString describe(const QString& fileName, const QString& reason, long long line) {
    if (line > 0) return QStringLiteral("%1: line %2: %3").arg(fileName).arg(line).arg(reason);
    return QStringLiteral("%1: %2").arg(fileName, reason);
}

}  // namespace

DxfError::DxfError(const QString& fileName, const QString& reason, long long line)
    : Error(ErrorKind::FileError, describe(fileName, reason, line)), fileName_(fileName), reason_(reason), line_(line) {
}

}  // namespace cad::dxf
