#include "platform/cad/view/PickGeometry.h"

#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryLayers.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace cad::view {

namespace {

double segmentDistance(const Point3& a, const Point3& b, const Point3& p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double arcDistance(const geometry::Arc& arc, const Point3& p) {
    const double angle = std::atan2(p.y - arc.center.y, p.x - arc.center.x);
    if (onArcSweep(arc, angle)) return std::abs(std::hypot(p.x - arc.center.x, p.y - arc.center.y) - arc.radius);
    const Point3 a = pointOnArc(arc, arc.start), b = pointOnArc(arc, arc.start + arc.sweep);
    return std::min(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y));
}

bool insideConvex(const std::vector<Point3>& corners, const Point3& p) {
    if (corners.size() < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point3& a = corners[i];
        const Point3& b = corners[(i + 1) % corners.size()];
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

}  // namespace

Point3 pointOnArc(const geometry::Arc& arc, double angle) {
    return {arc.center.x + arc.radius * std::cos(angle), arc.center.y + arc.radius * std::sin(angle), arc.center.z};
}

bool isFullCircle(const geometry::Arc& arc) { return std::abs(arc.sweep) >= 2.0 * std::numbers::pi - 1e-12; }

bool onArcSweep(const geometry::Arc& arc, double angle) {
    if (isFullCircle(arc)) return true;
    const double turn = 2.0 * std::numbers::pi;
    double from = arc.sweep >= 0 ? arc.start : arc.start + arc.sweep;
    double offset = std::fmod(angle - from, turn);
    if (offset < 0) offset += turn;
    return offset <= std::abs(arc.sweep);
}

double distanceTo(const geometry::Shape& shape, const Point3& point) {
    double best = std::numeric_limits<double>::infinity();
    for (const auto& s : shape.segments) best = std::min(best, segmentDistance(s.a, s.b, point));
    for (const auto& a : shape.arcs) best = std::min(best, arcDistance(a, point));
    for (const auto& r : shape.regions) {
        if (insideConvex(r.corners, point)) return 0.0;
        for (std::size_t i = 0; i < r.corners.size(); ++i)
            best = std::min(best, segmentDistance(r.corners[i], r.corners[(i + 1) % r.corners.size()], point));
    }
    for (const auto& p : shape.points) best = std::min(best, std::hypot(p.x - point.x, p.y - point.y));
    return best;
}

bool isDrawn(memory::MemoryDocument& document, const Entity& entity) {
    if (entity.isErased() || !entity.Visible()) return false;
    auto layer = document.layerTable().find(entity.layerName());
    return !layer || (layer->LayerOn() && !layer->Freeze());
}

EntityPtr nearestEntity(memory::MemoryDocument& document, const Point3& point, double aperture) {
    geometry::Box area;
    area.add(point.x - aperture, point.y - aperture);
    area.add(point.x + aperture, point.y + aperture);
    EntityPtr best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const EntityPtr& e : document.modelSpace().inArea(
             area, [&](const geometry::Shape& s) { return geometry::nearPoint(s, point, aperture); })) {
        if (!isDrawn(document, *e)) continue;
        const double d = distanceTo(e->shape(), point);
        if (d <= aperture && d <= bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace cad::view
