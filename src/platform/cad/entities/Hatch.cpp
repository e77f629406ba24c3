#include "platform/cad/entities/Hatch.h"

#include "platform/cad/geometry/Ocs.h"

namespace cad {

std::shared_ptr<Hatch> Hatch::create(const QString& patternName, const std::vector<Point3>& boundary) {
    std::shared_ptr<Hatch> h(new Hatch);
    h->pattern_ = patternName;
    h->boundary_ = boundary;
    if (!boundary.empty()) h->elevation_ = boundary.front().z;
    return h;
}

std::shared_ptr<Entity> Hatch::clone() const {
    auto h = create(pattern_, boundary_);
    h->elevation_ = elevation_;
    h->values_ = values_;
    return h;
}

void Hatch::setValues(const Values& values) { values_ = values; }

QString Hatch::PatternName() const {
    use("PatternName");
    return pattern_;
}

double Hatch::Elevation() const {
    use("Elevation");
    return elevation_;
}

void Hatch::setElevation(double z) {
    modify("setElevation");
    elevation_ = z;
    // The elevation is measured along the extrusion, in the hatch's own plane.
    const geometry::Ocs plane(extrusion());
    for (auto& p : boundary_) {
        Point3 own = plane.fromWorld(p);
        own.z = z;
        p = plane.toWorld(own);
    }
    changed();
}

bool Hatch::AssociativeHatch() const {
    use("AssociativeHatch");
    return values_.associative;
}

std::int16_t Hatch::NumberOfLoops() const {
    use("NumberOfLoops");
    return loopCount();
}

double Hatch::PatternAngle() const {
    use("PatternAngle");
    return values_.patternAngle;
}

double Hatch::PatternScale() const {
    use("PatternScale");
    return values_.patternScale;
}

double Hatch::PatternSpace() const {
    use("PatternSpace");
    return values_.patternSpace;
}

std::int16_t Hatch::PatternType() const {
    use("PatternType");
    return values_.patternType;
}

std::int16_t Hatch::HatchStyle() const {
    use("HatchStyle");
    return values_.hatchStyle;
}

Point3 Hatch::Normal() const {
    use("Normal");
    return extrusion();
}

std::vector<Point3> Hatch::boundary() const { return boundary_; }

geometry::Shape Hatch::shape() const {
    geometry::Shape shape;
    geometry::Box box;
    for (const auto& p : boundary_) box.add(p.x, p.y);
    if (box.valid)
        shape.addRegion({{box.minX, box.minY, elevation_},
                         {box.maxX, box.minY, elevation_},
                         {box.maxX, box.maxY, elevation_},
                         {box.minX, box.maxY, elevation_}});
    return shape;
}

void Hatch::translate(const Point3& delta) {
    for (auto& p : boundary_) p = p + delta;
    elevation_ += geometry::Ocs(extrusion()).fromWorld(delta).z;  // measured along the extrusion
}

void Hatch::rotateAbout(const Point3& base, double angle) {
    for (auto& p : boundary_) p = rotatedAbout(p, base, angle);
    values_.patternAngle += angle;
    turnExtrusion(angle);
}

std::int16_t Hatch::loopCount() const {
    if (values_.numberOfLoops >= 0) return values_.numberOfLoops;
    return boundary_.empty() ? 0 : 1;
}

const MemberTable& Hatch::members() const {
    static const MemberTable table = commonMembers().with({
        member<&Hatch::PatternName>("PatternName"),
        member<&Hatch::AssociativeHatch>("AssociativeHatch"),
        member<&Hatch::Elevation, &Hatch::setElevation>("Elevation"),
        member<&Hatch::NumberOfLoops>("NumberOfLoops"),
        member<&Hatch::PatternAngle>("PatternAngle"),
        member<&Hatch::PatternScale>("PatternScale"),
        member<&Hatch::PatternSpace>("PatternSpace"),
        member<&Hatch::PatternType>("PatternType"),
        member<&Hatch::HatchStyle>("HatchStyle"),
        member<&Hatch::Normal>("Normal"),
    });
    return table;
}

}  // namespace cad
