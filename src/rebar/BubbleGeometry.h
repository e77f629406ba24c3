#pragma once

// Where the rebar tools look around a bar-mark bubble. Pure arithmetic, no host: the
// reading steps turn these corners into crossing selections.

#include "host/BarMarkBubble.h"

namespace rebar {

using host::PlanPoint;
using host::Window2;

// The drawings were made with this value of pi, not the full one: the label window's
// corners, and the side of the pi/4 test a mark rotated by 45 degrees falls on, depend on it.
inline constexpr double kLabelPi = 3.141592654;

using host::MarkWindow;

// The window beside the bubble in which the diameter label stands, turned with the mark's
// rotation `rot` (radians). The first corner takes its 1.5 factor on x while rot < pi/4
// and on y from pi/4 on.
Window2 LabelWindow(PlanPoint centre, double radius, double rot);

// The diameter label changer keeps the rotation as a 32-bit real and makes the pi/4 test in
// single precision, so a mark at exactly 45 degrees (the host's full-precision pi/4) takes
// the second form here but the first form in LabelWindow.
Window2 LabelWindowSingle(PlanPoint centre, double radius, float rot);

using host::ZoomWindowFor;

// The check mark stands on the top of the bubble, scaled so that it towers over it.
PlanPoint CheckMarkPoint(PlanPoint centre, double radius);
float CheckMarkScale(double radius);

using host::CheckMarkSolid;
using host::CheckMarkSolids;

}  // namespace rebar
