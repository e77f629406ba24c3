#pragma once

#include "platform/cad/Entity.h"

namespace cad {

// A hatch (HATCH, "AcDbHatch"). The host keeps its outer boundary as a point loop; its
// extents for selection are the bounding box of that loop (a filled area). The other members
// the inspector reads (AssociativeHatch, PatternAngle ...) are stored values: those of its
// file, or a predefined pattern's defaults.
class Hatch : public Entity {
public:
    // What a hatch holds besides its boundary.
    struct Values {
        bool associative = false;
        double patternAngle = 0.0;  // radians
        double patternScale = 1.0;
        double patternSpace = 1.0;
        std::int16_t patternType = 1;  // 0 user defined, 1 predefined, 2 custom
        std::int16_t hatchStyle = 0;   // 0 normal, 1 outer, 2 ignore
        std::int16_t numberOfLoops = -1;  // -1: as many as the boundary makes (0 or 1)
        bool operator==(const Values&) const = default;
    };

    static std::shared_ptr<Hatch> create(const QString& patternName, const std::vector<Point3>& boundary);
    // Host side (file loading).
    void setValues(const Values& values);
    Values values() const { return values_; }

    QString PatternName() const;
    double Elevation() const;
    void setElevation(double z);
    bool AssociativeHatch() const;
    std::int16_t NumberOfLoops() const;
    double PatternAngle() const;
    double PatternScale() const;
    double PatternSpace() const;
    std::int16_t PatternType() const;
    std::int16_t HatchStyle() const;
    Point3 Normal() const;
    std::vector<Point3> boundary() const;

    QString dxfType() const override { return QStringLiteral("HATCH"); }
    geometry::Shape shape() const override;

protected:
    Hatch() = default;
    QString className() const override { return QStringLiteral("AcDbHatch"); }
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(Hatch)
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    bool readMember(const QString& lowerName, Variant& value) const override;
    std::vector<QString> memberNames() const override;

private:
    std::int16_t loopCount() const;

    QString pattern_;
    std::vector<Point3> boundary_;
    double elevation_ = 0.0;
    Values values_;
};

}  // namespace cad
