#pragma once

// Dimension tidying: a linear dimension (rotated or aligned) gets its dimension line moved
// across its direction so that the line passes through the picked point; its measured points
// and its text stay. Other kinds are left as they are.

#include "platform/cad/Entity.h"
#include "platform/cad/Point3.h"

namespace geometry {

// The text position that puts the dimension line through `target`. The text stands on its
// line, its middle half a drawn text height off it, on the side it stood before.
// `direction` is the angle of the dimension line.
cad::Point3 TidiedTextPosition(const cad::Point3& textPosition, double direction, const cad::Point3& extLine1,
                               double drawnTextHeight, const cad::Point3& target);

// Tidies one dimension; false when its kind is left alone.
bool TidyDimension(const cad::EntityPtr& dimension, const cad::Point3& target);

}  // namespace geometry
