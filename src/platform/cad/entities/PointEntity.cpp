/*
 * Implements an entity that is a single place in space. The place is the only state this file
 * keeps; the automation accessors report a use or a change before reading or writing it. The drawn
 * shape is that one point, and moving or turning the entity moves just that place. The normal
 * comes from the base extrusion, and thickness is always reported as zero.
 */
#include "platform/cad/entities/PointEntity.h"

namespace cad {

std::shared_ptr<Point> Point::create(const Point3& at) {
    auto p = makeEntity<Point>();
    p->at_ = at;
    return p;
}

// The copy is rebuilt from the stored place alone through create().
std::shared_ptr<Entity> Point::clone() const { return create(at_); }

Point3 Point::Coordinates() const {
    use("Coordinates");
    return at_;
}

// The write sits between modify() and changed(), the same order the other setters in these files
// keep.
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

// Only the place is turned about base; the extrusion is left as it was.
void Point::rotateAbout(const Point3& base, double angle) { at_ = rotatedAbout(at_, base, angle); }

// Built once on first call and shared by every point; the common entity members come first, and
// these names are added to them.
const MemberTable& Point::members() const {
    // Read as an array of three, as the automation gives a point's place.
    static const MemberTable table = commonMembers().with({
        computed<Point, &Point::setCoordinates>("Coordinates",
                                                [](const Point& p) { return Variant(p.Coordinates().toArray()); }),
        member<&Point::Normal>("Normal"),
        member<&Point::Thickness>("Thickness"),
    });
    return table;
}

}  // namespace cad
