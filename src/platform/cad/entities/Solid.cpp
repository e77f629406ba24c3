/*
 * Implements a four-corner filled entity stored as a fixed array of corners in the order they are
 * given. Coordinates reads and writes all of them as twelve flat values, while Coordinate reads or
 * writes one corner by index. shape() draws the corners as a region. Turning moves every corner
 * about the base and turns the extrusion too.
 */
#include "platform/cad/entities/Solid.h"

#include "platform/cad/Error.h"

namespace cad {

std::shared_ptr<Solid> Solid::create(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4) {
    auto s = makeEntity<Solid>();
    s->corners_[0] = p1;
    s->corners_[1] = p2;
    s->corners_[2] = p3;
    s->corners_[3] = p4;
    return s;
}

std::shared_ptr<Entity> Solid::clone() const { return create(corners_[0], corners_[1], corners_[2], corners_[3]); }

std::vector<double> Solid::Coordinates() const {
    use("Coordinates");
    std::vector<double> out;
    // Corner order is kept: values 0 to 2 are corner 0, and so on up to 12 values.
    for (const auto& c : corners_) out.insert(out.end(), {c.x, c.y, c.z});
    return out;
}

void Solid::setCoordinates(const std::vector<double>& fourTriples) {
    modify("setCoordinates");
    // Exactly 12 values are accepted; any other count fails with InvalidInput.
    if (fourTriples.size() != 12) fail(ErrorKind::InvalidInput, QStringLiteral("A solid has four corners"));
    for (int i = 0; i < 4; ++i) corners_[i] = {fourTriples[3 * i], fourTriples[3 * i + 1], fourTriples[3 * i + 2]};
    changed();
}

Point3 Solid::Coordinate(int index) const {
    use("Coordinate");
    // Valid indices are 0 to 3, the same range setCoordinate accepts.
    if (index < 0 || index > 3) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid corner index"));
    return corners_[index];
}

void Solid::setCoordinate(int index, const Point3& point) {
    modify("setCoordinate");
    if (index < 0 || index > 3) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid corner index"));
    corners_[index] = point;
    changed();
}

Point3 Solid::Normal() const {
    use("Normal");
    return extrusion();
}

double Solid::Thickness() const {
    use("Thickness");
    return 0.0;
}

geometry::Shape Solid::shape() const {
    geometry::Shape shape;
    // The order 0, 1, 3, 2 turns the corners' zigzag order into an outline that does not cross
    // itself. The square given as (0,0), (1,0), (0,1), (1,1) is outlined (0,0), (1,0), (1,1),
    // (0,1).
    shape.addRegion({corners_[0], corners_[1], corners_[3], corners_[2]});
    return shape;
}

void Solid::translate(const Point3& delta) {
    for (auto& c : corners_) c = c + delta;
}

void Solid::rotateAbout(const Point3& base, double angle) {
    for (auto& c : corners_) c = rotatedAbout(c, base, angle);
    // The extrusion turns with the corners so the normal stays in step with them.
    turnExtrusion(angle);
}

const MemberTable& Solid::members() const {
    static const MemberTable table = commonMembers().with({
        member<&Solid::Coordinates, &Solid::setCoordinates>("Coordinates"),
        member<&Solid::Normal>("Normal"),
        member<&Solid::Thickness>("Thickness"),
    });
    return table;
}

}  // namespace cad
