#pragma once

// The coordinate system of a planar entity whose extrusion direction is not +Z (a block or
// arc mirrored in 3D, a text drawn on a tilted plane). Its Z axis is the extrusion; its X
// axis follows from it by the arbitrary axis algorithm of the drawing format: for an
// extrusion near the world Z axis, world Y x extrusion, else world Z x extrusion.

#include "platform/cad/Point3.h"
#include "platform/cad/geometry/Shape.h"

namespace cad::geometry {

// Is `normal` the world +Z axis, the system of nearly every entity?
inline bool isWorldNormal(const Point3& normal) { return normal.x == 0.0 && normal.y == 0.0 && normal.z > 0.0; }

class Ocs {
public:
    // `normal` need not be of unit length; a zero vector stands for +Z.
    explicit Ocs(const Point3& normal);

    const Point3& xAxis() const { return x_; }
    const Point3& yAxis() const { return y_; }
    const Point3& zAxis() const { return z_; }
    bool isWorld() const { return world_; }

    // A point (or direction) of the system in world terms; nearly every system is the world's.
    Point3 toWorld(const Point3& p) const { return world_ ? p : tiltedToWorld(p); }
    Point3 fromWorld(const Point3& p) const;  // a world point (or direction) in the system's terms
    // A shape drawn in the system's XY plane, in world terms. Arcs stay arcs while the plane
    // faces the viewer (extrusion +Z or -Z); on a tilted plane they become short straight pieces.
    Shape toWorld(const Shape& shape) const;

private:
    Point3 tiltedToWorld(const Point3& p) const;

    Point3 x_, y_, z_;
    bool world_ = true;
};

// The extrusion `normal` turned by `angle` about the world Z axis, and the angle that angles
// measured in its system (an arc's start, a text's rotation) change by in that turn.
struct TurnedNormal {
    Point3 normal;
    double angleChange = 0.0;
};
TurnedNormal turnedNormal(const Point3& normal, double angle);

}  // namespace cad::geometry
