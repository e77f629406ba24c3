#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/entities/MTextLayout.h"

#include <cmath>
#include <memory>

namespace cad {

// A multi-line text (MTEXT, "AcDbMText"). HorizontalAlignment, VerticalAlignment and
// TextAlignmentPoint do not exist on it (by name they fail NotSupported).
//
// Extents: the box of its layout (layoutMText): lines broken at "\P" and CR LF and wrapped at
// Width when > 0 (or at its columns' width), each character as wide as the text font's
// advance (textAdvance) at its height, times its style's width factor; box width = Width when > 0 (its columns side by side
// when it has them), else the longest line; box height = h + (lines - 1) x 5/3 h x the line
// spacing factor when all its characters are of its height. AttachmentPoint a (1 top left ...
// 9 bottom right) puts column (a - 1) mod 3 (left, centre, right) and row (a - 1) div 3 (top,
// middle, bottom) of the box at InsertionPoint; the box is rotated by Rotation about
// InsertionPoint.
class MText : public Entity {
public:
    // Attachment 1 (top left), rotation 0, style "Standard". Width 0 = not wrapped.
    static std::shared_ptr<MText> create(const Point3& insertionPoint, double width, const QString& text,
                                         double height = 2.5);

    // The contents as the text holds them: a caller that keeps them past a change of the text
    // keeps a copy.
    const QString& TextString() const;
    void setTextString(QString text);  // raw contents with format codes kept
    Point3 InsertionPoint() const;
    void setInsertionPoint(const Point3& point);  // moves the text
    std::int16_t AttachmentPoint() const;
    void setAttachmentPoint(std::int16_t attachment);  // 1-9, keeps InsertionPoint; others InvalidInput
    double Height() const;
    void setHeight(double height);  // <= 0 fails InvalidInput
    double Rotation() const;
    void setRotation(double radians);
    QString StyleName() const;
    void setStyleName(const QString& style);
    double Width() const;
    void setWidth(double width);  // < 0 fails InvalidInput
    Point3 Normal() const;

    void exchangePart(EntityPart part, EntityPartValue& value) override;
    QString dxfType() const override { return QStringLiteral("MTEXT"); }
    geometry::Shape shape() const override;
    QString filterStyleName() const override;

    // The contents without format codes, lines separated by "\n".
    QString plainText() const;
    std::vector<Point3> boxCorners() const;
    // Host side (file loading): the columns it flows into; null for one column.
    void setColumns(std::shared_ptr<const MTextColumns> columns) {
        columns_ = std::move(columns);
        forgetLayout();
    }
    const MTextColumns* columns() const { return columns_.get(); }
    // Host side (file loading): the factor its lines' distance is taken by; 1 by default.
    void setLineSpacing(double factor) {
        lineSpacing_ = factor > 0 && std::isfinite(factor) ? factor : 1.0;
        forgetLayout();
    }
    double lineSpacing() const { return lineSpacing_; }
    // Its contents laid out in its box.
    MTextLayout layout() const;

protected:
    MText() = default;
    QString className() const override { return QStringLiteral("AcDbMText"); }
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(MText)
    std::size_t heldBytes() const override { return static_cast<std::size_t>(text_.capacity()) * sizeof(QChar); }
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;

private:
    void keepPlacement(void* memory) const;
    // The size of its laid-out contents, kept from the last layout: its box needs no new layout
    // (the costly part of a drawing's index and preview) while what the layout reads stays.
    std::pair<double, double> laidSize() const;
    void forgetLayout() { laidWidth_ = -1.0; }
    double styleWidth() const;

    std::int16_t attachment_ = 1;  // first: it fits in the room the common members leave
    mutable double laidWidth_ = -1.0;  // below 0 while not laid out
    mutable double laidHeight_ = 0.0;
    mutable double laidStyleWidth_ = 0.0;
    QString text_;
    Point3 insertion_;
    double height_ = 2.5;
    double rotation_ = 0.0;
    QString style_ = QStringLiteral("Standard");
    double width_ = 0.0;
    std::shared_ptr<const MTextColumns> columns_;
    double lineSpacing_ = 1.0;
};

}  // namespace cad
