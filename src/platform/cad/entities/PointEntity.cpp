#include "platform/cad/entities/PointEntity.h"

namespace cad {

std::shared_ptr<Point> Point::create(const Point3& at) {
    std::shared_ptr<Point> p(new Point);
    p->at_ = at;
    return p;
}

std::shared_ptr<Entity> Point::clone() const { return create(at_); }

Point3 Point::Coordinates() const {
    use("Coordinates");
    return at_;
}

void Point::setCoordinates(const Point3& at) {
    modify("setCoordinates");
    at_ = at;
    changed();
}

Point3 Point::Normal() const {
    use("Normal");
    return extrusion();
}

double Point::Thickness() const {
    use("Thickness");
    return 0.0;
}

geometry::Shape Point::shape() const {
    geometry::Shape shape;
    shape.addPoint(at_);
    return shape;
}

void Point::translate(const Point3& delta) { at_ = at_ + delta; }

void Point::rotateAbout(const Point3& base, double angle) { at_ = rotatedAbout(at_, base, angle); }

bool Point::readMember(const QString& n, Variant& v) const {
    if (n == QLatin1String("coordinates"))
        v = Variant(at_.toArray());
    else if (n == QLatin1String("normal"))
        v = extrusion();
    else if (n == QLatin1String("thickness"))
        v = 0.0;
    else
        return false;
    return true;
}

std::vector<QString> Point::memberNames() const {
    return {QStringLiteral("Coordinates"), QStringLiteral("Normal"), QStringLiteral("Thickness")};
}

}  // namespace cad
