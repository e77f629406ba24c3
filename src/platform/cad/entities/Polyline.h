#pragma once

#include "platform/cad/Entity.h"

namespace cad {

// An old-style polyline (POLYLINE): 2D ("AcDb2dPolyline"), 3D ("AcDb3dPolyline") or a
// polygon mesh ("AcDbPolygonMesh"). Coordinates are flat triples, lower bound 0; segments as
// for LWPolyline (no bulges). Mesh members (MVertexCount ...) are fixture values read by name.
class Polyline : public Entity {
public:
    enum class Kind { Plane2d, Space3d, Mesh };

    // Fewer than 2 vertices (or a count of values not divisible by 3) fails InvalidInput.
    static std::shared_ptr<Polyline> create(const std::vector<double>& xyzTriples, Kind kind = Kind::Plane2d);

    Kind kind() const;
    std::vector<double> Coordinates() const;
    void setCoordinates(const std::vector<double>& xyzTriples);
    Point3 Coordinate(int index) const;
    bool Closed() const;
    void setClosed(bool closed);
    void SetWidth(int segment, double startWidth, double endWidth);  // 2D only; rules as LWPolyline
    void GetWidth(int segment, double& startWidth, double& endWidth) const;
    std::int16_t Type() const;  // 0 simple
    double Length() const;
    double Area() const;
    Point3 Normal() const;
    double Thickness() const;

    QString dxfType() const override { return QStringLiteral("POLYLINE"); }
    geometry::Shape shape() const override;

protected:
    Polyline() = default;
    QString className() const override;
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(Polyline)
    std::size_t heldBytes() const override {
        return (xyz_.capacity() + startWidths_.capacity() + endWidths_.capacity()) * sizeof(double);
    }
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;
    int segmentCount() const;

private:
    Kind kind_ = Kind::Plane2d;
    std::vector<double> xyz_;
    std::vector<double> startWidths_;
    std::vector<double> endWidths_;
    bool closed_ = false;
};

}  // namespace cad
