#include "platform/cad/view/WidePolyline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad::view {

namespace {

// A mitre reaching further from its corner than this many half widths is cut off.
constexpr double kMitreLimit = 10.0;

double cross(const QPointF& a, const QPointF& b) { return a.x() * b.y() - a.y() * b.x(); }
double lengthOf(const QPointF& v) { return std::hypot(v.x(), v.y()); }
QPointF unit(const QPointF& v) {
    const double length = lengthOf(v);
    return length > 0 ? v / length : QPointF();
}
QPointF leftOf(const QPointF& direction) { return {-direction.y(), direction.x()}; }

// One piece as the polyline runs along it: its ends, and the directions of its middle line
// and of its edges there.
struct Run {
    QPointF from, to;
    QPointF startDirection, endDirection;
    double startHalf = 0.0, endHalf = 0.0;
    bool straight = true;
    bool valid = false;

    // Where the edge on `side` (+1 left, -1 right) starts or ends, and which way it runs there.
    QPointF edgePoint(bool atEnd, int side) const {
        const QPointF direction = atEnd ? endDirection : startDirection;
        return (atEnd ? to : from) + leftOf(direction) * (side * (atEnd ? endHalf : startHalf));
    }
    QPointF edgeDirection(bool atEnd, int side) const {
        if (!straight) return atEnd ? endDirection : startDirection;
        // A tapering band's edges are not parallel to its middle.
        const QPointF along = edgePoint(true, side) - edgePoint(false, side);
        return lengthOf(along) > 0 ? unit(along) : startDirection;
    }
};

QPointF arcPoint(const geometry::Arc& arc, double angle) {
    return {arc.center.x + arc.radius * std::cos(angle), arc.center.y + arc.radius * std::sin(angle)};
}

// How many straight pieces stand for an arc of `sweep`: one for every five degrees, a few at least.
int arcPieces(double sweep) {
    return std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 36.0))), 4, 72);
}

// The band of an arc whose width changes evenly with the angle, from `startAngle` by `sweep`.
Fill taperedArc(const QPointF& center, double radius, double startAngle, double sweep, double startWidth,
                double endWidth) {
    const int pieces = arcPieces(sweep);
    std::vector<QPointF> outer, inner;
    for (int i = 0; i <= pieces; ++i) {
        const double t = static_cast<double>(i) / pieces, angle = startAngle + sweep * t;
        const double half = (startWidth + (endWidth - startWidth) * t) / 2.0;
        const QPointF along(std::cos(angle), std::sin(angle));
        outer.push_back(center + along * (radius + half));
        inner.push_back(center + along * std::max(radius - half, 0.0));
    }
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    return Fill{std::move(outer)};
}

// The filled wedge at the corner where `before` ends and `after` starts, on the outer side of
// the turn; none where the line runs straight on or turns right back.
bool cornerWedge(const Run& before, const Run& after, Fill& wedge) {
    if (before.endHalf <= 0 && after.startHalf <= 0) return false;
    const QPointF gap = after.from - before.to;
    if (lengthOf(gap) > 1e-9 * std::max(1.0, lengthOf(before.to))) return false;
    const double turn = cross(before.endDirection, after.startDirection);
    if (std::abs(turn) < 1e-9) return false;
    const int side = turn > 0 ? -1 : 1;  // a left turn opens on the right
    const QPointF corner = before.to;
    const QPointF first = before.edgePoint(true, side), second = after.edgePoint(false, side);
    const QPointF d1 = before.edgeDirection(true, side), d2 = after.edgeDirection(false, side);
    wedge.corners = {corner, first};
    const double across = cross(d1, d2);
    if (std::abs(across) > 1e-12) {
        const double t = cross(second - first, d2) / across;
        const QPointF mitre = first + d1 * t;
        const double reach = std::max(before.endHalf, after.startHalf) * kMitreLimit;
        if (t >= 0 && std::isfinite(t) && lengthOf(mitre - corner) <= reach) wedge.corners.push_back(mitre);
    }
    wedge.corners.push_back(second);
    return true;
}

}  // namespace

std::vector<WidePiece> widePolylinePieces(const geometry::Shape& path, const std::vector<WideSegment>& segments,
                                          bool closed) {
    std::vector<WidePiece> pieces;
    std::vector<Run> runs;
    const std::size_t count = std::min(path.order.size(), segments.size());
    for (std::size_t i = 0; i < count; ++i) {
        const WideSegment& wide = segments[i];
        const double start = wide.startWidth, end = wide.endWidth;
        const auto [isArc, index] = path.order[i];
        Run run;
        run.startHalf = start / 2.0;
        run.endHalf = end / 2.0;
        if (!isArc) {
            const geometry::Segment& s = path.segments[static_cast<std::size_t>(index)];
            run.from = {s.a.x, s.a.y};
            run.to = {s.b.x, s.b.y};
            run.startDirection = run.endDirection = unit(run.to - run.from);
            run.valid = lengthOf(run.to - run.from) > 0;
            if (start != end) {
                if (run.valid) {
                    const QPointF n = leftOf(run.startDirection);
                    pieces.push_back(Fill{{run.from + n * run.startHalf, run.to + n * run.endHalf,
                                           run.to - n * run.endHalf, run.from - n * run.startHalf}});
                }
            } else {
                pieces.push_back(Segment{run.from, run.to, start});
            }
        } else {
            const geometry::Arc& arc = path.arcs[static_cast<std::size_t>(index)];
            // An arc is kept counter-clockwise: it runs backwards where the polyline starts
            // this segment at the arc's end.
            const QPointF first = arcPoint(arc, arc.start), last = arcPoint(arc, arc.start + arc.sweep);
            const bool backwards = lengthOf(last - wide.start) < lengthOf(first - wide.start);
            const double from = backwards ? arc.start + arc.sweep : arc.start;
            const double sweep = backwards ? -arc.sweep : arc.sweep;
            run.straight = false;
            run.from = arcPoint(arc, from);
            run.to = arcPoint(arc, from + sweep);
            const double turning = sweep >= 0 ? 1.0 : -1.0;
            run.startDirection = leftOf(QPointF(std::cos(from), std::sin(from))) * turning;
            run.endDirection = leftOf(QPointF(std::cos(from + sweep), std::sin(from + sweep))) * turning;
            run.valid = arc.radius > 0 && sweep != 0;
            if (start != end)
                pieces.push_back(taperedArc(QPointF(arc.center.x, arc.center.y), arc.radius, from, sweep, start, end));
            else
                pieces.push_back(ArcStroke{QPointF(arc.center.x, arc.center.y), arc.radius, arc.start, arc.sweep, start});
        }
        runs.push_back(run);
    }
    // Segments of no length (a vertex given twice) have no corner of their own: their
    // neighbours meet across them.
    std::vector<const Run*> drawn;
    for (const Run& run : runs)
        if (run.valid) drawn.push_back(&run);
    const std::size_t corners = drawn.size() < 2 ? 0 : closed ? drawn.size() : drawn.size() - 1;
    for (std::size_t i = 0; i < corners; ++i) {
        Fill wedge;
        if (cornerWedge(*drawn[i], *drawn[(i + 1) % drawn.size()], wedge)) pieces.push_back(std::move(wedge));
    }
    return pieces;
}

std::vector<WidePiece> widePolylinePieces(const geometry::Shape& path, const std::vector<WideSegment>& segments,
                                          bool closed, const geometry::Ocs& plane, double elevation) {
    auto seen = [&plane, elevation](const QPointF& p) {
        const Point3 world = plane.toWorld({p.x(), p.y(), elevation});
        return QPointF(world.x, world.y);
    };
    auto seenAll = [&seen](std::vector<QPointF>& points) {
        for (QPointF& p : points) p = seen(p);
    };
    std::vector<WidePiece> out;
    for (WidePiece& piece : widePolylinePieces(path, segments, closed)) {
        if (auto* segment = std::get_if<Segment>(&piece)) {
            if (segment->width > 0) {
                // A band of even width on the plane is a parallelogram seen from above.
                const QPointF n = leftOf(unit(segment->b - segment->a)) * (segment->width / 2.0);
                Fill band{{segment->a + n, segment->b + n, segment->b - n, segment->a - n}};
                seenAll(band.corners);
                out.push_back(std::move(band));
            } else {
                out.push_back(Segment{seen(segment->a), seen(segment->b)});
            }
        } else if (auto* arc = std::get_if<ArcStroke>(&piece)) {
            if (arc->width > 0) {
                Fill band = taperedArc(arc->center, arc->radius, arc->start, arc->sweep, arc->width, arc->width);
                seenAll(band.corners);
                out.push_back(std::move(band));
            } else {
                Stroke curve;
                const int pieces = arcPieces(arc->sweep);
                for (int i = 0; i <= pieces; ++i) {
                    const double angle = arc->start + arc->sweep * i / pieces;
                    curve.points.push_back(seen(arc->center + QPointF(std::cos(angle), std::sin(angle)) * arc->radius));
                }
                out.push_back(std::move(curve));
            }
        } else if (auto* fill = std::get_if<Fill>(&piece)) {
            seenAll(fill->corners);
            out.push_back(std::move(*fill));
        }
    }
    return out;
}

}  // namespace cad::view
