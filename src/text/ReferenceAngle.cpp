/*
 * Turns a line's end points into an angle; reversing the line flips both dx and dy, so dy/dx and
 * the angle stay the same.
 */
#include "text/ReferenceAngle.h"

#include <cmath>
#include <numbers>

namespace text {

std::optional<double> ReferenceLineAngle(double startX, double startY, double endX, double endY) {
    const double dx = endX - startX;
    const double dy = endY - startY;
    if (dx == 0.0 && dy == 0.0) return std::nullopt;
    if (dx == 0.0) return std::numbers::pi / 2;
    return std::atan(dy / dx);
}

}  // namespace text
