#pragma once

// On-screen selection with a fixed type filter into the scratch set "TEMP" of AcadDoc. The
// filled set stays in the drawing; the caller reads it back by name and deletes it when done.

#include "platform/cad/Filter.h"
#include "platform/cad/SelectionSet.h"

#include <QString>

namespace host {

// The one scratch selection set of the tools: every selection helper fills it, and every tool
// action deletes it when it ends.
inline const QString ScratchSetName = QStringLiteral("TEMP");

// Single-line and multi-line texts.
cad::SelectionSetPtr SelectTextsOnScreen();
// Points.
cad::SelectionSetPtr SelectPointsOnScreen();
// Lightweight polylines.
cad::SelectionSetPtr SelectPolylinesOnScreen();

// Deletes AcadDoc's set of that name if it exists; a failed attempt is made once more, then
// ignored.
void DeleteSelectionSetIfExists(const QString& name);
// Deletes the set of that name if it exists, adds it afresh and lets the user pick into it
// with the filter. Failures of the add and the pick pass to the caller.
cad::SelectionSetPtr SelectOnScreenInto(const QString& name, const cad::FilterCodes& codes,
                                        const cad::FilterValues& values);

}  // namespace host
