#pragma once

#include "platform/cad/Entity.h"

namespace cad {

// A line (LINE, "AcDbLine"). Zero length is accepted.
class Line : public Entity {
public:
    static std::shared_ptr<Line> create(const Point3& start, const Point3& end);

    Point3 StartPoint() const;
    void setStartPoint(const Point3& point);
    Point3 EndPoint() const;
    void setEndPoint(const Point3& point);
    double Length() const;  // 3D length
    double Angle() const;   // of the XY projection, [0, 2 pi)
    Point3 Normal() const;
    double Thickness() const;

    QString dxfType() const override { return QStringLiteral("LINE"); }
    geometry::Shape shape() const override;
    // The ends without a host call, for the host's own use.
    void ends(geometry::Segment& out) const { out = {start_, end_}; }

protected:
    Line() = default;
    QString className() const override { return QStringLiteral("AcDbLine"); }
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(Line)
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;

private:
    Point3 start_, end_;
};

}  // namespace cad
