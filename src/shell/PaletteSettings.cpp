/*
 * Reads and writes the palette's three check-box options as a five-line file in the program
 * folder, keyed by the version label. Reading changes an option only when the file supplies a
 * valid value for it, while writing always writes all five lines in full.
 */
#include "shell/PaletteSettings.h"

#include "host/Cp949File.h"
#include "host/ProgramFolder.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <optional>

namespace shell {

namespace {

// Written as the first line of the file; reading never checks it.
const QString Banner = QStringLiteral("Pinmark Ini FIle...Programed By Tamo Quorbel");

// The value a line ends with: a check box accepts 0, 1 and 2 (greyed).
std::optional<int> LastValue(const QString& line) {
    // Only the line's last character counts, so "도움말 : 1" gives 1 and any text before that
    // character is ignored.
    if (line.isEmpty()) return std::nullopt;
    const QChar last = line.back();
    if (last < u'0' || last > u'2') return std::nullopt;
    return last.unicode() - u'0';
}

}  // namespace

// The major number is not padded, but the minor and revision numbers are padded to two digits: the
// shown constants 1, 0, 0 give "Tolvane B1.00.00".
QString VersionLabel(int major, int minor, int revision) {
    return QStringLiteral("Tolvane B%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 2, 10, QLatin1Char('0'));
}

QString VersionLabel() { return VersionLabel(VersionMajor, VersionMinor, VersionRevision); }

QString SettingsFilePath() { return host::ProgramFilePath(QStringLiteral("\\Pinmark.ini")); }

void ReadPaletteSettings(PaletteOptions& options, const QString& versionLabel) {
    const QString path = SettingsFilePath();
    // A missing file, or one that cannot be read, leaves every option as it was.
    if (!QFileInfo(path).isFile()) return;
    QStringList lines;
    try {
        lines = host::ReadCp949Lines(path);
    } catch (const host::FileError&) {
        return;
    }
    // The key sits on the file's second line; if it is absent or different, the whole file is
    // ignored.
    if (lines.size() < 2 || lines.at(1) != versionLabel) return;
    const std::array<int*, 3> targets{&options.help, &options.autoPosition, &options.tabRepeat};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Option i is read from file line i + 2, counting from 0, after the banner and the key.
        const qsizetype lineIndex = static_cast<qsizetype>(i) + 2;
        if (lineIndex >= lines.size()) return;
        const std::optional<int> value = LastValue(lines.at(lineIndex));
        if (!value) return;
        *targets[i] = *value;
    }
}

// The text before each value is never read back; only the last character of each line matters when
// the file is read.
void WritePaletteSettings(const PaletteOptions& options, const QString& versionLabel) {
    host::WriteCp949Lines(SettingsFilePath(), {
                                                  Banner,
                                                  versionLabel,
                                                  QStringLiteral("도움말 : %1").arg(options.help),
                                                  QStringLiteral("자동위치 : %1").arg(options.autoPosition),
                                                  QStringLiteral("Tab 사용 : %1").arg(options.tabRepeat),
                                              });
}

}  // namespace shell
