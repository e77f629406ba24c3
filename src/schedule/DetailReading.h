#pragma once

// Reading the bar detail at one bubble: the bar mark inside it, and the diameter label,
// length and count along its underline.

#include "schedule/ScheduleRun.h"

#include "host/BarMarkBubble.h"

namespace schedule {

// The schedule's own diameter-label test: "D" or "H" (exact case) first and a number from
// 10 to 35 read from characters 2 and 3. `t` is trimmed already.
bool IsScheduleDiameterLabel(const QString& t);

// One text of the detail window applied to the record by the first rule that fits it:
// diameter label, count text ("N="), joint text ("J=", ignored), length text (holds "=",
// no "~", no "-"; the largest value wins). Texts of two characters or fewer are skipped.
void ApplyDetailText(const QString& text, BubbleReading& record);

// The detail window beside a bubble: from (cx + R, cy + R) to (xEnd, cy - 1.8R).
host::Window2 DetailWindow(host::PlanPoint centre, double radius, double xEnd);

// The three per-bubble sets of a run, added once and cleared after every bubble.
struct ReadingSets {
    cad::SelectionSetPtr marks;
    cad::SelectionSetPtr details;
    cad::SelectionSetPtr underline;
};

// Reads the bubble into a record. The first mark text of the run sets the cell text
// height, colour and style.
BubbleReading ReadScheduleBubble(ScheduleRun& run, const cad::EntityPtr& circle, const ReadingSets& sets);

}  // namespace schedule
