/*
 * Implements an elliptical arc defined by a centre, a major-axis vector, a ratio and start and end
 * parameters. pointAt maps a parameter to a world point. It uses the major axis and a minor axis
 * derived from the extrusion. StartPoint, EndPoint and shape() all go through pointAt. Area is
 * computed from the straight-piece outline that shape() builds rather than from a closed formula.
 * Rotation turns the centre about the base point and the major-axis vector about the origin.
 */
#include "platform/cad/entities/Ellipse.h"

#include "platform/cad/Error.h"

#include <cmath>
#include <numbers>

namespace cad {

namespace {
// A full turn in radians: the parameter range that closes the curve and the base of the
// 64-pieces-a-turn subdivision.
constexpr double kEllipseTwoPi = 2 * std::numbers::pi;
}

// Programs write ratios a little above 1 (the axes the other way round, 1.0095 and the like).
// The curve such an ellipse gives is the same, point for point, as that of its axes swapped, so
// the values are kept as the file gave them and saved so.
std::shared_ptr<Ellipse> Ellipse::create(const Point3& center, const Point3& majorAxis, double radiusRatio) {
    // Rejects zero, negative, NaN and infinite ratios.
    if (!(radiusRatio > 0) || !std::isfinite(radiusRatio))
        fail(ErrorKind::InvalidInput, QStringLiteral("Invalid radius ratio"));
    // Only x and y are tested, so a major axis that points purely along z is refused as well.
    if (majorAxis.x == 0 && majorAxis.y == 0) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid major axis"));
    auto e = makeEntity<Ellipse>();
    e->center_ = center;
    e->major_ = majorAxis;
    e->ratio_ = radiusRatio;
    return e;
}

std::shared_ptr<Entity> Ellipse::clone() const {
    // create checks the values again; the parameters are then copied on top.
    auto e = create(center_, major_, ratio_);
    e->startParameter_ = startParameter_;
    e->endParameter_ = endParameter_;
    return e;
}

// The minor axis lies a right angle counter-clockwise from the major one about the extrusion:
// seen from above, an ellipse whose extrusion points down runs the other way round.
Point3 Ellipse::minorAxis() const {
    const Point3 n = extrusion();
    // The cross product of the normal and the major axis. For normal (0,0,1) and major (2,0,0) it
    // is (0,2,0); for normal (0,0,-1) it is (0,-2,0), which is clockwise seen from above.
    const Point3 across{n.y * major_.z - n.z * major_.y, n.z * major_.x - n.x * major_.z,
                        n.x * major_.y - n.y * major_.x};
    const double length = std::sqrt(across.x * across.x + across.y * across.y + across.z * across.z);
    const double majorLength = std::sqrt(major_.x * major_.x + major_.y * major_.y + major_.z * major_.z);
    // When the major axis is parallel to the normal, the cross product vanishes. The minor axis is
    // then the major one turned a right angle counter-clockwise in the xy plane, scaled by the
    // ratio.
    if (!(length > 0) || !std::isfinite(length)) return {-major_.y * ratio_, major_.x * ratio_, 0.0};
    // Scaled to ratio times the major length. For example, (0,2,0) with major length 2 and ratio
    // 0.5 becomes (0,1,0).
    return across * (ratio_ * majorLength / length);
}

Point3 Ellipse::pointAt(double t) const {
    const Point3 minor = minorAxis();
    // The standard parametric form: centre + major * cos t + minor * sin t.
    return {center_.x + major_.x * std::cos(t) + minor.x * std::sin(t),
            center_.y + major_.y * std::cos(t) + minor.y * std::sin(t),
            center_.z + major_.z * std::cos(t) + minor.z * std::sin(t)};
}

Point3 Ellipse::Center() const {
    use("Center");
    return center_;
}

void Ellipse::setCenter(const Point3& center) {
    modify("setCenter");
    center_ = center;
    changed();
}

Point3 Ellipse::MajorAxis() const {
    use("MajorAxis");
    return major_;
}

Point3 Ellipse::MinorAxis() const {
    use("MinorAxis");
    return minorAxis();
}

double Ellipse::RadiusRatio() const {
    use("RadiusRatio");
    return ratio_;
}

double Ellipse::StartParameter() const {
    use("StartParameter");
    return startParameter_;
}

void Ellipse::setStartParameter(double parameter) {
    modify("setStartParameter");
    startParameter_ = parameter;
    changed();
}

double Ellipse::EndParameter() const {
    use("EndParameter");
    return endParameter_;
}

void Ellipse::setEndParameter(double parameter) {
    modify("setEndParameter");
    endParameter_ = parameter;
    changed();
}

double Ellipse::StartAngle() const {
    use("StartAngle");
    // This is the angle of the point at the parameter, measured from the major axis in the
    // ellipse's own frame. For example, ratio 0.5 and parameter pi/4 give atan2(0.354, 0.707),
    // about 0.464.
    const double a = std::atan2(ratio_ * std::sin(startParameter_), std::cos(startParameter_));
    // Maps atan2's range (-pi, pi] onto [0, 2 pi).
    return a < 0 ? a + kEllipseTwoPi : a;
}

double Ellipse::EndAngle() const {
    use("EndAngle");
    const double a = std::atan2(ratio_ * std::sin(endParameter_), std::cos(endParameter_));
    return a < 0 ? a + kEllipseTwoPi : a;
}

Point3 Ellipse::StartPoint() const {
    use("StartPoint");
    return pointAt(startParameter_);
}

Point3 Ellipse::EndPoint() const {
    use("EndPoint");
    return pointAt(endParameter_);
}

double Ellipse::Area() const {
    use("Area");
    // The area enclosed by the curve and its chord, from the curve's 64-pieces-a-turn outline.
    const auto s = shape();
    double twice = 0.0;
    // The shoelace sum over the x,y of each piece. z is ignored, so the area is that of the
    // outline projected on the xy plane.
    for (const auto& seg : s.segments) twice += seg.a.x * seg.b.y - seg.b.x * seg.a.y;
    if (!s.segments.empty()) {
        // Closing the sum from the last end back to the first start adds the chord, so an open arc
        // yields the area between arc and chord.
        const Point3 a = s.segments.back().b, b = s.segments.front().a;
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

Point3 Ellipse::Normal() const {
    use("Normal");
    return extrusion();
}

geometry::Shape Ellipse::shape() const {
    geometry::Shape shape;
    double sweep = endParameter_ - startParameter_;
    // fmod keeps the sign of the difference, so a negative sweep is raised by a full turn. Equal
    // parameters or an exact multiple of 2 pi give a full closed turn.
    sweep = std::fmod(sweep, kEllipseTwoPi);
    if (sweep <= 0) sweep += kEllipseTwoPi;
    // For example, a sweep of pi gives 32 pieces, and a sweep of 0.01 gives ceil(0.1) = 1, which
    // is raised to the minimum of 4.
    const int pieces = std::max(4, static_cast<int>(std::ceil(64 * sweep / kEllipseTwoPi)));
    Point3 previous = pointAt(startParameter_);
    for (int i = 1; i <= pieces; ++i) {
        const Point3 p = pointAt(startParameter_ + sweep * i / pieces);
        shape.addSegment(previous, p);
        previous = p;
    }
    return shape;
}

void Ellipse::translate(const Point3& delta) { center_ = center_ + delta; }

void Ellipse::rotateAbout(const Point3& base, double angle) {
    center_ = rotatedAbout(center_, base, angle);
    // The major axis is a vector from the centre, so it turns about the origin rather than the
    // base point.
    major_ = rotatedAbout(major_, {}, angle);
    turnExtrusion(angle);
}

const MemberTable& Ellipse::members() const {
    static const MemberTable table = commonMembers().with({
        member<&Ellipse::Center, &Ellipse::setCenter>("Center"),
        member<&Ellipse::MajorAxis>("MajorAxis"),
        member<&Ellipse::MinorAxis>("MinorAxis"),
        member<&Ellipse::RadiusRatio>("RadiusRatio"),
        member<&Ellipse::StartAngle>("StartAngle"),
        member<&Ellipse::EndAngle>("EndAngle"),
        member<&Ellipse::StartParameter, &Ellipse::setStartParameter>("StartParameter"),
        member<&Ellipse::EndParameter, &Ellipse::setEndParameter>("EndParameter"),
        member<&Ellipse::StartPoint>("StartPoint"),
        member<&Ellipse::EndPoint>("EndPoint"),
        member<&Ellipse::Area>("Area"),
        member<&Ellipse::Normal>("Normal"),
    });
    return table;
}

}  // namespace cad
