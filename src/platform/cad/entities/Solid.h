#pragma once

#include "platform/cad/Entity.h"

namespace cad {

// A filled quadrilateral (SOLID, "AcDbSolid") given by four corners in the automation's order
// (the outline runs 1, 2, 4, 3). Coordinates: four triples.
class Solid : public Entity {
public:
    static std::shared_ptr<Solid> create(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4);

    std::vector<double> Coordinates() const;
    void setCoordinates(const std::vector<double>& fourTriples);  // other counts: InvalidInput
    Point3 Coordinate(int index) const;
    void setCoordinate(int index, const Point3& point);
    Point3 Normal() const;
    double Thickness() const;

    QString dxfType() const override { return QStringLiteral("SOLID"); }
    geometry::Shape shape() const override;

protected:
    Solid() = default;
    QString className() const override { return QStringLiteral("AcDbSolid"); }
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(Solid)
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;

private:
    Point3 corners_[4];
};

}  // namespace cad
