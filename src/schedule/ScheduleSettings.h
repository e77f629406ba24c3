#pragma once

// The schedule window's settings file "Pm_철근집계표.ini" in the program folder: eleven
// lines in the Korean code page, read back by position and only under its version line.
// Box texts are kept as typed.

#include <QString>
#include <QStringList>

namespace schedule {

struct ScheduleSettings {
    bool road = false;             // Opt도로, else Opt철도
    bool generalAllowance = true;  // Opt일반할증, else Opt구분할증
    QString allowanceRate = QStringLiteral("3");
    QString splitDiameter = QStringLiteral("22");
    QString radius = QStringLiteral("200");
    QString rowPitch = QStringLiteral("400");
    QString rowsPerBlock = QStringLiteral("40");
    QString gradeText = QStringLiteral("(SD30)");
    QString quantityText = QStringLiteral("(전체분)");
    bool operator==(const ScheduleSettings&) const = default;
};

// The eleven lines as they are written, without line ends.
QStringList ScheduleSettingsLines(const ScheduleSettings& s);

// Where a load stops and what it took: each value is handed to `apply` as soon as its
// line is read, so a short file keeps the lines it has. `apply` receives the line number
// (3 to 11) and the value.
struct SettingsLine {
    int number;
    QString value;
};
// The values of the lines after the version line, in file order; empty when line 2 is not
// "Ver 1.1". Lines 5 to 11 give the part after their first ":" (the whole line without one).
QList<SettingsLine> ScheduleSettingsValues(const QStringList& lines);

// Applies one line's value to `s` (line 3 chooses the layout, line 4 the allowance).
void ApplySettingsLine(const SettingsLine& line, ScheduleSettings& s);

// The file in the program folder.
QString ScheduleSettingsPath();

}  // namespace schedule
