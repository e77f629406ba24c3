/*
 * Moves a rotated or aligned dimension's text across the line's direction, so the dimension line
 * passes through a target point. TidyDimension finds the direction and the drawn text height, and
 * TidiedTextPosition projects along the line's normal.
 */
#include "geometry/DimensionTidying.h"

#include "platform/cad/entities/Dimension.h"

#include <cmath>

namespace geometry {

cad::Point3 TidiedTextPosition(const cad::Point3& textPosition, double direction, const cad::Point3& extLine1,
                               double drawnTextHeight, const cad::Point3& target) {
    // (nx, ny) is the unit normal of the dimension line; for direction 0 it is (0, 1).
    const double nx = -std::sin(direction);
    const double ny = std::cos(direction);
    const double side = (textPosition.x - extLine1.x) * nx + (textPosition.y - extLine1.y) * ny;
    const double offset = (side < 0 ? -1 : 1) * drawnTextHeight / 2;
    // Example: direction 0, ext1 at (0,0), text at (5,3), drawn height 2, target (7,10). The side
    // is 3, so the offset is +1 and the shift is 10 − 3 + 1 = 8. The text moves to (5,11), leaving
    // its line at y = 10.
    const double shift = (target.x - textPosition.x) * nx + (target.y - textPosition.y) * ny + offset;
    return {textPosition.x + shift * nx, textPosition.y + shift * ny, textPosition.z};
}

bool TidyDimension(const cad::EntityPtr& entity, const cad::Point3& target) {
    const auto dimension = cad::entityAs<cad::Dimension>(entity);
    if (!dimension) return false;
    const cad::Dimension::Kind kind = dimension->kind();
    if (kind != cad::Dimension::Kind::Rotated && kind != cad::Dimension::Kind::Aligned) return false;
    const cad::Point3 ext1 = dimension->ExtLine1Point();
    const cad::Point3 ext2 = dimension->ExtLine2Point();
    double direction = dimension->Rotation();
    if (kind == cad::Dimension::Kind::Aligned) {
        // An aligned dimension without length has no direction of its own.
        if (ext1.x == ext2.x && ext1.y == ext2.y) return false;
        direction = std::atan2(ext2.y - ext1.y, ext2.x - ext1.x);
    }
    dimension->setTextPosition(TidiedTextPosition(dimension->TextPosition(), direction, ext1,
                                                  dimension->TextHeight() * dimension->ScaleFactor(), target));
    dimension->Update();
    return true;
}

}  // namespace geometry
