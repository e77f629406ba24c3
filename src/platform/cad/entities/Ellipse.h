#pragma once

#include "platform/cad/Entity.h"

namespace cad {

// An ellipse (ELLIPSE, "AcDbEllipse"): Center, MajorAxis (vector from the centre to the end of
// the major axis), RadiusRatio (minor / major; a file may give a little more than 1), parameters
// from StartParameter to EndParameter (0 to 2 pi = closed). The minor axis lies a right angle
// counter-clockwise from the major one in the plane of its Normal. For selection and
// intersections the curve is taken as 64 straight pieces per full turn.
class Ellipse : public Entity {
public:
    static std::shared_ptr<Ellipse> create(const Point3& center, const Point3& majorAxis, double radiusRatio);

    Point3 Center() const;
    void setCenter(const Point3& center);
    Point3 MajorAxis() const;
    Point3 MinorAxis() const;
    double RadiusRatio() const;
    double StartParameter() const;
    void setStartParameter(double parameter);
    double EndParameter() const;
    void setEndParameter(double parameter);
    double StartAngle() const;
    double EndAngle() const;
    Point3 StartPoint() const;
    Point3 EndPoint() const;
    double Area() const;
    Point3 Normal() const;

    QString dxfType() const override { return QStringLiteral("ELLIPSE"); }
    geometry::Shape shape() const override;

protected:
    Ellipse() = default;
    QString className() const override { return QStringLiteral("AcDbEllipse"); }
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(Ellipse)
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;
    Point3 pointAt(double parameter) const;
    Point3 minorAxis() const;

private:
    Point3 center_;
    Point3 major_{1.0, 0.0, 0.0};
    double ratio_ = 1.0;
    double startParameter_ = 0.0;
    double endParameter_ = 6.283185307179586;
};

}  // namespace cad
