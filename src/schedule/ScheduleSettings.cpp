/*
 * Writes the schedule window's settings as numbered ini lines and reads them back. The lines are a
 * banner, the version, the layout word and the allowance word, then seven "label:value" lines.
 * Reading yields numbered values only when the second line matches the version, and
 * ApplySettingsLine stores each value by its number. Unknown numbers are ignored.
 */
#include "schedule/ScheduleSettings.h"

#include "host/ProgramFolder.h"
#include "host/SettingsLine.h"

namespace schedule {

namespace {

const QString kBanner = QStringLiteral("Pinmark 철근집계표 Ini FIle...Programed By Tamo Quorbel");
const QString kVersion = QStringLiteral("Ver 1.1");
const QString kRoad = QStringLiteral("도로");
const QString kRailway = QStringLiteral("철도");
const QString kGeneral = QStringLiteral("일반할증");
const QString kSplit = QStringLiteral("구분할증");

}  // namespace

QStringList ScheduleSettingsLines(const ScheduleSettings& s) {
    return {kBanner,
            kVersion,
            s.road ? kRoad : kRailway,
            s.generalAllowance ? kGeneral : kSplit,
            QStringLiteral("할증율:") + s.allowanceRate,
            QStringLiteral("구분직경:") + s.splitDiameter,
            QStringLiteral("원의반지름:") + s.radius,
            QStringLiteral("한칸의높이:") + s.rowPitch,
            QStringLiteral("최대줄갯수:") + s.rowsPerBlock,
            QStringLiteral("철근규격:") + s.gradeText,
            QStringLiteral("철근분량:") + s.quantityText};
}

QList<SettingsLine> ScheduleSettingsValues(const QStringList& lines) {
    QList<SettingsLine> values;
    // With fewer than two lines or another version word, the list is empty and no setting changes.
    if (lines.size() < 2 || lines[1] != kVersion) return values;
    // Index 10 is setting 11. Lines that are missing produce no value, so those settings keep what
    // they held.
    for (qsizetype i = 2; i < lines.size() && i < 11; ++i) {
        const int number = static_cast<int>(i) + 1;
        // Settings 3 and 4 are whole words. From setting 5 on, only the text after the colon is
        // kept.
        values.append({number, number <= 4 ? lines[i] : host::ValueAfterColon(lines[i])});
    }
    return values;
}

void ApplySettingsLine(const SettingsLine& line, ScheduleSettings& s) {
    switch (line.number) {
    // Any word other than the road word gives the railway layout, and any word other than the
    // general one gives the split allowance.
    case 3: s.road = line.value == kRoad; break;
    case 4: s.generalAllowance = line.value == kGeneral; break;
    case 5: s.allowanceRate = line.value; break;
    case 6: s.splitDiameter = line.value; break;
    case 7: s.radius = line.value; break;
    case 8: s.rowPitch = line.value; break;
    case 9: s.rowsPerBlock = line.value; break;
    case 10: s.gradeText = line.value; break;
    case 11: s.quantityText = line.value; break;
    default: break;
    }
}

QString ScheduleSettingsPath() { return host::ProgramFilePath(QStringLiteral("\\Pm_철근집계표.ini")); }

}  // namespace schedule
