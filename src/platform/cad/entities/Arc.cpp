#include "platform/cad/entities/Arc.h"

#include "platform/cad/Error.h"
#include "platform/cad/geometry/Ocs.h"

#include <cmath>
#include <numbers>

namespace cad {

namespace {
constexpr double kArcTwoPi = 2 * std::numbers::pi;

double normalized(double a) {
    a = std::fmod(a, kArcTwoPi);
    return a < 0 ? a + kArcTwoPi : a;
}
}  // namespace

std::shared_ptr<Arc> Arc::create(const Point3& center, double radius, double startAngle, double endAngle) {
    if (!(radius > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid radius"));
    std::shared_ptr<Arc> a(new Arc);
    a->center_ = center;
    a->radius_ = radius;
    a->start_ = normalized(startAngle);
    a->end_ = normalized(endAngle);
    return a;
}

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
    return radius_ * radius_ * (sweep - std::sin(sweep)) / 2;
}

Point3 Arc::Normal() const {
    use("Normal");
    return extrusion();
}

double Arc::Thickness() const {
    use("Thickness");
    return 0.0;
}

geometry::Shape Arc::shape() const {
    geometry::Shape shape;
    const double sweep = normalized(end_ - start_);
    const geometry::Ocs plane(extrusion());
    shape.addArc(plane.fromWorld(center_), radius_, start_, sweep == 0.0 ? kArcTwoPi : sweep);
    return plane.toWorld(shape);
}

bool Arc::filterRadius(double& radius) const {
    radius = radius_;
    return true;
}

void Arc::translate(const Point3& delta) { center_ = center_ + delta; }

void Arc::rotateAbout(const Point3& base, double angle) {
    center_ = rotatedAbout(center_, base, angle);
    const double change = turnExtrusion(angle);
    start_ = normalized(start_ + change);
    end_ = normalized(end_ + change);
}

bool Arc::readMember(const QString& n, Variant& v) const {
    const double sweep = normalized(end_ - start_) == 0.0 ? kArcTwoPi : normalized(end_ - start_);
    if (n == QLatin1String("center"))
        v = center_;
    else if (n == QLatin1String("radius"))
        v = radius_;
    else if (n == QLatin1String("startangle"))
        v = start_;
    else if (n == QLatin1String("endangle"))
        v = end_;
    else if (n == QLatin1String("startpoint"))
        v = pointAt(start_);
    else if (n == QLatin1String("endpoint"))
        v = pointAt(end_);
    else if (n == QLatin1String("totalangle"))
        v = sweep;
    else if (n == QLatin1String("arclength"))
        v = radius_ * sweep;
    else if (n == QLatin1String("area"))
        v = radius_ * radius_ * (sweep - std::sin(sweep)) / 2;
    else if (n == QLatin1String("normal"))
        v = extrusion();
    else if (n == QLatin1String("thickness"))
        v = 0.0;
    else
        return false;
    return true;
}

std::vector<QString> Arc::memberNames() const {
    return {QStringLiteral("Center"),     QStringLiteral("Radius"),     QStringLiteral("StartAngle"),
            QStringLiteral("EndAngle"),   QStringLiteral("StartPoint"), QStringLiteral("EndPoint"),
            QStringLiteral("TotalAngle"), QStringLiteral("ArcLength"),  QStringLiteral("Area"),
            QStringLiteral("Normal"),     QStringLiteral("Thickness")};
}

}  // namespace cad
