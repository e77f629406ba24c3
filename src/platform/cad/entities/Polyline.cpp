#include "platform/cad/entities/Polyline.h"

#include "platform/cad/Error.h"
#include "platform/cad/geometry/PolygonArea.h"

#include <cmath>

namespace cad {

namespace {
void checkTriples(const std::vector<double>& xyz) {
    if (xyz.size() % 3 != 0 || xyz.size() < 6)
        fail(ErrorKind::InvalidInput, QStringLiteral("A polyline needs at least two vertices"));
}
}  // namespace

std::shared_ptr<Polyline> Polyline::create(const std::vector<double>& xyzTriples, Kind kind) {
    checkTriples(xyzTriples);
    auto p = makeEntity<Polyline>();
    p->kind_ = kind;
    p->xyz_ = xyzTriples;
    p->startWidths_.assign(xyzTriples.size() / 3, 0.0);
    p->endWidths_.assign(xyzTriples.size() / 3, 0.0);
    return p;
}

std::shared_ptr<Entity> Polyline::clone() const {
    auto p = makeEntity<Polyline>();
    p->kind_ = kind_;
    p->xyz_ = xyz_;
    p->startWidths_ = startWidths_;
    p->endWidths_ = endWidths_;
    p->closed_ = closed_;
    return p;
}

QString Polyline::className() const {
    switch (kind_) {
    case Kind::Plane2d: return QStringLiteral("AcDb2dPolyline");
    case Kind::Space3d: return QStringLiteral("AcDb3dPolyline");
    case Kind::Mesh: return QStringLiteral("AcDbPolygonMesh");
    }
    return {};
}

Polyline::Kind Polyline::kind() const { return kind_; }

int Polyline::segmentCount() const {
    const int n = static_cast<int>(xyz_.size() / 3);
    return closed_ ? n : n - 1;
}

std::vector<double> Polyline::Coordinates() const {
    use("Coordinates");
    return xyz_;
}

void Polyline::setCoordinates(const std::vector<double>& xyzTriples) {
    modify("setCoordinates");
    checkTriples(xyzTriples);
    xyz_ = xyzTriples;
    startWidths_.resize(xyz_.size() / 3, 0.0);
    endWidths_.resize(xyz_.size() / 3, 0.0);
    changed();
}

Point3 Polyline::Coordinate(int index) const {
    use("Coordinate");
    if (index < 0 || index >= static_cast<int>(xyz_.size() / 3))
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid vertex index"));
    return {xyz_[3 * index], xyz_[3 * index + 1], xyz_[3 * index + 2]};
}

bool Polyline::Closed() const {
    use("Closed");
    return closed_;
}

void Polyline::setClosed(bool closed) {
    modify("setClosed");
    closed_ = closed;
    changed();
}

void Polyline::SetWidth(int segment, double startWidth, double endWidth) {
    modify("SetWidth");
    if (kind_ != Kind::Plane2d)
        fail(ErrorKind::NotSupported, QStringLiteral("Object doesn't support this property or method"));
    if (segment < 0 || segment >= segmentCount())
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid segment index"));
    if (startWidth < 0 || endWidth < 0) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid width"));
    startWidths_[segment] = startWidth;
    endWidths_[segment] = endWidth;
}

void Polyline::GetWidth(int segment, double& startWidth, double& endWidth) const {
    use("GetWidth");
    if (kind_ != Kind::Plane2d)
        fail(ErrorKind::NotSupported, QStringLiteral("Object doesn't support this property or method"));
    if (segment < 0 || segment >= segmentCount())
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid segment index"));
    startWidth = startWidths_[segment];
    endWidth = endWidths_[segment];
}

std::int16_t Polyline::Type() const {
    use("Type");
    return 0;
}

double Polyline::Length() const {
    use("Length");
    double length = 0.0;
    const int n = static_cast<int>(xyz_.size() / 3);
    for (int i = 0; i < segmentCount(); ++i) {
        const int j = (i + 1) % n;
        length +=
            distance({xyz_[3 * i], xyz_[3 * i + 1], xyz_[3 * i + 2]}, {xyz_[3 * j], xyz_[3 * j + 1], xyz_[3 * j + 2]});
    }
    return length;
}

double Polyline::Area() const {
    use("Area");
    return geometry::planarPolygonArea(xyz_, 3);
}

Point3 Polyline::Normal() const {
    use("Normal");
    return extrusion();
}

double Polyline::Thickness() const {
    use("Thickness");
    return 0.0;
}

geometry::Shape Polyline::shape() const {
    geometry::Shape shape;
    const int n = static_cast<int>(xyz_.size() / 3);
    for (int i = 0; i < segmentCount(); ++i) {
        const int j = (i + 1) % n;
        shape.addSegment({xyz_[3 * i], xyz_[3 * i + 1], xyz_[3 * i + 2]},
                         {xyz_[3 * j], xyz_[3 * j + 1], xyz_[3 * j + 2]});
    }
    return shape;
}

void Polyline::translate(const Point3& delta) {
    for (std::size_t i = 0; i < xyz_.size(); i += 3) {
        xyz_[i] += delta.x;
        xyz_[i + 1] += delta.y;
        xyz_[i + 2] += delta.z;
    }
}

void Polyline::rotateAbout(const Point3& base, double angle) {
    for (std::size_t i = 0; i < xyz_.size(); i += 3) {
        const Point3 p = rotatedAbout({xyz_[i], xyz_[i + 1], xyz_[i + 2]}, base, angle);
        xyz_[i] = p.x;
        xyz_[i + 1] = p.y;
    }
}

const MemberTable& Polyline::members() const {
    static const MemberTable table = commonMembers().with({
        member<&Polyline::Coordinates, &Polyline::setCoordinates>("Coordinates"),
        member<&Polyline::Closed, &Polyline::setClosed>("Closed"),
        member<&Polyline::Type>("Type"),
        member<&Polyline::Length>("Length"),
        member<&Polyline::Area>("Area"),
        member<&Polyline::Normal>("Normal"),
        member<&Polyline::Thickness>("Thickness"),
    });
    return table;
}

}  // namespace cad
