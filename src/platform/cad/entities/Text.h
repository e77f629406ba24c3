#pragma once

#include "platform/cad/Entity.h"

#include <array>

namespace cad {

// Horizontal and vertical justification values of single-line texts.
enum TextHorizontal : std::int16_t {
    HorizontalLeft = 0,
    HorizontalCenter = 1,
    HorizontalRight = 2,
    HorizontalAligned = 3,
    HorizontalMiddle = 4,
    HorizontalFit = 5
};
enum TextVertical : std::int16_t { VerticalBaseline = 0, VerticalBottom = 1, VerticalMiddle = 2, VerticalTop = 3 };

// A single-line text (TEXT, "AcDbText").
//
// Extents (tests take expectations from GetBoundingBox):
//   width w = the advance of the characters it shows in the text font (textAdvance, its
//   capitals one unit high) x Height x ScaleFactor;
//   height = Height from the baseline up (no descender). The box is rotated by Rotation about
//   the left end of the baseline.
// Justification: anchor offset (ax, ay) in the text's own frame: horizontal left 0, center
//   w/2, right w, middle w/2 with ay = h/2; vertical baseline and bottom 0, middle h/2, top h.
//   Left/baseline text stands at InsertionPoint. Any other justification stands at
//   TextAlignmentPoint A, and InsertionPoint reads A - rot(ax, ay) (recomputed after every
//   change of text, height, width factor, rotation, justification or point); a write of
//   InsertionPoint is then accepted and ignored. Aligned and fit span from InsertionPoint to
//   TextAlignmentPoint (w = their distance).
//   Switching away from left keeps the text where it stands (the alignment point is set to
//   the anchor of the current box) until TextAlignmentPoint is written. While the text is
//   left/baseline, TextAlignmentPoint reads (0, 0, 0) and a write fails InvalidInput.
// Refusals (InvalidInput): Height <= 0; StyleName "" or not in TextStyles; justification
//   values outside the tables.
class Text : public Entity {
public:
    // A left/baseline text, rotation 0, width factor 1, style "Standard" (the host puts its
    // current TEXTSTYLE when it adds one through AddText). Height <= 0 fails InvalidInput.
    static std::shared_ptr<Text> create(const QString& text, const Point3& insertionPoint, double height);

    // The contents as the text holds them: a caller that keeps them past a change of the text
    // keeps a copy.
    const QString& TextString() const;
    void setTextString(QString text);  // stored as given
    Point3 InsertionPoint() const;
    void setInsertionPoint(const Point3& point);
    double Height() const;
    void setHeight(double height);
    double Rotation() const;
    void setRotation(double radians);
    QString StyleName() const;
    void setStyleName(const QString& style);
    std::int16_t HorizontalAlignment() const;
    void setHorizontalAlignment(std::int16_t alignment);
    std::int16_t VerticalAlignment() const;
    void setVerticalAlignment(std::int16_t alignment);
    Point3 TextAlignmentPoint() const;
    void setTextAlignmentPoint(const Point3& point);
    double ScaleFactor() const;          // width factor
    void setScaleFactor(double factor);  // the companion's business; fixtures. <= 0 fails InvalidInput
    double ObliqueAngle() const;
    std::int16_t TextGenerationFlag() const;
    // Host side (file loading): 2 drawn backwards (mirrored along its baseline), 4 upside down
    // (mirrored across it), both about its justification point.
    void setTextGenerationFlag(std::int16_t flags) { generation_ = flags; }
    Point3 Normal() const;
    double Thickness() const;

    void exchangePart(EntityPart part, EntityPartValue& value) override;
    QString dxfType() const override { return QStringLiteral("TEXT"); }
    geometry::Shape shape() const override;
    // The box of the corners alone: a tool changing many texts asks it of each.
    geometry::Box box() const override;
    QString filterStyleName() const override;

    // The four corners of the text box (lower left, lower right, upper right, upper left).
    std::vector<Point3> boxCorners() const;
    // Baseline start, baseline end, top end, top start, in the order the characters run (a
    // text drawn backwards starts at its right end).
    std::array<Point3, 4> corners() const;

protected:
    Text() = default;
    QString className() const override { return QStringLiteral("AcDbText"); }
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(Text)
    std::size_t heldBytes() const override { return static_cast<std::size_t>(text_.capacity()) * sizeof(QChar); }
    void askAheadHeld() const override {
        // The count of owners a copy of the contents takes lies before the characters.
        __builtin_prefetch(const_cast<QString&>(text_).data_ptr().d_ptr());
        __builtin_prefetch(text_.constData());
        Entity::askAheadHeld();
    }
    void copyTextTo(Text& target) const;
    void initText(const QString& text, const Point3& insertionPoint, double height);
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;
    // The members of a single-line text without the common ones, for the kinds built on it.
    static const MemberTable& textMembers();

    // How long its baseline is: its characters measured in the text font.
    double lineWidth() const;
    // How wide the characters it shows are at height 1: its text with the control codes turned
    // into their signs (an attribute definition shows its tag).
    virtual double shownAdvance() const;
    // shownAdvance(), measured once after the characters it shows changed: a tool that changes
    // only the height, rotation or place of thousands of texts measures none of them again.
    double advance() const {
        if (advance_ < 0) advance_ = shownAdvance();
        return advance_;
    }
    // What the text shows has changed (its contents, an attribute definition's tag): it is
    // measured anew when its width is next asked for.
    void forgetAdvance() { advance_ = -1.0; }
    Point3 anchorOffset() const;  // (ax, ay) in the text's frame, for the current justification
    bool isLeftBaseline() const { return horizontal_ == 0 && vertical_ == 0; }
    bool spansPoints() const { return horizontal_ == HorizontalAligned || horizontal_ == HorizontalFit; }
    Point3 placedInsertionPoint() const;  // left end of the baseline as the text stands
    // The vector (x along the baseline, y up) of the text's frame in world terms.
    Point3 inPlane(double x, double y) const;

private:
    // Keeps the placement where the drawing asks for it (see Entity::modify).
    void keepPlacement(void* memory) const { keepPartValue(memory, insertion_, alignment_, horizontal_, vertical_); }

    // What a tool's change and the box of a text read first, together (see Entity's members).
    QString text_;
    Point3 insertion_;  // stored for left/aligned/fit
    double height_ = 1.0;
    double rotation_ = 0.0;
    double widthFactor_ = 1.0;
    std::int16_t horizontal_ = 0;
    std::int16_t vertical_ = 0;
    std::int16_t generation_ = 0;
    mutable double advance_ = -1.0;  // see advance(); below 0 while not measured
    Point3 alignment_;  // stored for every other justification
    QString style_ = QStringLiteral("Standard");
};

}  // namespace cad
