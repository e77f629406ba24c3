#pragma once

// The palette's settings file "\Pinmark.ini" in the program folder: five lines in the Korean
// code page, a banner, the version label as key, and the three options. A file written by
// another version is ignored.

#include <QString>

namespace shell {

// The program's version as its own label shows it ("Tolvane B64.07.25" for 64.7.25).
inline constexpr int VersionMajor = 1;
inline constexpr int VersionMinor = 0;
inline constexpr int VersionRevision = 0;

QString VersionLabel(int major, int minor, int revision);
QString VersionLabel();

QString SettingsFilePath();

// The three options, each 0 (off), 1 (on) or 2 (greyed).
struct PaletteOptions {
    int help = 1;
    int autoPosition = 1;
    int tabRepeat = 1;
    bool operator==(const PaletteOptions&) const = default;
};

// Applies what the file holds to `options`, in the file's order: nothing when there is no
// file or its key line is not `versionLabel`; reading stops at the first line that is
// missing or does not end in a valid value, keeping what was read before.
void ReadPaletteSettings(PaletteOptions& options, const QString& versionLabel = VersionLabel());

// Writes the five lines (atomically). Throws host::FileError when the file cannot be written.
void WritePaletteSettings(const PaletteOptions& options, const QString& versionLabel = VersionLabel());

}  // namespace shell
