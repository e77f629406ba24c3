/*
 * Stores a lightweight polyline as flat X, Y pairs in its own plane at one elevation. Bulges and
 * widths live in lists that stay empty until a value other than plain zero is set, and bulgeAt and
 * GetWidth read an empty list as 0. Host calls pass through use or modify and fail InvalidInput on
 * a bad index. Shapes and length walk segments by segmentCount, wrapping the closing segment back
 * to vertex 0; moves and turns go through geometry::Ocs so the vertices stay in the extrusion's
 * plane.
 */
#include "platform/cad/entities/LWPolyline.h"

#include "platform/cad/Error.h"
#include "platform/cad/geometry/Ocs.h"
#include "platform/cad/geometry/PolygonArea.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {
// Accepts an even count of at least 4 values, that is at least two vertices: [1, 2, 3] fails for
// oddness and [1, 2] for having one vertex.
void checkPairs(const std::vector<double>& xy) {
    if (xy.size() % 2 != 0 || xy.size() < 4)
        fail(ErrorKind::InvalidInput, QStringLiteral("A polyline needs at least two vertices"));
}

// A value the empty lists stand for; -0.0 is kept as set.
bool isPlainZero(double value) { return value == 0.0 && !std::signbit(value); }
}  // namespace

std::shared_ptr<LWPolyline> LWPolyline::create(const std::vector<double>& xyPairs) {
    checkPairs(xyPairs);
    auto p = makeEntity<LWPolyline>();
    p->xy_ = xyPairs;
    return p;
}

std::shared_ptr<Entity> LWPolyline::clone() const {
    auto p = makeEntity<LWPolyline>();
    p->xy_ = xy_;
    p->bulges_ = bulges_;
    p->widths_ = widths_;
    p->elevation_ = elevation_;
    p->closed_ = closed_;
    return p;
}

int LWPolyline::segmentCount() const {
    // For example, 4 vertices give 3 segments open and 4 closed, the fourth running from vertex 3
    // back to 0.
    const int n = static_cast<int>(xy_.size() / 2);
    return closed_ ? n : n - 1;
}

bool LWPolyline::straightAndThin() const {
    for (const double bulge : bulges_)
        if (bulge != 0) return false;
    // Only a segment's widths count: an open polyline's last vertex starts none.
    const std::size_t widths = std::min(widths_.size(), 2 * static_cast<std::size_t>(std::max(segmentCount(), 0)));
    for (std::size_t i = 0; i < widths; ++i)
        if (widths_[i] != 0) return false;
    return true;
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
    // Existing lists are padded with 0 or cut to the new vertex count, so indexing by vertex stays
    // valid; empty lists stay empty.
    if (!bulges_.empty()) bulges_.resize(n, 0.0);
    if (!widths_.empty()) widths_.resize(2 * n, 0.0);
    changed();
}

Point3 LWPolyline::Coordinate(int index) const {
    use("Coordinate");
    if (index < 0 || index >= NumberOfVertices()) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid vertex index"));
    // The elevation serves as the z of every vertex.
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
    if (widths_.empty()) {
        // Zero widths on an empty list change nothing, so no list is made; otherwise every vertex
        // first gets a pair of zeros and then this segment's pair is written.
        if (isPlainZero(startWidth) && isPlainZero(endWidth)) return;
        widths_.assign(xy_.size(), 0.0);
    }
    widths_[2 * segment] = startWidth;
    widths_[2 * segment + 1] = endWidth;
}

void LWPolyline::GetWidth(int segment, double& startWidth, double& endWidth) const {
    use("GetWidth");
    if (segment < 0 || segment >= segmentCount())
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid segment index"));
    startWidth = widths_.empty() ? 0.0 : widths_[2 * segment];
    endWidth = widths_.empty() ? 0.0 : widths_[2 * segment + 1];
}

double LWPolyline::GetBulge(int vertex) const {
    use("GetBulge");
    if (vertex < 0 || vertex >= NumberOfVertices())
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid vertex index"));
    return bulgeAt(vertex);
}

void LWPolyline::SetBulge(int vertex, double bulge) {
    modify("SetBulge");
    if (vertex < 0 || vertex >= NumberOfVertices())
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid vertex index"));
    // A list is made only for a value other than plain zero and written only once it exists, so
    // SetBulge(v, 0.0) on an empty list leaves it empty.
    if (bulges_.empty() && !isPlainZero(bulge)) bulges_.assign(xy_.size() / 2, 0.0);
    if (!bulges_.empty()) bulges_[vertex] = bulge;
    changed();
}

double LWPolyline::ConstantWidth() const {
    use("ConstantWidth");
    if (widths_.empty()) return 0.0;
    // Every segment's start and end must equal the first start width: widths (2, 2, 2, 3) give 0,
    // (2, 2, 2, 2) give 2. Pairs past the last segment are not compared.
    for (int i = 0; i < segmentCount(); ++i)
        if (widths_[2 * i] != widths_[0] || widths_[2 * i + 1] != widths_[0]) return 0.0;
    return widths_[0];
}

double LWPolyline::Length() const {
    use("Length");
    double length = 0.0;
    const int n = NumberOfVertices();
    for (int i = 0; i < segmentCount(); ++i) {
        // The modulo sends a closed polyline's closing segment from vertex n - 1 back to 0; an
        // open polyline's loop stops before it.
        const int j = (i + 1) % n;
        length += geometry::bulgedLength({xy_[2 * i], xy_[2 * i + 1]}, {xy_[2 * j], xy_[2 * j + 1]}, bulgeAt(i));
    }
    return length;
}

double LWPolyline::Area() const {
    use("Area");
    // Reads only the flat X, Y pairs, so bulges do not enter the area.
    return geometry::planarPolygonArea(xy_, 2);
}

Point3 LWPolyline::Normal() const {
    use("Normal");
    return extrusion();
}

double LWPolyline::Thickness() const {
    use("Thickness");
    return 0.0;
}

// planeShape builds the curve in the polyline's own plane, and the Ocs then carries it to world.
geometry::Shape LWPolyline::shape() const { return geometry::Ocs(extrusion()).toWorld(planeShape()); }

geometry::Shape LWPolyline::planeShape() const {
    geometry::Shape shape;
    const int n = NumberOfVertices();
    for (int i = 0; i < segmentCount(); ++i) {
        const int j = (i + 1) % n;
        // Each vertex takes the elevation as z, so the whole curve lies in one plane before the
        // Ocs turns it into world.
        geometry::addBulgedSegment(shape, {xy_[2 * i], xy_[2 * i + 1], elevation_},
                                   {xy_[2 * j], xy_[2 * j + 1], elevation_}, bulgeAt(i));
    }
    return shape;
}

void LWPolyline::translate(const Point3& world) {
    // The vertices are in the polyline's own plane.
    const Point3 delta = geometry::Ocs(extrusion()).fromWorld(world);
    for (std::size_t i = 0; i < xy_.size(); i += 2) {
        xy_[i] += delta.x;
        xy_[i + 1] += delta.y;
    }
    elevation_ += delta.z;
}

void LWPolyline::rotateAbout(const Point3& base, double angle) {
    // Off the world plane the vertices go to world, turn there and come back in the plane of the
    // turned extrusion; each point's z there is written to the elevation, so the last one stands.
    if (!geometry::isWorldNormal(extrusion())) {
        const geometry::Ocs before(extrusion());
        std::vector<Point3> turned;
        for (std::size_t i = 0; i < xy_.size(); i += 2)
            turned.push_back(rotatedAbout(before.toWorld({xy_[i], xy_[i + 1], elevation_}), base, angle));
        // The world points must be taken through the old Ocs first, because turning the extrusion
        // changes the plane they are read back into.
        turnExtrusion(angle);
        const geometry::Ocs after(extrusion());
        for (std::size_t k = 0; k < turned.size(); ++k) {
            const Point3 p = after.fromWorld(turned[k]);
            xy_[2 * k] = p.x;
            xy_[2 * k + 1] = p.y;
            elevation_ = p.z;
        }
        return;
    }
    // In the world plane the own coordinates are world X, Y, so the pairs turn in place and the
    // elevation stays.
    for (std::size_t i = 0; i < xy_.size(); i += 2) {
        const Point3 p = rotatedAbout({xy_[i], xy_[i + 1]}, base, angle);
        xy_[i] = p.x;
        xy_[i + 1] = p.y;
    }
}

const MemberTable& LWPolyline::members() const {
    // Built once and shared; Coordinates, Elevation and Closed are writable, the rest read-only.
    // Widths and bulges are reached only through the indexed methods.
    static const MemberTable table = commonMembers().with({
        member<&LWPolyline::Coordinates, &LWPolyline::setCoordinates>("Coordinates"),
        member<&LWPolyline::Elevation, &LWPolyline::setElevation>("Elevation"),
        member<&LWPolyline::Closed, &LWPolyline::setClosed>("Closed"),
        member<&LWPolyline::ConstantWidth>("ConstantWidth"),
        member<&LWPolyline::Length>("Length"),
        member<&LWPolyline::Area>("Area"),
        member<&LWPolyline::Normal>("Normal"),
        member<&LWPolyline::Thickness>("Thickness"),
    });
    return table;
}

}  // namespace cad
