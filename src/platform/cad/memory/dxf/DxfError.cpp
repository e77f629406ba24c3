/*
 * Turns DXF faults into host FileError exceptions: shownInMessage makes at most 40 bytes of a file
 * line printable for a message, and DxfError builds its text from the file name, the reason and
 * the line, and keeps all three for callers.
 */
#include "platform/cad/memory/dxf/DxfError.h"

namespace cad::dxf {

QString shownInMessage(std::string_view text) {
    constexpr std::size_t kShown = 40;
    QString shown;
    for (std::size_t i = 0; i < std::min(text.size(), kShown); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte >= 0x7F)
            shown += QStringLiteral("<%1>").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        else
            shown += QLatin1Char(static_cast<char>(byte));
    }
    if (text.size() > kShown) shown += QStringLiteral("...");
    return shown;
}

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
