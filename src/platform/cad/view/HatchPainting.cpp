// Hatches as the painter draws them: a solid fill over the loops of the hatch's style, or the
// lines of its pattern clipped to those loops. Where the lines would run closer together than
// a few pixels they would only grey the area at great cost, so the area gets a light fill
// instead; the lines are worked out only for the part of the hatch in the picture, so the
// work of one hatch stays bounded at any zoom.

#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HatchArea.h"
#include "platform/cad/view/PixelClip.h"

#include <QPainter>
#include <QLineF>
#include <QPainterPath>
#include <QVector>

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
// A hatch smaller than this on screen (pixels, both ways) is a filled box: neither its holes
// nor its pattern could be told apart there.
constexpr double kSmallestHatchDrawn = 4.0;

double hatchScaleOf(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }

}  // namespace

void EntityPainter::fillLoops(const HatchArea& area, const QTransform& toPixels, const QRectF& bounds,
                              double opacity) {
    const QPen pen = painter_.pen();
    QColor color = pen.color();
    if (opacity < 1.0) color.setAlphaF(static_cast<float>(opacity));
    if (bounds.width() < kSmallestHatchDrawn && bounds.height() < kSmallestHatchDrawn) {
        painter_.fillRect(bounds, color);
        return;
    }
    const bool cut = !safe_.contains(bounds);
    auto polygonOf = [&](const geometry::PointLoop& loop) {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(loop.size()));
        for (const Point3& p : loop) polygon.append(toPixels.map(QPointF(p.x, p.y)));
        return cut ? clipPolygon(polygon, guard_) : polygon;
    };
    // A light fill has no outline; a solid one has the pen's, so that a sliver still shows.
    if (opacity < 1.0) painter_.setPen(Qt::NoPen);
    painter_.setBrush(color);
    if (area.loops.size() == 1) {
        const QPolygonF polygon = polygonOf(*area.loops.front());
        if (polygon.size() >= 3) painter_.drawPolygon(polygon);
    } else {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const geometry::PointLoop* loop : area.loops) {
            const QPolygonF polygon = polygonOf(*loop);
            if (polygon.size() < 3) continue;
            path.addPolygon(polygon);
            path.closeSubpath();
        }
        if (!path.isEmpty()) painter_.drawPath(path);
    }
    painter_.setBrush(Qt::NoBrush);
    if (opacity < 1.0) painter_.setPen(pen);
}

void EntityPainter::drawHatching(const HatchArea& area, const QTransform& toPixels, Colour color, bool highlighted) {
    const QPolygonF corners = toPixels.map(QPolygonF(QRectF(QPointF(area.box.minX, area.box.minY),
                                                            QPointF(area.box.maxX, area.box.maxY))));
    const QRectF bounds = finiteBounds(corners.constData(), corners.size());
    if (!bounds.isValid() || !bounds.intersects(guard_)) return;
    setPen(color, highlighted, 0.0, toPixels);
    if (bounds.width() < 1.0 && bounds.height() < 1.0) {
        drawDot(bounds.center());
        return;
    }
    auto outline = [&] {
        for (const geometry::PointLoop* loop : area.loops) {
            std::vector<QPointF> points;
            points.reserve(loop->size());
            for (const Point3& p : *loop) points.push_back(toPixels.map(QPointF(p.x, p.y)));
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
    const bool small = bounds.width() < kSmallestHatchDrawn && bounds.height() < kSmallestHatchDrawn;
    if (area.families.empty() && !small) {
        // A pattern the file gives no lines of: its boundary.
        outline();
        return;
    }
    const double scale = hatchScaleOf(toPixels);
    bool dense = small;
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
    } else if (safe_.contains(bounds)) {
        // Handed to the engine at once; dots and pieces shorter than a pixel one by one.
        QVector<QLineF> lines;
        lines.reserve(static_cast<qsizetype>(pieces.size()));
        for (const auto& piece : pieces) {
            const QPointF a = toPixels.map(QPointF(piece.a.x, piece.a.y));
            const QPointF b = toPixels.map(QPointF(piece.b.x, piece.b.y));
            if (std::abs(a.x() - b.x()) < 1.0 && std::abs(a.y() - b.y()) < 1.0)
                drawDot((a + b) / 2.0);
            else
                lines.append(QLineF(a, b));
        }
        painter_.drawLines(lines);
    } else {
        for (const auto& piece : pieces)
            drawSegment(toPixels.map(QPointF(piece.a.x, piece.a.y)), toPixels.map(QPointF(piece.b.x, piece.b.y)));
    }
    if (highlighted) outline();
}

}  // namespace cad::view
