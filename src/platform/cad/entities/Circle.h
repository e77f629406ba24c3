#pragma once

#include "platform/cad/Entity.h"

namespace cad {

// A circle (CIRCLE, "AcDbCircle"). Its extents are its curve: a crossing window inside the
// circle that does not touch it does not select it.
class Circle : public Entity {
public:
    static std::shared_ptr<Circle> create(const Point3& center, double radius);  // radius <= 0: InvalidInput

    Point3 Center() const;
    void setCenter(const Point3& center);
    double Radius() const;
    void setRadius(double radius);  // <= 0 fails InvalidInput
    double Area() const;
    double Circumference() const;
    Point3 Normal() const;
    double Thickness() const;

    QString dxfType() const override { return QStringLiteral("CIRCLE"); }
    geometry::Shape shape() const override;
    bool filterRadius(double& radius) const override;

protected:
    Circle() = default;
    QString className() const override { return QStringLiteral("AcDbCircle"); }
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(Circle)
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;

private:
    Point3 center_;
    double radius_ = 1.0;
};

}  // namespace cad
