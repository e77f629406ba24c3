/*
 * Declares the point entity: one Point3 field, public accessors named for the automation, and
 * protected overrides through which the base entity copies, moves, turns and lists the members of
 * a point.
 */
#pragma once

#include "platform/cad/Entity.h"

namespace cad {

// A point object (POINT, "AcDbPoint").
class Point : public Entity {
public:
    static std::shared_ptr<Point> create(const Point3& at);

    Point3 Coordinates() const;
    void setCoordinates(const Point3& at);
    Point3 Normal() const;
    double Thickness() const;

    QString dxfType() const override { return QStringLiteral("POINT"); }
    geometry::Shape shape() const override;

protected:
    Point() = default;
    QString className() const override { return QStringLiteral("AcDbPoint"); }
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(Point)
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;

private:
    Point3 at_;
};

}  // namespace cad
