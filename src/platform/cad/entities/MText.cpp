/*
 * Holds a paragraph text's contents, placement, height, rotation, style, wrap width, columns and
 * line spacing, and turns them into a rotated box for the drawing's shape. An unchanged value
 * returns early through keepSame; otherwise a setter calls modify, most save the old value with
 * keepPartValue before overwriting it, and each ends with changed. Setters that alter what the
 * layout reads also call forgetLayout. exchangePart swaps a part with a kept value, so applying it
 * twice restores the first state. The box size comes from layoutMText and is cached by laidSize
 * until forgetLayout runs or the owner's style width changes.
 */
#include "platform/cad/entities/MText.h"

#include "platform/cad/Error.h"
#include "platform/cad/entities/MTextFormat.h"
#include "platform/cad/geometry/Ocs.h"


#include <algorithm>
#include <cmath>
#include <utility>

namespace cad {

namespace {

// The contents without format codes; paragraph breaks become "\n" and a stack stands on one
// line ("1/2"; "#" stacks as "/", "^" as a blank).
QString stripFormatting(const QString& raw) {
    QString out;
    bool first = true;
    for (const TextLine& line : formattedLines(raw)) {
        // A newline goes before each line but the first, so empty contents, which formattedLines
        // gives as one empty line, come out as an empty string.
        if (!first) out += QLatin1Char('\n');
        first = false;
        for (const TextRun& run : line) {
            out += run.text;
            if (!run.stack) continue;
            out += QLatin1Char(run.stack == '^' ? ' ' : '/');
            out += run.lower;
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<MText> MText::create(const Point3& insertionPoint, double width, const QString& text, double height) {
    // The checks run before the entity is made; !(height > 0) also turns away NaN, while a width
    // of 0 is allowed and means unwrapped.
    if (width < 0) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid width"));
    if (!(height > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid text height"));
    auto m = makeEntity<MText>();
    m->insertion_ = insertionPoint;
    m->width_ = width;
    m->text_ = text;
    m->height_ = height;
    return m;
}

std::shared_ptr<Entity> MText::clone() const {
    // The cached laid-out size is not copied, so the clone lays itself out the first time its box
    // is asked for.
    auto m = makeEntity<MText>();
    m->text_ = text_;
    m->insertion_ = insertion_;
    m->attachment_ = attachment_;
    m->height_ = height_;
    m->rotation_ = rotation_;
    m->style_ = style_;
    m->width_ = width_;
    m->columns_ = columns_;
    m->lineSpacing_ = lineSpacing_;
    return m;
}

const QString& MText::TextString() const {
    use("TextString");
    return text_;
}

void MText::setTextString(QString text) {
    if (text == text_) return keepSame("setTextString");
    // The old contents are moved into the kept value before the new ones are moved in, so no copy
    // of either string is made.
    keepPartValue(modify("setTextString", EntityPart::Contents), std::move(text_));
    text_ = std::move(text);
    forgetLayout();
    changed();
}

void MText::exchangePart(EntityPart part, EntityPartValue& value) {
    // forgetLayout runs for every part, even one such as Rotation that leaves the size alone. Each
    // case swaps, so two calls with the same value restore both sides; parts this text does not
    // hold leave value untouched.
    forgetLayout();
    switch (part) {
    case EntityPart::Contents: std::swap(text_, std::get<QString>(value)); break;
    case EntityPart::Style: std::swap(style_, std::get<QString>(value)); break;
    case EntityPart::Height: std::swap(height_, std::get<double>(value)); break;
    case EntityPart::Rotation: std::swap(rotation_, std::get<double>(value)); break;
    case EntityPart::Placement: {
        // A paragraph text stands by its insertion point alone; its attachment is the
        // placement's horizontal justification.
        TextPlacement& placement = std::get<TextPlacement>(value);
        std::swap(insertion_, placement.insertion);
        std::swap(attachment_, placement.horizontal);
        break;
    }
    case EntityPart::Whole:
    case EntityPart::WidthFactor:
    case EntityPart::Motion:
    case EntityPart::Look:
    case EntityPart::Erasure: break;
    }
}

// Kept in the shape that exchangePart's Placement case reads back: insertion and attachment, with
// the other two slots zero.
void MText::keepPlacement(void* memory) const { keepPartValue(memory, insertion_, Point3{}, attachment_, 0); }

Point3 MText::InsertionPoint() const {
    use("InsertionPoint");
    return insertion_;
}

void MText::setInsertionPoint(const Point3& point) {
    if (point == insertion_) return keepSame("setInsertionPoint");
    keepPlacement(modify("setInsertionPoint", EntityPart::Placement));
    // No forgetLayout here: the layout is measured from the insertion point, so moving it leaves
    // the cached size valid.
    insertion_ = point;
    changed();
}

std::int16_t MText::AttachmentPoint() const {
    use("AttachmentPoint");
    return attachment_;
}

void MText::setAttachmentPoint(std::int16_t attachment) {
    if (attachment == attachment_) return keepSame("setAttachmentPoint");
    keepPlacement(modify("setAttachmentPoint", EntityPart::Placement));
    if (attachment < 1 || attachment > 9) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid attachment point"));
    attachment_ = attachment;
    // The attachment picks the alignment column (attachment - 1) % 3 that layoutMText reads, so
    // the cached size is dropped.
    forgetLayout();
    changed();
}

double MText::Height() const {
    use("Height");
    return height_;
}

void MText::setHeight(double height) {
    if (height == height_) return keepSame("setHeight");
    keepPartValue(modify("setHeight", EntityPart::Height), height_);
    if (!(height > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid text height"));
    height_ = height;
    forgetLayout();
    changed();
}

double MText::Rotation() const {
    use("Rotation");
    return rotation_;
}

void MText::setRotation(double radians) {
    if (radians == rotation_) return keepSame("setRotation");
    keepPartValue(modify("setRotation", EntityPart::Rotation), rotation_);
    // Rotation is applied only in boxCorners, after layout, so the cached size stays.
    rotation_ = radians;
    changed();
}

QString MText::StyleName() const {
    use("StyleName");
    return style_;
}

void MText::setStyleName(const QString& style) {
    // An empty name never counts as unchanged, so it always goes through checkedTextStyle.
    if (!style.isEmpty() && style == style_) return keepSame("setStyleName");
    keepPartValue(modify("setStyleName", EntityPart::Style), style_);
    style_ = checkedTextStyle(style);
    forgetLayout();
    changed();  // its characters take the style's width
}

double MText::Width() const {
    use("Width");
    return width_;
}

void MText::setWidth(double width) {
    if (width == width_) return keepSame("setWidth");
    modify("setWidth");
    if (width < 0) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid width"));
    width_ = width;
    forgetLayout();
    changed();
}

Point3 MText::Normal() const {
    use("Normal");
    return extrusion();
}

QString MText::filterStyleName() const { return style_; }

QString MText::plainText() const { return stripFormatting(text_); }

// Without an owner no style table can be reached, and characters keep their font width (factor 1).
double MText::styleWidth() const { return owner() ? owner()->textStyleWidth(style_) : 1.0; }

MTextLayout MText::layout() const {
    // Example: attachment 5 gives (5 - 1) % 3 = 1, lines centred; attachment 7 gives 0, lines to
    // the left.
    return layoutMText(text_, height_, width_, (attachment_ - 1) % 3, columns_.get(), lineSpacing_, styleWidth());
}

std::pair<double, double> MText::laidSize() const {
    const double style = styleWidth();
    // A new layout runs when the size was forgotten (laidWidth_ below 0) or when the owner's width
    // for this style differs from the one last used, since a style can change without this text
    // being touched.
    if (laidWidth_ < 0.0 || laidStyleWidth_ != style) {
        const MTextLayout laid = layoutMText(text_, height_, width_, (attachment_ - 1) % 3, columns_.get(), lineSpacing_, style);
        laidWidth_ = laid.width;
        laidHeight_ = laid.height;
        laidStyleWidth_ = style;
    }
    return {laidWidth_, laidHeight_};
}

std::vector<Point3> MText::boxCorners() const {
    const auto [w, h] = laidSize();
    // Example: w 10, h 4, attachment 5 gives column 1, row 1, x0 = -5, y0 = -2, a box from (-5,
    // -2) to (5, 2) around the insertion point; attachment 1 gives x0 0, y0 -4, the box hanging
    // right and down from it.
    const int column = (attachment_ - 1) % 3, row = (attachment_ - 1) / 3;
    const double x0 = -column * w / 2, y0 = -h + row * h / 2;
    const double c = std::cos(rotation_), s = std::sin(rotation_);
    const geometry::Ocs plane(extrusion());
    // Each corner is rotated in the text's plane, carried into world axes by the extrusion's
    // coordinate system and added to the insertion point.
    auto at = [&](double x, double y) { return insertion_ + plane.toWorld({x * c - y * s, x * s + y * c, 0.0}); };
    // Corners go bottom left, bottom right, top right, top left.
    return {at(x0, y0), at(x0 + w, y0), at(x0 + w, y0 + h), at(x0, y0 + h)};
}

geometry::Shape MText::shape() const {
    geometry::Shape shape;
    shape.addRegion(boxCorners());
    return shape;
}

// Moving shifts only the insertion point, so the cached size stays valid.
void MText::translate(const Point3& delta) { insertion_ = insertion_ + delta; }

void MText::rotateAbout(const Point3& base, double angle) {
    insertion_ = rotatedAbout(insertion_, base, angle);
    rotation_ += turnExtrusion(angle);
}

const MemberTable& MText::members() const {
    // Built on the first call and shared by every MText; these getter and setter pairs are added
    // to the common members.
    static const MemberTable table = commonMembers().with({
        member<&MText::TextString, &MText::setTextString>("TextString"),
        member<&MText::InsertionPoint, &MText::setInsertionPoint>("InsertionPoint"),
        member<&MText::AttachmentPoint, &MText::setAttachmentPoint>("AttachmentPoint"),
        member<&MText::Height, &MText::setHeight>("Height"),
        member<&MText::Rotation, &MText::setRotation>("Rotation"),
        member<&MText::StyleName, &MText::setStyleName>("StyleName"),
        member<&MText::Width, &MText::setWidth>("Width"),
        member<&MText::Normal>("Normal"),
    });
    return table;
}

}  // namespace cad
