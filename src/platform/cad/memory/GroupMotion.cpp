/*
 * Moves a record's DXF groups with a geometry::Motion: a point is read from its X group and the Y
 * and Z groups after it, moved, and written back over the same groups as shortest text. Plane
 * pairs the entity's coordinate system before and after the motion and gives places, directions
 * and the angle change. moveLaidOutGroups goes by a GroupLayout from a fixed per-kind table, and
 * moveEdges by hatch edge types. moveLaidOutGroups may first insert groups a turned entity needs,
 * widening its range to cover them.
 */
#include "platform/cad/memory/GroupMotion.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad::memory {

using dxf::DxfGroup;

// For a world normal both planes stay as they are and the angle change is the motion's own;
// otherwise the normal turns with the motion, after_ becomes its plane, and the angle change is
// measured in that plane.
Plane::Plane(const Point3& normal, const geometry::Motion& motion) : motion_(motion), before_(normal), after_(normal) {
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

// An angle change of pi/2 gives 90.
double Plane::angleChangeDegrees() const { return angleChange_ * 180.0 / std::numbers::pi; }

QString groupText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }
// Spaces around the number are dropped; text that is no number reads as 0.
double groupNumber(const QString& text) { return text.trimmed().toDouble(); }

// A careless writer may give a coordinate twice: the reader takes the last, and a point set
// anew sets every one of them.
Point3 groupPoint(const std::vector<DxfGroup>& groups, std::size_t i, int& last) {
    const int code = groups[i].code;
    // Missing Y and Z stay 0. Codes 10, 20, 20, 30 from i take Y from the second 20 and give last
    // = i + 3; a lone 10 gives last = i.
    Point3 p{groupNumber(groups[i].value), 0.0, 0.0};
    std::size_t at = i + 1;
    while (at < groups.size() && groups[at].code == code + 10) p.y = groupNumber(groups[at++].value);
    while (at < groups.size() && groups[at].code == code + 20) p.z = groupNumber(groups[at++].value);
    last = static_cast<int>(at - 1);
    return p;
}

void setGroupPoint(std::vector<DxfGroup>& groups, std::size_t i, int last, const Point3& p) {
    const int code = groups[i].code;
    // Each group in [i, last] takes the coordinate its code names, so duplicated groups all get
    // the new value.
    for (std::size_t at = i; at <= static_cast<std::size_t>(last); ++at)
        groups[at].value = groupText(groups[at].code == code ? p.x : groups[at].code == code + 10 ? p.y : p.z);
}

Point3 normalOf(const std::vector<DxfGroup>& groups, const Point3& fallback) {
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].code == 210) {
            int last = 0;
            return groupPoint(groups, i, last);
        }
    return fallback;
}

namespace {

const std::vector<GroupLayout>& unknownLayouts() {
    // Built once, on first use. Row order: kind, world places, own-plane places, world directions,
    // angles, then turns, which is false only for VIEWPORT.
    static const std::vector<GroupLayout> layouts{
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
        // An underlay's clipping boundary is in its own terms, around its insertion point.
        {"PDFUNDERLAY", {10}, {}, {210}, {50}},
        {"DWFUNDERLAY", {10}, {}, {210}, {50}},
        {"DGNUNDERLAY", {10}, {}, {210}, {50}},
        // A paper-space viewport's frame stays upright on its sheet: it moves, it does not turn.
        {"VIEWPORT", {10}, {}, {}, {}, false},
    };
    return layouts;
}

}  // namespace

const GroupLayout* unknownLayoutOf(const QString& type) {
    for (const GroupLayout& layout : unknownLayouts())
        if (type.compare(QLatin1String(layout.type), Qt::CaseInsensitive) == 0) return &layout;
    return nullptr;
}

bool ensureAngle(std::vector<DxfGroup>& groups, int angleCode, int pointCode, const geometry::Motion& motion,
                 std::size_t from, std::size_t to) {
    if (motion.angle == 0.0) return false;
    to = std::min(to, groups.size());
    for (std::size_t i = from; i < to; ++i)
        if (groups[i].code == angleCode) return false;
    for (std::size_t i = from; i < to; ++i)
        if (groups[i].code == pointCode) {
            int last = 0;
            groupPoint(groups, i, last);
            // Goes right after the point's last group; a true return tells the caller its range
            // grew by one.
            groups.insert(groups.begin() + last + 1, {angleCode, QStringLiteral("0")});
            return true;
        }
    return false;
}

void moveLaidOutGroups(std::vector<DxfGroup>& groups, const QString& type, const GroupLayout& layout,
                       const geometry::Motion& motion, const Point3& normal, std::size_t from, std::size_t to) {
    const Plane plane(normal, motion);
    to = std::min(to, groups.size());
    // A leader without a horizontal direction runs along X: once turned, it needs one.
    const bool leader = type.compare(QLatin1String("LEADER"), Qt::CaseInsensitive) == 0;
    if (leader && motion.angle != 0.0 &&
        std::none_of(groups.begin() + static_cast<std::ptrdiff_t>(from), groups.begin() + static_cast<std::ptrdiff_t>(to),
                     [](const DxfGroup& g) { return g.code == 211; })) {
        // Direction (1, 0, 0) at the range end; 211 is among LEADER's directions, so the loop
        // below turns it with the rest.
        groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(to),
                      {{211, QStringLiteral("1")}, {221, QStringLiteral("0")}, {231, QStringLiteral("0")}});
        to += 3;
    }
    // A shape or an underlay stands at 0 degrees without its 50: once turned, it needs one.
    if ((type.compare(QLatin1String("SHAPE"), Qt::CaseInsensitive) == 0 || type.endsWith(QLatin1String("UNDERLAY"), Qt::CaseInsensitive)) &&
        ensureAngle(groups, 50, 10, motion, from, to))
        ++to;
    // A code in several sets counts as a world place first, then an own-plane place, then a
    // direction; after a point, i jumps to its last group so its Y and Z are not read again.
    for (std::size_t i = from; i < to; ++i) {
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
            // A SHAPE's 50 of 30, turned 90 degrees in its plane, becomes 120.
            groups[i].value = groupText(groupNumber(groups[i].value) + plane.angleChangeDegrees());
        }
    }
}

void moveEdges(std::vector<DxfGroup>& groups, const FlatPoints& flat, std::size_t from, std::size_t to) {
    // type is the latest 72's value and sets what the groups after it mean; before any 72 it is 0,
    // and 10 and 11 are both places.
    int type = 0;
    bool clockwise = false;
    to = std::min(to, groups.size());
    for (std::size_t i = from; i < to; ++i) {
        const int code = groups[i].code;
        if (code == 72) {
            type = static_cast<int>(groupNumber(groups[i].value));
            // An arc's direction follows its angles; it is needed before them only for the sign.
            clockwise = false;
            // Looks ahead only to the next 72, so another edge's 73 is never taken; a 73 of 0
            // makes this one clockwise.
            for (std::size_t k = i + 1; k < to && groups[k].code != 72; ++k)
                if (groups[k].code == 73 && type == 2) clockwise = groupNumber(groups[k].value) == 0.0;
            continue;
        }
        const bool point = code == 10 || (code == 11 && type != 3);
        const bool direction = (code == 11 && type == 3) || ((code == 12 || code == 13) && type == 4);
        // Only an X followed at once by its Y is moved; places go through the plane at the
        // boundary's elevation.
        if ((point || direction) && i + 1 < to && groups[i + 1].code == code + 10) {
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
            const double change = flat.plane.angleChangeDegrees();
            // A change of 90 turns 50 = 30 into 120, or into -60 when clockwise.
            groups[i].value = groupText(groupNumber(groups[i].value) + (clockwise ? -change : change));
        }
    }
}

}  // namespace cad::memory
