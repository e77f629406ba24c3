#pragma once

// Steel schedule files ("*.강재료"): CP949 text with CR LF line ends. Line 1 a banner, line
// 2 empty, line 3 the number of rows that follow (the schedule's rows and the blank last
// row) between two blanks, then one line per row with the division, size text, length, quantity
// and material at fixed character columns (1, 21, 41, 51, 61) and the remark from column 71
// to the end of the line. Weights are not stored; they are weighed again on reading.

#include "civil/ScheduleCells.h"

#include <QString>

#include <array>
#include <vector>

namespace civil {

inline const QString ScheduleFileBanner = QStringLiteral("Pinmark 강재료표 File...Programed By Tamo Quorbel");
inline const QString ScheduleFileExtension = QStringLiteral("강재료");
inline const QString ScheduleFileFilter = QStringLiteral("재료표화일 (*.강재료)|*.강재료|모든화일 (*.*)|*.*");

// The six stored fields of a row, in grid column order (division to remark).
using ScheduleFields = std::array<QString, 6>;

// One row line: each field starts at its column, the line filled with blanks up to it. A
// field longer than its column width is cut to it, so the columns of every line stay where
// the reader looks for them; the remark is written whole.
QString FormatScheduleLine(const ScheduleFields& fields);
// The fields of a row line, each trimmed of blanks; the remark runs to the end of the line.
ScheduleFields ParseScheduleLine(const QString& line);

// The lines of a whole file for rows 1 to Rows - 1 of `cells`.
QStringList ScheduleFileLines(const ScheduleCells& cells);
// Writes the file (atomically). Throws host::FileError.
void WriteScheduleFile(const QString& path, const ScheduleCells& cells);

// The largest row count a file's third line may hold: the grid counts its rows in an int,
// with the header row besides.
inline constexpr int MaxScheduleFileCount = 2'147'483'646;

// What reading a file gave: its rows, in order, without the blank last row, and a notice for
// the user when the file holds fewer rows than its third line announces (or ends before that
// line), in which case the rows it has are read.
struct ScheduleFileContents {
    std::vector<ScheduleFields> rows;
    QString notice;
};

// Throws host::FileError, also for a third line that is not a count from 1 to
// MaxScheduleFileCount in digits (a text, an empty line, "-3", "NaN", "1e23").
ScheduleFileContents ReadScheduleFile(const QString& path);

}  // namespace civil
