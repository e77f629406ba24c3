#include "platform/cad/memory/DxfEntityMotion.h"

#include "platform/cad/geometry/Ocs.h"
#include "platform/cad/memory/GroupMotion.h"
#include "platform/cad/memory/RecordMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad::memory {

namespace {

using namespace cad::dxf;

void moveText(DxfTextProperties& text, const Plane& plane) {
    text.insertion = plane.point(text.insertion);
    text.alignment = plane.point(text.alignment);
    text.rotation = plane.angle(text.rotation);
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

bool unknownKindMoves(const QString& type) { return recordKindMoves(type); }

bool unknownKindTurns(const QString& type) {
    return recordKindTurns(type);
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
                if (const GroupLayout* layout = unknownLayoutOf(g.type)) {
                    if (!layout->turns && motion.angle != 0.0)
                        moved = false;
                    else
                        moveLaidOutGroups(g.groups, g.type, *layout, motion, normalOf(g.groups, file.common.normal));
                } else {
                    // Kinds whose groups are known as records (multileaders, arc dimensions).
                    std::vector<KeptRecord> records{{{{0, g.type}}}};
                    records[0].groups.insert(records[0].groups.end(), g.groups.begin(), g.groups.end());
                    moved = moveRecords(records, motion);
                    if (moved) g.groups.assign(records[0].groups.begin() + 1, records[0].groups.end());
                }
            }
        },
        out.geometry);
    if (!moved) return std::nullopt;
    out.common.normal = plane.normal();
    return out;
}

}  // namespace cad::memory
