#pragma once

// What moving a record's groups takes, shared by the save of an entity's decoded file form
// and by that of its records as the file holds them: an entity's plane before and after a
// motion, points and numbers read from groups and written back, and what the groups of the
// kinds without a form of their own mean.

#include "platform/cad/geometry/Motion.h"
#include "platform/cad/geometry/Ocs.h"
#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <QString>

#include <set>
#include <vector>

namespace cad::memory {

// An entity's own plane before and after the motion: a planar kind's points are in it.
class Plane {
public:
    Plane(const Point3& normal, const geometry::Motion& motion);
    Point3 point(const Point3& p) const { return after_.fromWorld(motion_.place(before_.toWorld(p))); }
    Point3 direction(const Point3& v) const { return after_.fromWorld(motion_.direction(before_.toWorld(v))); }
    double angle(double radians) const { return radians + angleChange_; }
    double angleChange() const { return angleChange_; }
    double angleChangeDegrees() const;
    const Point3& normal() const { return normal_; }

private:
    const geometry::Motion& motion_;
    geometry::Ocs before_;
    geometry::Ocs after_;
    double angleChange_ = 0.0;
    Point3 normal_;
};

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

QString groupText(double value);
double groupNumber(const QString& text);
// The point whose X is groups[i] (Y and Z follow under code + 10 and + 20 when present);
// `last` gets the index of its last group.
Point3 groupPoint(const std::vector<dxf::DxfGroup>& groups, std::size_t i, int& last);
void setGroupPoint(std::vector<dxf::DxfGroup>& groups, std::size_t i, int last, const Point3& p);
// The plane of a record: its 210 group, else `fallback`.
Point3 normalOf(const std::vector<dxf::DxfGroup>& groups, const Point3& fallback);

// A turned entity needs the angle its groups may leave out (0 when absent): one of `angleCode` is
// put after the point of `pointCode`, in the same subclass, among groups[from, to). True when
// one was put in.
bool ensureAngle(std::vector<dxf::DxfGroup>& groups, int angleCode, int pointCode, const geometry::Motion& motion,
                 std::size_t from, std::size_t to);

// What the groups of a kind mean, as far as a motion goes.
struct GroupLayout {
    const char* type;
    std::set<int> worldPoints;  // X codes of places in world terms
    std::set<int> planePoints;  // X codes of places in the entity's own plane
    std::set<int> directions;   // X codes of directions in world terms
    std::set<int> angles;       // degrees in the entity's own plane
    bool turns = true;
};
// The kinds without a form of their own in the host whose groups are known.
const GroupLayout* unknownLayoutOf(const QString& type);
// Moves the groups a layout names (a LEADER without a horizontal direction gets one when
// turned). Groups from `from` on, up to `to`.
void moveLaidOutGroups(std::vector<dxf::DxfGroup>& groups, const QString& type, const GroupLayout& layout,
                       const geometry::Motion& motion, const Point3& normal, std::size_t from = 0,
                       std::size_t to = static_cast<std::size_t>(-1));
// The edge groups of a hatch boundary, moved: each edge starts at its 72.
void moveEdges(std::vector<dxf::DxfGroup>& groups, const FlatPoints& flat, std::size_t from = 0,
               std::size_t to = static_cast<std::size_t>(-1));

}  // namespace cad::memory
