#pragma once

// The lap splice window's settings file "Pm_철근이음.ini" in the program folder: 27 lines,
// Korean code page, read back by position and only under its own version line.

#include "rebar/LapLength.h"

#include <QString>
#include <QStringList>

namespace rebar {

struct SpliceSettings {
    QString fck = QStringLiteral("240");
    QString fy = QStringLiteral("3000");
    QString stockLength = QStringLiteral("10");
    DesignStandard standard = DesignStandard::Railway;
    LapMethod method = LapMethod::Formula;
    QString cover = QStringLiteral("100");
    QString spacing = QStringLiteral("125");
    QString lx = QStringLiteral("0");
    QString ly = QStringLiteral("200");
    QString jx = QStringLiteral("0");
    QString jy = QStringLiteral("200");
    LapTable<std::int16_t> userTable{};
    bool operator==(const SpliceSettings&) const = default;
};

// The 27 lines as they are written, without line ends.
QStringList SpliceSettingsLines(const SpliceSettings& s);

// Takes the lines into `s` in their order. Nothing is taken unless line 2 is the version
// line; reading stops at the first table line that is not a 16-bit number, or where the
// lines end, keeping what was read before it. Returns whether the version matched.
bool ApplySpliceSettingsLines(const QStringList& lines, SpliceSettings& s);

// The file in the program folder.
QString SpliceSettingsPath();

// A file that is missing or cannot be read leaves `s` as it is and gives false.
bool ReadSpliceSettings(const QString& path, SpliceSettings& s);
// Replaces the file as a whole (CP949, CR LF); throws host::FileError when it cannot be
// written, leaving the old file as it was.
void WriteSpliceSettings(const QString& path, const SpliceSettings& s);

}  // namespace rebar
