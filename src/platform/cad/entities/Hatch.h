#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/geometry/HatchFill.h"

namespace cad {

// A hatch (HATCH, "AcDbHatch"). The host keeps its boundary loops as closed point loops in
// world coordinates (arcs and curves in short straight pieces) and its pattern lines as the
// file gives them; its extents for selection are the bounding box of its loops (a filled
// area). The other members the inspector reads (AssociativeHatch, PatternAngle ...) are
// stored values: those of its file, or a predefined pattern's defaults.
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
        bool patternDouble = false;    // a user-defined pattern crossed by a second family
        bool operator==(const Values&) const = default;
    };
    // A boundary loop: its flags as the file has them (1 external, 4 derived, 8 text box,
    // 16 outermost) and its points.
    struct Loop {
        int flags = 0;
        std::vector<Point3> points;
        bool operator==(const Loop&) const = default;
    };
    // A line of the pattern, in the hatch's own plane, as the file gives it: the pattern's
    // scale and angle are already in it. Line k of the family runs through base + k * offset
    // at `angle` (radians); dashes in drawing units (positive drawn, negative gap, 0 a dot).
    struct PatternLine {
        double angle = 0.0;
        Point3 base;
        Point3 offset;
        std::vector<double> dashes;
        bool operator==(const PatternLine&) const = default;
    };

    static std::shared_ptr<Hatch> create(const QString& patternName, const std::vector<Point3>& boundary);
    // Host side (file loading).
    void setValues(const Values& values);
    Values values() const { return values_; }
    // Every loop, the outer one of `create` first. Host side (file loading).
    void setLoops(std::vector<Loop> loops);
    const std::vector<Loop>& loops() const { return *loops_; }
    // The loops as they stand, shared: a change of the hatch makes new ones, so what the view
    // holds of them stays as it was.
    std::shared_ptr<const std::vector<Loop>> sharedLoops() const { return loops_; }
    void setPatternLines(std::vector<PatternLine> lines);
    const std::vector<PatternLine>& patternLines() const { return patternLines_; }
    // The pattern lines as families of lines in world XY, where the view draws them.
    std::vector<geometry::LineFamily> lineFamilies() const;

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
    // The outer loop: the first marked external, else the first.
    std::vector<Point3> boundary() const;

    QString dxfType() const override { return QStringLiteral("HATCH"); }
    geometry::Shape shape() const override;

protected:
    Hatch() = default;
    QString className() const override { return QStringLiteral("AcDbHatch"); }
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(Hatch)
    // The loops count whole, also while a state still shares them with the hatch.
    std::size_t heldBytes() const override;
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;

private:
    std::int16_t loopCount() const;

    QString pattern_;
    // Changed only by replacing it (see sharedLoops).
    std::shared_ptr<const std::vector<Loop>> loops_ = std::make_shared<const std::vector<Loop>>();
    // A copy of the loops to change, which then replaces them.
    std::vector<Loop>& changedLoops();
    std::vector<PatternLine> patternLines_;
    double elevation_ = 0.0;
    Values values_;
};

}  // namespace cad
