#pragma once

#include "platform/cad/Entity.h"

namespace cad {

// An arc (ARC, "AcDbArc"), counter-clockwise from StartAngle to EndAngle. Center, StartPoint
// and EndPoint are world points; the angles are measured in the plane of Normal (seen from
// above a mirrored arc, extrusion -Z, runs clockwise).
// StartPoint = Center + Radius (cos StartAngle, sin StartAngle, 0), EndPoint likewise; both
// are read-only (a write fails InvalidInput). Angles are kept in [0, 2 pi).
class Arc : public Entity {
public:
    static std::shared_ptr<Arc> create(const Point3& center, double radius, double startAngle, double endAngle);

    Point3 Center() const;
    void setCenter(const Point3& center);
    double Radius() const;
    void setRadius(double radius);  // <= 0 fails InvalidInput
    double StartAngle() const;
    void setStartAngle(double radians);
    double EndAngle() const;
    void setEndAngle(double radians);
    Point3 StartPoint() const;
    void setStartPoint(const Point3& point);  // always fails InvalidInput (read-only)
    Point3 EndPoint() const;
    void setEndPoint(const Point3& point);  // always fails InvalidInput (read-only)
    double TotalAngle() const;
    double ArcLength() const;
    double Area() const;  // of the segment between arc and chord
    Point3 Normal() const;
    double Thickness() const;

    QString dxfType() const override { return QStringLiteral("ARC"); }
    geometry::Shape shape() const override;
    bool filterRadius(double& radius) const override;

protected:
    Arc() = default;
    QString className() const override { return QStringLiteral("AcDbArc"); }
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(Arc)
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;

private:
    Point3 pointAt(double angle) const;  // on the arc, `angle` measured in its plane

    Point3 center_;
    double radius_ = 1.0;
    double start_ = 0.0;
    double end_ = 0.0;
};

}  // namespace cad
