#pragma once

#include <optional>

namespace text {

// Angle of a reference line (or of an arc's chord) for turning texts parallel to it, from its
// end points in plan. The result lies in [-pi/2, pi/2]: the direction in which the line was drawn
// does not matter, and a vertical line gives a quarter turn. A line of zero length has no
// direction: no angle, the caller asks for another reference.
std::optional<double> ReferenceLineAngle(double startX, double startY, double endX, double endY);

}  // namespace text
