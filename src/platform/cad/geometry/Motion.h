#pragma once

// Where Move and Rotate have taken an entity: a turn about the world Z axis, then a shift.
// A drawing read from a file writes the file's own form of an entity moved this way, so that
// what only the file knows of it (a text's first point, a hatch's curved edges, the groups of
// a kind the host does not model) moves with it.

#include "platform/cad/Point3.h"

namespace cad::geometry {

struct Motion {
    double angle = 0.0;  // radians, counter-clockwise
    Point3 shift;

    void moveBy(const Point3& delta) { shift = shift + delta; }
    // Turned about `base` in the XY plane, as Rotate turns an entity (Z kept).
    void turnAbout(const Point3& base, double by) {
        angle += by;
        shift = rotatedAbout(shift, {base.x, base.y, 0.0}, by);
    }
    Point3 place(const Point3& p) const { return rotatedAbout(p, Point3{}, angle) + shift; }
    Point3 direction(const Point3& v) const { return rotatedAbout(v, Point3{}, angle); }
    bool identity() const { return angle == 0.0 && shift == Point3{}; }
};

}  // namespace cad::geometry
