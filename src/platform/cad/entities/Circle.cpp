/*
 * Holds a circle entity and exposes its data through the common member table. Getters call use()
 * before reading, and setters call modify() before writing and changed() after it. The radius must
 * stay above zero through both create and setRadius. Moving and turning go through the translate
 * and rotateAbout overrides. The outline for selection is one full arc, built in the plane of the
 * extrusion.
 */
#include "platform/cad/entities/Circle.h"

#include "platform/cad/Error.h"
#include "platform/cad/geometry/Ocs.h"

#include <numbers>

namespace cad {

std::shared_ptr<Circle> Circle::create(const Point3& center, double radius) {
    // The negated test also rejects NaN, because every comparison with NaN is false.
    if (!(radius > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid radius"));
    auto c = makeEntity<Circle>();
    c->center_ = center;
    c->radius_ = radius;
    return c;
}

// Going back through create checks the radius again and copies only the centre and the radius.
std::shared_ptr<Entity> Circle::clone() const { return create(center_, radius_); }

Point3 Circle::Center() const {
    use("Center");
    return center_;
}

void Circle::setCenter(const Point3& center) {
    modify("setCenter");
    center_ = center;
    changed();
}

double Circle::Radius() const {
    use("Radius");
    return radius_;
}

void Circle::setRadius(double radius) {
    modify("setRadius");
    if (!(radius > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid radius"));
    radius_ = radius;
    changed();
}

double Circle::Area() const {
    use("Area");
    // For example, a radius of 2 gives pi * 4, about 12.566.
    return std::numbers::pi * radius_ * radius_;
}

double Circle::Circumference() const {
    use("Circumference");
    return 2 * std::numbers::pi * radius_;
}

Point3 Circle::Normal() const {
    use("Normal");
    return extrusion();
}

double Circle::Thickness() const {
    use("Thickness");
    // Always 0.0: the circle keeps no thickness of its own.
    return 0.0;
}

geometry::Shape Circle::shape() const {
    geometry::Shape shape;
    const geometry::Ocs plane(extrusion());
    // The arc is laid out in the extrusion's own coordinate system and then mapped back to world,
    // so a circle with a tilted normal still yields its true outline.
    shape.addArc(plane.fromWorld(center_), radius_, 0.0, 2 * std::numbers::pi);
    return plane.toWorld(shape);
}

bool Circle::filterRadius(double& radius) const {
    radius = radius_;
    return true;
}

void Circle::translate(const Point3& delta) { center_ = center_ + delta; }

void Circle::rotateAbout(const Point3& base, double angle) {
    center_ = rotatedAbout(center_, base, angle);
    // Turning the extrusion with the centre keeps a tilted circle's plane in step with the
    // rotation.
    turnExtrusion(angle);
}

const MemberTable& Circle::members() const {
    // The table is built once, the first time it is asked for, and shared by every circle.
    // Diameter is computed from the radius and has no setter.
    static const MemberTable table = commonMembers().with({
        member<&Circle::Center, &Circle::setCenter>("Center"),
        member<&Circle::Radius, &Circle::setRadius>("Radius"),
        computed<Circle>("Diameter", [](const Circle& c) { return Variant(2 * c.radius_); }),
        member<&Circle::Area>("Area"),
        member<&Circle::Circumference>("Circumference"),
        member<&Circle::Normal>("Normal"),
        member<&Circle::Thickness>("Thickness"),
    });
    return table;
}

}  // namespace cad
