// Hatches as the painter draws them: a solid fill over the loops of the hatch's style, or the
// lines of its pattern clipped to those loops. Where the lines would run closer together than
// a few pixels they would only grey the area at great cost, so the area gets a light fill
// instead; the lines are worked out only for the part of the hatch in the picture, so the
// work of one hatch stays bounded at any zoom.

#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HatchArea.h"
#include "platform/cad/view/PixelClip.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace cad::view {

namespace {

// Pattern lines closer than this on screen (pixels) are drawn as a light fill.
constexpr double kFinestHatchSpacing = 3.0;
// A dash pattern repeating within this many pixels is drawn as a solid line.
constexpr double kFinestDashPeriod = 2.0;
// Pieces of pattern drawn for one hatch at most; past them it is drawn as a light fill.
constexpr std::size_t kMostHatchPieces = 20'000;
// How strongly a light fill covers what lies under it.
constexpr double kLightFillOpacity = 0.35;

double hatchScaleOf(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }

}  // namespace

void EntityPainter::fillLoops(const HatchArea& area, const QTransform& toPixels, const QRectF& bounds,
                              double opacity) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const bool cut = !safe_.contains(bounds);
    for (const auto& loop : area.loops) {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(loop.size()));
        for (const Point3& p : loop) polygon.append(toPixels.map(QPointF(p.x, p.y)));
        if (cut) polygon = clipPolygon(polygon, guard_);
        if (polygon.size() < 3) continue;
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    if (path.isEmpty()) return;
    QColor color = painter_.pen().color();
    if (opacity < 1.0) {
        color.setAlphaF(static_cast<float>(opacity));
        painter_.fillPath(path, color);
        return;
    }
    // With the pen's outline, as a filled polygon is drawn: a sliver still shows.
    painter_.setBrush(color);
    painter_.drawPath(path);
    painter_.setBrush(Qt::NoBrush);
}

void EntityPainter::drawHatching(const HatchArea& area, const QTransform& toPixels, std::int16_t color,
                                 bool highlighted, std::uint32_t trueColor) {
    const QPolygonF corners = toPixels.map(QPolygonF(QRectF(QPointF(area.box.minX, area.box.minY),
                                                            QPointF(area.box.maxX, area.box.maxY))));
    const QRectF bounds = finiteBounds(corners.constData(), corners.size());
    if (!bounds.isValid() || !bounds.intersects(guard_)) return;
    setPen(color, highlighted, 0.0, toPixels, trueColor);
    if (bounds.width() < 1.0 && bounds.height() < 1.0) {
        drawDot(bounds.center());
        return;
    }
    auto outline = [&] {
        for (const auto& loop : area.loops) {
            std::vector<QPointF> points;
            points.reserve(loop.size());
            for (const Point3& p : loop) points.push_back(toPixels.map(QPointF(p.x, p.y)));
            drawStroke(std::move(points), true);
        }
    };
    if (area.solid) {
        // A highlighted fill shows its outline, as other fills do.
        if (highlighted)
            outline();
        else
            fillLoops(area, toPixels, bounds, 1.0);
        return;
    }
    if (area.families.empty()) {
        // A pattern the file gives no lines of: its boundary.
        outline();
        return;
    }
    const double scale = hatchScaleOf(toPixels);
    bool dense = false;
    for (const auto& family : area.families)
        if (geometry::familySpacing(family) * scale < kFinestHatchSpacing) dense = true;
    std::vector<geometry::Segment> pieces;
    if (!dense) {
        // Only the lines in the picture are worked out.
        bool invertible = false;
        const QTransform toWorld = toPixels.inverted(&invertible);
        const QRectF seen = toWorld.mapRect(bounds.intersected(guard_));
        geometry::Box window;
        if (invertible) {
            window.add(seen.left(), seen.top());
            window.add(seen.right(), seen.bottom());
        }
        for (const auto& family : area.families) {
            const bool solidLines = geometry::dashPeriod(family) * scale < kFinestDashPeriod;
            if (!geometry::clipFamily(area.loops, family, window, solidLines, kMostHatchPieces - pieces.size(),
                                      pieces)) {
                dense = true;
                break;
            }
        }
    }
    if (dense) {
        fillLoops(area, toPixels, bounds, kLightFillOpacity);
    } else {
        for (const auto& piece : pieces)
            drawSegment(toPixels.map(QPointF(piece.a.x, piece.a.y)), toPixels.map(QPointF(piece.b.x, piece.b.y)));
    }
    if (highlighted) outline();
}

}  // namespace cad::view
