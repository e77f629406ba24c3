/*
 * Holds a line as two world points; host calls pass through use or modify, and setters report each
 * change through changed(). Moves and turns act on both ends directly, and the shape is the single
 * segment between them.
 */
#include "platform/cad/entities/Line.h"

#include <cmath>
#include <numbers>

namespace cad {

std::shared_ptr<Line> Line::create(const Point3& start, const Point3& end) {
    auto l = makeEntity<Line>();
    l->start_ = start;
    l->end_ = end;
    return l;
}

// Copies only the two ends, through create.
std::shared_ptr<Entity> Line::clone() const { return create(start_, end_); }

Point3 Line::StartPoint() const {
    use("StartPoint");
    return start_;
}

void Line::setStartPoint(const Point3& point) {
    modify("setStartPoint");
    start_ = point;
    changed();
}

Point3 Line::EndPoint() const {
    use("EndPoint");
    return end_;
}

void Line::setEndPoint(const Point3& point) {
    modify("setEndPoint");
    end_ = point;
    changed();
}

double Line::Length() const {
    use("Length");
    return distance(start_, end_);
}

double Line::Angle() const {
    use("Angle");
    // atan2 gives (-pi, pi]; negatives are lifted by 2 pi, so an end (0, -1) from the start gives
    // 3 pi / 2 rather than -pi / 2. Coincident ends give 0.
    double a = std::atan2(end_.y - start_.y, end_.x - start_.x);
    if (a < 0) a += 2 * std::numbers::pi;
    return a;
}

Point3 Line::Normal() const {
    use("Normal");
    return extrusion();
}

double Line::Thickness() const {
    use("Thickness");
    return 0.0;
}

geometry::Shape Line::shape() const {
    geometry::Shape shape;
    shape.addSegment(start_, end_);
    return shape;
}

void Line::translate(const Point3& delta) {
    start_ = start_ + delta;
    end_ = end_ + delta;
}

void Line::rotateAbout(const Point3& base, double angle) {
    start_ = rotatedAbout(start_, base, angle);
    end_ = rotatedAbout(end_, base, angle);
}

const MemberTable& Line::members() const {
    static const MemberTable table = commonMembers().with({
        member<&Line::StartPoint, &Line::setStartPoint>("StartPoint"),
        member<&Line::EndPoint, &Line::setEndPoint>("EndPoint"),
        member<&Line::Length>("Length"),
        member<&Line::Angle>("Angle"),
        computed<Line>("Delta", [](const Line& l) { return Variant(l.end_ - l.start_); }),
        member<&Line::Normal>("Normal"),
        member<&Line::Thickness>("Thickness"),
    });
    return table;
}

}  // namespace cad
