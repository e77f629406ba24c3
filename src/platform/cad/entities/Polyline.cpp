/*
 * Implements the old-style polyline in its three kinds. Vertices are kept as a flat xyz array
 * beside per-vertex start and end widths, optional bulges, optional frame flags and a mesh layout.
 * Automation accessors check the kind and index, then read or change these arrays, and
 * setCoordinates drops frame and mesh data when the vertex count changes. Drawing goes through
 * curveVertices(), which leaves out frame control points, and planeShape() then builds segments or
 * mesh edges. shape(), translate() and rotateAbout() carry a 2D polyline between its own plane and
 * world terms.
 */
#include "platform/cad/entities/Polyline.h"

#include "platform/cad/Error.h"
#include "platform/cad/geometry/Ocs.h"
#include "platform/cad/geometry/PolygonArea.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace cad {

namespace {
// Only whole triples with at least two vertices pass: 6 or 9 values are accepted, while 3 or 7
// fail with InvalidInput.
void checkTriples(const std::vector<double>& xyz) {
    if (xyz.size() % 3 != 0 || xyz.size() < 6)
        fail(ErrorKind::InvalidInput, QStringLiteral("A polyline needs at least two vertices"));
}
}  // namespace

// Widths start at zero, one pair per vertex. Bulges stay empty, which bulgeAt() reads as all zero,
// and the polyline starts open with no frame and no layout.
std::shared_ptr<Polyline> Polyline::create(const std::vector<double>& xyzTriples, Kind kind) {
    checkTriples(xyzTriples);
    auto p = makeEntity<Polyline>();
    p->kind_ = kind;
    p->xyz_ = xyzTriples;
    p->startWidths_.assign(xyzTriples.size() / 3, 0.0);
    p->endWidths_.assign(xyzTriples.size() / 3, 0.0);
    return p;
}

// Unlike create(), this copies every field, so bulges, frame flags, mesh layout and closure all
// carry over.
std::shared_ptr<Entity> Polyline::clone() const {
    auto p = makeEntity<Polyline>();
    p->kind_ = kind_;
    p->xyz_ = xyz_;
    p->startWidths_ = startWidths_;
    p->endWidths_ = endWidths_;
    p->bulges_ = bulges_;
    p->frame_ = frame_;
    p->mesh_ = mesh_;
    p->closed_ = closed_;
    return p;
}

// The name follows the kind; the empty string after the switch is reached only for a value outside
// the three enumerators.
QString Polyline::className() const {
    switch (kind_) {
    case Kind::Plane2d: return QStringLiteral("AcDb2dPolyline");
    case Kind::Space3d: return QStringLiteral("AcDb3dPolyline");
    case Kind::Mesh: return QStringLiteral("AcDbPolygonMesh");
    }
    return {};
}

Polyline::Kind Polyline::kind() const { return kind_; }

// Counts every stored vertex, frame points included. A closed polyline joins its last vertex back
// to the first, so 4 vertices give 4 segments when closed and 3 when open.
int Polyline::segmentCount() const {
    const int n = static_cast<int>(xyz_.size() / 3);
    return closed_ ? n : n - 1;
}

std::vector<double> Polyline::Coordinates() const {
    use("Coordinates");
    return xyz_;
}

// Widths keep their values for vertices that remain and are zero for new ones. Bulges are resized
// only when some exist, which keeps the form where an empty array means every bulge is 0.
void Polyline::setCoordinates(const std::vector<double>& xyzTriples) {
    modify("setCoordinates");
    checkTriples(xyzTriples);
    const std::size_t before = xyz_.size();
    xyz_ = xyzTriples;
    const std::size_t n = xyz_.size() / 3;
    startWidths_.resize(n, 0.0);
    endWidths_.resize(n, 0.0);
    if (!bulges_.empty()) bulges_.resize(n, 0.0);
    // Which vertex is a frame's control point, and how a mesh's join, holds for as many
    // vertices only.
    if (xyz_.size() != before) {
        frame_.clear();
        mesh_ = {};
    }
    changed();
}

// The index counts vertices, not values: index 1 reads values 3, 4 and 5.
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

// Widths are indexed by segment and stored in the slot of the segment's start vertex. With 3
// vertices, valid segments are 0 and 1 when open and 0 to 2 when closed.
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

// Allowed for every kind; a polyline whose bulges were never set returns 0.
double Polyline::GetBulge(int vertex) const {
    use("GetBulge");
    if (vertex < 0 || vertex >= static_cast<int>(xyz_.size() / 3))
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid vertex index"));
    return bulgeAt(vertex);
}

void Polyline::SetBulge(int vertex, double bulge) {
    modify("SetBulge");
    if (kind_ != Kind::Plane2d)
        fail(ErrorKind::NotSupported, QStringLiteral("Object doesn't support this property or method"));
    if (vertex < 0 || vertex >= static_cast<int>(xyz_.size() / 3))
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid vertex index"));
    // Setting zero on a polyline with no bulges leaves the array empty, so no storage is made for
    // a value that already reads as 0.
    if (bulges_.empty() && bulge == 0.0) return;
    // The first non-zero bulge creates the per-vertex array, with every other entry 0.
    if (bulges_.empty()) bulges_.assign(xyz_.size() / 3, 0.0);
    bulges_[vertex] = bulge;
    changed();
}

std::int16_t Polyline::Type() const {
    use("Type");
    return 0;
}

// Walks the curve vertices only, so frame control points are left out. Each step adds a straight
// or arc length set by the start vertex's bulge, and when closed the modulo adds the step from the
// last vertex back to the first.
double Polyline::Length() const {
    use("Length");
    double length = 0.0;
    const std::vector<int> curve = curveVertices();
    const int n = static_cast<int>(curve.size());
    for (int k = 0; k < (closed_ ? n : n - 1); ++k) {
        const int i = curve[k], j = curve[(k + 1) % n];
        length += geometry::bulgedLength(vertex(i), vertex(j), bulgeAt(i));
    }
    return length;
}

double Polyline::Area() const {
    use("Area");
    // Passes the stored triples, with a stride of 3, straight to the planar area helper.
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

// With no frame, every vertex is on the curve; otherwise only unflagged vertices are. For example,
// 5 vertices flagged 0,1,0,1,0 give the curve {0,2,4}.
std::vector<int> Polyline::curveVertices() const {
    const int n = static_cast<int>(xyz_.size() / 3);
    std::vector<int> curve;
    curve.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        if (frame_.empty() || !frame_[i]) curve.push_back(i);
    // A frame without a curve fitted to it: the frame is all there is to show.
    if (curve.size() < 2 && !frame_.empty()) {
        // Fewer than two unflagged vertices cannot make a segment, so every vertex is used
        // instead: flags 1,1,0 give {0,1,2}.
        curve.clear();
        for (int i = 0; i < n; ++i) curve.push_back(i);
    }
    return curve;
}

// Only the 2D kind stores coordinates in its own plane, so only its shape is carried to world
// through the extrusion's system; the other kinds return planeShape() as is.
geometry::Shape Polyline::shape() const {
    return kind_ == Kind::Plane2d ? geometry::Ocs(extrusion()).toWorld(planeShape()) : planeShape();
}

geometry::Shape Polyline::planeShape() const {
    // A mesh is drawn from its layout or its faces, never from bulges or the curve.
    if (kind_ == Kind::Mesh) return meshShape();
    geometry::Shape shape;
    const std::vector<int> curve = curveVertices();
    const int n = static_cast<int>(curve.size());
    for (int k = 0; k < (closed_ ? n : n - 1); ++k) {
        const int i = curve[k], j = curve[(k + 1) % n];
        geometry::addBulgedSegment(shape, vertex(i), vertex(j), bulgeAt(i));
    }
    return shape;
}

// A flag list of the wrong length, or one with no flag set, is cleared. frame_ is therefore either
// empty or holds one entry per vertex with at least one flag true.
void Polyline::setFrameVertices(std::vector<bool> frame) {
    if (frame.size() != xyz_.size() / 3 || std::find(frame.begin(), frame.end(), true) == frame.end()) frame.clear();
    frame_ = std::move(frame);
}

// True only when some vertex is left off the curve. Because curveVertices() falls back to every
// vertex when fewer than two remain, a frame covering all but one vertex reports false.
bool Polyline::hasFrame() const { return curveVertices().size() < xyz_.size() / 3; }

geometry::Shape Polyline::frameShape() const {
    geometry::Shape shape;
    if (!hasFrame()) return shape;
    std::vector<int> frame;
    for (int i = 0; i < static_cast<int>(frame_.size()); ++i)
        if (frame_[i]) frame.push_back(i);
    const int n = static_cast<int>(frame.size());
    // A closed frame joins back to its start only with three or more points, since with two the
    // closing segment would repeat the only one.
    const int segments = closed_ && n > 2 ? n : n - 1;
    for (int k = 0; k < segments; ++k)
        shape.addSegment(vertex(frame[k]), vertex(frame[(k + 1) % n]));
    return kind_ == Kind::Plane2d ? geometry::Ocs(extrusion()).toWorld(shape) : shape;
}

// Widths are read by the start vertex's index, so segments skip the widths stored on frame
// vertices. Kinds other than 2D get a plane built on the normal 0,0,1.
std::vector<Polyline::CurveSegment> Polyline::curveSegments() const {
    const std::vector<int> curve = curveVertices();
    const int n = static_cast<int>(curve.size());
    const geometry::Ocs plane(kind_ == Kind::Plane2d ? extrusion() : Point3{0.0, 0.0, 1.0});
    std::vector<CurveSegment> segments;
    for (int k = 0; k < (closed_ ? n : n - 1); ++k) {
        const int i = curve[k];
        segments.push_back({plane.toWorld(vertex(i)), startWidths_[i], endWidths_[i]});
    }
    return segments;
}

void Polyline::setMeshLayout(MeshLayout layout) { mesh_ = std::move(layout); }

geometry::Shape Polyline::meshShape() const {
    geometry::Shape shape;
    const int count = static_cast<int>(xyz_.size() / 3);
    // Faces, when present, take precedence over the m-by-n grid.
    if (!mesh_.faces.empty()) {
        // Each shown edge once, though two faces share it; shown where any face shows it.
        std::set<std::pair<int, int>> edges;
        for (const auto& face : mesh_.faces) {
            std::vector<int> corners;
            for (int number : face)
                if (number != 0) corners.push_back(number);
            const int n = static_cast<int>(corners.size());
            for (int k = 0; k < n && n > 1; ++k) {
                // A negative number marks a hidden edge starting at that corner. The end corner's
                // sign is dropped with abs, since only the start decides whether an edge is shown.
                if (corners[k] < 0) continue;
                const int a = corners[k] - 1, b = std::abs(corners[(k + 1) % n]) - 1;
                // Numbers past the vertex count and edges whose two ends are the same vertex are
                // skipped.
                if (a >= count || b >= count || a == b) continue;
                // Stored as (low, high), so an edge reached from two faces, such as 2-3 in one
                // face and 3-2 in another, is inserted once.
                edges.insert({std::min(a, b), std::max(a, b)});
            }
        }
        for (const auto& [a, b] : edges) shape.addSegment(vertex(a), vertex(b));
        return shape;
    }
    const int m = mesh_.m, n = mesh_.n;
    // The grid is drawn only if its m times n vertices fit in the stored count, with the product
    // taken in 64 bits. Vertex (i, j) is index i*n + j, so with m = 2 and n = 3, row 1 column 2 is
    // vertex 5.
    if (m >= 1 && n >= 1 && static_cast<long long>(m) * n <= count) {
        auto at = [&](int i, int j) { return vertex(i * n + j); };
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j + 1 < n; ++j) shape.addSegment(at(i, j), at(i, j + 1));
            if (mesh_.closedN && n > 2) shape.addSegment(at(i, n - 1), at(i, 0));
        }
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i + 1 < m; ++i) shape.addSegment(at(i, j), at(i + 1, j));
            if (mesh_.closedM && m > 2) shape.addSegment(at(m - 1, j), at(0, j));
        }
        return shape;
    }
    // A mesh made without its layout: its vertices in a row.
    for (int i = 0; i < segmentCount(); ++i) shape.addSegment(vertex(i), vertex((i + 1) % count));
    return shape;
}

void Polyline::translate(const Point3& world) {
    // A 2D polyline's vertices are in its own plane.
    const Point3 delta = kind_ == Kind::Plane2d ? geometry::Ocs(extrusion()).fromWorld(world) : world;
    // Every vertex, frame points included, shifts by the same offset.
    for (std::size_t i = 0; i < xyz_.size(); i += 3) {
        xyz_[i] += delta.x;
        xyz_[i + 1] += delta.y;
        xyz_[i + 2] += delta.z;
    }
}

void Polyline::rotateAbout(const Point3& base, double angle) {
    // A 2D polyline whose plane is not the world's is turned in world terms. Its vertices go out
    // to world, turn about base, the extrusion is turned, and they come back into the new plane.
    // The second Ocs has to be built after turnExtrusion() so the coordinates are read back in the
    // turned plane.
    if (kind_ == Kind::Plane2d && !geometry::isWorldNormal(extrusion())) {
        const geometry::Ocs before(extrusion());
        std::vector<Point3> turned;
        for (std::size_t i = 0; i < xyz_.size(); i += 3)
            turned.push_back(rotatedAbout(before.toWorld({xyz_[i], xyz_[i + 1], xyz_[i + 2]}), base, angle));
        turnExtrusion(angle);
        const geometry::Ocs after(extrusion());
        for (std::size_t k = 0; k < turned.size(); ++k) {
            const Point3 p = after.fromWorld(turned[k]);
            xyz_[3 * k] = p.x;
            xyz_[3 * k + 1] = p.y;
            xyz_[3 * k + 2] = p.z;
        }
        return;
    }
    // Otherwise each vertex turns about base with only x and y rewritten; z stays as stored.
    for (std::size_t i = 0; i < xyz_.size(); i += 3) {
        const Point3 p = rotatedAbout({xyz_[i], xyz_[i + 1], xyz_[i + 2]}, base, angle);
        xyz_[i] = p.x;
        xyz_[i + 1] = p.y;
    }
}

// Built once and shared by every polyline. These names are added to the common entity members; the
// indexed, width and bulge methods are not in the table.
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
