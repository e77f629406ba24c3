/*
 * Builds a bar list from an assembly drawing. The user picks bubble circles of the given radius.
 * For each bubble, its mark text and the diameter and length labels beside it are read. Entries
 * are then sorted by mark, starred and repeated ones are dropped, and the list is written at a
 * picked point. The first mark text found fixes the cell text style and the bubble colour for all
 * rows. Road lists draw a bubble, an underline and "N=" per row, while railway lists write three
 * columns.
 */
#include "schedule/BuildDetailListFromAssembly.h"

#include "schedule/DetailReading.h"
#include "schedule/ScheduleCleanup.h"

#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NewEntity.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "host/VbString.h"

#include "forms/ProgressStrip.h"
#include "forms/SnapGuard.h"

#include <cmath>
#include <utility>

namespace schedule {

namespace {

constexpr double kPi = 3.141592654;

// These sets are deleted at the start of each build, then added again, and handed to
// RunInScheduleFrame.
const QStringList kListSets{kBubbleSet, kMarkSet, kDetailSet};

void SelectTexts(const cad::SelectionSetPtr& set, const host::Window2& w) {
    // A crossing window at Z 0 that keeps only text entities, so it also catches texts that cross
    // the window's edges.
    set->Select(cad::SelectCrossing, host::AtZeroZ(w.first), host::AtZeroZ(w.second), host::TextFilterCodes(),
                host::TextFilterValues());
}

void WriteList(ScheduleRun& run, const std::vector<BubbleReading>& entries, bool road, const QString& rowPitchText) {
    const double r = run.radius;
    const double u = static_cast<double>(run.unit);
    const double px = run.origin.x;
    const double pz = run.origin.z;
    auto space = host::Doc().ModelSpace();
    double y = run.origin.y;
    auto text = [&](const QString& content, double dx, CellAlign align) {
        AddCellText(run, content, {px + dx, y, pz}, align);
    };
    for (const BubbleReading& e : entries) {
        const double h = host::ParseLeadingNumber(rowPitchText);
        if (road) {
            text(e.Mark, 0, CellAlign::Centre);
            host::Finished(space->AddCircle({px, y, pz}, r),
                           [&](cad::Circle& bubble) { bubble.setColor(run.bubbleColour); });
            AddColouredLine({px - r, y - r, 0}, {px + 19 * r, y - r, 0}, run.bubbleColour);
            // A road row writes its mark in the bubble and then moves down half a cell height for
            // the detail texts. Before the next row it moves down 1.5 row pitches.
            y -= static_cast<double>(run.cellHeight) / 2;
            text(e.Diameter, 2.5 * r, CellAlign::Centre);
            text(host::FormatByPattern(e.Length, QStringLiteral("L=#,###")), 9 * r, CellAlign::Centre);
            text(QStringLiteral("N="), 16 * r, CellAlign::Left);
            y -= 1.5 * h;
        } else {
            text(e.Mark, 0, CellAlign::Centre);
            text(e.Diameter, 14 * u, CellAlign::Centre);
            // Example: radius 8 gives unit 2, so the length column is right aligned 75 to the
            // right of the origin.
            text(host::FormatByPattern(e.Length, QStringLiteral("#,###")), 37.5 * u, CellAlign::Right);
            y -= h;
        }
    }
}

void BuildList(const ScheduleParameters& p, CellTextStyle& cell) {
    ScheduleRun run;
    run.cell = &cell;
    const float radius = static_cast<float>(host::ParseLeadingNumber(p.radius));
    run.radius = static_cast<double>(radius);
    run.unit = radius / 4;
    forms::SnapGuard snaps(host::AcadDoc());
    for (const QString& name : kListSets) host::DeleteSelectionSetIfExists(name);
    auto sets = host::Doc().SelectionSets();
    const cad::SelectionSetPtr bubbles = sets->Add(kBubbleSet);
    const cad::SelectionSetPtr marks = sets->Add(kMarkSet);
    const cad::SelectionSetPtr labels = sets->Add(kDetailSet);

    // The filter pairs DXF group 0 (entity type) with group 40 (radius), so only circles of
    // exactly this radius are picked.
    bubbles->SelectOnScreen({0, 40}, {QStringLiteral("CIRCLE"), run.radius});
    const int n = bubbles->Count();
    // With no bubble picked, the build ends before the list origin is asked for.
    if (n < 1) return;
    run.origin = host::Doc().Utility()->GetPoint(kListOriginPrompt);
    run.cellPoint = run.origin;

    // The centres are indexed like the bubbles in the set, and the loop below reads both by the
    // same i.
    const std::vector<host::PlanPoint> centres = host::ZoomToBubbles(bubbles, run.radius);

    forms::ProgressStrip strip(n);
    run.cellHeight = 0;
    std::vector<BubbleReading> entries(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        strip.Step();
        BubbleReading& entry = entries[static_cast<std::size_t>(i)];
        const cad::EntityPtr bubble = bubbles->Item(i);
        const host::PlanPoint c = centres[static_cast<std::size_t>(i)];
        SelectTexts(marks, host::MarkWindow(c, run.radius));
        // A bubble without a mark text keeps a default entry, which still goes through
        // EntriesToWrite.
        if (marks->Count() < 1) continue;
        const cad::EntityPtr first = marks->Item(0);
        // cellHeight was set to 0 above, so the first bubble with a mark text takes the cell style
        // and the colour.
        if (run.cellHeight == 0) {
            TakeCellText(run, first);
            run.bubbleColour = ResolvedColour(bubble);
        }
        entry.Mark = host::ReadBarMark(marks);
        // The label window turns with the first mark text's rotation, so it follows rotated
        // bubbles.
        SelectTexts(labels, DetailListLabelWindow(c, run.radius, static_cast<float>(host::RotationOf(first))));
        for (int k = 0; k < labels->Count(); ++k) ApplyListLabelText(host::TextStringOf(labels->Item(k)), entry);
        // Emptied so the next bubble's selections start from nothing.
        marks->Clear();
        labels->Clear();
    }
    strip.Hide();

    const std::vector<BubbleReading> written = EntriesToWrite(std::move(entries));
    const double h = host::ParseLeadingNumber(p.rowPitch);
    const double px = run.origin.x;
    const double py = run.origin.y;
    // The zoom frames the list: three row pitches of margin, 200 units wide, and n + 3 rows down
    // from the origin.
    host::ZoomHostWindow({px - 3 * h, py + 3 * h, 0},
                         {px + 200 * static_cast<double>(run.unit), py - (static_cast<double>(n) + 3) * h, 0});
    WriteList(run, written, !p.railway, p.rowPitch);
    snaps.Restore();
}

}  // namespace

host::Window2 DetailListLabelWindow(host::PlanPoint c, double r, float rotation) {
    const double rot = static_cast<double>(rotation);
    const double quarter = kPi / 4;
    const double up = rot + quarter;
    // Below 45 degrees, the window is wider across than high. Example: at rotation 0 its corners
    // are about (c.x + 1.06r, c.y + 0.71r) and (c.x + 3.40r, c.y − 2.06r).
    if (rotation < static_cast<float>(quarter))
        return {{c.x + 1.5 * r * std::cos(up), c.y + r * std::sin(up)},
                {c.x + 3.5 * r * std::cos(rot - kPi / 13), c.y + 3.5 * r * std::sin(rot - kPi / 5)}};
    return {{c.x + r * std::cos(up), c.y + 1.5 * r * std::sin(up)},
            {c.x + 3.5 * r * std::cos(rot - kPi / 5), c.y + 3.5 * r * std::sin(rot - kPi / 13)}};
}

void ApplyListLabelText(const QString& text, BubbleReading& entry) {
    const QString t = host::Trim(text);
    // Texts of two characters or fewer are never labels.
    if (host::Len(t) <= 2) return;
    if (IsScheduleDiameterLabel(t)) {
        entry.Diameter = t;
    } else if (t.startsWith(QStringLiteral("L="))) {
        QString v = host::Mid(t, 3);
        // A length with a decimal point is in metres and is turned to millimetres, so 12.5 becomes
        // 12500.
        if (v.contains(u'.')) v = host::FormatGeneral(host::ParseLeadingNumber(v) * 1000);
        entry.Length = v;
    }
}

std::vector<BubbleReading> EntriesToWrite(std::vector<BubbleReading> e) {
    // A bubble sort that swaps only when the later mark is strictly less, so entries with equal
    // marks keep their pick order. An empty vector skips the loops.
    for (std::size_t k = e.size(); k >= 1; --k)
        for (std::size_t j = 0; j + 1 < k; ++j)
            if (MarkLess(e[j + 1].Mark, e[j].Mark)) std::swap(e[j], e[j + 1]);
    std::vector<BubbleReading> kept;
    for (std::size_t i = 0; i < e.size(); ++i) {
        // Entries whose length is "*" are left out of the list.
        if (e[i].Length == QStringLiteral("*")) continue;
        // Only a repeat of the entry just before it in sorted order is dropped, and all three
        // fields must match.
        if (i > 0 && e[i].Mark == e[i - 1].Mark && e[i].Diameter == e[i - 1].Diameter && e[i].Length == e[i - 1].Length)
            continue;
        kept.push_back(e[i]);
    }
    return kept;
}

bool BuildDetailListFromAssembly(const ScheduleParameters& p, CellTextStyle& cell, QWidget* window) {
    // The negated test also rejects a zero or negative product and NaN. In those cases nothing
    // runs and false is returned.
    if (!(host::ParseLeadingNumber(p.rowPitch) * host::ParseLeadingNumber(p.radius) > 0)) return false;
    RunInScheduleFrame(window, kListSets, [&] { BuildList(p, cell); });
    host::BringHostToFront();
    host::BringHostToFront();
    return true;
}

}  // namespace schedule
