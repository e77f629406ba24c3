#pragma once

// The bar schedule in the railway layout: title and note above the first block, blocks of
// 143u side by side 160u apart, one row per bar (weights in kgf), then a totals row and one
// row per bar size with its total and unit weight.

#include "schedule/ScheduleRun.h"

#include <array>

namespace schedule {

// The sizes that have a total row, in the order the rows are written.
inline constexpr std::array<int, 7> kRailwaySizeOrder{32, 29, 25, 22, 19, 16, 13};

struct RailwayLayout {
    double rowPitch = 0;  // h
    int rowsPerBlock = 0;
    double rowsTyped = 0;  // the typed value, for the zoom
};

// Weight of one bar (single precision) from the diameter label, length and count texts.
float PieceWeight(const QString& diameter, const QString& length);
float RowWeight(float piece, const QString& count);
// The row weight as it is written with "#" and added to its size's sum.
double RoundedKgf(float weight);

// Sorts, refuses a duplicated mark (check marks and the message; false, nothing drawn), or
// draws the whole table and returns true.
bool DrawRailwaySchedule(ScheduleRun& run, const RailwayLayout& layout);

}  // namespace schedule
