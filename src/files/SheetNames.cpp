/*
 * Turns a sheet's raw name into one file-name component and joins it with the typed folder into a
 * local path, refusing any path whose folder differs from the folder the typed text names. Names
 * read from multi-line text go through PlainMultiLineText first, and SheetFilePath expects a name
 * that SafeSheetName has already passed.
 */
#include "files/SheetNames.h"

#include "platform/desktop/DrivePaths.h"

#include <QDir>
#include <QFileInfo>

namespace files {

namespace {

// Control characters below 0x20, DEL (0x7F) and the nine listed separator and wildcard characters
// are forbidden.
bool Forbidden(QChar c) {
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
    return c.unicode() < 0x20 || c.unicode() == 0x7F || kForbidden.contains(c);
}

// The last separator of a typed folder text (either kind).
qsizetype LastSeparator(const QString& text) {
    return std::max(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char('/')));
}

}  // namespace

// Braces vanish; "\\", "\{" and "\}" keep their second character; "\P" and "\~" become one blank;
// switch letters vanish; other codes are skipped up to their semicolon. So "{\H2.5;Top}\PLine"
// gives "Top Line". A lone trailing backslash is kept.
QString PlainMultiLineText(const QString& raw) {
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == QLatin1Char('{') || c == QLatin1Char('}')) continue;
        if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
            out += c;
            continue;
        }
        const QChar code = raw[i + 1];
        if (code == QLatin1Char('\\') || code == QLatin1Char('{') || code == QLatin1Char('}')) {
            out += code;
            ++i;
        } else if (code == QLatin1Char('P')) {
            out += QLatin1Char(' ');
            ++i;
        } else if (code == QLatin1Char('~')) {
            out += QLatin1Char(' ');
            ++i;
        } else if (QStringLiteral("LlOoKk").contains(code)) {
            ++i;  // switches without a value
        } else {
            // A code with a value runs to its semicolon ("\H2.5;", "\fArial|b0;").
            const qsizetype end = raw.indexOf(QLatin1Char(';'), i + 1);
            // Without a semicolon only the code letter is dropped, and what follows stays as text.
            if (end < 0) {
                ++i;
            } else {
                // The loop's ++i then steps past the semicolon.
                i = end;
            }
        }
    }
    return out;
}

std::optional<QString> SafeSheetName(const QString& name) {
    // Replacement comes before the check, so "?" gives "_"; only the empty text, "." and ".." are
    // refused.
    QString safe = name;
    for (QChar& c : safe)
        if (Forbidden(c)) c = QLatin1Char('_');
    if (safe.isEmpty() || safe == QStringLiteral(".") || safe == QStringLiteral("..")) return std::nullopt;
    return safe;
}

QString WithoutBlanks(const QString& name) {
    QString out = name;
    out.remove(QLatin1Char(' '));
    return out;
}

std::optional<QString> SheetFilePath(const QString& folderText, const QString& safeName, const QString& extension) {
    const QString local = desktop::LocalPath(folderText + safeName + extension);
    if (local.isEmpty()) return std::nullopt;
    const qsizetype cut = LastSeparator(folderText);
    // "c:" alone is the drive's own folder; a text without drive or separator is relative.
    const bool driveOnly = cut < 0 && folderText.size() >= 2 && folderText[1] == QLatin1Char(':');
    // "c:\out\A" keeps "c:\out\", so A becomes a prefix of the file name. "c:" alone keeps "c:".
    // "out" keeps nothing, and the current directory is used.
    const QString folderPart = cut >= 0 ? folderText.left(cut + 1) : driveOnly ? folderText.left(2) : QString();
    QString folder = folderPart.isEmpty() ? QStringLiteral(".") : desktop::LocalPath(folderPart);
    if (folder.isEmpty()) return std::nullopt;
    // Both sides are made absolute and cleaned, so the file's parent must be exactly that folder.
    if (QDir::cleanPath(QFileInfo(local).absolutePath()) != QDir::cleanPath(QDir(folder).absolutePath()))
        return std::nullopt;
    return local;
}

}  // namespace files
