/*
 * Implements a circular arc kept as a world center, a radius and two angles normalised into [0, 2
 * pi) and measured in the plane given by the entity's extrusion. Readers call use and writers call
 * modify before touching the fields, and a writer that succeeds calls changed afterwards. End
 * points, sweep, length, segment area and drawn shape are computed on each request from the stored
 * angles, with equal start and end meaning a full circle. Moves and rotations act on the fields
 * directly without those calls, and the member table exposes the readers and writers by name.
 */
#include "platform/cad/entities/Arc.h"

#include "platform/cad/Error.h"
#include "platform/cad/geometry/Ocs.h"

#include <cmath>
#include <numbers>

namespace cad {

namespace {
constexpr double kArcTwoPi = 2 * std::numbers::pi;

// fmod keeps the sign of its first argument, so negatives are lifted by one turn: -pi/2 gives 3
// pi/2, 5 pi/2 gives pi/2 and 2 pi gives 0.
double normalized(double a) {
    a = std::fmod(a, kArcTwoPi);
    return a < 0 ? a + kArcTwoPi : a;
}
}  // namespace

std::shared_ptr<Arc> Arc::create(const Point3& center, double radius, double startAngle, double endAngle) {
    // Written as !(radius > 0) so that NaN is refused together with zero and negative radii.
    if (!(radius > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid radius"));
    auto a = makeEntity<Arc>();
    a->center_ = center;
    a->radius_ = radius;
    a->start_ = normalized(startAngle);
    a->end_ = normalized(endAngle);
    return a;
}

// The stored angles are already normalised, so passing them through create leaves them unchanged.
std::shared_ptr<Entity> Arc::clone() const { return create(center_, radius_, start_, end_); }

Point3 Arc::Center() const {
    use("Center");
    return center_;
}

void Arc::setCenter(const Point3& center) {
    modify("setCenter");
    center_ = center;
    changed();
}

double Arc::Radius() const {
    use("Radius");
    return radius_;
}

void Arc::setRadius(double radius) {
    modify("setRadius");
    if (!(radius > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid radius"));
    radius_ = radius;
    changed();
}

double Arc::StartAngle() const {
    use("StartAngle");
    return start_;
}

void Arc::setStartAngle(double radians) {
    modify("setStartAngle");
    start_ = normalized(radians);
    changed();
}

double Arc::EndAngle() const {
    use("EndAngle");
    return end_;
}

void Arc::setEndAngle(double radians) {
    modify("setEndAngle");
    end_ = normalized(radians);
    changed();
}

Point3 Arc::pointAt(double angle) const {
    // The center is taken into the arc's own plane, offset there by the radius along the angle,
    // and brought back to world coordinates, so the angle counts in that plane rather than in
    // world XY.
    const geometry::Ocs plane(extrusion());
    const Point3 c = plane.fromWorld(center_);
    return plane.toWorld({c.x + radius_ * std::cos(angle), c.y + radius_ * std::sin(angle), c.z});
}

Point3 Arc::StartPoint() const {
    use("StartPoint");
    return pointAt(start_);
}

void Arc::setStartPoint(const Point3&) {
    modify("setStartPoint");
    // modify runs before the refusal, so this write passes the same entry step as any other before
    // failing.
    fail(ErrorKind::InvalidInput, QStringLiteral("StartPoint of an arc is read-only"));
}

Point3 Arc::EndPoint() const {
    use("EndPoint");
    return pointAt(end_);
}

void Arc::setEndPoint(const Point3&) {
    modify("setEndPoint");
    fail(ErrorKind::InvalidInput, QStringLiteral("EndPoint of an arc is read-only"));
}

double Arc::TotalAngle() const {
    use("TotalAngle");
    // Normalising the difference handles arcs that cross 0: start 3 pi/2 and end pi/2 give -pi,
    // lifted to a sweep of pi; equal angles give 0, taken as a full turn.
    const double sweep = normalized(end_ - start_);
    return sweep == 0.0 ? kArcTwoPi : sweep;
}

double Arc::ArcLength() const {
    use("ArcLength");
    return radius_ * TotalAngle();
}

double Arc::Area() const {
    use("Area");
    const double sweep = TotalAngle();
    // Segment area r^2 (theta - sin theta) / 2: a half circle of radius 2 gives 4 (pi - 0) / 2 = 2
    // pi, and a full-turn sweep gives the whole disc, pi r^2.
    return radius_ * radius_ * (sweep - std::sin(sweep)) / 2;
}

Point3 Arc::Normal() const {
    use("Normal");
    return extrusion();
}

double Arc::Thickness() const {
    use("Thickness");
    // No thickness is stored; every arc reports 0.
    return 0.0;
}

geometry::Shape Arc::shape() const {
    geometry::Shape shape;
    const double sweep = normalized(end_ - start_);
    const geometry::Ocs plane(extrusion());
    // The shape is built in the arc's plane, where the stored angles apply, and converted to world
    // coordinates as a whole; sweep 0 again becomes a full circle.
    shape.addArc(plane.fromWorld(center_), radius_, start_, sweep == 0.0 ? kArcTwoPi : sweep);
    return plane.toWorld(shape);
}

bool Arc::filterRadius(double& radius) const {
    radius = radius_;
    // Every arc has a radius to offer, so the filter lookup always succeeds.
    return true;
}

void Arc::translate(const Point3& delta) { center_ = center_ + delta; }

void Arc::rotateAbout(const Point3& base, double angle) {
    center_ = rotatedAbout(center_, base, angle);
    // The change that turnExtrusion returns is added to both angles, so the sweep between them is
    // kept while the arc turns.
    const double change = turnExtrusion(angle);
    start_ = normalized(start_ + change);
    end_ = normalized(end_ + change);
}

const MemberTable& Arc::members() const {
    // Built once on first call and shared by all arcs; it adds the arc's members to the common
    // ones, and members listed with a single accessor are read-only.
    static const MemberTable table = commonMembers().with({
        member<&Arc::Center, &Arc::setCenter>("Center"),
        member<&Arc::Radius, &Arc::setRadius>("Radius"),
        member<&Arc::StartAngle, &Arc::setStartAngle>("StartAngle"),
        member<&Arc::EndAngle, &Arc::setEndAngle>("EndAngle"),
        member<&Arc::StartPoint, &Arc::setStartPoint>("StartPoint"),
        member<&Arc::EndPoint, &Arc::setEndPoint>("EndPoint"),
        member<&Arc::TotalAngle>("TotalAngle"),
        member<&Arc::ArcLength>("ArcLength"),
        member<&Arc::Area>("Area"),
        member<&Arc::Normal>("Normal"),
        member<&Arc::Thickness>("Thickness"),
    });
    return table;
}

}  // namespace cad
