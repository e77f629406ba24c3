#pragma once

#include "platform/cad/Entity.h"

namespace cad {

// A dimension (DIMENSION). Every kind answers filter code 0 "DIMENSION"; class names are
// "AcDbRotatedDimension", "AcDbAlignedDimension", "AcDb2LineAngularDimension",
// "AcDb3PointAngularDimension", "AcDbRadialDimension", "AcDbDiametricDimension",
// "AcDbOrdinateDimension" (all contain "Dimension").
//
// Measurement: a stored value when a fixture or file gave one; otherwise the distance of the
// extension-line origins (aligned) or its projection on the direction Rotation (rotated),
// 0 for the other kinds. TextString does not exist on dimensions (NotSupported); the text
// shown is TextOverride ("" = the measurement). Extents: those of its block of graphics while
// it has one, else the bounding box of the definition points and TextPosition (a filled area).
class Dimension : public Entity {
public:
    enum class Kind { Rotated, Aligned, Angular2Line, Angular3Point, Radial, Diametric, Ordinate };

    static std::shared_ptr<Dimension> create(Kind kind, const Point3& extLine1Point, const Point3& extLine2Point,
                                             const Point3& textPosition, double rotation = 0.0);

    Kind kind() const;
    QString TextOverride() const;
    void setTextOverride(const QString& text);
    double Measurement() const;
    void setMeasurement(double value);  // host side: a stored measured value
    double TextHeight() const;
    void setTextHeight(double height);  // <= 0 fails InvalidInput
    double ScaleFactor() const;         // overall dimension scale
    void setScaleFactor(double scale);  // <= 0 fails InvalidInput
    Point3 ExtLine1Point() const;
    void setExtLine1Point(const Point3& point);
    Point3 ExtLine2Point() const;
    void setExtLine2Point(const Point3& point);
    double Rotation() const;
    void setRotation(double radians);
    Point3 TextPosition() const;
    void setTextPosition(const Point3& point);
    double TextRotation() const;
    void setTextRotation(double radians);
    QString StyleName() const;
    void setStyleName(const QString& dimensionStyle);  // dimension styles are not checked
    Point3 Normal() const;

    QString dxfType() const override { return QStringLiteral("DIMENSION"); }
    geometry::Shape shape() const override;
    geometry::Box box() const override;

    // The block of graphics the drawing's file gave the dimension ("*D5"), while the dimension
    // is as the file had it; "" once it changes, or when it never had one.
    const QString& graphicsBlock() const { return graphicsBlock_; }
    void setGraphicsBlock(const QString& name) { graphicsBlock_ = name; }

protected:
    Dimension() = default;
    QString className() const override;
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(Dimension)
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;

private:
    Kind kind_ = Kind::Rotated;
    QString graphicsBlock_;
    QString override_;
    bool hasMeasurement_ = false;
    double measurement_ = 0.0;
    double textHeight_ = 2.5;
    double scale_ = 1.0;
    Point3 ext1_, ext2_, textPosition_;
    double rotation_ = 0.0;
    double textRotation_ = 0.0;
    QString style_ = QStringLiteral("Standard");
};

}  // namespace cad
