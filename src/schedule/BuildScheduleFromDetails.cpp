/*
 * Runs the bar-schedule mode. Once ScheduleInputsAccepted passes, ReadAndDraw runs inside
 * RunInScheduleFrame with the four named sets. The user picks circles of the bubble radius and
 * then an origin, each bubble's detail is read into a record, and the table is drawn in the
 * railway or road layout. The cell text height comes from the first mark text read; a run that
 * finds none throws RunStopped before anything is drawn.
 */
#include "schedule/BuildScheduleFromDetails.h"

#include "schedule/DetailReading.h"
#include "schedule/RailwaySchedule.h"
#include "schedule/RoadSchedule.h"
#include "schedule/ScheduleCleanup.h"

#include "host/BarMarkBubble.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"

#include "forms/ProgressStrip.h"
#include "forms/SnapGuard.h"

namespace schedule {

namespace {

// The named sets this mode creates. The same list is handed to RunInScheduleFrame.
const QStringList kRunSets{kBubbleSet, kMarkSet, kDetailSet, kUnderlineSet};

void ReadAndDraw(const ScheduleParameters& p, CellTextStyle& cell) {
    const RunNumbers numbers = NumbersOf(p);
    ScheduleRun run;
    run.cell = &cell;
    run.radius = numbers.radius;
    // The layouts place everything in multiples of this unit; a radius of 200 gives 50.
    run.unit = static_cast<float>(run.radius / 4);
    forms::SnapGuard snaps(host::AcadDoc());

    // A set of the same name left from an earlier run is deleted so that the Adds below start from
    // new sets.
    for (const QString& name : kRunSets) host::DeleteSelectionSetIfExists(name);
    auto sets = host::Doc().SelectionSets();
    const cad::SelectionSetPtr bubbles = sets->Add(kBubbleSet);
    const ReadingSets reading{sets->Add(kMarkSet), sets->Add(kDetailSet), sets->Add(kUnderlineSet)};

    // Only circles whose radius equals the given radius are picked (group code 0 is the entity
    // type, 40 the radius).
    bubbles->SelectOnScreen({0, 40}, {QStringLiteral("CIRCLE"), run.radius});
    const int n = bubbles->Count();
    // With no bubble picked, the run returns before the origin prompt and draws nothing.
    if (n < 1) return;
    // The first picked bubble's colour is used later for the table's inner lines.
    run.bubbleColour = ResolvedColour(bubbles->Item(0));
    run.origin = host::Doc().Utility()->GetPoint(kOriginPrompt);

    host::ZoomToBubbles(bubbles, run.radius);

    forms::ProgressStrip strip(n);
    // Starting from 0 lets the first mark text read in ReadScheduleBubble set the height through
    // TakeCellText.
    run.cellHeight = 0;
    run.records.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        strip.Step();
        run.records.push_back(ReadScheduleBubble(run, bubbles->Item(i), reading));
    }
    // Without a mark text the table has no text height (nor perhaps a style).
    if (run.cellHeight <= 0 || cell.style.isEmpty()) throw RunStopped(kNoMarkLine);

    // The rounded rows per block decide where a block breaks; the typed number only sizes the zoom
    // window.
    if (p.railway) {
        DrawRailwaySchedule(run, {numbers.rowPitch, RowsPerBlock(numbers.rowsPerBlock), numbers.rowsPerBlock});
    } else {
        DrawRoadSchedule(run, RoadParametersOf(p), RoadVariant{});
    }
    snaps.Restore();
}

}  // namespace

bool ScheduleInputsAccepted(const ScheduleParameters& p) {
    const RunNumbers v = NumbersOf(p);
    // Written as a negated test so that a NaN product is refused too; radius 200, pitch 400 and
    // rows 40 pass, while rows 0 is refused.
    if (!(v.radius * v.rowPitch * v.rowsPerBlock > 0)) return false;
    if (RowsPerBlock(v.rowsPerBlock) == 0) return false;
    // The split diameter is checked only for the road layout.
    if (!p.railway && (v.splitDiameter < 13 || v.splitDiameter > 32)) return false;
    return true;
}

bool BuildScheduleFromDetails(const ScheduleParameters& p, CellTextStyle& cell, QWidget* window) {
    if (!ScheduleInputsAccepted(p)) return false;
    RunInScheduleFrame(window, kRunSets, [&] { ReadAndDraw(p, cell); });
    return true;
}

}  // namespace schedule
