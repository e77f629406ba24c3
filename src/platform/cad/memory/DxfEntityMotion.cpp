#include "platform/cad/memory/DxfEntityMotion.h"

#include "platform/cad/geometry/Ocs.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace cad::memory {

namespace {

using namespace cad::dxf;

// An entity's own plane before and after the motion: a planar kind's points are in it.
class Plane {
public:
    Plane(const Point3& normal, const geometry::Motion& motion) : motion_(motion), before_(normal), after_(normal) {
        if (geometry::isWorldNormal(normal)) {
            angleChange_ = motion.angle;
            normal_ = normal;
        } else {
            const geometry::TurnedNormal turned = geometry::turnedNormal(normal, motion.angle);
            after_ = geometry::Ocs(turned.normal);
            angleChange_ = turned.angleChange;
            normal_ = turned.normal;
        }
    }
    Point3 point(const Point3& p) const { return after_.fromWorld(motion_.place(before_.toWorld(p))); }
    Point3 direction(const Point3& v) const { return after_.fromWorld(motion_.direction(before_.toWorld(v))); }
    double angle(double radians) const { return radians + angleChange_; }
    double angleChange() const { return angleChange_; }
    const Point3& normal() const { return normal_; }

private:
    const geometry::Motion& motion_;
    geometry::Ocs before_;
    geometry::Ocs after_;
    double angleChange_ = 0.0;
    Point3 normal_;
};

void moveText(DxfTextProperties& text, const Plane& plane) {
    text.insertion = plane.point(text.insertion);
    text.alignment = plane.point(text.alignment);
    text.rotation = plane.angle(text.rotation);
}

// 2D points of a plane at `elevation` (light-weight polylines, hatch boundaries).
struct FlatPoints {
    const Plane& plane;
    double elevation;
    void move(double& x, double& y) const {
        const Point3 p = plane.point({x, y, elevation});
        x = p.x;
        y = p.y;
    }
    double newElevation() const { return plane.point({0.0, 0.0, elevation}).z; }
};

// ----------------------------------------------------------- groups of unknown kinds

QString groupText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }
double groupNumber(const QString& text) { return text.trimmed().toDouble(); }

// What the groups of a kind the host does not model mean, as far as a motion goes.
struct UnknownLayout {
    const char* type;
    std::set<int> worldPoints;  // X codes of places in world terms
    std::set<int> planePoints;  // X codes of places in the entity's own plane
    std::set<int> directions;   // X codes of directions in world terms
    std::set<int> angles;       // degrees in the entity's own plane
    bool turns = true;
};

const std::vector<UnknownLayout>& unknownLayouts() {
    static const std::vector<UnknownLayout> layouts{
        {"XLINE", {10}, {}, {11}, {}},
        {"RAY", {10}, {}, {11}, {}},
        {"SPLINE", {10, 11}, {}, {12, 13, 210}, {}},
        {"LEADER", {10}, {}, {210, 211, 212, 213}, {}},
        {"TRACE", {}, {10, 11, 12, 13}, {210}, {}},
        {"3DFACE", {10, 11, 12, 13}, {}, {}, {}},
        {"TOLERANCE", {10}, {}, {11, 210}, {}},
        {"MLINE", {10, 11}, {}, {12, 13, 210}, {}},
        {"MESH", {10}, {}, {}, {}},
        {"IMAGE", {10}, {}, {11, 12}, {}},
        {"WIPEOUT", {10}, {}, {11, 12}, {}},
        {"ACAD_TABLE", {10}, {}, {11}, {}},
        {"SHAPE", {}, {10}, {210}, {50}},
        // A paper-space viewport's frame stays upright on its sheet: it moves, it does not turn.
        {"VIEWPORT", {10}, {}, {}, {}, false},
    };
    return layouts;
}

const UnknownLayout* layoutOf(const QString& type) {
    for (const UnknownLayout& layout : unknownLayouts())
        if (type.compare(QLatin1String(layout.type), Qt::CaseInsensitive) == 0) return &layout;
    return nullptr;
}

Point3 groupPoint(const std::vector<DxfGroup>& groups, std::size_t i, int& last) {
    const int code = groups[i].code;
    Point3 p{groupNumber(groups[i].value), 0.0, 0.0};
    last = static_cast<int>(i);
    if (i + 1 < groups.size() && groups[i + 1].code == code + 10) {
        p.y = groupNumber(groups[i + 1].value);
        last = static_cast<int>(i + 1);
        if (i + 2 < groups.size() && groups[i + 2].code == code + 20) {
            p.z = groupNumber(groups[i + 2].value);
            last = static_cast<int>(i + 2);
        }
    }
    return p;
}

void setGroupPoint(std::vector<DxfGroup>& groups, std::size_t i, int last, const Point3& p) {
    groups[i].value = groupText(p.x);
    if (last >= static_cast<int>(i + 1)) groups[i + 1].value = groupText(p.y);
    if (last >= static_cast<int>(i + 2)) groups[i + 2].value = groupText(p.z);
}

// The plane of an unknown kind: its 210 group, else the common normal.
Point3 normalOf(const std::vector<DxfGroup>& groups, const Point3& common) {
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].code == 210) {
            int last = 0;
            return groupPoint(groups, i, last);
        }
    return common;
}

void moveUnknown(DxfUnknown& unknown, const UnknownLayout& layout, const geometry::Motion& motion,
                 const Point3& normal) {
    const Plane plane(normal, motion);
    auto& groups = unknown.groups;
    // A leader without a horizontal direction runs along X: once turned, it needs one.
    const bool leader = unknown.type.compare(QLatin1String("LEADER"), Qt::CaseInsensitive) == 0;
    if (leader && motion.angle != 0.0 &&
        std::none_of(groups.begin(), groups.end(), [](const DxfGroup& g) { return g.code == 211; }))
        groups.insert(groups.end(), {{211, QStringLiteral("1")}, {221, QStringLiteral("0")}, {231, QStringLiteral("0")}});
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int code = groups[i].code;
        const bool world = layout.worldPoints.count(code), own = layout.planePoints.count(code),
                   direction = layout.directions.count(code);
        if (world || own || direction) {
            int last = 0;
            const Point3 p = groupPoint(groups, i, last);
            const Point3 moved = world ? motion.place(p) : own ? plane.point(p) : motion.direction(p);
            setGroupPoint(groups, i, last, moved);
            i = static_cast<std::size_t>(last);
        } else if (layout.angles.count(code)) {
            groups[i].value = groupText(groupNumber(groups[i].value) + plane.angleChange() * 180.0 / std::numbers::pi);
        }
    }
}

// ------------------------------------------------------------------- hatch edges

// The edge groups of a boundary, moved: each edge starts at its 72; lines, arcs, elliptic arcs
// and splines name their points, directions and angles by code within the edge.
void moveEdges(std::vector<DxfGroup>& groups, const FlatPoints& flat) {
    int type = 0;
    bool clockwise = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int code = groups[i].code;
        if (code == 72) {
            type = static_cast<int>(groupNumber(groups[i].value));
            // An arc's direction follows its angles; it is needed before them only for the sign.
            clockwise = false;
            for (std::size_t k = i + 1; k < groups.size() && groups[k].code != 72; ++k)
                if (groups[k].code == 73 && type == 2) clockwise = groupNumber(groups[k].value) == 0.0;
            continue;
        }
        const bool point = code == 10 || (code == 11 && type != 3);
        const bool direction = (code == 11 && type == 3) || ((code == 12 || code == 13) && type == 4);
        if ((point || direction) && i + 1 < groups.size() && groups[i + 1].code == code + 10) {
            double x = groupNumber(groups[i].value), y = groupNumber(groups[i + 1].value);
            if (point) {
                flat.move(x, y);
            } else {
                const Point3 v = flat.plane.direction({x, y, 0.0});
                x = v.x;
                y = v.y;
            }
            groups[i].value = groupText(x);
            groups[i + 1].value = groupText(y);
            ++i;
        } else if ((code == 50 || code == 51) && type == 2) {
            // An elliptic edge's angles are measured from its major axis, which turns instead.
            // Clockwise arcs keep their angles mirrored.
            const double change = flat.plane.angleChange() * 180.0 / std::numbers::pi;
            groups[i].value = groupText(groupNumber(groups[i].value) + (clockwise ? -change : change));
        }
    }
}

void moveHatch(DxfHatch& hatch, const Plane& plane) {
    const FlatPoints flat{plane, hatch.elevation};
    for (DxfHatchLoop& loop : hatch.loops) {
        for (DxfBulgeVertex& v : loop.vertices) flat.move(v.x, v.y);
        moveEdges(loop.edges, flat);
    }
    for (DxfHatchPatternLine& line : hatch.patternLines) {
        line.angle = plane.angle(line.angle);
        const Point3 base = plane.point({line.base.x, line.base.y, hatch.elevation});
        line.base = {base.x, base.y, line.base.z};
        const Point3 offset = plane.direction({line.offset.x, line.offset.y, 0.0});
        line.offset = {offset.x, offset.y, line.offset.z};
    }
    if (!hatch.solidFill) hatch.patternAngle = plane.angle(hatch.patternAngle);
    hatch.elevation = flat.newElevation();
}

void movePolyline(DxfPolyline& polyline, const Plane& plane, const geometry::Motion& motion) {
    const bool world = polyline.is3d() || polyline.isMesh();
    const double elevation = polyline.elevation;
    const double newElevation = world ? elevation : plane.point({0.0, 0.0, elevation}).z;
    for (DxfVertex& v : polyline.vertices) {
        // A face record of a polyface mesh names vertices; it stands nowhere.
        if ((v.flags & 128) && !(v.flags & 64)) continue;
        if (world) {
            v.position = motion.place(v.position);
        } else {
            const Point3 p = plane.point({v.position.x, v.position.y, elevation});
            v.position = {p.x, p.y, v.position.z + (newElevation - elevation)};
        }
    }
    polyline.elevation = newElevation;
}

// A dimension's points move with it; its graphics block shows where it stood, so the save
// gives it one drawn anew.
void moveDimension(DxfDimension& dimension, const Plane& plane, const geometry::Motion& motion) {
    for (Point3* world : {&dimension.point10, &dimension.point13, &dimension.point14, &dimension.point15})
        *world = motion.place(*world);
    dimension.textPosition = plane.point(dimension.textPosition);
    dimension.point16 = plane.point(dimension.point16);
    if ((dimension.type & 7) == DxfDimension::Rotated) dimension.rotation = plane.angle(dimension.rotation);
    // 0 lays the text along the dimension line, wherever that turns.
    if (dimension.textRotation != 0.0) dimension.textRotation = plane.angle(dimension.textRotation);
    dimension.blockName.clear();
    dimension.flags &= ~32;
}

}  // namespace

bool unknownKindMoves(const QString& type) { return layoutOf(type) != nullptr; }

bool unknownKindTurns(const QString& type) {
    const UnknownLayout* layout = layoutOf(type);
    return layout && layout->turns;
}

std::optional<DxfEntity> movedForm(const DxfEntity& file, const geometry::Motion& motion) {
    DxfEntity out = file;
    if (motion.identity()) return out;
    const Plane plane(file.common.normal, motion);
    bool moved = true;
    std::visit(
        [&](auto& g) {
            using T = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<T, DxfLine>) {
                g.start = motion.place(g.start);
                g.end = motion.place(g.end);
            } else if constexpr (std::is_same_v<T, DxfCircle>) {
                g.center = plane.point(g.center);
            } else if constexpr (std::is_same_v<T, DxfArc>) {
                g.center = plane.point(g.center);
                g.startAngle = plane.angle(g.startAngle);
                g.endAngle = plane.angle(g.endAngle);
            } else if constexpr (std::is_same_v<T, DxfPoint>) {
                g.position = motion.place(g.position);
            } else if constexpr (std::is_same_v<T, DxfText>) {
                moveText(g, plane);
            } else if constexpr (std::is_same_v<T, DxfMText>) {
                g.insertion = motion.place(g.insertion);
                g.rotation = plane.angle(g.rotation);
            } else if constexpr (std::is_same_v<T, DxfLwPolyline>) {
                const FlatPoints flat{plane, g.elevation};
                for (DxfBulgeVertex& v : g.vertices) flat.move(v.x, v.y);
                g.elevation = flat.newElevation();
            } else if constexpr (std::is_same_v<T, DxfPolyline>) {
                movePolyline(g, plane, motion);
            } else if constexpr (std::is_same_v<T, DxfInsert>) {
                g.insertion = plane.point(g.insertion);
                g.rotation = plane.angle(g.rotation);
                for (DxfAttribute& attribute : g.attributes) {
                    const Plane own(attribute.common.normal, motion);
                    moveText(attribute, own);
                    attribute.common.normal = own.normal();
                }
            } else if constexpr (std::is_same_v<T, DxfSolid>) {
                for (Point3& corner : g.corners) corner = plane.point(corner);
            } else if constexpr (std::is_same_v<T, DxfHatch>) {
                moveHatch(g, plane);
            } else if constexpr (std::is_same_v<T, DxfEllipse>) {
                g.center = motion.place(g.center);
                g.majorAxis = motion.direction(g.majorAxis);
            } else if constexpr (std::is_same_v<T, DxfDimension>) {
                moveDimension(g, plane, motion);
            } else {
                const UnknownLayout* layout = layoutOf(g.type);
                if (!layout || (!layout->turns && motion.angle != 0.0))
                    moved = false;
                else
                    moveUnknown(g, *layout, motion, normalOf(g.groups, file.common.normal));
            }
        },
        out.geometry);
    if (!moved) return std::nullopt;
    out.common.normal = plane.normal();
    return out;
}

}  // namespace cad::memory
