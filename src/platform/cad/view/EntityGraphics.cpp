#include "platform/cad/view/EntityGraphics.h"

#include "platform/cad/entities/Attribute.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/Dimension.h"
#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/entities/Hatch.h"
#include "platform/cad/entities/LWPolyline.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/PointEntity.h"
#include "platform/cad/entities/Solid.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/memory/DimensionLayout.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/view/TextPainter.h"

#include <cmath>

namespace cad::view {

namespace {

QPointF xy(const Point3& p) { return {p.x, p.y}; }

std::vector<QPointF> xyOf(const std::vector<Point3>& points) {
    std::vector<QPointF> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(xy(p));
    return out;
}

// Appends pieces that all share one look.
class Appender {
public:
    Appender(Graphics& out, const Entity& entity) : out_(out), look_(static_cast<std::uint32_t>(out.looks.size())) {
        out.looks.push_back({entity.layerName(), entity.colorNumber(), entity.isHighlighted()});
    }
    template <class Shape>
    void add(Shape shape, bool onlyHighlighted = false) {
        Primitive p;
        p.look = look_;
        p.onlyHighlighted = onlyHighlighted;
        p.shape = std::move(shape);
        out_.items.push_back(std::move(p));
    }
    void label(const QString& text, const Point3& lowerLeft, const Point3& lowerRight, const Point3& upperLeft) {
        add(Label{text, xy(lowerLeft), xy(lowerRight), xy(upperLeft)});
    }
    // The frame a highlighted text shows.
    void frame(const std::vector<Point3>& corners) { add(Stroke{xyOf(corners), true}, true); }

private:
    Graphics& out_;
    std::uint32_t look_;
};

void appendText(Appender& to, const Text& text, const QString& shown) {
    const std::vector<Point3> box = text.boxCorners();
    to.label(shown, box[0], box[1], box[3]);
    to.frame(box);
}

void appendMText(Appender& to, const MText& text) {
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
        to.label(lines[i], lowerLeft, lowerLeft + u * lineWidth, lowerLeft + v * h);
    }
    to.frame(box);
}

void appendReference(Appender& to, const BlockReference& reference, const memory::MemoryDocument& document) {
    Placement placement;
    placement.block = reference.Name();
    placement.transform = PlacementTransform(reference.InsertionPoint(), reference.XScaleFactor(),
                                             reference.YScaleFactor(), reference.Rotation());
    if (!reference.attributes().empty()) {
        auto attributes = std::make_shared<Graphics>();
        for (const auto& attribute : reference.attributes()) AppendGraphics(*attribute, true, document, *attributes);
        placement.attributes = std::move(attributes);
    }
    placement.columns = reference.columns();
    placement.rows = reference.rows();
    placement.columnStep = xy(reference.columnStep());
    placement.rowStep = xy(reference.rowStep());
    to.add(std::move(placement));
}

void appendDimension(Appender& to, const Dimension& dimension, const memory::MemoryDocument& document) {
    // The drawing's own graphics of the dimension, as the program that made it drew them.
    if (!dimension.graphicsBlock().isEmpty() && document.blockTable().find(dimension.graphicsBlock())) {
        Placement placement;
        placement.block = dimension.graphicsBlock();
        to.add(std::move(placement));
        return;
    }
    const memory::DimensionGraphics g = memory::dimensionGraphicsOf(dimension);
    for (const auto& [a, b] : g.lines) to.add(Segment{xy(a), xy(b)});
    const QString shown = displayedText(g.text);
    const double w = shown.size() * g.textHeight;
    const Point3 u{std::cos(g.textAngle), std::sin(g.textAngle)}, v{-u.y, u.x, 0.0};
    const Point3 lowerLeft = g.textAt - u * (w / 2.0) - v * (g.textHeight / 2.0);
    to.label(shown, lowerLeft, lowerLeft + u * w, lowerLeft + v * g.textHeight);
}

void appendPolyline(Appender& to, const LWPolyline& polyline) {
    const geometry::Shape shape = polyline.shape();
    for (std::size_t i = 0; i < shape.order.size(); ++i) {
        double start = 0.0, end = 0.0;
        polyline.GetWidth(static_cast<int>(i), start, end);
        const double width = (start + end) / 2.0;
        const auto [isArc, index] = shape.order[i];
        if (isArc) {
            const geometry::Arc& arc = shape.arcs[index];
            to.add(ArcStroke{xy(arc.center), arc.radius, arc.start, arc.sweep, width});
        } else {
            to.add(Segment{xy(shape.segments[index].a), xy(shape.segments[index].b), width});
        }
    }
}

void appendShape(Appender& to, const geometry::Shape& shape) {
    for (const auto& segment : shape.segments) to.add(Segment{xy(segment.a), xy(segment.b)});
    for (const auto& arc : shape.arcs) to.add(ArcStroke{xy(arc.center), arc.radius, arc.start, arc.sweep});
    for (const auto& region : shape.regions)
        if (!region.corners.empty()) to.add(Stroke{xyOf(region.corners), true});
    for (const auto& p : shape.points) to.add(Mark{xy(p)});
}

}  // namespace

QTransform PlacementTransform(const Point3& insertion, double xScale, double yScale, double rotation) {
    const double c = std::cos(rotation), s = std::sin(rotation);
    return QTransform(xScale * c, xScale * s, -yScale * s, yScale * c, insertion.x, insertion.y);
}

void AppendGraphics(const Entity& entity, bool inBlock, const memory::MemoryDocument& document, Graphics& out) {
    if (entity.isErased() || !entity.Visible()) return;
    if (auto* generic = dynamic_cast<const GenericEntity*>(&entity); generic && !generic->drawn()) return;
    if (auto* definition = dynamic_cast<const AttributeDefinition*>(&entity)) {
        // Inside a definition the references' attributes stand for it.
        if (inBlock) return;
        Appender to(out, entity);
        appendText(to, *definition, definition->TagString());
        return;
    }
    Appender to(out, entity);
    if (auto* text = dynamic_cast<const Text*>(&entity)) {
        appendText(to, *text, displayedText(text->TextString()));
    } else if (auto* mtext = dynamic_cast<const MText*>(&entity)) {
        appendMText(to, *mtext);
    } else if (auto* line = dynamic_cast<const Line*>(&entity)) {
        to.add(Segment{xy(line->StartPoint()), xy(line->EndPoint())});
    } else if (auto* reference = dynamic_cast<const BlockReference*>(&entity)) {
        appendReference(to, *reference, document);
    } else if (auto* dimension = dynamic_cast<const Dimension*>(&entity)) {
        appendDimension(to, *dimension, document);
    } else if (auto* solid = dynamic_cast<const Solid*>(&entity)) {
        // The fill runs 1, 2, 4, 3.
        to.add(Fill{{xy(solid->Coordinate(0)), xy(solid->Coordinate(1)), xy(solid->Coordinate(3)),
                     xy(solid->Coordinate(2))}});
    } else if (auto* hatch = dynamic_cast<const Hatch*>(&entity)) {
        // Solid hatches are filled; others show their boundary.
        const std::vector<Point3> boundary = hatch->boundary();
        if (boundary.empty()) return;
        if (hatch->PatternName().compare(QLatin1String("SOLID"), Qt::CaseInsensitive) == 0)
            to.add(Fill{xyOf(boundary)});
        else
            to.add(Stroke{xyOf(boundary), true});
    } else if (auto* point = dynamic_cast<const Point*>(&entity)) {
        to.add(Mark{xy(point->Coordinates())});
    } else if (auto* polyline = dynamic_cast<const LWPolyline*>(&entity)) {
        appendPolyline(to, *polyline);
    } else {
        appendShape(to, entity.shape());
    }
}

}  // namespace cad::view
