#include "platform/cad/entities/LWPolyline.h"

#include "platform/cad/Error.h"
#include "platform/cad/geometry/PolygonArea.h"

#include <cmath>

namespace cad {

namespace {
void checkPairs(const std::vector<double>& xy) {
    if (xy.size() % 2 != 0 || xy.size() < 4)
        fail(ErrorKind::InvalidInput, QStringLiteral("A polyline needs at least two vertices"));
}
}  // namespace

std::shared_ptr<LWPolyline> LWPolyline::create(const std::vector<double>& xyPairs) {
    checkPairs(xyPairs);
    std::shared_ptr<LWPolyline> p(new LWPolyline);
    p->xy_ = xyPairs;
    const std::size_t n = xyPairs.size() / 2;
    p->bulges_.assign(n, 0.0);
    p->startWidths_.assign(n, 0.0);
    p->endWidths_.assign(n, 0.0);
    return p;
}

std::shared_ptr<Entity> LWPolyline::clone() const {
    std::shared_ptr<LWPolyline> p(new LWPolyline);
    p->xy_ = xy_;
    p->bulges_ = bulges_;
    p->startWidths_ = startWidths_;
    p->endWidths_ = endWidths_;
    p->elevation_ = elevation_;
    p->closed_ = closed_;
    return p;
}

int LWPolyline::segmentCount() const {
    const int n = static_cast<int>(xy_.size() / 2);
    return closed_ ? n : n - 1;
}

std::vector<double> LWPolyline::Coordinates() const {
    use("Coordinates");
    return xy_;
}

void LWPolyline::setCoordinates(const std::vector<double>& xyPairs) {
    modify("setCoordinates");
    checkPairs(xyPairs);
    xy_ = xyPairs;
    const std::size_t n = xy_.size() / 2;
    bulges_.resize(n, 0.0);
    startWidths_.resize(n, 0.0);
    endWidths_.resize(n, 0.0);
    changed();
}

Point3 LWPolyline::Coordinate(int index) const {
    use("Coordinate");
    if (index < 0 || index >= NumberOfVertices()) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid vertex index"));
    return {xy_[2 * index], xy_[2 * index + 1], elevation_};
}

int LWPolyline::NumberOfVertices() const { return static_cast<int>(xy_.size() / 2); }

double LWPolyline::Elevation() const {
    use("Elevation");
    return elevation_;
}

void LWPolyline::setElevation(double z) {
    modify("setElevation");
    elevation_ = z;
    changed();
}

bool LWPolyline::Closed() const {
    use("Closed");
    return closed_;
}

void LWPolyline::setClosed(bool closed) {
    modify("setClosed");
    closed_ = closed;
    changed();
}

void LWPolyline::SetWidth(int segment, double startWidth, double endWidth) {
    modify("SetWidth");
    if (segment < 0 || segment >= segmentCount())
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid segment index"));
    if (startWidth < 0 || endWidth < 0) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid width"));
    startWidths_[segment] = startWidth;
    endWidths_[segment] = endWidth;
}

void LWPolyline::GetWidth(int segment, double& startWidth, double& endWidth) const {
    use("GetWidth");
    if (segment < 0 || segment >= segmentCount())
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid segment index"));
    startWidth = startWidths_[segment];
    endWidth = endWidths_[segment];
}

double LWPolyline::GetBulge(int vertex) const {
    use("GetBulge");
    if (vertex < 0 || vertex >= NumberOfVertices())
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid vertex index"));
    return bulges_[vertex];
}

void LWPolyline::SetBulge(int vertex, double bulge) {
    modify("SetBulge");
    if (vertex < 0 || vertex >= NumberOfVertices())
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid vertex index"));
    bulges_[vertex] = bulge;
    changed();
}

double LWPolyline::ConstantWidth() const {
    use("ConstantWidth");
    for (int i = 0; i < segmentCount(); ++i)
        if (startWidths_[i] != startWidths_[0] || endWidths_[i] != startWidths_[0]) return 0.0;
    return startWidths_.empty() ? 0.0 : startWidths_[0];
}

double LWPolyline::Length() const {
    use("Length");
    double length = 0.0;
    const int n = NumberOfVertices();
    for (int i = 0; i < segmentCount(); ++i) {
        const int j = (i + 1) % n;
        length += geometry::bulgedLength({xy_[2 * i], xy_[2 * i + 1]}, {xy_[2 * j], xy_[2 * j + 1]}, bulges_[i]);
    }
    return length;
}

double LWPolyline::Area() const {
    use("Area");
    return geometry::planarPolygonArea(xy_, 2);
}

Point3 LWPolyline::Normal() const {
    use("Normal");
    return {0.0, 0.0, 1.0};
}

double LWPolyline::Thickness() const {
    use("Thickness");
    return 0.0;
}

geometry::Shape LWPolyline::shape() const {
    geometry::Shape shape;
    const int n = NumberOfVertices();
    for (int i = 0; i < segmentCount(); ++i) {
        const int j = (i + 1) % n;
        geometry::addBulgedSegment(shape, {xy_[2 * i], xy_[2 * i + 1], elevation_},
                                   {xy_[2 * j], xy_[2 * j + 1], elevation_}, bulges_[i]);
    }
    return shape;
}

void LWPolyline::translate(const Point3& delta) {
    for (std::size_t i = 0; i < xy_.size(); i += 2) {
        xy_[i] += delta.x;
        xy_[i + 1] += delta.y;
    }
    elevation_ += delta.z;
}

void LWPolyline::rotateAbout(const Point3& base, double angle) {
    for (std::size_t i = 0; i < xy_.size(); i += 2) {
        const Point3 p = rotatedAbout({xy_[i], xy_[i + 1]}, base, angle);
        xy_[i] = p.x;
        xy_[i + 1] = p.y;
    }
}

bool LWPolyline::readMember(const QString& n, Variant& v) const {
    if (n == QLatin1String("coordinates"))
        v = Variant(xy_);
    else if (n == QLatin1String("elevation"))
        v = elevation_;
    else if (n == QLatin1String("closed"))
        v = closed_;
    else if (n == QLatin1String("constantwidth"))
        v = ConstantWidth();
    else if (n == QLatin1String("length"))
        v = Length();
    else if (n == QLatin1String("area"))
        v = Area();
    else if (n == QLatin1String("normal"))
        v = Point3{0, 0, 1};
    else if (n == QLatin1String("thickness"))
        v = 0.0;
    else
        return false;
    return true;
}

std::vector<QString> LWPolyline::memberNames() const {
    return {QStringLiteral("Coordinates"),   QStringLiteral("Elevation"), QStringLiteral("Closed"),
            QStringLiteral("ConstantWidth"), QStringLiteral("Length"),    QStringLiteral("Area"),
            QStringLiteral("Normal"),        QStringLiteral("Thickness")};
}

}  // namespace cad
