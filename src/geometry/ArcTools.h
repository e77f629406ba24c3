#pragma once

// What the arc copy and arc length tools share: picking the reference arc or circle, and the
// length along it between two directions from its centre.

#include "platform/cad/Entity.h"

#include <QStringList>

namespace geometry {

// Asks for an arc or circle until the picked object has every member named (a line is
// refused with "원호만을 선택하시오." and asked again). The pick stays highlighted. Null when
// the user cancels or the pick fails; a failure is told on the message line. `rereadDocument`:
// AcadDoc is read again on every pass.
cad::EntityPtr PickReferenceArc(const QStringList& members, bool rereadDocument);

// The span in radians, counter-clockwise, from the first picked direction to the second as
// the picked curve runs: on an arc both directions are taken inside its own range from its
// start angle (also across the 0 direction), on a circle from the first pick on. Never
// negative.
double ArcSpan(double firstAngle, double secondAngle, bool isArc, double arcStartAngle);

}  // namespace geometry
