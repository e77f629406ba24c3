/*
 * Maps drive letters to local folders through one process-wide map, built on first use with c: as
 * the home folder, and converts paths between the typed drive form and the local form through it.
 * LocalPath, DriveFolder, Drives and TypedPath read the map, SetDriveFolder changes it, and every
 * letter is lower-cased before it is used as a key, so "C" and "c" name one entry.
 */
#include "platform/desktop/DrivePaths.h"

#include <QDir>

#include <map>

namespace desktop {

namespace {

std::map<QChar, QString>& Folders() {
    // Ordered by letter, so Drives() lists them alphabetically.
    static std::map<QChar, QString> folders{{QLatin1Char('c'), QDir::homePath()}};
    return folders;
}

QChar Key(QChar letter) { return letter.toLower(); }

bool HasDrive(const QString& typed) {
    // Only an ASCII letter followed by a colon counts as a drive; "1:" or a non-ASCII letter
    // before a colon is read as a plain path.
    return typed.size() >= 2 && typed[1] == QLatin1Char(':') && typed[0].isLetter() && typed[0].unicode() < 128;
}

QString Joined(const QString& folder, QString rest) {
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rest.startsWith(QLatin1Char('/'))) rest.remove(0, 1);
    // Leading separators are dropped, so "c:\dwg" and "c:dwg" both join to <home>/dwg, and a bare
    // "c:" gives the drive's folder itself.
    if (rest.isEmpty()) return folder;
    return folder.endsWith(QLatin1Char('/')) ? folder + rest : folder + QLatin1Char('/') + rest;
}

}  // namespace

QString LocalPath(const QString& typed) {
    if (HasDrive(typed)) {
        const QString folder = DriveFolder(typed[0]);
        if (folder.isEmpty()) return {};
        return Joined(folder, typed.mid(2));
    }
    // "\dwg" is the root of the current drive; a POSIX path from this machine stays itself.
    if (typed.startsWith(QLatin1Char('\\'))) return Joined(DriveFolder(QLatin1Char('c')), typed);
    QString local = typed;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return local;
}

QString DriveFolder(QChar letter) {
    const auto it = Folders().find(Key(letter));
    return it == Folders().end() ? QString() : it->second;
}

void SetDriveFolder(QChar letter, const QString& folder) {
    if (!folder.isEmpty()) {
        // The folder is stored cleaned so it compares directly with the cleaned path in TypedPath.
        Folders()[Key(letter)] = QDir::cleanPath(folder);
    } else if (Key(letter) == QLatin1Char('c')) {
        // C: is never erased; taking its folder away restores the home folder.
        Folders()[Key(letter)] = QDir::homePath();
    } else {
        Folders().erase(Key(letter));
    }
}

QStringList Drives() {
    QStringList drives;
    for (const auto& [letter, folder] : Folders()) drives << QString(letter) + QLatin1Char(':');
    return drives;
}

QString TypedPath(const QString& local) {
    const QString clean = QDir::cleanPath(local);
    // The deepest drive folder that holds the path names it (a drive given a folder inside
    // the home folder wins over C:).
    QChar best;
    qsizetype bestLength = -1;
    for (const auto& [letter, folder] : Folders()) {
        // The appended '/' stops a folder such as /data/p from claiming /data/project.
        const bool inside =
            clean == folder || clean.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
        if (inside && folder.size() > bestLength) {
            best = letter;
            bestLength = folder.size();
        }
    }
    // No drive holds the path, so it comes back uncleaned with its separators as typed.
    if (bestLength < 0) return local;
    QString rest = clean.mid(bestLength);
    while (rest.startsWith(QLatin1Char('/'))) rest.remove(0, 1);
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Example: with c: at /home/u, "/home/u/dwg/a" leaves rest "dwg\a" and gives "c:\dwg\a"; the
    // home folder itself gives "c:\".
    return QString(best) + QStringLiteral(":\\") + rest;
}

}  // namespace desktop
