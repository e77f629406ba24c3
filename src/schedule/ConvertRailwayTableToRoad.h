#pragma once

// Reads a railway-layout schedule that stands in the drawing, band by band between two
// corner picks (bar mark, diameter, length and count of each row), and draws it again in
// the road layout at a picked point.

#include "schedule/ScheduleRun.h"

#include <array>

class QWidget;

namespace schedule {

// Whether the inputs let a conversion start: rows per block x row pitch above 0, the rows
// not rounding to 0, and a split diameter from 13 to 32.
bool ConversionInputsAccepted(const ScheduleParameters& p);

// The number of row bands between the two corner picks: |dy| / h rounded half to even.
int BandCount(double firstY, double cornerY, double rowPitch);

// The four cells of one band, left to right (ties keep the host's order), as a record:
// mark and diameter as they stand, length in mm (a text with "." is metres), count.
BubbleReading RecordFromBand(std::array<double, 4> x, std::array<QString, 4> t);

// One conversion. False when the inputs were refused (nothing changed); otherwise it has
// ended through its clean-up.
bool ConvertRailwayTableToRoad(const ScheduleParameters& p, CellTextStyle& cell, QWidget* window);

inline const QString kLowerLeftPrompt = QStringLiteral("철도집계표의 좌측 하단 합계위를 선택하시오.");
inline const QString kUpperRightPrompt = QStringLiteral("철도집계표의 우측 상단 갯수밑을 선택하시오.");
inline const QString kConvertOriginPrompt = QStringLiteral("표를 만들고자 하는 한점을 클릭하시오. : ");

}  // namespace schedule
