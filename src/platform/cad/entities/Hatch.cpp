/*
 * Holds a hatch's boundary loops in world coordinates behind a shared pointer to a const vector.
 * Clones and views can hold the same loops, while each change installs a new vector through
 * changedLoops or setLoops. Pattern lines stay in the hatch's own plane, tied to the extrusion
 * through geometry::Ocs: lineFamilies carries them into world terms, and translate and rotateAbout
 * keep them in step with the boundary. The inspector's members read values through use; only
 * Elevation writes, through modify.
 */
#include "platform/cad/entities/Hatch.h"

#include "platform/cad/geometry/Ocs.h"

#include <cmath>

namespace cad {

std::shared_ptr<Hatch> Hatch::create(const QString& patternName, const std::vector<Point3>& boundary) {
    auto h = makeEntity<Hatch>();
    h->pattern_ = patternName;
    // A non-empty boundary becomes the single loop, flagged 1 (external) so boundary() finds it,
    // and its first point's z gives the elevation; an empty one leaves no loops and elevation 0.
    if (!boundary.empty()) {
        h->loops_ = std::make_shared<const std::vector<Loop>>(std::vector<Loop>{{1, boundary}});
        h->elevation_ = boundary.front().z;
    }
    return h;
}

std::shared_ptr<Entity> Hatch::clone() const {
    auto h = makeEntity<Hatch>();
    h->pattern_ = pattern_;
    // The loops are shared, not copied: they are only ever replaced, never edited in place, so
    // neither hatch sees the other's later changes.
    h->loops_ = loops_;
    h->patternLines_ = patternLines_;
    h->elevation_ = elevation_;
    h->values_ = values_;
    return h;
}

void Hatch::setValues(const Values& values) { values_ = values; }

void Hatch::setLoops(std::vector<Loop> loops) {
    loops_ = std::make_shared<const std::vector<Loop>>(std::move(loops));
    changed();
}

std::vector<Hatch::Loop>& Hatch::changedLoops() {
    // Copy on write: copies the current loops, installs the copy and hands it out for editing, so
    // whoever holds the earlier pointer (a clone, a view through sharedLoops) keeps the old loops.
    auto copy = std::make_shared<std::vector<Loop>>(*loops_);
    loops_ = copy;
    return *copy;
}

std::size_t Hatch::heldBytes() const {
    // Counts every loop's point storage whether or not other holders share the vector, plus each
    // pattern line's dashes.
    std::size_t bytes = loops_->capacity() * sizeof(Loop) + patternLines_.capacity() * sizeof(PatternLine);
    for (const Loop& loop : *loops_) bytes += loop.points.capacity() * sizeof(Point3);
    for (const PatternLine& line : patternLines_) bytes += line.dashes.capacity() * sizeof(double);
    return bytes;
}

void Hatch::setPatternLines(std::vector<PatternLine> lines) { patternLines_ = std::move(lines); }

std::vector<geometry::LineFamily> Hatch::lineFamilies() const {
    const geometry::Ocs plane(extrusion());
    std::vector<geometry::LineFamily> families;
    families.reserve(patternLines_.size());
    for (const PatternLine& line : patternLines_) {
        geometry::LineFamily family;
        // The base is a point, so it takes the elevation as its own-plane z; direction and offset
        // are vectors with z 0. For example, angle pi/2 gives direction (0, 1, 0) in the plane
        // before toWorld.
        family.origin = plane.toWorld({line.base.x, line.base.y, elevation_});
        family.direction = plane.toWorld({std::cos(line.angle), std::sin(line.angle), 0.0});
        family.offset = plane.toWorld({line.offset.x, line.offset.y, 0.0});
        family.dashes = line.dashes;
        families.push_back(std::move(family));
    }
    return families;
}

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
    // Each point goes into the hatch's plane, takes the new z there and comes back to world, so
    // under a world-Z extrusion (2, 3, 5) becomes (2, 3, z).
    for (auto& loop : changedLoops())
        for (auto& p : loop.points) {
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

std::vector<Point3> Hatch::boundary() const {
    // Bit 1 of the flags marks an external loop; with none marked the first loop stands in, and
    // with no loops the result is empty.
    for (const auto& loop : *loops_)
        if (loop.flags & 1) return loop.points;
    return loops_->empty() ? std::vector<Point3>{} : loops_->front().points;
}

geometry::Shape Hatch::shape() const {
    geometry::Shape shape;
    geometry::Box box;
    // Only X and Y enter the box, so the region is the world-XY bounding rectangle of every loop,
    // laid at the elevation; with no loop points the box stays invalid and the shape empty.
    for (const auto& loop : *loops_)
        for (const auto& p : loop.points) box.add(p.x, p.y);
    if (box.valid)
        shape.addRegion({{box.minX, box.minY, elevation_},
                         {box.maxX, box.minY, elevation_},
                         {box.maxX, box.maxY, elevation_},
                         {box.minX, box.maxY, elevation_}});
    return shape;
}

void Hatch::translate(const Point3& delta) {
    for (auto& loop : changedLoops())
        for (auto& p : loop.points) p = p + delta;
    // The loops move in world terms, while elevation and pattern bases live in the hatch's plane:
    // the delta's own-plane z lifts the elevation and its x, y shift every base.
    const Point3 own = geometry::Ocs(extrusion()).fromWorld(delta);
    elevation_ += own.z;  // measured along the extrusion
    // The pattern moves with the boundary.
    for (auto& line : patternLines_) line.base = line.base + Point3{own.x, own.y, 0.0};
}

void Hatch::rotateAbout(const Point3& base, double angle) {
    for (auto& loop : changedLoops())
        for (auto& p : loop.points) p = rotatedAbout(p, base, angle);
    // PatternAngle is a stored value and only accumulates the turn; the pattern lines below are
    // recomputed from their geometry instead.
    values_.patternAngle += angle;
    // The pattern turns with the boundary: its lines in world terms, turned, then in the terms
    // of the turned plane.
    const std::vector<geometry::LineFamily> families = lineFamilies();
    turnExtrusion(angle);
    const geometry::Ocs plane(extrusion());
    const Point3 origin;
    for (std::size_t i = 0; i < patternLines_.size(); ++i) {
        const geometry::LineFamily& f = families[i];
        // The base is a point and turns about the given base; direction and offset are vectors and
        // turn about the origin, so they are not shifted.
        const Point3 at = plane.fromWorld(rotatedAbout(f.origin, base, angle));
        const Point3 along = plane.fromWorld(rotatedAbout(f.direction, origin, angle));
        const Point3 step = plane.fromWorld(rotatedAbout(f.offset, origin, angle));
        PatternLine& line = patternLines_[i];
        line.base = {at.x, at.y, 0.0};
        // atan2 returns the angle in (-pi, pi], so a direction along the plane's +Y gives pi/2
        // whatever the angle was before.
        line.angle = std::atan2(along.y, along.x);
        line.offset = {step.x, step.y, 0.0};
    }
}

std::int16_t Hatch::loopCount() const {
    // NumberOfLoops is a 16-bit value: counts above 32767 are clamped rather than wrapped, so
    // 40000 loops report 32767.
    return static_cast<std::int16_t>(std::min<std::size_t>(loops_->size(), 32767));
}

const MemberTable& Hatch::members() const {
    // Built once on the first call and shared by every hatch; only Elevation has a setter, the
    // other members are read-only.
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
