#include "platform/cad/view/EntityGraphics.h"

#include "platform/cad/entities/Attribute.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/Dimension.h"
#include "platform/cad/entities/Ellipse.h"
#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/entities/Hatch.h"
#include "platform/cad/entities/LWPolyline.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/MTextLayout.h"
#include "platform/cad/entities/PointEntity.h"
#include "platform/cad/entities/Polyline.h"
#include "platform/cad/entities/Solid.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/entities/TextMeasure.h"
#include "platform/cad/geometry/Ocs.h"
#include "platform/cad/memory/DimensionLayout.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryTextStyles.h"
#include "platform/cad/view/HatchArea.h"
#include "platform/cad/view/RecordGraphics.h"
#include "platform/cad/view/WidePolyline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace cad::view {

namespace {

QPointF xy(const Point3& p) { return {p.x, p.y}; }

// Where under- and overlines stand, in heights of their characters above the baseline.
constexpr double kUnderlineAt = -0.2;
constexpr double kOverlineAt = 1.2;

std::vector<QPointF> xyOf(const std::vector<Point3>& points) {
    std::vector<QPointF> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(xy(p));
    return out;
}

// Appends pieces that all share one look.
class Appender {
public:
    Appender(Graphics& out, const Entity& entity)
        : out_(out), first_(static_cast<std::uint32_t>(out.looks.size())), look_(first_) {
        out.looks.push_back({entity.layerName(), entity.colorNumber(), entity.isHighlighted(), entity.trueColor(),
                             entity.linetypeName(), entity.linetypeScaleFactor(), entity.lineweight()});
    }
    // Pieces added from here on in another colour (a colour code of a multi-line text): a
    // colour number, -1 for the entity's own, or a true colour.
    void recolor(std::int16_t color, std::uint32_t trueColor) {
        const Look& first = out_.looks[first_];
        if (color < 0 && !trueColor) {
            look_ = first_;
            return;
        }
        look_ = static_cast<std::uint32_t>(out_.looks.size());
        out_.looks.push_back({first.layer, color < 0 ? first.color : color, first.highlighted, trueColor,
                              first.linetype, first.linetypeScale, first.lineweight});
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
    std::uint32_t first_;
    std::uint32_t look_;
};

// A text of a vertical style: its characters upright one below the other, a character and a
// half apart, centred on the line down from its first point (at the top of the first
// character); centred and middle texts hang from the middle of that column, right ones from
// its foot.
void appendVerticalText(Appender& to, const Text& text, const QString& shown) {
    const std::vector<Point3> box = text.boxCorners();
    const Point3 along = box[1] - box[0], up = box[3] - box[0];
    const double length = std::hypot(along.x, along.y), rise = std::hypot(up.x, up.y);
    if (!(length > 0) || !(rise > 0)) return;
    const Point3 u = along * (1.0 / length), v = up * (1.0 / rise);
    const double h = text.Height(), cell = h * text.ScaleFactor(), pitch = 1.5 * h;
    const auto n = static_cast<double>(shown.size());
    const double column = std::max(0.0, (n - 1.0) * pitch + h);
    const std::int16_t justified = text.HorizontalAlignment();
    const bool left = justified == HorizontalLeft || justified == HorizontalAligned || justified == HorizontalFit;
    const Point3 anchor = left ? text.InsertionPoint() : text.TextAlignmentPoint();
    const double top = justified == HorizontalRight                                        ? column
                       : justified == HorizontalCenter || justified == HorizontalMiddle ? column / 2.0
                                                                                          : 0.0;
    const Point3 topCentre = anchor + v * top;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const Point3 lowerLeft = topCentre - u * (cell / 2.0) - v * (static_cast<double>(i) * pitch + h);
        to.label(shown.mid(i, 1), lowerLeft, lowerLeft + u * cell, lowerLeft + v * h);
    }
    const Point3 corner = topCentre - u * (cell / 2.0) - v * column;
    to.frame({corner, corner + u * cell, corner + u * cell + v * column, corner + v * column});
}

// The lines under and over the stretches of a single-line text its switches mark, at the
// heights a multi-line text's lines stand at.
void appendTextRules(Appender& to, const ShownText& shown, const std::vector<Point3>& box) {
    if (shown.underlined.empty() && shown.overlined.empty()) return;
    const double whole = textAdvance(shown.text);
    if (!(whole > 0)) return;
    const Point3 along = box[1] - box[0], up = box[3] - box[0];
    auto rule = [&](const std::pair<qsizetype, qsizetype>& range, double y) {
        const double from = textAdvance(QStringView(shown.text).left(range.first)) / whole;
        const double until = textAdvance(QStringView(shown.text).left(range.second)) / whole;
        to.add(Segment{xy(box[0] + along * from + up * y), xy(box[0] + along * until + up * y)});
    };
    for (const auto& range : shown.underlined) rule(range, kUnderlineAt);
    for (const auto& range : shown.overlined) rule(range, kOverlineAt);
}

void appendText(Appender& to, const Text& text, const ShownText& shown, const memory::MemoryDocument& document) {
    const auto style = document.styleTable().find(text.StyleName());
    if (style && style->vertical()) {
        appendVerticalText(to, text, shown.text);
        return;
    }
    const std::vector<Point3> box = text.boxCorners();
    to.label(shown.text, box[0], box[1], box[3]);
    appendTextRules(to, shown, box);
    to.frame(box);
}

// A laid-out text whose box has its top left corner at `topLeft`, its lines along `u` and
// capitals up along `v`: each run in its colour, slanted, spaced and under- or overlined as
// it says, stacks with their parts at a smaller height above and below the middle of the line.
void appendLaidText(Appender& to, const MTextLayout& laid, const Point3& topLeft, const Point3& u, const Point3& v,
                    double h) {
    for (const PlacedRun& placed : laid.runs) {
        const TextRun& run = placed.run;
        to.recolor(run.color, run.trueColor);
        const double height = run.height * h, slant = std::tan(run.oblique);
        const Point3 origin = topLeft + u * placed.x + v * placed.baseline;
        auto place = [&](const QString& text, double at, double y, double size, double width) {
            if (text.isEmpty()) return;
            const Point3 from = origin + u * at + v * y;
            to.add(Label{text, xy(from), xy(from + u * width), xy(from + v * size + u * (size * slant)),
                         run.tracking});
        };
        auto rule = [&](double y) {
            const Point3 from = origin + v * y;
            to.add(Segment{xy(from), xy(from + u * placed.width)});
        };
        if (!run.stack) {
            place(run.text, 0.0, 0.0, height, placed.width);
        } else {
            const double s = kStackScale * height, each = s * run.widthFactor;
            const double upper = textAdvance(run.text) * each, lower = textAdvance(run.lower) * each;
            if (run.stack == '#') {
                place(run.text, 0.0, 0.5 * height, s, upper);
                const Point3 foot = origin + u * upper + v * (-0.2 * height);
                to.add(Segment{xy(foot), xy(foot + u * (kStackSlant * each) + v * (1.4 * height))});
                place(run.lower, upper + kStackSlant * each, -0.2 * height, s, lower);
            } else {
                const bool centred = run.stack == '/';
                place(run.text, centred ? (placed.width - upper) / 2.0 : 0.0, 0.6 * height, s, upper);
                place(run.lower, centred ? (placed.width - lower) / 2.0 : 0.0, -0.4 * height, s, lower);
                if (centred) rule(0.45 * height);
            }
        }
        if (run.underline) rule(kUnderlineAt * height);
        if (run.overline) rule(kOverlineAt * height);
    }
    to.recolor(-1, 0);
}

void appendMText(Appender& to, const MText& text) {
    const std::vector<Point3> box = text.boxCorners();
    const Point3 along = box[1] - box[0], up = box[3] - box[0];
    const double width = std::hypot(along.x, along.y), height = std::hypot(up.x, up.y);
    if (!(height > 0)) return;
    const Point3 u = width > 0 ? along * (1.0 / width) : Point3{std::cos(text.Rotation()), std::sin(text.Rotation())};
    const Point3 v = up * (1.0 / height);
    appendLaidText(to, text.layout(), box[3], u, v, text.Height());
    to.frame(box);
}

void appendReference(Appender& to, const BlockReference& reference, const memory::MemoryDocument& document) {
    Placement placement;
    placement.block = reference.Name();
    // In the reference's own plane: a mirrored reference (extrusion -Z) turns the other way.
    const std::array<double, 6> m = reference.placementFrom({0.0, 0.0, 0.0});
    placement.transform = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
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

// A table stands as its block of graphics, turned to its direction, unscaled.
void appendTable(Appender& to, const TableBlock& table) {
    const double angle = std::atan2(table.direction.y, table.direction.x);
    Placement placement;
    placement.block = table.block;
    placement.transform = QTransform(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle),
                                     table.insertion.x, table.insertion.y);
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
    // The text may carry a multi-line text's codes (stacked tolerances and fractions, colours),
    // its lines centred on its middle.
    const MTextLayout laid = layoutMText(g.text, g.textHeight, 0.0, 1);
    const Point3 u{std::cos(g.textAngle), std::sin(g.textAngle)}, v{-u.y, u.x, 0.0};
    const Point3 topLeft = g.textAt - u * (laid.width / 2.0) + v * (laid.height / 2.0);
    appendLaidText(to, laid, topLeft, u, v, g.textHeight);
}

void appendShape(Appender& to, const geometry::Shape& shape);

void addPieces(Appender& to, std::vector<WidePiece> pieces) {
    for (WidePiece& piece : pieces) std::visit([&to](auto& shape) { to.add(std::move(shape)); }, piece);
}

// A polyline's curve with the widths of its segments, `segments` starting at the vertices in
// its own plane (at `elevation`). A plane that faces the viewer keeps arcs arcs; on a tilted
// one the widths are laid out in the plane and seen from above.
void appendWide(Appender& to, const geometry::Shape& planePath, std::vector<WideSegment> segments, bool closed,
                const geometry::Ocs& plane, double elevation) {
    if (planePath.order.size() != segments.size()) {
        appendShape(to, plane.toWorld(planePath));
        return;
    }
    const geometry::Shape path = plane.toWorld(planePath);
    if (path.order.size() != segments.size()) {
        addPieces(to, widePolylinePieces(planePath, segments, closed, plane, elevation));
        return;
    }
    for (WideSegment& segment : segments) segment.start = xy(plane.toWorld({segment.start.x(), segment.start.y(), elevation}));
    addPieces(to, widePolylinePieces(path, segments, closed));
}

void appendPolyline(Appender& to, const LWPolyline& polyline) {
    const std::vector<double> coordinates = polyline.Coordinates();
    std::vector<WideSegment> segments;
    const int count = polyline.NumberOfVertices();
    for (int i = 0; i < count - (polyline.Closed() ? 0 : 1); ++i) {
        WideSegment segment;
        segment.start = {coordinates[2 * i], coordinates[2 * i + 1]};
        polyline.GetWidth(i, segment.startWidth, segment.endWidth);
        segments.push_back(segment);
    }
    appendWide(to, polyline.planeShape(), segments, polyline.Closed(), geometry::Ocs(polyline.extrusion()),
               polyline.Elevation());
}

// An old-style polyline: its curve with the widths of its segments, and the frame of a spline
// fitted to it where the drawing shows frames (SPLFRAME).
void appendPolyline(Appender& to, const Polyline& polyline, const memory::MemoryDocument& document) {
    // A 3D polyline's vertices are world points already.
    const bool flat = polyline.kind() == Polyline::Kind::Plane2d;
    const geometry::Ocs plane(flat ? polyline.extrusion() : Point3{0.0, 0.0, 1.0});
    std::vector<WideSegment> segments;
    double elevation = 0.0;
    for (const Polyline::CurveSegment& s : polyline.curveSegments()) {
        const Point3 own = plane.fromWorld(s.start);
        elevation = own.z;
        segments.push_back({QPointF(own.x, own.y), s.startWidth, s.endWidth});
    }
    appendWide(to, polyline.planeShape(), segments, polyline.Closed(), plane, elevation);
    if (polyline.hasFrame() && document.variables().get(QStringLiteral("SPLFRAME")).toInt() != 0)
        appendShape(to, polyline.frameShape());
}

// Kinds the host keeps as read that are drawn otherwise than as their outline: a trace is a
// filled band like a solid, a wipeout hides what lies below it.
bool appendKept(Appender& to, const GenericEntity& entity) {
    if (entity.dxfType() == QLatin1String("TRACE")) {
        const std::vector<Point3>& corners = entity.outline();
        if (corners.size() != 4) return false;
        to.add(Fill{{xy(corners[0]), xy(corners[1]), xy(corners[3]), xy(corners[2])}});
        return true;
    }
    if (entity.masks()) {
        const std::vector<Point3>& outline = entity.outline();
        if (outline.size() < 4) return false;
        to.add(Fill{xyOf(outline), true});
        to.add(Stroke{xyOf(outline), true}, true);
        return true;
    }
    return false;
}

void appendShape(Appender& to, const geometry::Shape& shape) {
    for (const auto& segment : shape.segments) to.add(Segment{xy(segment.a), xy(segment.b)});
    for (const auto& arc : shape.arcs) to.add(ArcStroke{xy(arc.center), arc.radius, arc.start, arc.sweep});
    for (const auto& region : shape.regions)
        if (!region.corners.empty()) to.add(Stroke{xyOf(region.corners), true});
    for (const auto& p : shape.points) to.add(Mark{xy(p)});
}

// A curve given as short segments end to end, as one stroke, so that a linetype's dashes run
// on along it rather than starting again at each piece.
void appendCurve(Appender& to, const geometry::Shape& shape) {
    if (shape.segments.empty()) {
        appendShape(to, shape);
        return;
    }
    Stroke stroke;
    stroke.points.reserve(shape.segments.size() + 1);
    stroke.points.push_back(xy(shape.segments.front().a));
    for (const auto& segment : shape.segments) {
        if (xy(segment.a) != stroke.points.back()) {
            to.add(std::move(stroke));
            stroke = Stroke{};
            stroke.points.push_back(xy(segment.a));
        }
        stroke.points.push_back(xy(segment.b));
    }
    to.add(std::move(stroke));
}

}  // namespace

void AppendGraphics(const Entity& entity, bool inBlock, const memory::MemoryDocument& document, Graphics& out) {
    if (entity.isErased() || !entity.Visible()) return;
    if (auto* generic = dynamic_cast<const GenericEntity*>(&entity)) {
        if (!generic->drawn()) return;
        if (const auto& table = generic->tableBlock()) {
            Appender to(out, entity);
            appendTable(to, *table);
            return;
        }
        if (AppendRecordGraphics(*generic, document, out)) return;
    }
    if (auto* definition = dynamic_cast<const AttributeDefinition*>(&entity)) {
        // Inside a definition the references' attributes stand for it.
        if (inBlock) return;
        Appender to(out, entity);
        appendText(to, *definition, ShownText{definition->TagString(), {}, {}}, document);
        return;
    }
    Appender to(out, entity);
    if (auto* text = dynamic_cast<const Text*>(&entity)) {
        appendText(to, *text, shownText(text->TextString()), document);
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
        if (auto area = hatchAreaOf(*hatch)) to.add(Hatching{std::move(area)});
    } else if (auto* point = dynamic_cast<const Point*>(&entity)) {
        to.add(Mark{xy(point->Coordinates())});
    } else if (auto* polyline = dynamic_cast<const LWPolyline*>(&entity)) {
        appendPolyline(to, *polyline);
    } else if (auto* old = dynamic_cast<const Polyline*>(&entity); old && old->kind() != Polyline::Kind::Mesh) {
        appendPolyline(to, *old, document);
    } else if (auto* kept = dynamic_cast<const GenericEntity*>(&entity); kept && appendKept(to, *kept)) {
        // Drawn as its kind asks.
    } else if (dynamic_cast<const Ellipse*>(&entity) || entity.dxfType() == QLatin1String("SPLINE")) {
        appendCurve(to, entity.shape());
    } else {
        appendShape(to, entity.shape());
    }
}

}  // namespace cad::view
