#include "platform/cad/view/ObjectSnap.h"

#include "platform/cad/Entity.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/ObjectSnapModes.h"
#include "platform/cad/view/PickGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace cad::view {

namespace {

using memory::kSnapCenter;
using memory::kSnapEnd;
using memory::kSnapInsertion;
using memory::kSnapIntersection;
using memory::kSnapMiddle;
using memory::kSnapNearest;
using memory::kSnapNode;
using memory::kSnapPerpendicular;
using memory::kSnapQuadrant;

constexpr int kFoundModes = kSnapEnd | kSnapMiddle | kSnapCenter | kSnapNode | kSnapQuadrant | kSnapIntersection |
                            kSnapInsertion | kSnapPerpendicular | kSnapNearest;
// Parameters this close outside a piece still count as on it (rounding at shared ends).
constexpr double kOnPiece = 1e-9;

double planarDistance(const Point3& a, const Point3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The straight and curved pieces of the entities under the aperture, for intersections.
struct Pieces {
    std::vector<geometry::Segment> segments;
    std::vector<geometry::Arc> arcs;
};

void segmentCrossings(const geometry::Segment& s, const geometry::Segment& t, std::vector<Point3>& out) {
    const double rx = s.b.x - s.a.x, ry = s.b.y - s.a.y;
    const double qx = t.b.x - t.a.x, qy = t.b.y - t.a.y;
    const double denominator = rx * qy - ry * qx;
    if (denominator == 0) return;  // parallel: no single crossing
    const double wx = t.a.x - s.a.x, wy = t.a.y - s.a.y;
    const double u = (wx * qy - wy * qx) / denominator;
    const double v = (wx * ry - wy * rx) / denominator;
    if (u < -kOnPiece || u > 1 + kOnPiece || v < -kOnPiece || v > 1 + kOnPiece) return;
    // A crossing at an end of either piece is that end, exactly.
    if (u <= kOnPiece || u >= 1 - kOnPiece) {
        out.push_back(u <= kOnPiece ? s.a : s.b);
        return;
    }
    if (v <= kOnPiece || v >= 1 - kOnPiece) {
        out.push_back(v <= kOnPiece ? t.a : t.b);
        return;
    }
    out.push_back({s.a.x + u * rx, s.a.y + u * ry, s.a.z + u * (s.b.z - s.a.z)});
}

void segmentArcCrossings(const geometry::Segment& s, const geometry::Arc& arc, std::vector<Point3>& out) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double fx = s.a.x - arc.center.x, fy = s.a.y - arc.center.y;
    const double a = dx * dx + dy * dy;
    if (a == 0) return;
    const double b = 2 * (fx * dx + fy * dy);
    const double c = fx * fx + fy * fy - arc.radius * arc.radius;
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return;
    const double root = std::sqrt(discriminant);
    for (const double t : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) {
        if (t < -kOnPiece || t > 1 + kOnPiece) continue;
        const Point3 p{s.a.x + t * dx, s.a.y + t * dy, s.a.z};
        if (onArcSweep(arc, std::atan2(p.y - arc.center.y, p.x - arc.center.x))) out.push_back(p);
        if (root == 0) break;
    }
}

void arcCrossings(const geometry::Arc& first, const geometry::Arc& second, std::vector<Point3>& out) {
    const double dx = second.center.x - first.center.x, dy = second.center.y - first.center.y;
    const double d = std::hypot(dx, dy);
    if (d == 0 || d > first.radius + second.radius || d < std::abs(first.radius - second.radius)) return;
    const double along = (first.radius * first.radius - second.radius * second.radius + d * d) / (2 * d);
    const double across = std::sqrt(std::max(0.0, first.radius * first.radius - along * along));
    const double mx = first.center.x + along * dx / d, my = first.center.y + along * dy / d;
    for (const double side : {1.0, -1.0}) {
        const Point3 p{mx + side * across * -dy / d, my + side * across * dx / d, first.center.z};
        if (onArcSweep(first, std::atan2(p.y - first.center.y, p.x - first.center.x)) &&
            onArcSweep(second, std::atan2(p.y - second.center.y, p.x - second.center.x)))
            out.push_back(p);
        if (across == 0) break;
    }
}

std::vector<Point3> crossings(const Pieces& pieces) {
    std::vector<Point3> out;
    const auto& s = pieces.segments;
    const auto& a = pieces.arcs;
    for (std::size_t i = 0; i < s.size(); ++i) {
        for (std::size_t j = i + 1; j < s.size(); ++j) segmentCrossings(s[i], s[j], out);
        for (const auto& arc : a) segmentArcCrossings(s[i], arc, out);
    }
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = i + 1; j < a.size(); ++j) arcCrossings(a[i], a[j], out);
    return out;
}

Point3 nearestOnSegment(const geometry::Segment& s, const Point3& p, bool clamp) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0) return s.a;
    double t = ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2;
    if (clamp) t = std::clamp(t, 0.0, 1.0);
    if (t <= 0 && clamp) return s.a;
    if (t >= 1 && clamp) return s.b;
    return {s.a.x + t * dx, s.a.y + t * dy, s.a.z + t * (s.b.z - s.a.z)};
}

std::optional<Point3> nearestOnArc(const geometry::Arc& arc, const Point3& p) {
    if (p.x == arc.center.x && p.y == arc.center.y) return std::nullopt;
    const double angle = std::atan2(p.y - arc.center.y, p.x - arc.center.x);
    if (!onArcSweep(arc, angle)) return std::nullopt;
    return pointOnArc(arc, angle);
}

}  // namespace

std::optional<SnapPoint> findSnap(memory::MemoryDocument& document, const Point3& near, double aperture, int osmode,
                                  const std::optional<Point3>& base) {
    if ((osmode & memory::kSnapSuspended) != 0 || (osmode & kFoundModes) == 0) return std::nullopt;
    geometry::Box area;
    area.add(near.x - aperture, near.y - aperture);
    area.add(near.x + aperture, near.y + aperture);
    std::optional<SnapPoint> best;
    double bestDistance = aperture;
    // A point counts by its distance from the pick, or, for a centre or a perpendicular foot
    // that lies elsewhere, by the distance of the piece it belongs to (the user points at
    // the circle or the line).
    auto consider = [&](SnapPoint::Kind kind, const Point3& at, std::optional<double> distance = std::nullopt) {
        const double d = distance.value_or(planarDistance(at, near));
        if (d <= bestDistance) {
            bestDistance = d;
            best = SnapPoint{kind, at};
        }
    };
    Pieces pieces;
    for (const EntityPtr& e : document.modelSpace().inArea(area, memory::EntityContainer::AreaRule::BoxOverlaps)) {
        if (!isDrawn(document, *e)) continue;
        const geometry::Shape shape = e->shape();
        for (const auto& s : shape.segments) {
            if (osmode & kSnapEnd) {
                consider(SnapPoint::Kind::End, s.a);
                consider(SnapPoint::Kind::End, s.b);
            }
            if (osmode & kSnapMiddle) consider(SnapPoint::Kind::Middle, (s.a + s.b) * 0.5);
            if ((osmode & kSnapPerpendicular) && base) {
                const Point3 foot = nearestOnSegment(s, *base, true);
                if (foot != s.a && foot != s.b)
                    consider(SnapPoint::Kind::Perpendicular, foot, planarDistance(nearestOnSegment(s, near, true), near));
            }
            if (osmode & (kSnapIntersection | kSnapNearest)) pieces.segments.push_back(s);
        }
        for (const auto& a : shape.arcs) {
            const bool full = isFullCircle(a);
            if ((osmode & kSnapEnd) && !full) {
                consider(SnapPoint::Kind::End, pointOnArc(a, a.start));
                consider(SnapPoint::Kind::End, pointOnArc(a, a.start + a.sweep));
            }
            if ((osmode & kSnapMiddle) && !full) consider(SnapPoint::Kind::Middle, pointOnArc(a, a.start + a.sweep / 2.0));
            if (osmode & kSnapCenter) {
                const auto onCurve = nearestOnArc(a, near);
                consider(SnapPoint::Kind::Center, a.center,
                         std::min(planarDistance(a.center, near), onCurve ? planarDistance(*onCurve, near) : aperture * 2));
            }
            if (osmode & kSnapQuadrant)
                for (int quarter = 0; quarter < 4; ++quarter) {
                    const double angle = quarter * std::numbers::pi / 2;
                    if (onArcSweep(a, angle)) consider(SnapPoint::Kind::Quadrant, pointOnArc(a, angle));
                }
            if ((osmode & kSnapPerpendicular) && base)
                if (const auto foot = nearestOnArc(a, *base)) {
                    const auto onCurve = nearestOnArc(a, near);
                    if (onCurve) consider(SnapPoint::Kind::Perpendicular, *foot, planarDistance(*onCurve, near));
                }
            if (osmode & (kSnapIntersection | kSnapNearest)) pieces.arcs.push_back(a);
        }
        if (osmode & kSnapNode)
            for (const Point3& p : shape.points) consider(SnapPoint::Kind::Node, p);
        if (osmode & kSnapInsertion) {
            if (e->HasMember(QStringLiteral("InsertionPoint")))
                consider(SnapPoint::Kind::Insertion, e->Property(QStringLiteral("InsertionPoint")).toPoint());
        }
    }
    if (osmode & kSnapIntersection)
        for (const Point3& p : crossings(pieces)) consider(SnapPoint::Kind::Intersection, p);
    // Nearest is where the pick falls on a piece: only when nothing else was found.
    if (!best && (osmode & kSnapNearest)) {
        for (const auto& s : pieces.segments) consider(SnapPoint::Kind::Nearest, nearestOnSegment(s, near, true));
        for (const auto& a : pieces.arcs)
            if (const auto on = nearestOnArc(a, near)) consider(SnapPoint::Kind::Nearest, *on);
    }
    return best;
}

}  // namespace cad::view
