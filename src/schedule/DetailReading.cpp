/*
 * Reads the bar detail beside one bubble into a BubbleReading. ReadScheduleBubble first selects
 * the mark text inside the bubble. It then selects lines crossing a short drop below the centre to
 * find where the underline ends. Finally it selects every text in the window from the bubble's
 * upper right to that end and feeds each one to ApplyDetailText. The three sets come from the
 * caller and are cleared at the end, so every bubble of a run reuses them.
 */
#include "schedule/DetailReading.h"

#include "host/NumberText.h"
#include "host/TextMembers.h"
#include "host/VbString.h"

#include <algorithm>

namespace schedule {

namespace {

void SelectCrossing(const cad::SelectionSetPtr& set, const host::Window2& w, const cad::FilterCodes& codes,
                    const cad::FilterValues& values) {
    // The plan window's corners are lifted to z = 0 for the crossing selection.
    set->Select(cad::SelectCrossing, host::AtZeroZ(w.first), host::AtZeroZ(w.second), codes, values);
}

// The right end of the first line under the bubble, or cx + 19R without one.
double DetailWindowEnd(const cad::SelectionSetPtr& underline, host::PlanPoint c, double r) {
    // With no underline, cx = 1000 and R = 200 give an end of 4800.
    if (underline->Count() < 1) return c.x + 19 * r;
    const cad::EntityPtr first = underline->Item(0);
    cad::Point3 start, end;
    // The LINE filter can still return entities that are not cad::Line, so their end points are
    // read as properties instead.
    if (auto line = cad::entityAs<cad::Line>(first)) {
        start = line->StartPoint();
        end = line->EndPoint();
    } else {
        start = first->Property(QStringLiteral("StartPoint")).toPoint();
        end = first->Property(QStringLiteral("EndPoint")).toPoint();
    }
    // Taking the larger x makes the underline's drawing direction irrelevant.
    return std::max(start.x, end.x);
}

}  // namespace

bool IsScheduleDiameterLabel(const QString& t) {
    const QString letter = host::Left(t, 1);
    if (letter != QStringLiteral("D") && letter != QStringLiteral("H")) return false;
    // Characters are 1-based: "D13" reads "13" and passes, "D36" fails, and "D9" reads 9 and
    // fails.
    const double size = host::ParseLeadingNumber(host::Mid(t, 2, 2));
    return size > 9 && size < 36;
}

void ApplyDetailText(const QString& text, BubbleReading& record) {
    const QString t = host::Trim(text);
    // Texts such as "D9" or "N=" are too short to match any rule and are skipped.
    if (host::Len(t) <= 2) return;
    if (IsScheduleDiameterLabel(t)) {
        record.Diameter = t;
    } else if (t.startsWith(QStringLiteral("N="))) {
        // "N=12" keeps the text from character 3, giving "12".
        record.Count = host::FormatByPattern(host::Mid(t, 3), QStringLiteral("#"));
    } else if (t.startsWith(QStringLiteral("J="))) {
        // joints are the splice tool's business
    } else if (t.contains(u'=') && !t.contains(u'~') && !t.contains(u'-')) {
        // InStr is 1-based, so this takes everything after the first "=".
        QString v = host::Mid(t, host::InStr(t, QStringLiteral("=")) + 1);
        // "L=4.5" is taken as metres and becomes 4500; a value containing a comma is reformatted
        // with "#" instead.
        if (v.contains(u','))
            v = host::FormatByPattern(v, QStringLiteral("#"));
        else if (v.contains(u'.'))
            v = host::FormatGeneral(host::ParseLeadingNumber(v) * 1000);
        // Only a larger value replaces the current one, so "L=3000" followed by "L=2.5" keeps
        // 3000.
        if (host::ParseLeadingNumber(record.Length) < host::ParseLeadingNumber(v)) record.Length = v;
    }
}

host::Window2 DetailWindow(host::PlanPoint c, double r, double xEnd) {
    // With c = (1000, 500), r = 200 and xEnd = 4800, the window runs from (1200, 700) to (4800,
    // 140).
    return {{c.x + r, c.y + r}, {xEnd, c.y - 1.8 * r}};
}

BubbleReading ReadScheduleBubble(ScheduleRun& run, const cad::EntityPtr& circle, const ReadingSets& sets) {
    BubbleReading record;
    record.Handle = circle->Handle();
    const host::PlanPoint c = host::CentreOf(circle);
    const double r = run.radius;

    SelectCrossing(sets.marks, host::MarkWindow(c, r), host::TextFilterCodes(), host::TextFilterValues());
    // Without a mark the record holds only the handle, and the underline and detail windows are
    // not read.
    if (sets.marks->Count() < 1) return record;
    if (run.cellHeight == 0) TakeCellText(run, sets.marks->Item(0));
    record.Mark = host::ReadBarMark(sets.marks);

    // A vertical segment from the centre down 1.2R finds the underline.
    SelectCrossing(sets.underline, {c, {c.x, c.y - 1.2 * r}}, {0}, {QStringLiteral("LINE")});
    const double xEnd = DetailWindowEnd(sets.underline, c, r);

    SelectCrossing(sets.details, DetailWindow(c, r, xEnd), host::TextFilterCodes(), host::TextFilterValues());
    for (int i = 0; i < sets.details->Count(); ++i) ApplyDetailText(host::TextStringOf(sets.details->Item(i)), record);

    // Cleared so that the next bubble's selections start empty.
    sets.marks->Clear();
    sets.details->Clear();
    sets.underline->Clear();
    return record;
}

}  // namespace schedule
