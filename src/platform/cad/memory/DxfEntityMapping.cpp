/*
 * Converts single DXF entities to host entities and back. Reading goes through entityFromDxf,
 * which hands each entity to typedFromDxf. There, a visit over the entity's geometry variant
 * builds the host kind, turning points of planar kinds from their own plane into world points, and
 * applyCommon then sets layer, colour, linetype and extended data. Kinds the host does not model
 * become generic entities that hold the file's values, and so does an entity whose values the host
 * refuses. Writing goes through entityToDxf, which picks the file's kind by the entity's dynamic
 * type and takes the shared properties from commonOf; completedFromFile then copies back, from the
 * entity as the file gave it, the values the host does not hold. Dimension variables travel both
 * ways as an "ACAD" DSTYLE run in extended data, written by dimensionToDxf and read back by
 * takeDimensionOverrides.
 */
#include "platform/cad/memory/DxfEntityMapping.h"
#include "platform/cad/memory/DxfEntityMotion.h"

#include "platform/cad/Error.h"
#include "platform/cad/entities/Arc.h"
#include "platform/cad/entities/Attribute.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/Circle.h"
#include "platform/cad/entities/Dimension.h"
#include "platform/cad/entities/Ellipse.h"
#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/entities/Hatch.h"
#include "platform/cad/entities/LWPolyline.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/PointEntity.h"
#include "platform/cad/entities/Polyline.h"
#include "platform/cad/entities/RasterImage.h"
#include "platform/cad/entities/Solid.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/geometry/Ocs.h"
#include "platform/cad/geometry/SplineCurve.h"
#include "platform/cad/memory/DimensionLayout.h"
#include "platform/cad/memory/DxfTextMapping.h"
#include "platform/cad/memory/dxf/DxfUnits.h"

#include <QHash>

#include <algorithm>

#include <cmath>
#include <numbers>

namespace cad::memory {

namespace {

using namespace cad::dxf;

// Arcs of hatch boundaries become straight pieces of at most this angle: a pixel off the arc
// where it is a thousand pixels across.
constexpr double kArcStep = std::numbers::pi / 36.0;
// Default text height of dimensions (DIMTXT) and the dimension variables the host keeps,
// written as the entity's own overrides.
constexpr double kDimensionTextHeight = 2.5;
// Group codes of DIMTXT and DIMSCALE as they appear inside a DSTYLE override list: each is a 1070
// group carrying this number, followed by a group that holds its value.
constexpr int kDimTxt = 140;
constexpr int kDimScale = 40;

// Seventeen significant digits let any double be read back to the same value, so a saved
// coordinate survives a load and a save unchanged.
QString number(double value) { return QString::number(value, 'g', 17); }

double toNumber(const QString& text) { return text.trimmed().toDouble(); }

// --------------------------------------------------------------------------- extended data

void splitXData(const std::vector<DxfGroup>& groups, std::vector<std::int16_t>& types, std::vector<Variant>& values) {
    // Turns the file's extended-data groups into the host's two parallel lists, one of group codes
    // and one of typed values, with one entry per value. Each entry keeps the code the file gave,
    // so joinXData can write it back the same way.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int code = groups[i].code;
        const QString& v = groups[i].value;
        if (code >= 1010 && code <= 1013) {
            // A point comes as three groups: X here, Y and Z 10 and 20 codes on.
            Point3 p{toNumber(v), 0.0, 0.0};
            // Only the groups right after X are taken as Y and Z, and a missing one leaves 0. For
            // example 1011 "1", 1021 "2", 1031 "3" gives one entry of code 1011 holding the point
            // (1, 2, 3), and i ends on the Z group so the loop's increment moves past it.
            if (i + 1 < groups.size() && groups[i + 1].code == code + 10) p.y = toNumber(groups[++i].value);
            if (i + 1 < groups.size() && groups[i + 1].code == code + 20) p.z = toNumber(groups[++i].value);
            types.push_back(static_cast<std::int16_t>(code));
            values.emplace_back(p);
        } else if (code >= 1040 && code <= 1042) {
            types.push_back(static_cast<std::int16_t>(code));
            values.emplace_back(toNumber(v));
        } else if (code == 1070) {
            // A 1070 group is a 16-bit integer and a 1071 group a 32-bit one; each is stored as an
            // integer of that width.
            types.push_back(static_cast<std::int16_t>(code));
            values.emplace_back(static_cast<std::int16_t>(v.trimmed().toInt()));
        } else if (code == 1071) {
            types.push_back(static_cast<std::int16_t>(code));
            values.emplace_back(v.trimmed().toInt());
        } else {
            // Any other code (strings, the 1001 application name, 1002 braces, handles and the
            // like) is kept as its text.
            types.push_back(static_cast<std::int16_t>(code));
            values.emplace_back(v);
        }
    }
}

// The reverse of splitXData: each entry becomes the groups of its code, and a point becomes three
// of them.
std::vector<DxfGroup> joinXData(const std::vector<std::int16_t>& types, const std::vector<Variant>& values) {
    std::vector<DxfGroup> groups;
    // Entries pair up by index; if one list is longer, its surplus entries are not written.
    for (std::size_t i = 0; i < types.size() && i < values.size(); ++i) {
        const int code = types[i];
        const Variant& v = values[i];
        switch (v.type()) {
        case Variant::Type::Point: {
            const Point3 p = v.toPoint();
            // The point's Y and Z go out 10 and 20 codes on, matching how splitXData reads them
            // back.
            groups.push_back({code, number(p.x)});
            groups.push_back({code + 10, number(p.y)});
            groups.push_back({code + 20, number(p.z)});
            break;
        }
        case Variant::Type::Int16:
        case Variant::Type::Int32:
        // Integers and booleans are written as decimal text under the stored code.
        case Variant::Type::Bool: groups.push_back({code, QString::number(v.toInt())}); break;
        case Variant::Type::Single:
        case Variant::Type::Double: groups.push_back({code, number(v.toDouble())}); break;
        case Variant::Type::Text: groups.push_back({code, v.toText()}); break;
        // A value of any other type yields no group at all, so its code is dropped too.
        default: break;
        }
    }
    return groups;
}

// Takes the dimension variables the host keeps out of the entity's "ACAD" DSTYLE overrides;
// that application's data is then left out of what the entity keeps.
std::vector<DxfGroup> takeDimensionOverrides(const std::vector<DxfGroup>& groups, double& textHeight, double& scale) {
    // Collects, unchanged, the groups of every application except the ACAD DSTYLE run. The values
    // found in that run overwrite textHeight and scale, which the caller has already set to its
    // defaults, so a variable absent from the run keeps the default.
    std::vector<DxfGroup> kept;
    // The groups are walked in runs: each run reaches from i up to the next 1001 group, which
    // starts the next application's data. The first run starts at index 0, whatever its code.
    for (std::size_t i = 0; i < groups.size();) {
        std::size_t end = i + 1;
        while (end < groups.size() && groups[end].code != 1001) ++end;
        const bool dimensionStyle = groups[i].code == 1001 && groups[i].value.trimmed() == QLatin1String("ACAD") &&
                                    end > i + 1 && groups[i + 1].value.trimmed() == QLatin1String("DSTYLE");
        // A run counts as dimension-style overrides when it opens with 1001 "ACAD" and its second
        // group reads DSTYLE, as dimensionToDxf writes it: 1001 ACAD, 1000 DSTYLE, 1002 {, then
        // pairs, then 1002 }. Such a run is left out as a whole.
        if (!dimensionStyle) {
            kept.insert(kept.end(), groups.begin() + static_cast<std::ptrdiff_t>(i),
                        groups.begin() + static_cast<std::ptrdiff_t>(end));
        } else {
            // From the third group on, each 1070 group names a variable and the group after it
            // holds its value; k + 1 < end keeps that value group inside the run. With 1070 140,
            // 1040 3.5, 1070 40, 1040 2, the text height becomes 3.5 and the scale 2.
            for (std::size_t k = i + 2; k + 1 < end; ++k) {
                if (groups[k].code != 1070) continue;
                const int variable = groups[k].value.trimmed().toInt();
                if (variable == kDimTxt) textHeight = toNumber(groups[k + 1].value);
                if (variable == kDimScale) scale = toNumber(groups[k + 1].value);
            }
        }
        // end is always greater than i, so every pass advances and the walk ends.
        i = end;
    }
    return kept;
}

// ----------------------------------------------------------------------------- common part

void applyCommon(Entity& entity, const DxfCommon& common, const std::vector<DxfGroup>& xdata) {
    // Sets what every entity of the file shares. An empty layer name falls back to layer 0 and an
    // empty linetype to BYLAYER, so no entity is left without either.
    entity.setLayer(common.layer.isEmpty() ? QStringLiteral("0") : common.layer);
    // Colour numbers 0 to 256 are taken as given; anything outside that range becomes
    // ColorByLayer.
    entity.setColor(common.color >= 0 && common.color <= 256 ? static_cast<std::int16_t>(common.color) : ColorByLayer);
    // A true colour is kept only when the file gave one (trueColor not negative). Bit 24 is set on
    // top of the 24-bit RGB value, so even black (0) is stored as the nonzero 0x1000000, and
    // commonOf can tell it apart from no true colour.
    if (common.trueColor >= 0) entity.setTrueColor(0x1000000u | static_cast<std::uint32_t>(common.trueColor), common.colorBookName);
    // Lineweights are clamped to -3 .. 211 so they fit the host's 16-bit field: 500 becomes 211
    // and -7 becomes -3.
    entity.setLineweight(static_cast<std::int16_t>(std::clamp(common.lineweight, -3, 211)));
    entity.setLinetype(common.linetype.isEmpty() ? QStringLiteral("BYLAYER") : common.linetype);
    // A linetype scale of 0 or below becomes 1.0.
    entity.setLinetypeScale(common.linetypeScale > 0 ? common.linetypeScale : 1.0);
    entity.setExtrusion(common.normal);
    std::vector<std::int16_t> types;
    std::vector<Variant> values;
    splitXData(xdata, types, values);
    // Extended data is set only when there is some.
    if (!types.empty()) entity.setXData(std::move(types), std::move(values));
}

// The shared properties of a host entity in the file's form; the reverse of applyCommon.
DxfCommon commonOf(const Entity& entity) {
    DxfCommon common;
    common.layer = entity.Layer();
    common.color = entity.Color();
    if (const std::uint32_t rgb = entity.trueColor()) {
        // Only the low 24 bits are written, which drops the flag bit that applyCommon added:
        // 0x1FF0000 gives 0xFF0000.
        common.trueColor = static_cast<int>(rgb & 0xFFFFFFu);
        common.colorBookName = entity.colorBookName();
    }
    common.lineweight = entity.lineweight();
    common.linetype = entity.Linetype();
    common.linetypeScale = entity.LinetypeScale();
    common.normal = entity.extrusion();
    std::vector<std::int16_t> types;
    std::vector<Variant> values;
    // Extended data is asked for with an empty application name and written back through
    // joinXData.
    entity.GetXData(QString(), types, values);
    common.xdata = joinXData(types, values);
    return common;
}

// ------------------------------------------------------------------------------------ texts

// The file gives a text's points in its own plane; the host holds world points. The extrusion
// is set first: the justification places the text in that plane.
void applyTextProperties(Text& text, const DxfTextProperties& p, const Point3& normal) {
    text.setExtrusion(normal);
    text.setRotation(p.rotation);
    text.setStyleName(p.style.isEmpty() ? QStringLiteral("Standard") : p.style);
    if (p.widthFactor > 0) text.setScaleFactor(p.widthFactor);
    // Horizontal values outside 0 .. 5 fall back to 0. Vertical values outside 0 .. 3 also fall
    // back to 0, and so does any vertical value under horizontal 3 or 5, which in DXF are the
    // aligned and fit justifications and take no vertical alignment.
    const int horizontal = p.horizontal >= 0 && p.horizontal <= 5 ? p.horizontal : 0;
    const int vertical = p.vertical >= 0 && p.vertical <= 3 && horizontal != 3 && horizontal != 5 ? p.vertical : 0;
    text.setHorizontalAlignment(static_cast<std::int16_t>(horizontal));
    text.setVerticalAlignment(static_cast<std::int16_t>(vertical));
    // The alignment point is set only for a justification other than 0 and 0. Like the insertion
    // point, it is turned from the text's plane into world coordinates.
    if (horizontal != 0 || vertical != 0) text.setTextAlignmentPoint(geometry::Ocs(normal).toWorld(p.alignment));
    // Generation flags are taken only when they fit a 16-bit integer; otherwise the text keeps its
    // own.
    if (p.generationFlags >= 0 && p.generationFlags <= 32767)
        text.setTextGenerationFlag(static_cast<std::int16_t>(p.generationFlags));
}

// The reverse of applyTextProperties: both points go back into the text's own plane, which is
// computed from its extrusion.
DxfTextProperties textPropertiesOf(const Text& text) {
    DxfTextProperties p;
    const geometry::Ocs plane(text.extrusion());
    p.insertion = plane.fromWorld(text.InsertionPoint());
    p.alignment = plane.fromWorld(text.TextAlignmentPoint());
    p.height = text.Height();
    p.rotation = text.Rotation();
    p.widthFactor = text.ScaleFactor();
    p.obliqueAngle = text.ObliqueAngle();
    p.style = text.StyleName();
    p.horizontal = text.HorizontalAlignment();
    p.vertical = text.VerticalAlignment();
    p.generationFlags = text.TextGenerationFlag();
    return p;
}

// A height a text can have: the file's 0 means "the style's height", which the mapping does
// not know here; the file's form keeps the original.
double usableHeight(double height) { return height > 0 ? height : 1.0; }

// ------------------------------------------------------------------------------- boundaries

std::vector<Point3> loopPoints(const DxfHatchLoop& loop, double elevation) {
    // Flattens a boundary loop into points at the given elevation in its own plane. Each vertex is
    // kept. When a vertex's bulge is nonzero, points on the arc to the next vertex are added in
    // between; after the last vertex the next one is the first again. The arc's end point itself
    // is added as the next vertex.
    std::vector<Point3> points;
    const std::size_t n = loop.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const DxfBulgeVertex& a = loop.vertices[i];
        points.push_back({a.x, a.y, elevation});
        // A straight piece adds nothing, and a loop of one vertex has no arc to follow.
        if (a.bulge == 0.0 || n < 2) continue;
        const DxfBulgeVertex& b = loop.vertices[(i + 1) % n];
        // The bulge is the tangent of a quarter of the included angle: bulge 1 is a half circle
        // (angle pi), and a negative bulge turns clockwise.
        const double angle = 4.0 * std::atan(a.bulge);
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        // Two vertices in the same place give no arc, and the divisions by the chord below would
        // fail.
        if (chord == 0.0) continue;
        // Radius from chord and angle: for bulge 1 and a chord of 2, sin(pi / 2) = 1 gives radius
        // 1.
        const double radius = chord / (2.0 * std::sin(std::abs(angle) / 2.0));
        // The centre stands on the chord's left normal, (c / 2) / tan(angle / 2) from its middle.
        const double offset = chord / 2.0 * (1.0 - a.bulge * a.bulge) / (2.0 * a.bulge);
        // (nx, ny) is the chord's direction turned a quarter turn left. With a = (0, 0), b = (2,
        // 0) and bulge 1, the offset is 0, so the centre is the chord's middle, (1, 0).
        const double nx = -(b.y - a.y) / chord, ny = (b.x - a.x) / chord;
        const double cx = (a.x + b.x) / 2.0 + nx * offset, cy = (a.y + b.y) / 2.0 + ny * offset;
        // Angles run from the first vertex's direction about the centre. In the example, start is
        // pi and the arc runs to 2 pi through (1, -1), below the chord, as a counterclockwise turn
        // from a to b goes.
        const double start = std::atan2(a.y - cy, a.x - cx);
        // Enough steps that none is larger than kArcStep. k from 1 to steps - 1 gives only the
        // points strictly between the two vertices, about 35 of them in the example.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(angle) / kArcStep)));
        for (int k = 1; k < steps; ++k) {
            const double t = start + angle * k / steps;
            points.push_back({cx + radius * std::cos(t), cy + radius * std::sin(t), elevation});
        }
    }
    return points;
}

// What the file says of a hatch besides its boundary. A user-defined pattern's scale group is
// its line spacing.
Hatch::Values hatchValuesOf(const DxfHatch& g) {
    // Copies the hatch values the host keeps; the caller sets the loops and pattern lines
    // separately.
    Hatch::Values v;
    v.associative = g.associative;
    v.patternAngle = g.patternAngle;
    v.patternScale = g.patternScale;
    // Pattern type 0 is user-defined in DXF. entityToDxf writes patternSpace back into the scale
    // group for that type, so the spacing survives a round trip.
    if (g.patternType == 0) v.patternSpace = g.patternScale;
    v.patternType = static_cast<std::int16_t>(g.patternType);
    v.hatchStyle = static_cast<std::int16_t>(g.style);
    v.patternDouble = g.patternDouble;
    return v;
}

// ----------------------------------------------------------------------------- kinds

QString classNameOfType(const QString& type) {
    // A DXF type name mapped to the class name the inspector shows. The table is built once, on
    // the first call, and only read after that.
    static const QHash<QString, QString> names{
        {QStringLiteral("SPLINE"), QStringLiteral("AcDbSpline")},
        {QStringLiteral("LEADER"), QStringLiteral("AcDbLeader")},
        {QStringLiteral("XLINE"), QStringLiteral("AcDbXline")},
        {QStringLiteral("RAY"), QStringLiteral("AcDbRay")},
        {QStringLiteral("3DFACE"), QStringLiteral("AcDbFace")},
        {QStringLiteral("3DSOLID"), QStringLiteral("AcDb3dSolid")},
        {QStringLiteral("REGION"), QStringLiteral("AcDbRegion")},
        {QStringLiteral("BODY"), QStringLiteral("AcDbBody")},
        {QStringLiteral("TRACE"), QStringLiteral("AcDbTrace")},
        {QStringLiteral("VIEWPORT"), QStringLiteral("AcDbViewport")},
        {QStringLiteral("ACAD_TABLE"), QStringLiteral("AcDbTable")},
        {QStringLiteral("TOLERANCE"), QStringLiteral("AcDbFcf")},
        {QStringLiteral("SHAPE"), QStringLiteral("AcDbShape")},
        {QStringLiteral("MLINE"), QStringLiteral("AcDbMline")},
        {QStringLiteral("OLE2FRAME"), QStringLiteral("AcDbOle2Frame")},
        {QStringLiteral("WIPEOUT"), QStringLiteral("AcDbWipeout")},
        {QStringLiteral("CIRCLE"), QStringLiteral("AcDbCircle")},
        {QStringLiteral("ARC"), QStringLiteral("AcDbArc")},
        {QStringLiteral("TEXT"), QStringLiteral("AcDbText")},
        {QStringLiteral("MTEXT"), QStringLiteral("AcDbMText")},
        {QStringLiteral("LWPOLYLINE"), QStringLiteral("AcDbPolyline")},
        {QStringLiteral("POLYLINE"), QStringLiteral("AcDb2dPolyline")},
        {QStringLiteral("INSERT"), QStringLiteral("AcDbBlockReference")},
        {QStringLiteral("ELLIPSE"), QStringLiteral("AcDbEllipse")},
        {QStringLiteral("DIMENSION"), QStringLiteral("AcDbRotatedDimension")},
    };
    // Lookup is by upper case, so "spline" and "SPLINE" give the same name.
    const QString upper = type.toUpper();
    if (auto it = names.find(upper); it != names.end()) return *it;
    // For a type not in the table the name is built from it: HELIX becomes AcDbHelix.
    return QStringLiteral("AcDb") + upper.left(1) + upper.mid(1).toLower();
}

// The point whose X stands at groups[i], with its Y and Z (10 and 20 codes on) right after.
Point3 pointAt(const std::vector<DxfGroup>& groups, std::size_t i) {
    // A missing Y or Z stays 0. Only the two groups right after X are looked at, in either order.
    const int code = groups[i].code;
    Point3 p{toNumber(groups[i].value), 0.0, 0.0};
    for (std::size_t k = i + 1; k < groups.size() && k <= i + 2; ++k) {
        if (groups[k].code == code + 10)
            p.y = toNumber(groups[k].value);
        else if (groups[k].code == code + 20)
            p.z = toNumber(groups[k].value);
    }
    return p;
}

// The points an entity of an unknown kind gives (groups 10 to 18 with their Y and Z).
std::vector<Point3> pointsOf(const std::vector<DxfGroup>& groups) {
    // Each of codes 10 to 18 starts one point. The Y and Z groups (20 to 38) fall outside that
    // range; pointAt takes them, so they are not counted again.
    std::vector<Point3> points;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int code = groups[i].code;
        if (code < 10 || code > 18) continue;
        points.push_back(pointAt(groups, i));
    }
    return points;
}

double groupValue(const std::vector<DxfGroup>& groups, int code, double fallback) {
    // The first group of the code wins; a later one with the same code is ignored.
    for (const auto& g : groups)
        if (g.code == code) return toNumber(g.value);
    return fallback;
}

// Every point of one group code (X at `code`, Y and Z at code + 10 and + 20 right after).
std::vector<Point3> pointsOfCode(const std::vector<DxfGroup>& groups, int code) {
    // Every occurrence counts, in file order, so a kind that repeats a code (spline control
    // points, leader vertices) gives all its points.
    std::vector<Point3> points;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].code != code) continue;
        points.push_back(pointAt(groups, i));
    }
    return points;
}

// The first point of the code, or the fallback when the code does not occur.
Point3 pointOfCode(const std::vector<DxfGroup>& groups, int code, const Point3& fallback) {
    const std::vector<Point3> points = pointsOfCode(groups, code);
    return points.empty() ? fallback : points.front();
}

// A value that is not finite or lies beyond ±32767 gives the fallback, so a bad group cannot
// overflow the 16-bit result. The cast cuts fractions toward zero.
std::int16_t int16Of(const std::vector<DxfGroup>& groups, int code, int fallback) {
    const double v = groupValue(groups, code, fallback);
    return static_cast<std::int16_t>(std::isfinite(v) && std::abs(v) <= 32767 ? v : fallback);
}

// A wipeout's boundary (groups 14, 24) is given in pixels of its image, counted from the
// image's upper left corner, one pixel being the vectors 11 and 12 long; the image's lower
// left corner stands at 10. Two points give a rectangle by its corners; none, or a clip
// turned off (280 = 0), the whole image. The outline comes back closed, in world coordinates.
std::vector<Point3> wipeoutOutline(const std::vector<DxfGroup>& groups) {
    // Defaults when a group is missing: the origin at (0, 0, 0), one pixel one unit along X and
    // along Y, and an image of 1 by 1 pixels.
    const Point3 origin = pointOfCode(groups, 10, {}), u = pointOfCode(groups, 11, {1.0, 0.0, 0.0}),
                 v = pointOfCode(groups, 12, {0.0, 1.0, 0.0}), size = pointOfCode(groups, 13, {1.0, 1.0, 0.0});
    std::vector<Point3> pixels = pointsOfCode(groups, 14);
    // Fewer than two clip points, or a clip turned off, clip to the whole image. Pixel centres run
    // from 0 to size - 1, so the image's edges lie half a pixel outside them.
    if (pixels.size() < 2 || int16Of(groups, 280, 1) == 0)
        pixels = {{-0.5, -0.5, 0.0}, {size.x - 0.5, size.y - 0.5, 0.0}};
    // Two points are opposite corners; the other two corners are made from their X and Y, which
    // gives the rectangle's four corners in turn.
    if (pixels.size() == 2) {
        const Point3 a = pixels[0], b = pixels[1];
        pixels = {a, {b.x, a.y, 0.0}, b, {a.x, b.y, 0.0}};
    }
    std::vector<Point3> outline;
    // Pixel rows count down from the top, so Y is flipped against the image height, and the half
    // pixel moves each point from a pixel's centre to its edge. For a 100 by 50 image with no
    // clip, (-0.5, -0.5) lands at origin + 50 v, the upper left corner, and (99.5, 49.5) lands at
    // origin + 100 u, the lower right corner.
    for (const Point3& p : pixels) outline.push_back(origin + u * (p.x + 0.5) + v * (size.y - p.y - 0.5));
    // The outline is never empty here, so front() is valid. The first point is repeated at the end
    // unless it already closes the outline.
    if (outline.front() != outline.back()) outline.push_back(outline.front());
    return outline;
}

// The kinds the host does not model keep what their file says of them for the inspector:
// their defining points as the outline and their values as stored members.
std::shared_ptr<GenericEntity> knownGenericFromDxf(const DxfUnknown& g) {
    // Builds a generic entity for a kind the host does not draw itself. Each kind named below gets
    // an outline to draw and its values as stored members; the motion given with a member tells
    // how moving or turning the entity changes it. Any other kind keeps its points but is not
    // drawn.
    const QString type = g.type.toUpper();
    const QString className = classNameOfType(type);
    const auto& groups = g.groups;
    const Point3 normal = pointOfCode(groups, 210, {0.0, 0.0, 1.0});
    if (type == QLatin1String("XLINE") || type == QLatin1String("RAY")) {
        // Group 11 is the direction, not a point of the line.
        const Point3 base = pointOfCode(groups, 10, {});
        auto line = GenericEntity::create(type, className, {base});
        line->setUnbounded();
        // BasePoint moves with the entity, while DirectionVector only turns with it.
        line->setStoredMember(QStringLiteral("BasePoint"), base, GenericEntity::Motion::Moves);
        line->setStoredMember(QStringLiteral("DirectionVector"), pointOfCode(groups, 11, {1.0, 0.0, 0.0}),
                              GenericEntity::Motion::Turns);
        return line;
    }
    if (type == QLatin1String("TRACE")) {
        // Corners in its own plane, like a solid's.
        const geometry::Ocs own(normal);
        std::vector<Point3> corners;
        // Corners 10 to 13, in order; a missing one stands at the plane's origin.
        for (int code = 10; code <= 13; ++code) corners.push_back(own.toWorld(pointOfCode(groups, code, {})));
        auto trace = GenericEntity::create(type, className, corners);
        trace->setCoordinatesFromOutline();
        trace->setStoredMember(QStringLiteral("Thickness"), groupValue(groups, 39, 0.0));
        trace->setStoredMember(QStringLiteral("Normal"), normal, GenericEntity::Motion::Turns);
        return trace;
    }
    if (type == QLatin1String("LEADER")) {
        auto leader = GenericEntity::create(type, className, pointsOfCode(groups, 10));
        leader->setCoordinatesFromOutline();
        leader->setStoredMember(QStringLiteral("Normal"), normal, GenericEntity::Motion::Turns);
        QString style = QStringLiteral("Standard");
        // If there are several groups 3, the last one wins.
        for (const auto& group : groups)
            if (group.code == 3) style = group.value;
        leader->setStoredMember(QStringLiteral("StyleName"), style);
        // Line or spline path (group 72), with or without an arrow (group 71).
        const bool spline = int16Of(groups, 72, 0) == 1;
        const bool arrow = int16Of(groups, 71, 1) != 0;
        // Type packs the two flags: the spline path is bit 1 and the arrow bit 2. With 72 = 1 and
        // no 71 group (the arrow defaults to on), Type is 3; a line path with 71 = 0 gives 0.
        leader->setStoredMember(QStringLiteral("Type"), static_cast<std::int16_t>((spline ? 1 : 0) + (arrow ? 2 : 0)));
        return leader;
    }
    if (type == QLatin1String("SPLINE")) {
        // Its outline is the curve: from the control points, knots and weights, or through the
        // fit points where those are all the file gives.
        const std::int16_t flags = int16Of(groups, 70, 0);
        // Control points come from every group 10 in order, knots from groups 40 and weights from
        // groups 41.
        const std::vector<Point3> control = pointsOfCode(groups, 10);
        std::vector<Point3> outline;
        // A curve needs two control points. With fewer, the fit points (groups 11) are used,
        // closed when bit 1 of group 70 is set.
        if (control.size() >= 2) {
            std::vector<double> knots, weights;
            for (const auto& g : groups) {
                if (g.code == 40) knots.push_back(toNumber(g.value));
                if (g.code == 41) weights.push_back(toNumber(g.value));
            }
            // The degree is group 71, or 3 when that group is missing or out of range.
            outline = geometry::splineCurvePoints(int16Of(groups, 71, 3), control, std::move(knots), std::move(weights));
        } else {
            outline = geometry::fitCurvePoints(pointsOfCode(groups, 11), (flags & 1) != 0);
            // Without fit points either, the outline is the control points themselves, of which
            // there may be none.
            if (outline.empty()) outline = control;
        }
        auto spline = GenericEntity::create(type, className, outline);
        spline->setStoredMember(QStringLiteral("Closed"), (flags & 1) != 0);
        spline->setStoredMember(QStringLiteral("Degree"), int16Of(groups, 71, 3));
        // Counts are capped at 32767 so they fit the 16-bit member.
        spline->setStoredMember(QStringLiteral("NumberOfControlPoints"),
                                static_cast<std::int16_t>(std::min<std::size_t>(pointsOfCode(groups, 10).size(), 32767)));
        spline->setStoredMember(QStringLiteral("NumberOfFitPoints"),
                                static_cast<std::int16_t>(std::min<std::size_t>(pointsOfCode(groups, 11).size(), 32767)));
        spline->setStoredMember(QStringLiteral("StartTangent"), pointOfCode(groups, 12, {}),
                                GenericEntity::Motion::Turns);
        spline->setStoredMember(QStringLiteral("EndTangent"), pointOfCode(groups, 13, {}), GenericEntity::Motion::Turns);
        spline->setStoredMember(QStringLiteral("FitTolerance"), groupValue(groups, 44, 0.0));
        // Bit 4 of group 70 is the rational flag.
        spline->setStoredMember(QStringLiteral("IsRational"), (flags & 4) != 0);
        spline->setStoredMember(QStringLiteral("Normal"), normal, GenericEntity::Motion::Turns);
        return spline;
    }
    if (type == QLatin1String("TOLERANCE")) {
        auto tolerance = GenericEntity::create(type, className, {pointOfCode(groups, 10, {})});
        QString text, style = QStringLiteral("Standard");
        // If there are several of either, the last group 1 is the text and the last group 3 the
        // style.
        for (const auto& group : groups) {
            if (group.code == 1) text = group.value;
            if (group.code == 3) style = group.value;
        }
        tolerance->setStoredMember(QStringLiteral("TextString"), text);
        tolerance->setStoredMember(QStringLiteral("InsertionPoint"), pointOfCode(groups, 10, {}),
                                   GenericEntity::Motion::Moves);
        tolerance->setStoredMember(QStringLiteral("DirectionVector"), pointOfCode(groups, 11, {1.0, 0.0, 0.0}),
                                   GenericEntity::Motion::Turns);
        tolerance->setStoredMember(QStringLiteral("Normal"), normal, GenericEntity::Motion::Turns);
        tolerance->setStoredMember(QStringLiteral("StyleName"), style);
        return tolerance;
    }
    if (type == QLatin1String("VIEWPORT")) {
        // A paper-space viewport: its outline is its frame; status flags (group 90) tell the
        // grid, snap, hidden-line and UCS icon settings.
        const Point3 c = pointOfCode(groups, 10, {});
        // Groups 40 and 41 are the full width and height, so w and h are halves. With centre (50,
        // 30), width 100 and height 60, the frame runs (0, 0), (100, 0), (100, 60), (0, 60) and
        // back to (0, 0).
        const double w = groupValue(groups, 40, 0.0) / 2.0, h = groupValue(groups, 41, 0.0) / 2.0;
        auto viewport = GenericEntity::create(
            type, className, {{c.x - w, c.y - h, c.z}, {c.x + w, c.y - h, c.z}, {c.x + w, c.y + h, c.z},
                              {c.x - w, c.y + h, c.z}, {c.x - w, c.y - h, c.z}});
        const double status = groupValue(groups, 90, 0.0);
        // A status that is not finite or does not fit 32 bits reads as no flags set, so the cast
        // below cannot overflow.
        const auto flags = static_cast<std::uint32_t>(std::isfinite(status) && status >= 0 && status < 4294967296.0
                                                           ? status
                                                           : 0.0);
        viewport->setStoredMember(QStringLiteral("Center"), c, GenericEntity::Motion::Moves);
        viewport->setStoredMember(QStringLiteral("Height"), 2.0 * h);
        viewport->setStoredMember(QStringLiteral("Width"), 2.0 * w);
        viewport->setStoredMember(QStringLiteral("Direction"), pointOfCode(groups, 16, {0.0, 0.0, 1.0}));
        viewport->setStoredMember(QStringLiteral("GridOn"), (flags & 0x200) != 0);
        viewport->setStoredMember(QStringLiteral("LensLength"), groupValue(groups, 42, 50.0));
        viewport->setStoredMember(QStringLiteral("RemoveHiddenLines"), (flags & 0x800) != 0);
        viewport->setStoredMember(QStringLiteral("SnapOn"), (flags & 0x100) != 0);
        viewport->setStoredMember(QStringLiteral("SnapBasePoint"), pointOfCode(groups, 13, {}));
        // The file gives angles in degrees; the stored members are in radians.
        viewport->setStoredMember(QStringLiteral("SnapRotationAngle"), radiansFromDegrees(groupValue(groups, 50, 0.0)));
        viewport->setStoredMember(QStringLiteral("Target"), pointOfCode(groups, 17, {}));
        viewport->setStoredMember(QStringLiteral("TwistAngle"), radiansFromDegrees(groupValue(groups, 51, 0.0)));
        viewport->setStoredMember(QStringLiteral("UCSIconAtOrigin"), (flags & 0x40) != 0);
        viewport->setStoredMember(QStringLiteral("UCSIconOn"), (flags & 0x20) != 0);
        // The view the viewport shows, taken from the same groups: the frame, the view's centre
        // and height, twist, target and direction, and every layer named by a group 331.
        ViewportView view;
        view.center = c;
        view.width = 2.0 * w;
        view.height = 2.0 * h;
        const Point3 viewCenter = pointOfCode(groups, 12, {});
        view.viewCenter = {viewCenter.x, viewCenter.y, 0.0};
        view.viewHeight = groupValue(groups, 45, 0.0);
        view.twist = radiansFromDegrees(groupValue(groups, 51, 0.0));
        view.target = pointOfCode(groups, 17, {});
        view.direction = pointOfCode(groups, 16, {0.0, 0.0, 1.0});
        // Group 68 defaults to 1 and group 69, the id tested below, defaults to 0.
        view.status = int16Of(groups, 68, 1);
        view.id = int16Of(groups, 69, 0);
        for (const auto& group : groups)
            if (group.code == 331) view.frozenLayers.push_back(group.value.trimmed());
        viewport->setViewportView(view);
        // The first viewport of a layout is the sheet's own view, not a frame on it.
        if (view.id == 1) viewport->setNotDrawn();
        return viewport;
    }
    if (type == QLatin1String("ACAD_TABLE")) {
        // Drawn as other readers draw it: from the block of its graphics that it refers to,
        // placed like a block reference.
        TableBlock table;
        // Only the first group 2 names the block; later ones are ignored.
        for (const auto& group : groups)
            if (group.code == 2 && table.block.isEmpty()) table.block = group.value.trimmed();
        table.insertion = pointOfCode(groups, 10, {});
        table.direction = pointOfCode(groups, 11, {1.0, 0.0, 0.0});
        auto drawn = GenericEntity::create(type, className, {table.insertion});
        drawn->setStoredMember(QStringLiteral("InsertionPoint"), table.insertion, GenericEntity::Motion::Moves);
        drawn->setStoredMember(QStringLiteral("Name"), table.block);
        // Without a block name there is nothing to draw the table from, so it is not drawn, but
        // its values are still kept.
        if (table.block.isEmpty()) drawn->setNotDrawn();
        drawn->setTableBlock(table);
        return drawn;
    }
    if (type == QLatin1String("3DFACE")) {
        // Its corners (a triangle repeats the third), closed.
        std::vector<Point3> corners;
        for (int code = 10; code <= 13; ++code) corners.push_back(pointOfCode(groups, code, {}));
        // A triangle's fourth corner repeats the third, so that corner is dropped. Once closed
        // below, a triangle gives 4 points and a quadrilateral 5.
        if (corners[3] == corners[2]) corners.pop_back();
        corners.push_back(corners.front());
        return GenericEntity::create(type, className, corners);
    }
    if (type == QLatin1String("MLINE")) {
        // Its vertices; the other points are directions.
        return GenericEntity::create(type, className, pointsOfCode(groups, 11));
    }
    if (type == QLatin1String("WIPEOUT")) {
        auto wipeout = GenericEntity::create(type, className, wipeoutOutline(groups));
        // The outline is closed and in world coordinates, as wipeoutOutline returns it.
        wipeout->setMasking();
        return wipeout;
    }
    // Of other kinds only the values are known: which of their points lie on the drawing is not.
    auto unknown = GenericEntity::create(g.type, className, pointsOf(groups));
    // The points are those of groups 10 to 18, kept with the values even though the entity is not
    // drawn. The type is passed as the file wrote it, while the class name is looked up in upper
    // case.
    unknown->setNotDrawn();
    return unknown;
}

EntityPtr genericFromDxf(const DxfUnknown& g) {
    auto made = knownGenericFromDxf(g);
    // Whether the entity may move and turn is decided by its kind, through unknownKindMoves and
    // unknownKindTurns.
    made->setFixedInPlace(unknownKindMoves(g.type), unknownKindTurns(g.type));
    return made;
}

// An IMAGE entity becomes a raster image without a file path.
EntityPtr imageFromDxf(const DxfUnknown& image) {
    const auto& g = image.groups;
    const Point3 origin{groupValue(g, 10, 0), groupValue(g, 20, 0), groupValue(g, 30, 0)};
    // Groups 11/21 and 12/22 are the vectors of one pixel along the image's width and height;
    // their Z is not read.
    const Point3 u{groupValue(g, 11, 1), groupValue(g, 21, 0), 0};
    const Point3 v{groupValue(g, 12, 0), groupValue(g, 22, 1), 0};
    const double columns = groupValue(g, 13, 1), rows = groupValue(g, 23, 1);
    // The size is one pixel's length times the pixel count, and the rotation is the angle of the
    // width vector: a pixel vector of (0.5, 0) and 200 columns give width 100 and rotation 0.
    return RasterImage::create(QString(), origin, std::hypot(u.x, u.y) * columns, std::hypot(v.x, v.y) * rows,
                               std::atan2(u.y, u.x));
}

Dimension::Kind dimensionKind(int type) {
    // Only the low three bits of the dimension type name its kind; the bits above them are flags
    // in DXF. Type 33 (32 + 1) is therefore aligned, while 0 and any kind not listed are rotated.
    switch (type & 7) {
    case DxfDimension::Aligned: return Dimension::Kind::Aligned;
    case DxfDimension::Angular: return Dimension::Kind::Angular2Line;
    case DxfDimension::Diameter: return Dimension::Kind::Diametric;
    case DxfDimension::Radius: return Dimension::Kind::Radial;
    case DxfDimension::Angular3Point: return Dimension::Kind::Angular3Point;
    case DxfDimension::Ordinate: return Dimension::Kind::Ordinate;
    default: return Dimension::Kind::Rotated;
    }
}

EntityPtr dimensionFromDxf(const DxfDimension& d, const DxfCommon& common, double dimScale) {
    // The host keeps two defining points and the text position.
    Point3 first = d.point13, second = d.point14;
    // The file's defining points depend on the kind. Linear, ordinate and three-point angular
    // kinds use 13 and 14; a two-line angle uses 14 and 15, a diameter 15 and 10, and a radius 10
    // and 15.
    switch (d.type & 7) {
    case DxfDimension::Angular: first = d.point14, second = d.point15; break;
    case DxfDimension::Diameter: first = d.point15, second = d.point10; break;
    case DxfDimension::Radius: first = d.point10, second = d.point15; break;
    default: break;
    }
    // The text's middle is in the dimension's plane, its other points are world points.
    auto dimension = Dimension::create(dimensionKind(d.type), first, second,
                                       geometry::Ocs(common.normal).toWorld(d.textPosition), d.rotation);
    // An empty override is not set, so the dimension keeps its own text.
    if (!d.textOverride.isEmpty()) dimension->setTextOverride(d.textOverride);
    if (d.hasMeasurement) dimension->setMeasurement(d.measurement);
    dimension->setTextRotation(d.textRotation);
    dimension->setStyleName(d.style.isEmpty() ? QStringLiteral("Standard") : d.style);
    // The height starts at 2.5, and the scale at the drawing's DIMSCALE, or 1 when that is 0 or
    // below. The entity's own DSTYLE overrides replace either.
    double height = kDimensionTextHeight, scale = dimScale > 0 ? dimScale : 1.0;
    // The DSTYLE run is taken out here so it is not kept as extended data. On save, dimensionToDxf
    // writes a new run from the current values, and keeping the old one as well would write it
    // twice.
    const std::vector<DxfGroup> xdata = takeDimensionOverrides(common.xdata, height, scale);
    if (height > 0) dimension->setTextHeight(height);
    // An override of 0 or below is not applied, so the dimension keeps its own value.
    if (scale > 0) dimension->setScaleFactor(scale);
    // The common properties are applied here, with the extended data stripped of DSTYLE, and not
    // by typedFromDxf after the visit.
    applyCommon(*dimension, common, xdata);
    return dimension;
}

// A host dimension in the file's form. common is changed too: the DSTYLE overrides are appended to
// its extended data, so the caller must pass the entity's own common part.
DxfDimension dimensionToDxf(const Dimension& d, DxfCommon& common) {
    DxfDimension out;
    const Point3 first = d.ExtLine1Point(), second = d.ExtLine2Point();
    out.textPosition = d.TextPosition();
    out.textOverride = d.TextOverride();
    out.hasMeasurement = true;
    out.measurement = d.Measurement();
    out.textRotation = d.TextRotation();
    out.style = d.StyleName();
    out.rotation = d.Rotation();
    // Each kind puts its two defining points into the groups that dimensionFromDxf takes them
    // from, so a dimension read back gets the same two points.
    switch (d.kind()) {
    case Dimension::Kind::Rotated:
    case Dimension::Kind::Aligned: {
        out.type = d.kind() == Dimension::Kind::Rotated ? DxfDimension::Rotated : DxfDimension::Aligned;
        out.point13 = first;
        out.point14 = second;
        // Point 10 is the end of the dimension line that dimensionLineOf gives for the drawn text
        // height, which is the text height times the scale.
        out.point10 = dimensionLineOf(d, d.TextHeight() * d.ScaleFactor()).end;
        break;
    }
    case Dimension::Kind::Angular2Line:
        out.type = DxfDimension::Angular;
        out.point13 = first, out.point14 = first, out.point10 = second, out.point15 = second,
        out.point16 = out.textPosition;
        break;
    case Dimension::Kind::Angular3Point:
        out.type = DxfDimension::Angular3Point;
        out.point13 = first, out.point14 = second, out.point15 = out.textPosition, out.point10 = out.textPosition;
        break;
    case Dimension::Kind::Diametric:
        out.type = DxfDimension::Diameter;
        out.point15 = first, out.point10 = second;
        break;
    case Dimension::Kind::Radial:
        out.type = DxfDimension::Radius;
        out.point10 = first, out.point15 = second;
        break;
    case Dimension::Kind::Ordinate:
        out.type = DxfDimension::Ordinate;
        out.point13 = first, out.point14 = second;
        break;
    }
    // The text position is turned into the dimension's plane only now, because the cases above
    // copy it as a world point into groups 15, 10 and 16.
    out.textPosition = geometry::Ocs(common.normal).fromWorld(out.textPosition);
    // Appended in the form takeDimensionOverrides reads back. With text height 3.5 and scale 2 the
    // groups are 1001 ACAD, 1000 DSTYLE, 1002 {, 1070 140, 1040 3.5, 1070 40, 1040 2, 1002 }.
    common.xdata.push_back({1001, QStringLiteral("ACAD")});
    common.xdata.push_back({1000, QStringLiteral("DSTYLE")});
    common.xdata.push_back({1002, QStringLiteral("{")});
    common.xdata.push_back({1070, QString::number(kDimTxt)});
    common.xdata.push_back({1040, number(d.TextHeight())});
    common.xdata.push_back({1070, QString::number(kDimScale)});
    common.xdata.push_back({1040, number(d.ScaleFactor())});
    common.xdata.push_back({1002, QStringLiteral("}")});
    return out;
}

// An attribute of a block reference. Its insertion goes from its plane into world coordinates and
// a height of 0 or below becomes 1.0; the text properties and the shared properties are set after
// that.
std::shared_ptr<Attribute> attributeFromDxf(const DxfAttribute& a) {
    auto attribute = Attribute::create(a.tag, a.text, geometry::Ocs(a.common.normal).toWorld(a.insertion),
                                       usableHeight(a.height));
    // The text properties go first, so the extrusion is in place when the alignment point is
    // converted.
    applyTextProperties(*attribute, a, a.common.normal);
    applyCommon(*attribute, a.common, a.common.xdata);
    return attribute;
}

DxfAttribute attributeToDxf(const Attribute& a) {
    DxfAttribute out;
    // Only the text-properties part of out is assigned; the rest is filled below.
    static_cast<DxfTextProperties&>(out) = textPropertiesOf(a);
    out.common = commonOf(a);
    out.tag = a.TagString();
    out.text = a.TextString();
    return out;
}

// Builds the host entity that a file entity maps to, chosen by the kind of its geometry. It throws
// cad::Error when the host refuses a value, and entityFromDxf catches that.
EntityPtr typedFromDxf(const DxfEntity& source, double dimScale) {
    // Outside a block an attribute definition shows its tag where it stands.
    if (const auto definition = attributeDefinitionOf(source)) return attributeDefinitionFromDxf(*definition);
    const DxfCommon& common = source.common;
    // Points of the planar kinds are in their own plane; the host holds world points.
    const geometry::Ocs plane(common.normal);
    EntityPtr made = std::visit(
        [&](const auto& g) -> EntityPtr {
            using T = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<T, DxfLine>) {
                return Line::create(g.start, g.end);
            } else if constexpr (std::is_same_v<T, DxfCircle>) {
                return Circle::create(plane.toWorld(g.center), g.radius);
            } else if constexpr (std::is_same_v<T, DxfArc>) {
                return Arc::create(plane.toWorld(g.center), g.radius, g.startAngle, g.endAngle);
            } else if constexpr (std::is_same_v<T, DxfPoint>) {
                return Point::create(g.position);
            } else if constexpr (std::is_same_v<T, DxfText>) {
                auto text = Text::create(g.text, plane.toWorld(g.insertion), usableHeight(g.height));
                applyTextProperties(*text, g, common.normal);
                return text;
            } else if constexpr (std::is_same_v<T, DxfMText>) {
                auto text = MText::create(g.insertion, g.width, g.text, usableHeight(g.height));
                // Attachment points run from 1 to 9; anything else becomes 1.
                text->setAttachmentPoint(
                    static_cast<std::int16_t>(g.attachment >= 1 && g.attachment <= 9 ? g.attachment : 1));
                text->setRotation(g.rotation);
                text->setStyleName(g.style.isEmpty() ? QStringLiteral("Standard") : g.style);
                text->setColumns(mtextColumnsOf(g.embeddedObject));
                text->setLineSpacing(g.lineSpacing);
                return text;
            } else if constexpr (std::is_same_v<T, DxfLwPolyline>) {
                // The host takes the vertices as one flat list: x0, y0, x1, y1, ...
                std::vector<double> xy;
                for (const auto& v : g.vertices) xy.insert(xy.end(), {v.x, v.y});
                auto polyline = LWPolyline::create(xy);
                polyline->setClosed(g.closed);
                polyline->setElevation(g.elevation);
                // An open polyline has one segment fewer than it has vertices, and a closed one as
                // many: three open vertices give segments 0 and 1. Bulges are set on every vertex,
                // but widths only on vertices that start a segment.
                const int segments = static_cast<int>(g.vertices.size()) - (g.closed ? 0 : 1);
                for (int i = 0; i < static_cast<int>(g.vertices.size()); ++i) {
                    const auto& v = g.vertices[i];
                    if (v.bulge != 0.0) polyline->SetBulge(i, v.bulge);
                    if (i >= segments) continue;
                    double start = v.startWidth, end = v.endWidth;
                    // Both widths 0 means the vertex gives none, so the polyline's constant width
                    // applies; if that is 0 too, no width is set.
                    if (start == 0.0 && end == 0.0) start = end = g.constantWidth;
                    if (start != 0.0 || end != 0.0) polyline->SetWidth(i, start, end);
                }
                return polyline;
            } else if constexpr (std::is_same_v<T, DxfPolyline>) {
                // A mesh flag wins over the 3D flag; a polyline with neither flag is planar.
                const auto kind = g.isMesh() ? Polyline::Kind::Mesh
                                  : g.is3d() ? Polyline::Kind::Space3d
                                             : Polyline::Kind::Plane2d;
                std::vector<double> xyz;
                std::vector<const DxfVertex*> used;
                Polyline::MeshLayout mesh;
                // Positions go into xyz and their vertices into used, in the same order, so index
                // i of the host polyline is used[i]. The pointers in used point into g, which
                // outlives this call.
                for (const auto& v : g.vertices) {
                    // Face records of a polyface mesh are not positions.
                    if ((v.flags & 128) != 0 && (v.flags & 64) == 0) {
                        mesh.faces.push_back(v.faceIndices);
                        continue;
                    }
                    // A planar vertex at Z 0 takes the polyline's elevation; vertices of the other
                    // kinds keep their own Z.
                    const double z =
                        kind == Polyline::Kind::Plane2d && v.position.z == 0.0 ? g.elevation : v.position.z;
                    xyz.insert(xyz.end(), {v.position.x, v.position.y, z});
                    used.push_back(&v);
                }
                auto polyline = Polyline::create(xyz, kind);
                polyline->setClosed(g.closed());
                std::vector<bool> frame;
                // Bit 16 of a vertex marks a control point of a spline's frame; there is one flag
                // for each position kept.
                for (const DxfVertex* v : used) frame.push_back((v->flags & 16) != 0);  // a spline's control point
                polyline->setFrameVertices(std::move(frame));
                if (kind == Polyline::Kind::Plane2d) {
                    // The same segment rule as for light polylines, counted over the positions
                    // only.
                    const int segments = static_cast<int>(used.size()) - (g.closed() ? 0 : 1);
                    for (int i = 0; i < static_cast<int>(used.size()); ++i) {
                        if (used[i]->bulge != 0.0) polyline->SetBulge(i, used[i]->bulge);
                        if (i < segments && (used[i]->startWidth != 0.0 || used[i]->endWidth != 0.0))
                            polyline->SetWidth(i, used[i]->startWidth, used[i]->endWidth);
                    }
                } else if (kind == Polyline::Kind::Mesh) {
                    mesh.m = g.meshM, mesh.n = g.meshN;
                    mesh.closedM = g.closed(), mesh.closedN = (g.flags & DxfPolyline::MeshClosedN) != 0;
                    // Face records are kept only for a polyface mesh; a polygon mesh's layout is
                    // its M by N grid.
                    if ((g.flags & DxfPolyline::Polyface) == 0) mesh.faces.clear();
                    polyline->setMeshLayout(std::move(mesh));
                }
                return polyline;
            } else if constexpr (std::is_same_v<T, DxfInsert>) {
                // Scale, rotation and array are the file's values; only the insertion is turned
                // into world coordinates.
                auto reference = BlockReference::create(g.blockName, plane.toWorld(g.insertion), g.xScale, g.yScale,
                                                        g.zScale, g.rotation);
                for (const auto& a : g.attributes) reference->addAttribute(attributeFromDxf(a));
                // A single column and a single row make an ordinary reference, so no array is set.
                if (g.columns > 1 || g.rows > 1) reference->setArray(g.columns, g.rows, g.columnSpacing, g.rowSpacing);
                return reference;
            } else if constexpr (std::is_same_v<T, DxfSolid>) {
                return Solid::create(plane.toWorld(g.corners[0]), plane.toWorld(g.corners[1]),
                                     plane.toWorld(g.corners[2]), plane.toWorld(g.corners[3]));
            } else if constexpr (std::is_same_v<T, DxfHatch>) {
                std::vector<Hatch::Loop> loops;
                loops.reserve(g.loops.size());
                for (const auto& loop : g.loops) {
                    // Loop points are computed in the hatch's plane at its elevation, then turned
                    // into world points.
                    std::vector<Point3> points = loopPoints(loop, g.elevation);
                    for (Point3& p : points) p = plane.toWorld(p);
                    loops.push_back({loop.flags, std::move(points)});
                }
                std::vector<Hatch::PatternLine> lines;
                lines.reserve(g.patternLines.size());
                // Pattern lines stay two-dimensional in the pattern's own plane, with Z set to 0.
                for (const auto& line : g.patternLines)
                    lines.push_back({line.angle, {line.base.x, line.base.y, 0.0}, {line.offset.x, line.offset.y, 0.0},
                                     line.dashes});
                // The hatch is created without loops; its loops, pattern lines, plane and values
                // are set right after.
                auto hatch = Hatch::create(g.patternName, {});
                hatch->setLoops(std::move(loops));
                hatch->setPatternLines(std::move(lines));
                hatch->setExtrusion(common.normal);
                hatch->setElevation(g.elevation);
                hatch->setValues(hatchValuesOf(g));
                return hatch;
            } else if constexpr (std::is_same_v<T, DxfEllipse>) {
                auto ellipse = Ellipse::create(g.center, g.majorAxis, g.ratio);
                ellipse->setStartParameter(g.startParameter);
                ellipse->setEndParameter(g.endParameter);
                return ellipse;
            } else if constexpr (std::is_same_v<T, DxfDimension>) {
                return dimensionFromDxf(g, common, dimScale);
            } else {
                // An IMAGE, compared without regard to case, becomes a raster image; every other
                // kind that is not modelled becomes a generic entity.
                if (g.type.compare(QLatin1String("IMAGE"), Qt::CaseInsensitive) == 0) return imageFromDxf(g);
                return genericFromDxf(g);
            }
        },
        source.geometry);
    // Dimensions got their common part inside dimensionFromDxf, with the DSTYLE run taken out;
    // applying the raw extended data again here would bring that run back.
    if (!std::holds_alternative<DxfDimension>(source.geometry)) applyCommon(*made, common, common.xdata);
    return made;
}

}  // namespace

// The host entity for a file entity. cad::Error does not leave this function: a value the host
// refuses gives a generic entity instead.
EntityPtr entityFromDxf(const DxfEntity& entity, double dimScale) {
    try {
        return typedFromDxf(entity, dimScale);
    } catch (const cad::Error&) {
        // A value the host refuses (a circle of radius 0, a polyline of one vertex ...): the
        // entity stays in the drawing as one of a kind the host does not model, so it is
        // still shown, selected and saved as it was read.
        std::vector<Point3> points;
        // The points to show the entity by: the centre of a circle or arc, the vertices of a
        // polyline (a light polyline's at its elevation), or the insertion of a text or a
        // reference. Any other kind keeps no points.
        std::visit(
            [&](const auto& g) {
                using T = std::decay_t<decltype(g)>;
                if constexpr (std::is_same_v<T, DxfCircle> || std::is_same_v<T, DxfArc>)
                    points = {g.center};
                else if constexpr (std::is_same_v<T, DxfLwPolyline>)
                    for (const auto& v : g.vertices) points.push_back({v.x, v.y, g.elevation});
                else if constexpr (std::is_same_v<T, DxfPolyline>)
                    for (const auto& v : g.vertices) points.push_back(v.position);
                else if constexpr (std::is_same_v<T, DxfText> || std::is_same_v<T, DxfMText> ||
                                   std::is_same_v<T, DxfInsert>)
                    points = {g.insertion};
            },
            entity.geometry);
        // The entity is named after the file's kind, with the class name that classNameOfType
        // gives for it.
        auto stand = GenericEntity::create(entity.typeName(), classNameOfType(entity.typeName()), points);
        // If the common part fails too, the entity keeps the properties it was created with and is
        // still returned.
        try {
            applyCommon(*stand, entity.common, entity.common.xdata);
        } catch (const cad::Error&) {}
        return stand;
    }
}

// The same conversion as for attributes, plus the prompt and default value that a definition adds.
std::shared_ptr<AttributeDefinition> attributeDefinitionFromDxf(const DxfAttributeDefinition& d) {
    auto definition = AttributeDefinition::create(d.tag, d.prompt, d.defaultValue,
                                                  geometry::Ocs(d.common.normal).toWorld(d.insertion),
                                                  usableHeight(d.height));
    applyTextProperties(*definition, d, d.common.normal);
    applyCommon(*definition, d.common, d.common.xdata);
    return definition;
}

// The reverse of attributeDefinitionFromDxf; the default value is the definition's text string.
DxfAttributeDefinition attributeDefinitionToDxf(const AttributeDefinition& d) {
    DxfAttributeDefinition out;
    static_cast<DxfTextProperties&>(out) = textPropertiesOf(d);
    out.common = commonOf(d);
    out.tag = d.TagString();
    out.prompt = d.PromptString();
    out.defaultValue = d.TextString();
    return out;
}

// A host entity in the file's form. The branches are tried in order and the first kind that
// matches decides; kinds the host does not model end in the last branch.
DxfEntity entityToDxf(const Entity& entity) {
    DxfEntity out;
    out.common = commonOf(entity);
    // The file gives the points of the planar kinds in their own plane.
    const geometry::Ocs plane(entity.extrusion());
    // Checked before Text, because an attribute definition is itself a Text (applyTextProperties
    // takes one), and the Text branch would otherwise catch it.
    if (auto* definition = dynamic_cast<const AttributeDefinition*>(&entity)) {
        // Outside a block definition: kept as the file's kind with its defining values.
        const DxfAttributeDefinition d = attributeDefinitionToDxf(*definition);
        // The insertion here is in the text's own plane, as textPropertiesOf gives it, and group
        // 70, the flags, is written as 0.
        out.geometry = DxfUnknown{QStringLiteral("ATTDEF"),
                                  {{10, number(d.insertion.x)},
                                   {20, number(d.insertion.y)},
                                   {30, number(d.insertion.z)},
                                   {40, number(d.height)},
                                   {1, d.defaultValue},
                                   {3, d.prompt},
                                   {2, d.tag},
                                   {70, QStringLiteral("0")}}};
    } else if (auto* text = dynamic_cast<const Text*>(&entity)) {
        DxfText t;
        // textPropertiesOf takes the insertion and alignment points back into the text's plane.
        static_cast<DxfTextProperties&>(t) = textPropertiesOf(*text);
        t.text = text->TextString();
        out.geometry = t;
    } else if (auto* mtext = dynamic_cast<const MText*>(&entity)) {
        DxfMText t;  // its insertion is a world point, its rotation turns it in its plane
        t.text = mtext->TextString();
        t.insertion = mtext->InsertionPoint();
        t.height = mtext->Height();
        t.width = mtext->Width();
        t.attachment = mtext->AttachmentPoint();
        t.rotation = mtext->Rotation();
        t.style = mtext->StyleName();
        t.lineSpacing = mtext->lineSpacing();
        out.geometry = t;
    } else if (auto* line = dynamic_cast<const Line*>(&entity)) {
        out.geometry = DxfLine{line->StartPoint(), line->EndPoint()};
    } else if (auto* circle = dynamic_cast<const Circle*>(&entity)) {
        // Circle and arc centres go back into their plane, just as they were taken out of it on
        // load.
        out.geometry = DxfCircle{plane.fromWorld(circle->Center()), circle->Radius()};
    } else if (auto* arc = dynamic_cast<const Arc*>(&entity)) {
        out.geometry = DxfArc{plane.fromWorld(arc->Center()), arc->Radius(), arc->StartAngle(), arc->EndAngle()};
    } else if (auto* point = dynamic_cast<const Point*>(&entity)) {
        out.geometry = DxfPoint{point->Coordinates()};
    } else if (auto* polyline = dynamic_cast<const LWPolyline*>(&entity)) {
        DxfLwPolyline p;
        // The coordinates come as one flat list with an x and a y per vertex, so count is half its
        // length.
        const std::vector<double> xy = polyline->Coordinates();
        p.closed = polyline->Closed();
        p.elevation = polyline->Elevation();
        const int count = static_cast<int>(xy.size() / 2);
        // Widths are read only for vertices that start a segment; the last vertex of an open
        // polyline keeps widths of 0.
        const int segments = count - (p.closed ? 0 : 1);
        for (int i = 0; i < count; ++i) {
            DxfBulgeVertex v{xy[2 * i], xy[2 * i + 1], polyline->GetBulge(i), 0.0, 0.0};
            if (i < segments) polyline->GetWidth(i, v.startWidth, v.endWidth);
            p.vertices.push_back(v);
        }
        out.geometry = p;
    } else if (auto* old = dynamic_cast<const Polyline*>(&entity)) {
        DxfPolyline p;
        const std::vector<double> xyz = old->Coordinates();
        // The flags give closed, 3D polyline or polygon mesh; a planar polyline sets neither kind
        // bit.
        p.flags = (old->Closed() ? DxfPolyline::Closed : 0) |
                  (old->kind() == Polyline::Kind::Space3d ? DxfPolyline::Is3d : 0) |
                  (old->kind() == Polyline::Kind::Mesh ? DxfPolyline::PolygonMesh : 0);
        const int count = static_cast<int>(xyz.size() / 3);
        // A mesh is written as a single row: M = count vertices by N = 1.
        if (old->kind() == Polyline::Kind::Mesh) p.meshM = count, p.meshN = 1;
        const int segments = count - (old->Closed() ? 0 : 1);
        for (int i = 0; i < count; ++i) {
            DxfVertex v;
            v.position = {xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]};
            // Vertex flags follow the polyline's kind: 32 for a vertex of a 3D polyline, 64 for a
            // vertex of a mesh and 0 for a planar one.
            v.flags = old->kind() == Polyline::Kind::Space3d ? 32 : old->kind() == Polyline::Kind::Mesh ? 64 : 0;
            if (old->kind() == Polyline::Kind::Plane2d && i < segments) old->GetWidth(i, v.startWidth, v.endWidth);
            p.vertices.push_back(v);
        }
        // A planar polyline's elevation is the Z of its first vertex.
        if (old->kind() == Polyline::Kind::Plane2d && count > 0) p.elevation = xyz[2];
        out.geometry = p;
    } else if (auto* reference = dynamic_cast<const BlockReference*>(&entity)) {
        DxfInsert insert;
        insert.blockName = reference->Name();
        // The insertion goes back into the reference's plane. The attributes follow in the order
        // the reference holds them, and completedFromFile pairs them with the file's attributes by
        // that order.
        insert.insertion = plane.fromWorld(reference->InsertionPoint());
        insert.xScale = reference->XScaleFactor();
        insert.yScale = reference->YScaleFactor();
        insert.zScale = reference->ZScaleFactor();
        insert.rotation = reference->Rotation();
        insert.columns = reference->columns();
        insert.rows = reference->rows();
        insert.columnSpacing = reference->columnSpacing();
        insert.rowSpacing = reference->rowSpacing();
        for (const auto& a : reference->GetAttributes()) insert.attributes.push_back(attributeToDxf(*a));
        out.geometry = insert;
    } else if (auto* solid = dynamic_cast<const Solid*>(&entity)) {
        out.geometry = DxfSolid{{plane.fromWorld(solid->Coordinate(0)), plane.fromWorld(solid->Coordinate(1)),
                                 plane.fromWorld(solid->Coordinate(2)), plane.fromWorld(solid->Coordinate(3))}};
    } else if (auto* hatch = dynamic_cast<const Hatch*>(&entity)) {
        // The pattern name decides solid fill: SOLID, in any case.
        DxfHatch h;
        h.patternName = hatch->PatternName();
        h.solidFill = h.patternName.compare(QLatin1String("SOLID"), Qt::CaseInsensitive) == 0;
        h.elevation = hatch->Elevation();
        const Hatch::Values v = hatch->values();
        h.associative = v.associative;
        h.patternAngle = v.patternAngle;
        // For a user-defined pattern (type 0) the scale group carries the line spacing; this is
        // the reverse of hatchValuesOf.
        h.patternScale = v.patternType == 0 ? v.patternSpace : v.patternScale;
        h.patternType = v.patternType;
        h.style = v.hatchStyle;
        h.patternDouble = v.patternDouble;
        // Each loop is written as its points in the hatch's plane, with bulge and widths of 0.
        // Arcs were turned into points when the hatch was read, so they go back as straight
        // pieces.
        for (const Hatch::Loop& loop : hatch->loops()) {
            DxfHatchLoop saved;
            saved.flags = loop.flags;
            for (const auto& p : loop.points) {
                const Point3 own = plane.fromWorld(p);
                saved.vertices.push_back({own.x, own.y, 0.0, 0.0, 0.0});
            }
            h.loops.push_back(std::move(saved));
        }
        for (const Hatch::PatternLine& line : hatch->patternLines())
            h.patternLines.push_back({line.angle, {line.base.x, line.base.y, 0.0}, {line.offset.x, line.offset.y, 0.0},
                                      line.dashes});
        out.geometry = h;
    } else if (auto* ellipse = dynamic_cast<const Ellipse*>(&entity)) {
        DxfEllipse e;
        e.center = ellipse->Center();
        e.majorAxis = ellipse->MajorAxis();
        e.ratio = ellipse->RadiusRatio();
        e.startParameter = ellipse->StartParameter();
        e.endParameter = ellipse->EndParameter();
        out.geometry = e;
    } else if (auto* dimension = dynamic_cast<const Dimension*>(&entity)) {
        out.geometry = dimensionToDxf(*dimension, out.common);
    } else if (auto* image = dynamic_cast<const RasterImage*>(&entity)) {
        // The image is written as one pixel that covers all of it: the width and height vectors
        // are the full sides turned by the rotation, and both pixel counts are 1. imageFromDxf
        // reads this back as the same size and angle; rotation 0 and width 100 give 11 = 100, 21 =
        // 0 and 13 = 1.
        const Point3 o = image->Origin();
        const double c = std::cos(image->Rotation()), s = std::sin(image->Rotation());
        out.geometry = DxfUnknown{QStringLiteral("IMAGE"),
                                  {{10, number(o.x)},
                                   {20, number(o.y)},
                                   {30, number(o.z)},
                                   {11, number(image->ImageWidth() * c)},
                                   {21, number(image->ImageWidth() * s)},
                                   {31, QStringLiteral("0")},
                                   {12, number(-image->ImageHeight() * s)},
                                   {22, number(image->ImageHeight() * c)},
                                   {32, QStringLiteral("0")},
                                   {13, QStringLiteral("1")},
                                   {23, QStringLiteral("1")}}};
    } else {
        // A kind the host does not model, made here rather than read: its outline.
        DxfUnknown unknown{entity.dxfType(), {}};
        // The entity's shape gives loose points and segments, and the segments are chained onto
        // the same list.
        const geometry::Shape shape = entity.shape();
        std::vector<Point3> points = shape.points;
        for (const auto& segment : shape.segments) {
            // A segment's start is added only when it differs from the last point, so joined
            // segments share their points: (0, 0)-(1, 0) then (1, 0)-(1, 1) give (0, 0), (1, 0),
            // (1, 1).
            if (points.empty() || !(points.back() == segment.a)) points.push_back(segment.a);
            points.push_back(segment.b);
        }
        // Each point becomes a 10, 20, 30 triple, which pointsOf reads back as one point when the
        // file is loaded.
        for (const auto& p : points) {
            unknown.groups.push_back({10, number(p.x)});
            unknown.groups.push_back({20, number(p.y)});
            unknown.groups.push_back({30, number(p.z)});
        }
        out.geometry = unknown;
    }
    return out;
}

// Fills a freshly mapped entity with what the host does not keep, taken from the entity as the
// file gave it. Nothing is copied unless both hold the same kind, and the mapped values the host
// does keep are left as they are.
DxfEntity completedFromFile(DxfEntity mapped, const DxfEntity& fromFile) {
    if (auto* text = std::get_if<DxfText>(&mapped.geometry)) {
        if (auto* original = std::get_if<DxfText>(&fromFile.geometry)) {
            // The file's oblique angle and generation flags replace those that textPropertiesOf
            // took from the entity.
            text->obliqueAngle = original->obliqueAngle;
            text->generationFlags = original->generationFlags;
        }
    } else if (auto* mtext = std::get_if<DxfMText>(&mapped.geometry)) {
        if (auto* original = std::get_if<DxfMText>(&fromFile.geometry)) {
            // The line spacing and the embedded object, from which the columns are read on load,
            // come from the file.
            mtext->lineSpacing = original->lineSpacing;
            mtext->embeddedObject = original->embeddedObject;
        }
    } else if (auto* dimension = std::get_if<DxfDimension>(&mapped.geometry)) {
        // Its graphics block shows the old state, so it is left out.
        if (auto* original = std::get_if<DxfDimension>(&fromFile.geometry))
            dimension->attachment = original->attachment;
    } else if (auto* insert = std::get_if<DxfInsert>(&mapped.geometry)) {
        if (auto* original = std::get_if<DxfInsert>(&fromFile.geometry)) {
            // Attributes are paired by position, up to the end of the shorter list. A pair whose
            // tags differ is left as mapped, so attributes that no longer line up by tag keep
            // their own values.
            for (std::size_t i = 0; i < insert->attributes.size() && i < original->attributes.size(); ++i) {
                DxfAttribute& a = insert->attributes[i];
                if (a.tag != original->attributes[i].tag) continue;
                a.flags = original->attributes[i].flags;
                a.obliqueAngle = original->attributes[i].obliqueAngle;
                a.generationFlags = original->attributes[i].generationFlags;
            }
            // The array's columns, rows and spacings are the file's, and they replace those the
            // entity gave.
            insert->columns = original->columns, insert->rows = original->rows;
            insert->columnSpacing = original->columnSpacing, insert->rowSpacing = original->rowSpacing;
        }
    }
    return mapped;
}

}  // namespace cad::memory
