#pragma once

// The bar-detail list: the bubbles of an assembly drawing picked by the user become a list
// of the distinct bars (mark, diameter label, length) written at a picked point, as bar
// details with bubbles (road layout) or as plain lines (railway layout).

#include "schedule/ScheduleRun.h"

#include "host/BarMarkBubble.h"

class QWidget;

namespace schedule {

// The list's own label window beside a bubble, turned with the mark's rotation; it reaches
// further down than the rebar tools' label window. The pi/4 test is made in single precision.
host::Window2 DetailListLabelWindow(host::PlanPoint centre, double radius, float rotation);

// One text of the label window applied to an entry: a diameter label, or a length "L=..."
// (metres when it holds "."). Later matches replace earlier ones.
void ApplyListLabelText(const QString& text, BubbleReading& entry);

// Sorts by mark (stable exchanges) and keeps the entries that are written: a length found,
// and not equal in mark, diameter and length to the entry just before it.
std::vector<BubbleReading> EntriesToWrite(std::vector<BubbleReading> entries);

// One run. False when the inputs were refused (nothing changed); otherwise it has ended
// through its clean-up.
bool BuildDetailListFromAssembly(const ScheduleParameters& p, CellTextStyle& cell, QWidget* window);

inline const QString kListOriginPrompt = QStringLiteral("글자가 쓰여질 한점을 클릭하시오. : ");

}  // namespace schedule
