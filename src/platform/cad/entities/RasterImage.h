#pragma once

#include "platform/cad/Entity.h"

namespace cad {

// A raster image (IMAGE, "AcDbRasterImage"). ImageFile is the path as written in the drawing
// (Windows form kept). Its frame (Origin, ImageWidth along Rotation, ImageHeight) is its
// extent, a filled area.
class RasterImage : public Entity {
public:
    static std::shared_ptr<RasterImage> create(const QString& imageFile, const Point3& origin, double width,
                                               double height, double rotation = 0.0);

    QString ImageFile() const;
    void setImageFile(const QString& path);
    Point3 Origin() const;
    void setOrigin(const Point3& origin);
    double ImageWidth() const;
    double ImageHeight() const;
    double Rotation() const;
    bool ImageVisibility() const;

    QString dxfType() const override { return QStringLiteral("IMAGE"); }
    geometry::Shape shape() const override;

protected:
    RasterImage() = default;
    QString className() const override { return QStringLiteral("AcDbRasterImage"); }
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(RasterImage)
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;

private:
    QString file_;
    Point3 origin_;
    double width_ = 1.0, height_ = 1.0, rotation_ = 0.0;
};

}  // namespace cad
