/*
 * Implements the 2D geometry behind selection and intersection. `Box` gives XY bounds, and `Shape`
 * holds segments, arcs, regions and points, with `order` recording the sequence of its segments
 * and arcs. The selection tests (window, fence, polygon, near a point) try a cheap box check first
 * where they can. They then fall back to exact tests on 2D `P2` values, with tolerances scaled by
 * the coordinates involved so that large drawings stay consistent. `intersect` walks the first
 * shape's curves in `order`, pairs each one with every curve of the second, and sorts the hits
 * along the curve. It then merges points within tolerance and returns them flattened as x,y,z
 * triples.
 */
#include "platform/cad/geometry/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad::geometry {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Maps into [0, 2π): for example, -π/2 becomes 3π/2.
double normalizeAngle(double a) {
    a = std::fmod(a, kTwoPi);
    if (a < 0) a += kTwoPi;
    return a;
}

// Tolerance for "touching": relative to the coordinates involved.
double tolerance(double scale) { return 1e-9 * std::max(1.0, scale); }

struct P2 {
    double x, y;
};

P2 xy(const Point3& p) { return {p.x, p.y}; }

// Twice the signed area of triangle o,a,b: positive when b lies left of the direction o→a.
double cross(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// A segment shorter than `tol` acts as a point. Otherwise `p` must lie within `tol` of the line,
// and its projection may overrun either end by `tol` in length.
bool onSegment(P2 a, P2 b, P2 p, double tol) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= tol) return std::hypot(p.x - a.x, p.y - a.y) <= tol;
    const double d = std::fabs(cross(a, b, p)) / len;
    if (d > tol) return false;
    const double t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / (len * len);
    return t >= -tol / len && t <= 1.0 + tol / len;
}

// Do two closed 2D segments touch?
bool segmentsTouch(P2 a, P2 b, P2 c, P2 d) {
    // The largest absolute coordinate sets the tolerance, so points far from the origin get a
    // wider margin.
    const double scale = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y), std::fabs(c.x),
                                   std::fabs(c.y), std::fabs(d.x), std::fabs(d.y)});
    const double tol = tolerance(scale);
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    const double lenCD = std::hypot(d.x - c.x, d.y - c.y), lenAB = std::hypot(b.x - a.x, b.y - a.y);
    // Cross values are a length times a distance, so the thresholds grow with the other segment's
    // length, never below one unit.
    const double t1 = tol * std::max(lenCD, 1.0), t2 = tol * std::max(lenAB, 1.0);
    // A proper crossing needs each segment strictly on both sides of the other. Anything closer to
    // touching is settled by the end-on-segment tests.
    if (((d1 > t1 && d2 < -t1) || (d1 < -t1 && d2 > t1)) && ((d3 > t2 && d4 < -t2) || (d3 < -t2 && d4 > t2)))
        return true;
    return onSegment(c, d, a, tol) || onSegment(c, d, b, tol) || onSegment(a, b, c, tol) || onSegment(a, b, d, tol);
}

bool pointInRect(P2 p, const Box& r) { return p.x >= r.minX && p.x <= r.maxX && p.y >= r.minY && p.y <= r.maxY; }

// A point on the boundary counts as inside. Two points act as a segment, and one point matches
// only when the coordinates are exactly equal.
bool pointInPolygon(P2 p, const std::vector<P2>& poly) {
    const std::size_t n = poly.size();
    if (n == 0) return false;
    if (n < 3) {
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (onSegment(poly[i], poly[i + 1], p, tolerance(std::fabs(p.x) + std::fabs(p.y)))) return true;
        return n == 1 && poly[0].x == p.x && poly[0].y == p.y;
    }
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        if (onSegment(poly[j], poly[i], p, tolerance(std::fabs(p.x) + std::fabs(p.y)))) return true;
        // Even-odd rule: counts edges that straddle the point's Y, where the crossing X lies to
        // the right of the point.
        if ((poly[i].y > p.y) != (poly[j].y > p.y)) {
            const double x = poly[j].x + (p.y - poly[j].y) * (poly[i].x - poly[j].x) / (poly[i].y - poly[j].y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

std::vector<P2> rectCorners(const Box& r) {
    return {{r.minX, r.minY}, {r.maxX, r.minY}, {r.maxX, r.maxY}, {r.minX, r.maxY}};
}

// Whether a segment touches the window: an end of it inside, or a touch of one of the edges of
// the window (those closedEdges gives of rectCorners).
bool segmentTouchesRect(P2 a, P2 b, const Box& r) {
    // Either end inside the window (borders included) settles it. Otherwise the segment must touch
    // one of the four window edges.
    if (pointInRect(a, r) || pointInRect(b, r)) return true;
    const P2 corners[] = {{r.minX, r.minY}, {r.maxX, r.minY}, {r.maxX, r.maxY}, {r.minX, r.maxY}};
    for (std::size_t i = 0; i < 4; ++i)
        if (segmentsTouch(a, b, corners[i], corners[(i + 1) % 4])) return true;
    return false;
}

// Edges of a closed outline (a rectangle of zero width gives degenerate edges, which still
// act as the segment they are).
std::vector<std::pair<P2, P2>> closedEdges(const std::vector<P2>& poly) {
    std::vector<std::pair<P2, P2>> edges;
    for (std::size_t i = 0; i < poly.size(); ++i) edges.push_back({poly[i], poly[(i + 1) % poly.size()]});
    return edges;
}

// A one-point fence becomes one zero-length edge, so it still tests for touching as a point.
std::vector<std::pair<P2, P2>> openEdges(const std::vector<P2>& line) {
    std::vector<std::pair<P2, P2>> edges;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) edges.push_back({line[i], line[i + 1]});
    if (line.size() == 1) edges.push_back({line[0], line[0]});
    return edges;
}

// A full circle takes every angle. Otherwise the counterclockwise offset from the start must fall
// within the sweep, or lie just before the start, both within `tolAngle`.
bool angleOnArc(const Arc& arc, double angle, double tolAngle) {
    if (arc.sweep >= kTwoPi - 1e-12) return true;
    const double off = normalizeAngle(angle - arc.start);
    return off <= arc.sweep + tolAngle || off >= kTwoPi - tolAngle;
}

// Parameter of an angle along an arc, 0 at its start.
double arcParameter(const Arc& arc, double angle) {
    double off = normalizeAngle(angle - arc.start);
    // An angle just before the start, accepted by `angleOnArc`'s tolerance, maps to parameter 0
    // instead of nearly 1/sweep.
    if (off > arc.sweep && off > kTwoPi - 1e-9) off = 0.0;  // just before the start
    return arc.sweep > 0 ? off / arc.sweep : 0.0;
}

// Intersections of a 2D segment with a circle: parameters t along the segment.
std::vector<double> segmentCircle(P2 a, P2 b, P2 c, double r, double tol) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double fx = a.x - c.x, fy = a.y - c.y;
    const double A = dx * dx + dy * dy;
    std::vector<double> out;
    // A degenerate segment is the single point `a`, kept when it lies on the circle within `tol`.
    if (A <= 0) {
        if (std::fabs(std::hypot(fx, fy) - r) <= tol) out.push_back(0.0);
        return out;
    }
    const double B = 2 * (fx * dx + fy * dy);
    const double C = fx * fx + fy * fy - r * r;
    double disc = B * B - 4 * A * C;
    const double len = std::sqrt(A);
    // Tangency within tolerance counts as one point.
    const double distLine = std::fabs(fx * dy - fy * dx) / len;
    // A near miss within `tol` of the circle counts as one tangent point.
    if (disc < 0) {
        if (std::fabs(distLine - r) <= tol)
            disc = 0;
        else
            return out;
    }
    const double s = std::sqrt(disc);
    const double tolT = tol / len;
    for (double t : {(-B - s) / (2 * A), (-B + s) / (2 * A)}) {
        if (t >= -tolT && t <= 1 + tolT) {
            t = std::clamp(t, 0.0, 1.0);
            // Roots are clamped into the segment. Ones closer than `tol` in length merge, so a
            // tangent point gives one hit and not two.
            if (out.empty() || std::fabs(out.back() - t) * len > tol) out.push_back(t);
        }
    }
    return out;
}

bool arcTouchesSegment(const Arc& arc, P2 a, P2 b) {
    const double tol = tolerance(std::fabs(arc.center.x) + std::fabs(arc.center.y) + arc.radius);
    for (double t : segmentCircle(a, b, xy(arc.center), arc.radius, tol)) {
        const P2 p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        // The length tolerance becomes an angle by dividing by the radius, floored so that a zero
        // radius cannot divide by zero.
        if (angleOnArc(arc, std::atan2(p.y - arc.center.y, p.x - arc.center.x), tol / std::max(arc.radius, 1e-300)))
            return true;
    }
    return false;
}

Point3 arcPoint(const Arc& arc, double angle) {
    return {arc.center.x + arc.radius * std::cos(angle), arc.center.y + arc.radius * std::sin(angle), arc.center.z};
}

std::vector<P2> arcSamples(const Arc& arc, int perTurn = 64) {
    // Points at equal angles, ends included. Example: a half turn at 64 per turn gives ceil(32)+1
    // = 33 points. Never fewer than 2.
    const int n = std::max(2, static_cast<int>(std::ceil(perTurn * arc.sweep / kTwoPi)) + 1);
    std::vector<P2> pts;
    for (int i = 0; i < n; ++i) pts.push_back(xy(arcPoint(arc, arc.start + arc.sweep * i / (n - 1))));
    return pts;
}

std::vector<P2> regionPoly(const Region& r) {
    std::vector<P2> p;
    for (const auto& c : r.corners) p.push_back(xy(c));
    return p;
}

// Overlap is a vertex of either polygon inside the other, or any pair of edges touching. This also
// covers containment without edge contact.
bool polygonsOverlap(const std::vector<P2>& a, const std::vector<P2>& b) {
    for (P2 p : a)
        if (pointInPolygon(p, b)) return true;
    for (P2 p : b)
        if (pointInPolygon(p, a)) return true;
    for (auto [p, q] : closedEdges(a))
        for (auto [r, s] : closedEdges(b))
            if (segmentsTouch(p, q, r, s)) return true;
    return false;
}

// Does any part of the shape touch any of the edges?
// Whether a segment or an arc of the shape touches one of the edges.
bool curvesTouchEdges(const Shape& shape, const std::vector<std::pair<P2, P2>>& edges) {
    for (const auto& s : shape.segments)
        for (auto [p, q] : edges)
            if (segmentsTouch(xy(s.a), xy(s.b), p, q)) return true;
    for (const auto& a : shape.arcs)
        for (auto [p, q] : edges)
            if (arcTouchesSegment(a, p, q)) return true;
    return false;
}

// Regions are filled: an edge end inside a region counts, as does an edge touching its outline.
// Lone points count only when they lie on an edge.
bool shapeTouchesEdges(const Shape& shape, const std::vector<std::pair<P2, P2>>& edges) {
    if (curvesTouchEdges(shape, edges)) return true;
    for (const auto& r : shape.regions) {
        const auto poly = regionPoly(r);
        for (auto [p, q] : edges) {
            if (pointInPolygon(p, poly) || pointInPolygon(q, poly)) return true;
            for (auto [u, v] : closedEdges(poly))
                if (segmentsTouch(p, q, u, v)) return true;
        }
    }
    for (const auto& pt : shape.points)
        for (auto [p, q] : edges)
            if (onSegment(p, q, xy(pt), tolerance(std::fabs(pt.x) + std::fabs(pt.y)))) return true;
    return false;
}

// Sample points of every part (for "inside a polygon" tests).
std::vector<P2> samplePoints(const Shape& shape) {
    std::vector<P2> pts;
    for (const auto& s : shape.segments) {
        pts.push_back(xy(s.a));
        pts.push_back(xy(s.b));
    }
    for (const auto& a : shape.arcs) {
        const auto more = arcSamples(a, 32);
        pts.insert(pts.end(), more.begin(), more.end());
    }
    for (const auto& r : shape.regions)
        for (const auto& c : r.corners) pts.push_back(xy(c));
    for (const auto& p : shape.points) pts.push_back(xy(p));
    return pts;
}

// `t` orders the hits along the current curve of the first shape. `p` carries the point, Z
// included.
struct Hit {
    double t;
    Point3 p;
};

void segmentSegmentHits(const Segment& s, const Segment& o, std::vector<Hit>& hits) {
    const P2 a = xy(s.a), b = xy(s.b), c = xy(o.a), d = xy(o.b);
    const double scale = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y), std::fabs(c.x),
                                   std::fabs(c.y), std::fabs(d.x), std::fabs(d.y)});
    const double tol = tolerance(scale);
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const double denom = rx * sy - ry * sx;
    const double lenR = std::hypot(rx, ry), lenS = std::hypot(sx, sy);
    if (lenR <= tol || lenS <= tol) return;
    // The threshold is relative to both lengths, so nearly parallel pairs give no hit, and neither
    // does any overlap of collinear pieces.
    if (std::fabs(denom) <= tol * 1e-3 * lenR * lenS) return;  // parallel or collinear: nothing
    const double qx = c.x - a.x, qy = c.y - a.y;
    // Crossing parameters by Cramer's rule. Example: a(0,0), b(2,0), c(1,-1), d(1,1): denom 4, t =
    // (1*2+1*0)/4 = 0.5, u = (1*0+1*2)/4 = 0.5.
    double t = (qx * sy - qy * sx) / denom;
    double u = (qx * ry - qy * rx) / denom;
    const double tolT = tol / lenR, tolU = tol / lenS;
    if (t < -tolT || t > 1 + tolT || u < -tolU || u > 1 + tolU) return;
    t = std::clamp(t, 0.0, 1.0);
    u = std::clamp(u, 0.0, 1.0);
    const double z1 = s.a.z + t * (s.b.z - s.a.z);
    const double z2 = o.a.z + u * (o.b.z - o.a.z);
    // Crossing in XY is not enough: the two heights at the crossing must match, so pieces passing
    // over one another give no hit.
    if (std::fabs(z1 - z2) > tolerance(std::max(scale, std::fabs(z1)))) return;
    hits.push_back({t, {a.x + t * rx, a.y + t * ry, z1}});
}

// Hits of a segment with an arc; t along the segment when alongSegment, else along the arc.
void segmentArcHits(const Segment& s, const Arc& arc, bool alongSegment, std::vector<Hit>& hits) {
    const double scale = std::max({std::fabs(s.a.x), std::fabs(s.a.y), std::fabs(s.b.x), std::fabs(s.b.y),
                                   std::fabs(arc.center.x) + arc.radius, std::fabs(arc.center.y) + arc.radius});
    const double tol = tolerance(scale);
    for (double t : segmentCircle(xy(s.a), xy(s.b), xy(arc.center), arc.radius, tol)) {
        const Point3 p{s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y), s.a.z + t * (s.b.z - s.a.z)};
        const double angle = std::atan2(p.y - arc.center.y, p.x - arc.center.x);
        if (!angleOnArc(arc, angle, tol / arc.radius)) continue;
        // The arc lies at its center's Z, so the segment's height at the hit must match it.
        if (std::fabs(p.z - arc.center.z) > tolerance(std::max(scale, std::fabs(p.z)))) continue;
        hits.push_back({alongSegment ? t : arcParameter(arc, angle), p});
    }
}

void arcArcHits(const Arc& a, const Arc& b, std::vector<Hit>& hits) {
    const double scale =
        std::max({std::fabs(a.center.x), std::fabs(a.center.y), std::fabs(b.center.x), std::fabs(b.center.y)}) +
        a.radius + b.radius;
    const double tol = tolerance(scale);
    // Arcs at different heights never meet.
    if (std::fabs(a.center.z - b.center.z) > tol) return;
    const double dx = b.center.x - a.center.x, dy = b.center.y - a.center.y;
    const double d = std::hypot(dx, dy);
    if (d <= tol) return;  // concentric: nothing (or the same circle)
    // The circles are too far apart, or one lies inside the other without touching.
    if (d > a.radius + b.radius + tol || d < std::fabs(a.radius - b.radius) - tol) return;
    // The distance from a's center to the chord, along the line between the centers. Example: both
    // radii 5 and centers 8 apart: along (25-25+64)/16 = 4 and h = 3, so the hits lie 3 either
    // side of the center line.
    const double along = (a.radius * a.radius - b.radius * b.radius + d * d) / (2 * d);
    const double h2 = a.radius * a.radius - along * along;
    const double h = h2 > 0 ? std::sqrt(h2) : 0.0;
    const double mx = a.center.x + along * dx / d, my = a.center.y + along * dy / d;
    std::vector<Point3> pts{{mx + h * dy / d, my - h * dx / d, a.center.z}};
    // Tangent circles (h within tolerance) give one point, not two coincident ones.
    if (h > tol) pts.push_back({mx - h * dy / d, my + h * dx / d, a.center.z});
    for (const auto& p : pts) {
        const double angA = std::atan2(p.y - a.center.y, p.x - a.center.x);
        const double angB = std::atan2(p.y - b.center.y, p.x - b.center.x);
        if (angleOnArc(a, angA, tol / a.radius) && angleOnArc(b, angB, tol / b.radius))
            hits.push_back({arcParameter(a, angA), p});
    }
}

}  // namespace

// ---------------------------------------------------------------- Box

void Box::add(const Box& other) {
    // An invalid box adds nothing; its corners would be meaningless.
    if (!other.valid) return;
    add(other.minX, other.minY);
    add(other.maxX, other.maxY);
}

bool Box::contains(const Box& inner) const {
    if (!valid || !inner.valid) return false;
    // Rounding of rotated geometry must not push a point that lies on the border outside.
    const double tol = tolerance(std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)}));
    // Containment is widened by a tolerance scaled to this box's coordinates.
    return inner.minX >= minX - tol && inner.maxX <= maxX + tol && inner.minY >= minY - tol && inner.maxY <= maxY + tol;
}

bool Box::overlaps(const Box& other) const {
    // Closed bounds: boxes that only share an edge or a corner overlap.
    return valid && other.valid && other.minX <= maxX && other.maxX >= minX && other.minY <= maxY && other.maxY >= minY;
}

Box Box::of(const Point3& a, const Point3& b) {
    Box box;
    box.add(a.x, a.y);
    box.add(b.x, b.y);
    return box;
}

// ---------------------------------------------------------------- Shape

void Shape::addSegment(const Point3& a, const Point3& b) {
    segments.push_back({a, b});
    // `order` stores the kind and index of each curve, so the mixed sequence of segments and arcs
    // survives separate storage.
    order.push_back({false, static_cast<int>(segments.size()) - 1});
}

void Shape::addArc(const Point3& center, double radius, double start, double sweep) {
    // The start is stored in [0, 2π). The sweep is clamped to [0, 2π], so a negative sweep stores
    // as 0.
    arcs.push_back({center, radius, normalizeAngle(start), std::clamp(sweep, 0.0, kTwoPi)});
    order.push_back({true, static_cast<int>(arcs.size()) - 1});
}

void Shape::addRegion(std::vector<Point3> corners) { regions.push_back({std::move(corners)}); }

void Shape::addPoint(const Point3& p) { points.push_back(p); }

void Shape::append(const Shape& other) {
    // Replays the other shape's curves through `addSegment` and `addArc`, so their indices are
    // rebased onto this shape's vectors. Regions and points are not part of `order`.
    for (const auto& [isArc, index] : other.order) {
        if (isArc) {
            const Arc& a = other.arcs[index];
            addArc(a.center, a.radius, a.start, a.sweep);
        } else {
            addSegment(other.segments[index].a, other.segments[index].b);
        }
    }
    regions.insert(regions.end(), other.regions.begin(), other.regions.end());
    points.insert(points.end(), other.points.begin(), other.points.end());
}

bool Shape::empty() const { return segments.empty() && arcs.empty() && regions.empty() && points.empty(); }

Box Shape::box() const {
    Box b;
    for (const auto& s : segments) {
        b.add(s.a.x, s.a.y);
        b.add(s.b.x, s.b.y);
    }
    for (const auto& a : arcs) {
        const Point3 s = arcPoint(a, a.start), e = arcPoint(a, a.start + a.sweep);
        b.add(s.x, s.y);
        b.add(e.x, e.y);
        // Besides the ends, an arc reaches its extremes only at 0, π/2, π and 3π/2. Example: start
        // 0, sweep π adds the top point at π/2.
        for (int k = 0; k < 4; ++k) {
            const double angle = k * std::numbers::pi / 2;
            if (angleOnArc(a, angle, 0.0)) {
                const Point3 p = arcPoint(a, angle);
                b.add(p.x, p.y);
            }
        }
    }
    for (const auto& r : regions)
        for (const auto& c : r.corners) b.add(c.x, c.y);
    for (const auto& p : points) b.add(p.x, p.y);
    return b;
}

void addBulgedSegment(Shape& shape, const Point3& a, const Point3& b, double bulge) {
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    if (bulge == 0.0 || d == 0.0) {
        shape.addSegment(a, b);
        return;
    }
    // The bulge is tan(θ/4) of the included angle θ. Example: a(0,0), b(2,0), bulge 1 gives θ=π,
    // radius 1, offset 0, center (1,0), and the arc starts at π with sweep π, through (1,-1).
    const double theta = 4 * std::atan(bulge);
    const double radius = std::fabs(d / (2 * std::sin(theta / 2)));
    const double offset = (d / 2) * (1 - bulge * bulge) / (2 * bulge);
    const double nx = -(b.y - a.y) / d, ny = (b.x - a.x) / d;
    const Point3 center{(a.x + b.x) / 2 + offset * nx, (a.y + b.y) / 2 + offset * ny, a.z};
    const double angleA = std::atan2(a.y - center.y, a.x - center.x);
    const double angleB = std::atan2(b.y - center.y, b.x - center.x);
    // A positive bulge turns counterclockwise from a. A negative one is stored starting at b, so
    // the sweep stays positive.
    if (bulge > 0)
        shape.addArc(center, radius, angleA, normalizeAngle(angleB - angleA));
    else
        shape.addArc(center, radius, angleB, normalizeAngle(angleA - angleB));
}

double bulgedLength(const Point3& a, const Point3& b, double bulge) {
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    if (bulge == 0.0 || d == 0.0) return distance(a, b);
    const double theta = std::fabs(4 * std::atan(bulge));
    // Radius times the included angle. Example: chord 2 with bulge 1 gives 1 * π.
    return std::fabs(d / (2 * std::sin(theta / 2))) * theta;
}

// ---------------------------------------------------------------- selection tests

bool insideWindow(const Shape& shape, const Box& window) { return window.contains(shape.box()); }

bool touchesWindow(const Shape& shape, const Box& window) {
    const Box box = shape.box();
    // The cheap box tests come first: no box overlap rules it out, and full containment settles
    // it.
    if (!box.overlaps(window)) return false;
    if (window.contains(box)) return true;
    for (const auto& s : shape.segments)
        if (pointInRect(xy(s.a), window) || pointInRect(xy(s.b), window)) return true;
    for (const auto& a : shape.arcs) {
        // Only an arc's start point is tested here; the arc's crossings of the window edges are
        // caught by `curvesTouchEdges` below.
        if (pointInRect(xy(arcPoint(a, a.start)), window)) return true;
    }
    for (const auto& p : shape.points)
        if (pointInRect(xy(p), window)) return true;
    const auto rect = rectCorners(window);
    for (const auto& r : shape.regions)
        if (polygonsOverlap(regionPoly(r), rect)) return true;
    return curvesTouchEdges(shape, closedEdges(rect));
}

bool touchesWindow(const Segment& segment, const Box& window) {
    Box box;
    box.add(segment.a.x, segment.a.y);
    box.add(segment.b.x, segment.b.y);
    if (!box.overlaps(window)) return false;
    if (window.contains(box)) return true;
    return segmentTouchesRect(xy(segment.a), xy(segment.b), window);
}

// The fence is an open polyline; its last point is not joined back to the first.
bool touchesFence(const Shape& shape, const std::vector<Point3>& fence) {
    std::vector<P2> line;
    for (const auto& p : fence) line.push_back(xy(p));
    return shapeTouchesEdges(shape, openEdges(line));
}

bool insidePolygon(const Shape& shape, const std::vector<Point3>& polygon) {
    std::vector<P2> poly;
    for (const auto& p : polygon) poly.push_back(xy(p));
    const auto pts = samplePoints(shape);
    // A shape with no parts is never inside.
    if (pts.empty()) return false;
    for (P2 p : pts)
        if (!pointInPolygon(p, poly)) return false;
    // A curve that leaves and re-enters between its samples crosses an edge of a concave
    // polygon; a straight piece that crosses an edge properly is outside somewhere.
    for (const auto& s : shape.segments)
        for (auto [p, q] : closedEdges(poly)) {
            const P2 a = xy(s.a), b = xy(s.b);
            const double d1 = cross(p, q, a), d2 = cross(p, q, b), d3 = cross(a, b, p), d4 = cross(a, b, q);
            // A strict sign test: a segment that only touches an edge or a vertex stays inside.
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return false;
        }
    return true;
}

bool touchesPolygon(const Shape& shape, const std::vector<Point3>& polygon) {
    std::vector<P2> poly;
    for (const auto& p : polygon) poly.push_back(xy(p));
    for (P2 p : samplePoints(shape))
        if (pointInPolygon(p, poly)) return true;
    for (const auto& r : shape.regions)
        if (polygonsOverlap(regionPoly(r), poly)) return true;
    return shapeTouchesEdges(shape, closedEdges(poly));
}

bool nearPoint(const Shape& shape, const Point3& point, double aperture) {
    // The pick area is a square of side 2 * aperture, centered on the point.
    Box box;
    box.add(point.x - aperture, point.y - aperture);
    box.add(point.x + aperture, point.y + aperture);
    return touchesWindow(shape, box);
}

// ---------------------------------------------------------------- intersections

std::vector<double> intersect(const Shape& first, const Shape& second) {
    std::vector<Point3> found;
    // At least 1 and at most the largest absolute coordinate of either box, so the merge tolerance
    // grows with the drawing's extent.
    const double scale = [&] {
        const Box a = first.box(), b = second.box();
        double s = 1.0;
        for (const Box& x : {a, b})
            if (x.valid) s = std::max({s, std::fabs(x.minX), std::fabs(x.maxX), std::fabs(x.minY), std::fabs(x.maxY)});
        return s;
    }();
    // Ten times the usual tolerance, because hits from neighbouring curves at a shared end differ
    // by more than one curve's rounding.
    const double tol = tolerance(scale) * 10;
    for (const auto& [isArc, index] : first.order) {
        std::vector<Hit> hits;
        for (const auto& [otherArc, otherIndex] : second.order) {
            if (!isArc && !otherArc)
                segmentSegmentHits(first.segments[index], second.segments[otherIndex], hits);
            else if (!isArc && otherArc)
                segmentArcHits(first.segments[index], second.arcs[otherIndex], true, hits);
            else if (isArc && !otherArc)
                segmentArcHits(second.segments[otherIndex], first.arcs[index], false, hits);
            else
                arcArcHits(first.arcs[index], second.arcs[otherIndex], hits);
        }
        // Sorted by parameter, so the points follow the curve. The stable sort keeps the order of
        // equal parameters.
        std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.t < b.t; });
        for (const Hit& h : hits) {
            // Each hit is compared with every point found so far, so a point where several curves
            // meet appears once.
            const bool seen =
                std::any_of(found.begin(), found.end(), [&](const Point3& p) { return distance(p, h.p) <= tol; });
            if (!seen) found.push_back(h.p);
        }
    }
    // Flattened into x,y,z triples in first-found order; empty when nothing meets.
    std::vector<double> flat;
    for (const auto& p : found) {
        flat.push_back(p.x);
        flat.push_back(p.y);
        flat.push_back(p.z);
    }
    return flat;
}

}  // namespace cad::geometry
