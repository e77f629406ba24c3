/*
 * Implements single-line text: its string, insertion and alignment points, height, rotation, width
 * factor, style, justification and mirror flags. Left-baseline text stands at its insertion point,
 * and aligned or fitted text spans the two points. Any other justification stands at the alignment
 * point, offset by anchorOffset(). Setters skip unchanged values through keepSame(); otherwise
 * they hand the old part to keepPartValue() or keepPlacement() before writing, so exchangePart()
 * can swap it back. corners() and box() turn the measured line into its outline, with a faster
 * path for unturned text in the world plane.
 */
#include "platform/cad/entities/Text.h"

#include "platform/cad/Error.h"
#include "platform/cad/entities/TextMeasure.h"
#include "platform/cad/geometry/Ocs.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace cad {

std::shared_ptr<Text> Text::create(const QString& text, const Point3& insertionPoint, double height) {
    auto t = makeEntity<Text>();
    t->initText(text, insertionPoint, height);
    return t;
}

// Shared by create(); the cached advance is cleared because it belongs to the previous string.
void Text::initText(const QString& text, const Point3& insertionPoint, double height) {
    if (!(height > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid text height"));
    text_ = text;
    forgetAdvance();
    insertion_ = insertionPoint;
    height_ = height;
}

std::shared_ptr<Entity> Text::clone() const {
    auto t = makeEntity<Text>();
    copyTextTo(*t);
    return t;
}

// Copies every Text field one by one, so a copy keeps its justification, mirror flags and the
// cached advance.
void Text::copyTextTo(Text& t) const {
    t.text_ = text_;
    t.insertion_ = insertion_;
    t.alignment_ = alignment_;
    t.height_ = height_;
    t.rotation_ = rotation_;
    t.style_ = style_;
    t.horizontal_ = horizontal_;
    t.vertical_ = vertical_;
    t.widthFactor_ = widthFactor_;
    t.generation_ = generation_;
    // A copy is of the very class of its original and shows the same characters.
    t.advance_ = advance_;
}

double Text::shownAdvance() const {
    // Most texts hold no control code, and a tool changing the contents of many texts measures
    // each anew: one pass over the characters looks for a code and measures.
    if (const std::optional<double> plain = textAdvanceWithoutCodes(text_)) return *plain;
    // The shown text is built and measured only when a control code was found.
    return textAdvance(shownText(text_).text);
}

// Aligned or fitted text takes its width from the x,y distance between its two points. Other text
// uses advance times height times width factor: an advance of 5, height 2 and factor 0.8 give a
// width of 8.
double Text::lineWidth() const {
    if (spansPoints()) return std::hypot(alignment_.x - insertion_.x, alignment_.y - insertion_.y);
    return advance() * height_ * widthFactor_;
}

// Gives the offset from the text's lower-left corner to its justification point, in the text's own
// axes. With width 10 and height 2, right and top give (10, 2).
Point3 Text::anchorOffset() const {
    const double w = lineWidth(), h = height_;
    double ax = 0.0, ay = 0.0;
    switch (horizontal_) {
    case HorizontalCenter: ax = w / 2; break;
    case HorizontalRight: ax = w; break;
    case HorizontalMiddle: ax = w / 2; break;
    default: break;
    }
    switch (vertical_) {
    case VerticalMiddle: ay = h / 2; break;
    case VerticalTop: ay = h; break;
    default: break;
    }
    // Middle centres the text both ways, overriding the vertical setting.
    if (horizontal_ == HorizontalMiddle) ay = h / 2;
    return {ax, ay, 0.0};
}

Point3 Text::placedInsertionPoint() const {
    // Left-baseline and spanning texts keep their insertion point as stored. The others derive it
    // by stepping back from the alignment point by the anchor offset, turned into the text's
    // plane.
    if (isLeftBaseline() || spansPoints()) return insertion_;
    const Point3 off = anchorOffset();
    return alignment_ - inPlane(off.x, off.y);
}

namespace {

// Most texts lie unturned, and a tool changing many texts works out each one's box anew.
struct Turn {
    double c = 1.0, s = 0.0;
};
// An angle of exactly zero skips cos and sin; any other angle, even a full turn, computes them.
Turn turnOf(double angle) { return angle == 0.0 ? Turn{} : Turn{std::cos(angle), std::sin(angle)}; }

}  // namespace

Point3 Text::inPlane(double x, double y) const {
    // Rotates (x, y) by the text's rotation, then carries the result from the extrusion's system
    // to world.
    const auto [c, s] = turnOf(rotation_);
    return geometry::Ocs(extrusion()).toWorld({x * c - y * s, x * s + y * c, 0.0});
}

const QString& Text::TextString() const {
    use("TextString");
    return text_;
}

void Text::setTextString(QString text) {
    if (text == text_) return keepSame("setTextString");
    // The old string is moved into the saved value before the new one takes its place, so the
    // change can be undone.
    keepPartValue(modify("setTextString", EntityPart::Contents), std::move(text_));
    text_ = std::move(text);
    forgetAdvance();
    changed();
}

Point3 Text::InsertionPoint() const {
    use("InsertionPoint");
    return placedInsertionPoint();
}

void Text::setInsertionPoint(const Point3& point) {
    // Justified text stands at its alignment point: the write is accepted and changes nothing.
    if (point == insertion_ || (!isLeftBaseline() && !spansPoints())) return keepSame("setInsertionPoint");
    keepPlacement(modify("setInsertionPoint", EntityPart::Placement));
    insertion_ = point;
    changed();
}

double Text::Height() const {
    use("Height");
    return height_;
}

void Text::setHeight(double height) {
    if (height == height_) return keepSame("setHeight");
    keepPartValue(modify("setHeight", EntityPart::Height), height_);
    if (!(height > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid text height"));
    height_ = height;
    changed();
}

double Text::Rotation() const {
    use("Rotation");
    return rotation_;
}

void Text::setRotation(double radians) {
    if (radians == rotation_) return keepSame("setRotation");
    keepPartValue(modify("setRotation", EntityPart::Rotation), rotation_);
    rotation_ = radians;
    changed();
}

QString Text::StyleName() const {
    use("StyleName");
    return style_;
}

void Text::setStyleName(const QString& style) {
    // An empty name is never taken as unchanged, so it always goes through checkedTextStyle(),
    // even when the stored style is also empty.
    if (!style.isEmpty() && style == style_) return keepSame("setStyleName");
    keepPartValue(modify("setStyleName", EntityPart::Style), style_);
    style_ = checkedTextStyle(style);
    changed();
}

std::int16_t Text::HorizontalAlignment() const {
    use("HorizontalAlignment");
    return horizontal_;
}

void Text::setHorizontalAlignment(std::int16_t alignment) {
    if (alignment == horizontal_) return keepSame("setHorizontalAlignment");
    keepPlacement(modify("setHorizontalAlignment", EntityPart::Placement));
    // Valid horizontal values are 0 to 5; vertical values are checked against 0 to 3 below.
    if (alignment < 0 || alignment > 5) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid horizontal alignment"));
    // Position and width are taken under the old justification before horizontal_ changes, so the
    // text stays where it was drawn.
    const Point3 standing = placedInsertionPoint();
    const double width = lineWidth();
    horizontal_ = alignment;
    if (spansPoints()) {
        // The text keeps its place and width between the two points.
        insertion_ = standing;
        alignment_ = standing + inPlane(width, 0.0);
    } else if (isLeftBaseline()) {
        insertion_ = standing;
    } else {
        // Other justifications move the alignment point away from the standing lower-left corner.
        // For right justification with a width of 10, it goes 10 along the turned baseline.
        const Point3 off = anchorOffset();
        alignment_ = standing + inPlane(off.x, off.y);
    }
    changed();
}

std::int16_t Text::VerticalAlignment() const {
    use("VerticalAlignment");
    return vertical_;
}

void Text::setVerticalAlignment(std::int16_t alignment) {
    if (alignment == vertical_) return keepSame("setVerticalAlignment");
    keepPlacement(modify("setVerticalAlignment", EntityPart::Placement));
    if (alignment < 0 || alignment > 3) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid vertical alignment"));
    // As with the horizontal setter, the standing point is read before vertical_ changes.
    const Point3 standing = placedInsertionPoint();
    vertical_ = alignment;
    if (isLeftBaseline() || spansPoints()) {
        insertion_ = standing;
    } else {
        const Point3 off = anchorOffset();
        alignment_ = standing + inPlane(off.x, off.y);
    }
    changed();
}

Point3 Text::TextAlignmentPoint() const {
    use("TextAlignmentPoint");
    // Left-baseline text reports the origin rather than the stored alignment point.
    return isLeftBaseline() ? Point3{} : alignment_;
}

void Text::setTextAlignmentPoint(const Point3& point) {
    // Left-baseline text is never taken as unchanged here: the call reaches modify() and then
    // fails.
    if (!isLeftBaseline() && point == alignment_) return keepSame("setTextAlignmentPoint");
    keepPlacement(modify("setTextAlignmentPoint", EntityPart::Placement));
    if (isLeftBaseline())
        fail(ErrorKind::InvalidInput, QStringLiteral("The alignment point of a left-justified text cannot be set"));
    alignment_ = point;
    changed();
}

double Text::ScaleFactor() const {
    use("ScaleFactor");
    return widthFactor_;
}

void Text::setScaleFactor(double factor) {
    if (factor == widthFactor_) return keepSame("setScaleFactor");
    keepPartValue(modify("setScaleFactor", EntityPart::WidthFactor), widthFactor_);
    if (!(factor > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid width factor"));
    widthFactor_ = factor;
    changed();
}

double Text::ObliqueAngle() const {
    use("ObliqueAngle");
    return 0.0;
}

std::int16_t Text::TextGenerationFlag() const {
    use("TextGenerationFlag");
    return generation_;
}

Point3 Text::Normal() const {
    use("Normal");
    return extrusion();
}

double Text::Thickness() const {
    use("Thickness");
    return 0.0;
}

QString Text::filterStyleName() const { return style_; }

std::vector<Point3> Text::boxCorners() const {
    // boxCorners() hands the same four corners on as a vector for shape().
    const std::array<Point3, 4> all = corners();
    return {all.begin(), all.end()};
}

std::array<Point3, 4> Text::corners() const {
    if (spansPoints()) {
        // Laid along the line between its two points whatever its rotation says; an aligned
        // text's height follows the length, a fitted one keeps its height and is stretched.
        const Point3 along{alignment_.x - insertion_.x, alignment_.y - insertion_.y, 0.0};
        const double length = std::hypot(along.x, along.y);
        // A zero-length or non-finite span falls through to the general path below.
        if (length > 0 && std::isfinite(length)) {
            double h = height_;
            const double shown = horizontal_ == HorizontalAligned ? advance() : 0.0;
            // Aligned text scales its height to fill the span: a length of 20, advance 5 and
            // factor 1 give a height of 4. Fitted text keeps height_.
            if (shown > 0) h = length / (shown * widthFactor_);
            Point3 up{-along.y / length * h, along.x / length * h, 0.0};
            // Mirrored, it stays between its points.
            const Point3 start = (generation_ & 2) != 0 ? insertion_ + along : insertion_;
            const Point3 run = (generation_ & 2) != 0 ? along * -1.0 : along;
            // Upside-down text flips the up vector so the box grows below the baseline.
            if ((generation_ & 4) != 0) up = up * -1.0;
            return {start, start + run, start + run + up, start + up};
        }
    }
    // inPlane() with the turn and the plane worked out once for all corners.
    const Turn turn = turnOf(rotation_);
    const double c = turn.c, s = turn.s;
    const geometry::Ocs ocs(extrusion());
    auto turned = [&](double x, double y) { return ocs.toWorld({x * c - y * s, x * s + y * c, 0.0}); };
    // Only text that stands at its alignment point uses the anchor offset; left-baseline text
    // starts at its insertion point with no offset.
    const bool anchored = !isLeftBaseline() && !spansPoints();
    const Point3 anchor = anchored ? alignment_ : insertion_;
    const Point3 off = anchored ? anchorOffset() : Point3{};
    // Backwards and upside down mirror the text about its justification point.
    const double sx = (generation_ & 2) != 0 ? -1.0 : 1.0, sy = (generation_ & 4) != 0 ? -1.0 : 1.0;
    const double w = lineWidth(), h = height_;
    // Corners are measured from the justification point and mirrored there. With right
    // justification, w = 10 and backwards set, x = 0 lands 10 from the anchor and x = w lands on
    // it.
    auto at = [&](double x, double y) { return anchor + turned(sx * (x - off.x), sy * (y - off.y)); };
    return {at(0, 0), at(w, 0), at(w, h), at(0, h)};
}

geometry::Shape Text::shape() const {
    geometry::Shape shape;
    shape.addRegion(boxCorners());
    return shape;
}

geometry::Box Text::box() const {
    geometry::Box box;
    // Nearly every text lies unturned in the world's plane, where its box is two of its corners
    // and needs no plane worked out: a tool rewriting thousands of texts measures each anew.
    // Sizes that are not finite keep the long way's arithmetic.
    if (rotation_ == 0.0 && !spansPoints() && generation_ == 0 && liesInWorldPlane()) {
        const double width = advance() * height_ * widthFactor_, height = height_;
        if (std::isfinite(width) && std::isfinite(height)) {
            Point3 p = insertion_;
            // Here the lower-left corner is the alignment point less the anchor offset, with z
            // dropped because the box is flat.
            if (!isLeftBaseline()) {
                const Point3 off = anchorOffset();
                p = {alignment_.x - off.x, alignment_.y - off.y, 0.0};
            }
            // Two corners, as add() would take them one after the other.
            const double x2 = p.x + width, y2 = p.y + height;
            box.minX = std::min(p.x, x2);
            box.maxX = std::max(p.x, x2);
            box.minY = std::min(p.y, y2);
            box.maxY = std::max(p.y, y2);
            box.valid = true;
            return box;
        }
    }
    // The general path adds the x and y of each of the four corners.
    for (const Point3& corner : corners()) box.add(corner.x, corner.y);
    return box;
}

void Text::translate(const Point3& delta) {
    // Both points move, whichever one the justification uses.
    insertion_ = insertion_ + delta;
    alignment_ = alignment_ + delta;
}

void Text::rotateAbout(const Point3& base, double angle) {
    insertion_ = rotatedAbout(insertion_, base, angle);
    alignment_ = rotatedAbout(alignment_, base, angle);
    // The rotation grows by whatever turnExtrusion(angle) returns.
    rotation_ += turnExtrusion(angle);
}

// Swaps the held value with the saved one, so a second call with the same value puts the state
// back. The variant must hold the type the part's case reads, or std::get throws
// std::bad_variant_access.
void Text::exchangePart(EntityPart part, EntityPartValue& value) {
    switch (part) {
    case EntityPart::Contents:
        std::swap(text_, std::get<QString>(value));
        // A swapped-in string makes the cached advance stale.
        forgetAdvance();
        break;
    case EntityPart::Style: std::swap(style_, std::get<QString>(value)); break;
    case EntityPart::Height: std::swap(height_, std::get<double>(value)); break;
    case EntityPart::WidthFactor: std::swap(widthFactor_, std::get<double>(value)); break;
    case EntityPart::Rotation: std::swap(rotation_, std::get<double>(value)); break;
    case EntityPart::Placement: {
        TextPlacement& placement = std::get<TextPlacement>(value);
        std::swap(insertion_, placement.insertion);
        std::swap(alignment_, placement.alignment);
        std::swap(horizontal_, placement.horizontal);
        std::swap(vertical_, placement.vertical);
        break;
    }
    // These parts hold no state of the text's own.
    case EntityPart::Whole:
    case EntityPart::Motion:
    case EntityPart::Look:
    case EntityPart::Erasure: break;
    }
}

// Built once on first call; members() joins it onto the common entity members.
const MemberTable& Text::textMembers() {
    static const MemberTable table{
        member<&Text::TextString, &Text::setTextString>("TextString"),
        member<&Text::InsertionPoint, &Text::setInsertionPoint>("InsertionPoint"),
        member<&Text::Height, &Text::setHeight>("Height"),
        member<&Text::Rotation, &Text::setRotation>("Rotation"),
        member<&Text::StyleName, &Text::setStyleName>("StyleName"),
        member<&Text::HorizontalAlignment, &Text::setHorizontalAlignment>("HorizontalAlignment"),
        member<&Text::VerticalAlignment, &Text::setVerticalAlignment>("VerticalAlignment"),
        member<&Text::TextAlignmentPoint, &Text::setTextAlignmentPoint>("TextAlignmentPoint"),
        member<&Text::ScaleFactor, &Text::setScaleFactor>("ScaleFactor"),
        member<&Text::ObliqueAngle>("ObliqueAngle"),
        member<&Text::TextGenerationFlag>("TextGenerationFlag"),
        member<&Text::Normal>("Normal"),
        member<&Text::Thickness>("Thickness"),
    };
    return table;
}

const MemberTable& Text::members() const {
    static const MemberTable table = commonMembers().with(textMembers());
    return table;
}

}  // namespace cad
