#include "platform/cad/geometry/Ocs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad::geometry {

namespace {

// The bound of the arbitrary axis algorithm: an extrusion whose X and Y are both below it
// counts as near the world Z axis.
constexpr double kNearZ = 1.0 / 64.0;

Point3 crossProduct(const Point3& a, const Point3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dotProduct(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Point3 unitOf(const Point3& v) {
    const double length = std::sqrt(dotProduct(v, v));
    return length > 0 ? v * (1.0 / length) : Point3{0.0, 0.0, 1.0};
}

// A product with a zero axis component gives -0 for negative values: added to +0 it is
// written "0" again, not "-0".
Point3 withoutNegativeZero(const Point3& p) { return {p.x + 0.0, p.y + 0.0, p.z + 0.0}; }

}  // namespace

Ocs::Ocs(const Point3& normal) {
    // Nearly every entity's normal is +Z itself, which needs no length worked out.
    const bool plainZ = normal.x == 0.0 && normal.y == 0.0 && normal.z > 0.0;
    z_ = plainZ ? Point3{0.0, 0.0, 1.0} : unitOf(normal);
    world_ = plainZ || isWorldNormal(z_);
    if (world_) {
        x_ = {1.0, 0.0, 0.0};
        y_ = {0.0, 1.0, 0.0};
        z_ = {0.0, 0.0, 1.0};
        return;
    }
    const Point3 reference = std::abs(z_.x) < kNearZ && std::abs(z_.y) < kNearZ ? Point3{0.0, 1.0, 0.0}
                                                                                : Point3{0.0, 0.0, 1.0};
    x_ = unitOf(crossProduct(reference, z_));
    y_ = unitOf(crossProduct(z_, x_));
}

Point3 Ocs::tiltedToWorld(const Point3& p) const {
    return withoutNegativeZero(x_ * p.x + y_ * p.y + z_ * p.z);
}

Point3 Ocs::fromWorld(const Point3& p) const {
    if (world_) return p;
    return withoutNegativeZero({dotProduct(p, x_), dotProduct(p, y_), dotProduct(p, z_)});
}

Shape Ocs::toWorld(const Shape& shape) const {
    if (world_) return shape;
    Shape out;
    // Seen from +Z, the plane is the world XY plane mirrored when the extrusion points down.
    const bool facing = std::abs(z_.x) < 1e-12 && std::abs(z_.y) < 1e-12;
    for (const auto& [isArc, index] : shape.order) {
        if (!isArc) {
            out.addSegment(toWorld(shape.segments[index].a), toWorld(shape.segments[index].b));
            continue;
        }
        const Arc& a = shape.arcs[index];
        if (facing) {
            // Mirrored: the arc runs the other way round, so it starts where it ended.
            const Point3 center = toWorld(a.center);
            const Point3 endDirection = toWorld({std::cos(a.start + a.sweep), std::sin(a.start + a.sweep), 0.0});
            out.addArc(center, a.radius, std::atan2(endDirection.y, endDirection.x), a.sweep);
            continue;
        }
        const int pieces = std::clamp(static_cast<int>(std::ceil(64 * a.sweep / (2 * std::numbers::pi))), 4, 64);
        Point3 previous;
        for (int i = 0; i <= pieces; ++i) {
            const double t = a.start + a.sweep * i / pieces;
            const Point3 p =
                toWorld({a.center.x + a.radius * std::cos(t), a.center.y + a.radius * std::sin(t), a.center.z});
            if (i > 0) out.addSegment(previous, p);
            previous = p;
        }
    }
    for (const auto& r : shape.regions) {
        std::vector<Point3> corners;
        for (const auto& c : r.corners) corners.push_back(toWorld(c));
        out.addRegion(std::move(corners));
    }
    for (const auto& p : shape.points) out.addPoint(toWorld(p));
    return out;
}

TurnedNormal turnedNormal(const Point3& normal, double angle) {
    const Ocs before(normal);
    const Point3 turned = rotatedAbout(before.zAxis(), {}, angle);
    const Ocs after(turned);
    // Where the old X axis points after the turn, in the new system's plane.
    const Point3 oldX = rotatedAbout(before.xAxis(), {}, angle);
    return {isWorldNormal(turned) ? Point3{0.0, 0.0, 1.0} : turned,
            std::atan2(dotProduct(oldX, after.yAxis()), dotProduct(oldX, after.xAxis()))};
}

}  // namespace cad::geometry
