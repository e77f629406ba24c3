#pragma once

#include "platform/cad/Entity.h"

namespace cad {

// Any other kind the tools only meet as something to skip or to inspect: SPLINE, XLINE, RAY,
// LEADER, 3DSOLID, REGION, SHAPE, TOLERANCE, TRACE, VIEWPORT ... Its members are fixture
// values (setProperty); its extents are the points it was given (a polyline through them,
// none = nothing selects it by window or crossing).
class GenericEntity : public Entity {
public:
    static std::shared_ptr<GenericEntity> create(const QString& dxfType, const QString& className,
                                                 const std::vector<Point3>& outline = {});

    QString dxfType() const override { return type_; }
    geometry::Shape shape() const override;

protected:
    GenericEntity() = default;
    QString className() const override { return className_; }
    std::shared_ptr<Entity> clone() const override;
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;

private:
    QString type_;
    QString className_;
    std::vector<Point3> outline_;
};

}  // namespace cad
