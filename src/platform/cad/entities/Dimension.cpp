/*
 * Implements a dimension entity whose placement is stored as two extension-line points, a text
 * position and a rotation. Every setter that changes geometry, text or style clears
 * graphicsBlock_. Once that name is cleared, box() stops using the file's block of graphics and
 * falls back to the bounding box of the points. Measurement prefers a value stored through
 * setMeasurement and otherwise computes one only for aligned and rotated kinds. Moving and turning
 * update all three points together.
 */
#include "platform/cad/entities/Dimension.h"

#include "platform/cad/EntityOwner.h"
#include "platform/cad/Error.h"

#include <cmath>

namespace cad {

std::shared_ptr<Dimension> Dimension::create(Kind kind, const Point3& extLine1Point, const Point3& extLine2Point,
                                             const Point3& textPosition, double rotation) {
    // Only the kind, the points and the rotation are set here; the other fields keep their
    // defaults: text height 2.5, scale 1, style "Standard".
    auto d = makeEntity<Dimension>();
    d->kind_ = kind;
    d->ext1_ = extLine1Point;
    d->ext2_ = extLine2Point;
    d->textPosition_ = textPosition;
    d->rotation_ = rotation;
    return d;
}

std::shared_ptr<Entity> Dimension::clone() const {
    // graphicsBlock_ is not copied, so the copy's extents come from its points until a block name
    // is set on it.
    auto d = makeEntity<Dimension>();
    d->kind_ = kind_;
    d->override_ = override_;
    d->hasMeasurement_ = hasMeasurement_;
    d->measurement_ = measurement_;
    d->textHeight_ = textHeight_;
    d->scale_ = scale_;
    d->ext1_ = ext1_;
    d->ext2_ = ext2_;
    d->textPosition_ = textPosition_;
    d->rotation_ = rotation_;
    d->textRotation_ = textRotation_;
    d->style_ = style_;
    return d;
}

QString Dimension::className() const {
    switch (kind_) {
    case Kind::Rotated: return QStringLiteral("AcDbRotatedDimension");
    case Kind::Aligned: return QStringLiteral("AcDbAlignedDimension");
    case Kind::Angular2Line: return QStringLiteral("AcDb2LineAngularDimension");
    case Kind::Angular3Point: return QStringLiteral("AcDb3PointAngularDimension");
    case Kind::Radial: return QStringLiteral("AcDbRadialDimension");
    case Kind::Diametric: return QStringLiteral("AcDbDiametricDimension");
    case Kind::Ordinate: return QStringLiteral("AcDbOrdinateDimension");
    }
    // Reached only for a value outside the listed kinds, which gets an empty class name.
    return {};
}

Dimension::Kind Dimension::kind() const { return kind_; }

QString Dimension::TextOverride() const {
    use("TextOverride");
    return override_;
}

void Dimension::setTextOverride(const QString& text) {
    modify("setTextOverride");
    graphicsBlock_.clear();
    override_ = text;
}

double Dimension::Measurement() const {
    use("Measurement");
    // A stored value wins over any computed one, even after the points move.
    if (hasMeasurement_) return measurement_;
    // The aligned distance ignores z. For example, points (0,0) and (3,4) give 5.
    if (kind_ == Kind::Aligned) return std::hypot(ext2_.x - ext1_.x, ext2_.y - ext1_.y);
    // The rotated case projects the x,y offset onto the direction Rotation. With points (0,0) and
    // (3,4), rotation 0 gives 3 and rotation pi/2 gives 4.
    if (kind_ == Kind::Rotated)
        return std::fabs((ext2_.x - ext1_.x) * std::cos(rotation_) + (ext2_.y - ext1_.y) * std::sin(rotation_));
    return 0.0;
}

void Dimension::setMeasurement(double value) {
    // Host side only: it does not call modify(), and from here on Measurement returns this value.
    hasMeasurement_ = true;
    measurement_ = value;
}

double Dimension::TextHeight() const {
    use("TextHeight");
    return textHeight_;
}

void Dimension::setTextHeight(double height) {
    modify("setTextHeight");
    graphicsBlock_.clear();
    if (!(height > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid text height"));
    textHeight_ = height;
}

double Dimension::ScaleFactor() const {
    use("ScaleFactor");
    return scale_;
}

void Dimension::setScaleFactor(double scale) {
    modify("setScaleFactor");
    graphicsBlock_.clear();
    if (!(scale > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid scale"));
    scale_ = scale;
}

Point3 Dimension::ExtLine1Point() const {
    use("ExtLine1Point");
    return ext1_;
}

void Dimension::setExtLine1Point(const Point3& point) {
    modify("setExtLine1Point");
    graphicsBlock_.clear();
    ext1_ = point;
    changed();
}

Point3 Dimension::ExtLine2Point() const {
    use("ExtLine2Point");
    return ext2_;
}

void Dimension::setExtLine2Point(const Point3& point) {
    modify("setExtLine2Point");
    graphicsBlock_.clear();
    ext2_ = point;
    changed();
}

double Dimension::Rotation() const {
    use("Rotation");
    return rotation_;
}

void Dimension::setRotation(double radians) {
    modify("setRotation");
    graphicsBlock_.clear();
    rotation_ = radians;
    changed();
}

Point3 Dimension::TextPosition() const {
    use("TextPosition");
    return textPosition_;
}

void Dimension::setTextPosition(const Point3& point) {
    modify("setTextPosition");
    graphicsBlock_.clear();
    textPosition_ = point;
    changed();
}

double Dimension::TextRotation() const {
    use("TextRotation");
    return textRotation_;
}

void Dimension::setTextRotation(double radians) {
    modify("setTextRotation");
    graphicsBlock_.clear();
    textRotation_ = radians;
}

QString Dimension::StyleName() const {
    use("StyleName");
    return style_;
}

void Dimension::setStyleName(const QString& dimensionStyle) {
    modify("setStyleName");
    graphicsBlock_.clear();
    // Only an empty name is refused; any other text is taken as the style name.
    if (dimensionStyle.isEmpty()) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid style name"));
    style_ = dimensionStyle;
}

Point3 Dimension::Normal() const {
    use("Normal");
    return extrusion();
}

geometry::Shape Dimension::shape() const {
    geometry::Box box;
    // The box covers x and y only, and its corners are put at the first extension point's z.
    for (const Point3& p : {ext1_, ext2_, textPosition_}) box.add(p.x, p.y);
    geometry::Shape shape;
    const double z = ext1_.z;
    shape.addRegion(
        {{box.minX, box.minY, z}, {box.maxX, box.minY, z}, {box.maxX, box.maxY, z}, {box.minX, box.maxY, z}});
    return shape;
}

geometry::Box Dimension::box() const {
    // What is drawn: the dimension's own block, which reaches past its points (a text beside
    // them, arrows outside).
    Point3 origin;
    geometry::Box content;
    // Any missing piece sends the call back to the point box: no block name, no owner, an unknown
    // block, or a block with invalid extents.
    if (graphicsBlock_.isEmpty() || !owner() || !owner()->blockBox(graphicsBlock_, origin, content) || !content.valid)
        return shape().box();
    // Drawn from the block's base point at the drawing's origin.
    geometry::Box drawn;
    // The block is drawn with its base point at the drawing origin, so its content is shifted by
    // minus the base point. For example, content from (12,5) with base (10,0) starts at (2,5).
    drawn.add(content.minX - origin.x, content.minY - origin.y);
    drawn.add(content.maxX - origin.x, content.maxY - origin.y);
    return drawn;
}

void Dimension::translate(const Point3& delta) {
    // The points are about to differ from the file's, so its block of graphics no longer matches.
    graphicsBlock_.clear();
    ext1_ = ext1_ + delta;
    ext2_ = ext2_ + delta;
    textPosition_ = textPosition_ + delta;
}

void Dimension::rotateAbout(const Point3& base, double angle) {
    graphicsBlock_.clear();
    ext1_ = rotatedAbout(ext1_, base, angle);
    ext2_ = rotatedAbout(ext2_, base, angle);
    textPosition_ = rotatedAbout(textPosition_, base, angle);
    // Whatever angle turnExtrusion returns is added to Rotation. This keeps the direction that a
    // rotated measurement is projected on turning with the points.
    rotation_ += turnExtrusion(angle);
}

const MemberTable& Dimension::members() const {
    // Measurement is listed read-only here; a stored value can only come through setMeasurement on
    // the host side.
    static const MemberTable table = commonMembers().with({
        member<&Dimension::ExtLine1Point, &Dimension::setExtLine1Point>("ExtLine1Point"),
        member<&Dimension::ExtLine2Point, &Dimension::setExtLine2Point>("ExtLine2Point"),
        member<&Dimension::Rotation, &Dimension::setRotation>("Rotation"),
        member<&Dimension::TextPosition, &Dimension::setTextPosition>("TextPosition"),
        member<&Dimension::TextRotation, &Dimension::setTextRotation>("TextRotation"),
        member<&Dimension::TextOverride, &Dimension::setTextOverride>("TextOverride"),
        member<&Dimension::StyleName, &Dimension::setStyleName>("StyleName"),
        member<&Dimension::Measurement>("Measurement"),
        member<&Dimension::TextHeight, &Dimension::setTextHeight>("TextHeight"),
        member<&Dimension::ScaleFactor, &Dimension::setScaleFactor>("ScaleFactor"),
        member<&Dimension::Normal>("Normal"),
    });
    return table;
}

}  // namespace cad
