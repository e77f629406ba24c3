#include "platform/cad/view/EntityPainter.h"

#include "platform/cad/entities/Arc.h"
#include "platform/cad/entities/Attribute.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/Circle.h"
#include "platform/cad/entities/Dimension.h"
#include "platform/cad/entities/Hatch.h"
#include "platform/cad/entities/LWPolyline.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/PointEntity.h"
#include "platform/cad/entities/Solid.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/memory/DimensionLayout.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryLayers.h"
#include "platform/cad/view/AciColor.h"
#include "platform/cad/view/TextPainter.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace cad::view {

namespace {

// Nested block references deeper than this are not drawn (a definition that refers to
// itself would never end).
constexpr int kMaxBlockDepth = 16;
// Size of a point object's mark, in pixels.
constexpr double kPointMark = 3.0;

QPointF map(const QTransform& t, const Point3& p) { return t.map(QPointF(p.x, p.y)); }

double scaleOf(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }

QTransform blockTransform(const Point3& base, const Point3& insertion, double xScale, double yScale, double rotation) {
    const double c = std::cos(rotation), s = std::sin(rotation);
    const double m11 = xScale * c, m12 = xScale * s, m21 = -yScale * s, m22 = yScale * c;
    return QTransform(m11, m12, m21, m22, insertion.x - (m11 * base.x + m21 * base.y),
                      insertion.y - (m12 * base.x + m22 * base.y));
}

}  // namespace

EntityPainter::EntityPainter(QPainter& painter, const QTransform& worldToPixels, memory::MemoryDocument& document,
                             const QColor& foreground)
    : painter_(painter), document_(document), foreground_(foreground), worldToPixels_(worldToPixels) {}

void EntityPainter::paint(const Entity& entity, bool highlighted) {
    Context top;
    top.toPixels = worldToPixels_;
    top.highlighted = highlighted;
    draw(entity, top);
}

const EntityPainter::LayerLook& EntityPainter::layerLook(const QString& name) {
    const QString key = name.toUpper();
    auto it = layers_.find(key);
    if (it != layers_.end()) return it->second;
    LayerLook look;
    if (auto layer = document_.layerTable().find(name)) {
        look.visible = layer->LayerOn() && !layer->Freeze();
        look.color = layer->Color();
    }
    return layers_.emplace(key, look).first->second;
}

std::int16_t EntityPainter::resolvedColor(const Entity& entity, const QString& layer, const Context& context) {
    const std::int16_t color = entity.colorNumber();
    if (color == ColorByLayer) return layerLook(layer).color;
    if (color == ColorByBlock) return context.depth > 0 ? context.blockColor : std::int16_t(7);
    return color;
}

void EntityPainter::setPen(std::int16_t color, bool highlighted, double widthPixels) {
    QPen pen(aciColor(color, foreground_));
    pen.setCosmetic(true);
    pen.setWidthF(std::max(1.0, widthPixels));
    pen.setCapStyle(widthPixels > 1.0 ? Qt::FlatCap : Qt::SquareCap);
    if (highlighted) pen.setStyle(Qt::DashLine);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
}

void EntityPainter::draw(const Entity& entity, const Context& context) {
    if (entity.isErased() || !entity.Visible()) return;
    // Entities of layer "0" inside a block belong to the reference's layer.
    const QString layer =
        context.depth > 0 && entity.layerName() == QLatin1String("0") ? context.layer : entity.layerName();
    if (!layerLook(layer).visible) return;
    const std::int16_t color = resolvedColor(entity, layer, context);
    const bool highlighted = context.highlighted || entity.isHighlighted();
    setPen(color, highlighted);
    Context here = context;
    here.highlighted = highlighted;

    if (auto* definition = dynamic_cast<const AttributeDefinition*>(&entity)) {
        // Inside a definition the references' attributes stand for it.
        if (context.depth == 0) drawText(*definition, definition->TagString(), here);
        return;
    }
    if (auto* text = dynamic_cast<const Text*>(&entity)) {
        drawText(*text, displayedText(text->TextString()), here);
        return;
    }
    if (auto* mtext = dynamic_cast<const MText*>(&entity)) {
        drawMText(*mtext, here);
        return;
    }
    if (auto* line = dynamic_cast<const Line*>(&entity)) {
        painter_.drawLine(map(here.toPixels, line->StartPoint()), map(here.toPixels, line->EndPoint()));
        return;
    }
    if (auto* reference = dynamic_cast<const BlockReference*>(&entity)) {
        here.layer = layer;
        drawBlockReference(*reference, here, color);
        return;
    }
    if (auto* dimension = dynamic_cast<const Dimension*>(&entity)) {
        drawDimension(*dimension, here, color);
        return;
    }
    if (auto* solid = dynamic_cast<const Solid*>(&entity)) {
        // The fill runs 1, 2, 4, 3.
        drawPolygon({solid->Coordinate(0), solid->Coordinate(1), solid->Coordinate(3), solid->Coordinate(2)},
                    here.toPixels, !highlighted);
        return;
    }
    if (auto* hatch = dynamic_cast<const Hatch*>(&entity)) {
        drawHatch(*hatch, here.toPixels, !highlighted);
        return;
    }
    if (auto* point = dynamic_cast<const Point*>(&entity)) {
        const QPointF at = map(here.toPixels, point->Coordinates());
        painter_.drawLine(at - QPointF(kPointMark, 0), at + QPointF(kPointMark, 0));
        painter_.drawLine(at - QPointF(0, kPointMark), at + QPointF(0, kPointMark));
        return;
    }
    if (auto* polyline = dynamic_cast<const LWPolyline*>(&entity)) {
        const geometry::Shape shape = polyline->shape();
        const int segments = polyline->NumberOfVertices() - (polyline->Closed() ? 0 : 1);
        if (shape.order.size() != static_cast<std::size_t>(std::max(segments, 0))) {
            // On a tilted plane its arcs are pieces: drawn without the widths of its segments.
            drawShape(shape, here, entity);
            return;
        }
        const double scale = scaleOf(here.toPixels);
        for (std::size_t i = 0; i < shape.order.size(); ++i) {
            double start = 0.0, end = 0.0;
            polyline->GetWidth(static_cast<int>(i), start, end);
            setPen(color, highlighted, (start + end) / 2.0 * scale);
            const auto [isArc, index] = shape.order[i];
            if (isArc)
                drawArc(shape.arcs[index], here.toPixels);
            else
                painter_.drawLine(map(here.toPixels, shape.segments[index].a),
                                  map(here.toPixels, shape.segments[index].b));
        }
        return;
    }
    drawShape(entity.shape(), here, entity);
}

void EntityPainter::drawShape(const geometry::Shape& shape, const Context& context, const Entity&) {
    for (const auto& segment : shape.segments)
        painter_.drawLine(map(context.toPixels, segment.a), map(context.toPixels, segment.b));
    for (const auto& arc : shape.arcs) drawArc(arc, context.toPixels);
    for (const auto& region : shape.regions) drawPolygon(region.corners, context.toPixels, false);
    for (const auto& p : shape.points) {
        const QPointF at = map(context.toPixels, p);
        painter_.drawLine(at - QPointF(kPointMark, 0), at + QPointF(kPointMark, 0));
        painter_.drawLine(at - QPointF(0, kPointMark), at + QPointF(0, kPointMark));
    }
}

void EntityPainter::drawArc(const geometry::Arc& arc, const QTransform& toPixels) {
    // Pieces of about four pixels, at least a few per arc.
    const double lengthPixels = std::abs(arc.sweep) * arc.radius * scaleOf(toPixels);
    // Bounded before it becomes a count: a huge arc, or a deep zoom, exceeds any integer.
    if (!std::isfinite(lengthPixels)) return;
    const int pieces = static_cast<int>(std::clamp(lengthPixels / 4.0, 4.0, 720.0));
    QPolygonF polygon;
    polygon.reserve(pieces + 1);
    for (int i = 0; i <= pieces; ++i) {
        const double a = arc.start + arc.sweep * i / pieces;
        polygon << map(toPixels, {arc.center.x + arc.radius * std::cos(a), arc.center.y + arc.radius * std::sin(a)});
    }
    painter_.drawPolyline(polygon);
}

void EntityPainter::drawPolygon(const std::vector<Point3>& corners, const QTransform& toPixels, bool filled) {
    if (corners.empty()) return;
    QPolygonF polygon;
    for (const auto& p : corners) polygon << map(toPixels, p);
    if (filled) {
        painter_.setBrush(painter_.pen().color());
        painter_.drawPolygon(polygon);
        painter_.setBrush(Qt::NoBrush);
    } else {
        painter_.drawPolygon(polygon);
    }
}

void EntityPainter::drawText(const Text& text, const QString& shown, const Context& context) {
    const std::vector<Point3> box = text.boxCorners();
    drawTextInBox(painter_, shown, map(context.toPixels, box[0]), map(context.toPixels, box[1]),
                  map(context.toPixels, box[3]));
    if (context.highlighted) drawPolygon(box, context.toPixels, false);
}

void EntityPainter::drawMText(const MText& text, const Context& context) {
    const std::vector<Point3> box = text.boxCorners();
    const Point3 along = box[1] - box[0], up = box[3] - box[0];
    const double width = std::hypot(along.x, along.y), height = std::hypot(up.x, up.y);
    if (!(height > 0)) return;
    const Point3 u = width > 0 ? along * (1.0 / width) : Point3{std::cos(text.Rotation()), std::sin(text.Rotation())};
    const Point3 v = up * (1.0 / height);
    const double h = text.Height();
    const int column = (text.AttachmentPoint() - 1) % 3;
    const QStringList lines = text.plainText().split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const double lineWidth = lines[i].size() * h;
        const double x = column == 0 ? 0.0 : column == 1 ? (width - lineWidth) / 2.0 : width - lineWidth;
        const double y = height - h - i * 5.0 / 3.0 * h;
        const Point3 lowerLeft = box[0] + u * x + v * y;
        drawTextInBox(painter_, lines[i], map(context.toPixels, lowerLeft),
                      map(context.toPixels, lowerLeft + u * lineWidth), map(context.toPixels, lowerLeft + v * h));
    }
    if (context.highlighted) drawPolygon(box, context.toPixels, false);
}

void EntityPainter::drawBlockReference(const BlockReference& reference, const Context& context, std::int16_t color) {
    if (context.depth < kMaxBlockDepth) {
        if (memory::EntityContainer* definition = document_.blockTable().find(reference.Name())) {
            Context inner = context;
            inner.depth = context.depth + 1;
            inner.blockColor = color;
            const std::array<double, 6> m = reference.placementFrom(definition->origin());
            inner.toPixels = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * context.toPixels;
            for (const EntityPtr& child : definition->entities()) draw(*child, inner);
        }
    }
    // The attributes stand in drawing coordinates beside the reference's own geometry.
    for (const auto& attribute : reference.attributes()) {
        Context own = context;
        own.depth = context.depth + 1;
        own.blockColor = color;
        draw(*attribute, own);
    }
}

void EntityPainter::drawHatch(const Hatch& hatch, const QTransform& toPixels, bool fill) {
    const bool solid = hatch.PatternName().compare(QLatin1String("SOLID"), Qt::CaseInsensitive) == 0;
    drawPolygon(hatch.boundary(), toPixels, solid && fill);
}

void EntityPainter::drawDimension(const Dimension& dimension, const Context& context, std::int16_t color) {
    // The drawing's own graphics of the dimension, as the program that made it drew them.
    if (!dimension.graphicsBlock().isEmpty() && context.depth < kMaxBlockDepth) {
        if (memory::EntityContainer* graphics = document_.blockTable().find(dimension.graphicsBlock())) {
            Context inner = context;
            inner.depth = context.depth + 1;
            inner.blockColor = color;
            inner.toPixels = blockTransform(graphics->origin(), {}, 1.0, 1.0, 0.0) * context.toPixels;
            for (const EntityPtr& child : graphics->entities()) draw(*child, inner);
            return;
        }
    }
    const memory::DimensionGraphics g = memory::dimensionGraphicsOf(dimension);
    const QTransform& t = context.toPixels;
    for (const auto& [a, b] : g.lines) painter_.drawLine(map(t, a), map(t, b));
    const QString shown = displayedText(g.text);
    const double w = shown.size() * g.textHeight;
    const Point3 u{std::cos(g.textAngle), std::sin(g.textAngle)}, v{-u.y, u.x, 0.0};
    const Point3 lowerLeft = g.textAt - u * (w / 2.0) - v * (g.textHeight / 2.0);
    setPen(color, context.highlighted);
    drawTextInBox(painter_, shown, map(t, lowerLeft), map(t, lowerLeft + u * w), map(t, lowerLeft + v * g.textHeight));
}

}  // namespace cad::view
