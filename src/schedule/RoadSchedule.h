#pragma once

// The bar schedule and quantity table in the road layout: rows sorted by diameter label
// (descending) and mark, a subtotal per diameter group in tonf with its allowance, a total
// row with its "T" marks, and with the split allowance optionally a 6 % and a 3 % table.

#include "schedule/ScheduleRun.h"

namespace schedule {

// The window's values the road table reads.
struct RoadParameters {
    bool generalAllowance = true;
    QString allowanceRate;  // as typed: the remark repeats it
    double splitDiameter = 0;
    bool separateTables = false;
    double rowPitch = 0;   // h
    double rowsTyped = 0;  // v, for the zoom
    QString gradeText;
    QString quantityText;
};
RoadParameters RoadParametersOf(const ScheduleParameters& p);

// Where the bubble schedule and the railway-table converter differ.
struct RoadVariant {
    // Equal marks met by the sort stop the run (bubbles); converted rows have no bubbles.
    bool refusesDuplicates = true;
    // The zoom's block count: rows / block size rounded down, or rounded half to even.
    bool roundedZoom = false;
};

// Split value k: the split diameter minus 1, rounded half to even.
int SplitValue(double splitDiameter);
// The size a label ends in, as a number ("*" gives 0).
double LabelSize(const QString& label);
// The sort order of the table: diameter labels descending, then marks ascending.
bool RoadRowBefore(const BubbleReading& a, const BubbleReading& b);
// Length x count rounded half to even (64-bit: a long bar times many bars still fits).
std::int64_t RowTotal(const QString& length, const QString& count);
// The group's weight in tonf as it is written and summed.
float GroupWeight(const QString& label, std::int64_t groupLength);

// Sorts the records (refusing a duplicated mark when the variant says so: check marks, the
// message, false and nothing drawn), then draws the table and returns true.
bool DrawRoadSchedule(ScheduleRun& run, const RoadParameters& p, const RoadVariant& variant);

}  // namespace schedule
