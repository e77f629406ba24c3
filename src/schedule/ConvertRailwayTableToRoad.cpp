/*
 * Converts a railway-layout table already in the drawing into a road-layout one. The user picks
 * the lower-left and upper-right corners. BandCount splits that height into row bands one row
 * pitch tall. Each band's crossing selection yields four texts, which RecordFromBand orders by x
 * into mark, diameter, length and count. The records then go to DrawRoadSchedule; a band holding
 * fewer than four texts ends the conversion with nothing drawn.
 */
#include "schedule/ConvertRailwayTableToRoad.h"

#include "schedule/RoadSchedule.h"
#include "schedule/ScheduleCleanup.h"

#include "host/BarMarkBubble.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"

#include "forms/ProgressStrip.h"
#include "forms/SnapGuard.h"

#include <cmath>
#include <optional>
#include <utility>

namespace schedule {

namespace {

void Convert(const ScheduleParameters& p, CellTextStyle& cell) {
    const RoadParameters road = RoadParametersOf(p);
    // The road row pitch is also the height of each band read from the railway table.
    const double h = road.rowPitch;
    host::DeleteSelectionSetIfExists(kBubbleSet);
    const cad::SelectionSetPtr band = host::Doc().SelectionSets()->Add(kBubbleSet);

    auto utility = host::Doc().Utility();
    const cad::Point3 p1 = utility->GetPoint(kLowerLeftPrompt);
    const cad::Point3 c = utility->GetCorner(p1, kUpperRightPrompt);
    const int n = BandCount(p1.y, c.y, h);
    if (n < 1) return;

    ScheduleRun run;
    run.cell = &cell;
    // A pitch of 400 gives a unit of 50, the same unit the schedule mode gets from the default
    // radius of 200.
    run.unit = static_cast<float>(h / 8);
    // There are no bubbles to take a colour from, so colour 1 is fixed.
    run.bubbleColour = 1;
    // Records are sized up front and filled by band index.
    run.records.resize(static_cast<std::size_t>(n));

    forms::SnapGuard snaps(host::AcadDoc());
    run.origin = utility->GetPoint(kConvertOriginPrompt);
    host::ZoomHostWindow(p1, c);

    forms::ProgressStrip strip(n);
    run.cellHeight = 0;
    for (int i = 1; i <= n; ++i) {
        strip.Step();
        // Band i runs from c.y - h(i-1) down to c.y - h·i, so bands go downward from the upper
        // corner; with h = 400, band 1 covers c.y to c.y - 400.
        const cad::Point3 a{p1.x, c.y - h * (i - 1), 0};
        const cad::Point3 b{c.x, c.y - h * i, 0};
        band->Select(cad::SelectCrossing, a, b, host::TextFilterCodes(), host::TextFilterValues());
        // Fewer than four texts returns before DrawRoadSchedule, leaving nothing drawn. When a
        // band holds more than four texts, only the first four items are read.
        if (band->Count() < 4) return;
        std::array<double, 4> x{};
        std::array<QString, 4> t;
        for (int k = 0; k < 4; ++k) {
            const cad::EntityPtr text = band->Item(k);
            x[k] = host::InsertionPointOf(text).x;
            t[k] = host::TextStringOf(text);
        }
        run.records[static_cast<std::size_t>(i - 1)] = RecordFromBand(x, t);
        // The first band's first text sets the cell height, colour and style.
        if (run.cellHeight == 0) TakeCellText(run, band->Item(0));
        // Cleared so that the next band's Select does not add to this band's items.
        band->Clear();
    }
    // Unlike the schedule mode's default RoadVariant, duplicate refusal is off here and the zoom
    // is rounded.
    DrawRoadSchedule(run, road, RoadVariant{.refusesDuplicates = false, .roundedZoom = true});
    snaps.Restore();
}

}  // namespace

bool ConversionInputsAccepted(const ScheduleParameters& p) {
    const RunNumbers v = NumbersOf(p);
    // Radius is not checked because no bubbles are selected.
    if (!(v.rowsPerBlock * v.rowPitch > 0)) return false;
    if (RowsPerBlock(v.rowsPerBlock) == 0) return false;
    return v.splitDiameter >= 13 && v.splitDiameter <= 32;
}

int BandCount(double firstY, double cornerY, double rowPitch) {
    // With firstY 0, cornerY 4100 and h 400, bands is 10.25 and rounds to 10; 10.5 gives 10 and
    // 11.5 gives 12. A zero pitch gives a non-finite value and returns 0, as does anything above
    // the int16 range.
    const double bands = std::fabs(firstY - cornerY) / rowPitch;
    if (!std::isfinite(bands) || bands > 32767) return 0;
    return host::RoundHalfEven<std::int16_t>(bands);
}

BubbleReading RecordFromBand(std::array<double, 4> x, std::array<QString, 4> t) {
    // A bubble sort over x that swaps only on strictly greater values, so texts with equal x keep
    // the host's order.
    for (int k = 3; k >= 1; --k)
        for (int j = 1; j <= k; ++j)
            if (x[j - 1] > x[j]) {
                std::swap(x[j - 1], x[j]);
                std::swap(t[j - 1], t[j]);
            }
    BubbleReading r;
    r.Mark = t[0];
    r.Diameter = t[1];
    // A length holding "." is read as metres, so "12.5" becomes 12500.
    if (t[2].contains(u'.'))
        r.Length = host::FormatByPattern(host::ParseLeadingNumber(t[2]) * 1000, QStringLiteral("#"));
    else
        r.Length = host::FormatByPattern(t[2], QStringLiteral("#"));
    r.Count = host::FormatByPattern(t[3], QStringLiteral("#"));
    // Converted rows come from no bubble, so the handle stays empty.
    r.Handle.clear();
    return r;
}

bool ConvertRailwayTableToRoad(const ScheduleParameters& p, CellTextStyle& cell, QWidget* window) {
    if (!ConversionInputsAccepted(p)) return false;
    RunInScheduleFrame(window, {kBubbleSet}, [&] { Convert(p, cell); });
    return true;
}

}  // namespace schedule
