/*
 * Implements a raster image entity as a file path plus a frame: an origin, a width along the
 * rotation angle and a height at right angles to it. The frame is drawn as one filled four-corner
 * region. Moving or turning the image changes only the origin and rotation, never the size.
 */
#include "platform/cad/entities/RasterImage.h"

#include "platform/cad/Error.h"

#include <cmath>

namespace cad {

std::shared_ptr<RasterImage> RasterImage::create(const QString& imageFile, const Point3& origin, double width,
                                                 double height, double rotation) {
    // The negated comparisons reject NaN as well as zero and negative sizes.
    if (!(width > 0) || !(height > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid image size"));
    auto r = makeEntity<RasterImage>();
    r->file_ = imageFile;
    r->origin_ = origin;
    r->width_ = width;
    r->height_ = height;
    r->rotation_ = rotation;
    return r;
}

// The copy goes back through create(), so its size is checked again.
std::shared_ptr<Entity> RasterImage::clone() const { return create(file_, origin_, width_, height_, rotation_); }

QString RasterImage::ImageFile() const {
    use("ImageFile");
    return file_;
}

void RasterImage::setImageFile(const QString& path) {
    modify("setImageFile");
    file_ = path;
}

Point3 RasterImage::Origin() const {
    use("Origin");
    return origin_;
}

void RasterImage::setOrigin(const Point3& origin) {
    modify("setOrigin");
    origin_ = origin;
    changed();
}

double RasterImage::ImageWidth() const {
    use("ImageWidth");
    return width_;
}

double RasterImage::ImageHeight() const {
    use("ImageHeight");
    return height_;
}

double RasterImage::Rotation() const {
    use("Rotation");
    return rotation_;
}

// Every image is reported as visible.
bool RasterImage::ImageVisibility() const {
    use("ImageVisibility");
    return true;
}

geometry::Shape RasterImage::shape() const {
    // Corners run origin, origin+along, origin+along+up, origin+up. With rotation 0, width 4,
    // height 2 and the origin at 0,0, they are (0,0), (4,0), (4,2) and (0,2).
    const double c = std::cos(rotation_), s = std::sin(rotation_);
    const Point3 along{width_ * c, width_ * s, 0.0}, up{-height_ * s, height_ * c, 0.0};
    geometry::Shape shape;
    shape.addRegion({origin_, origin_ + along, origin_ + along + up, origin_ + up});
    return shape;
}

void RasterImage::translate(const Point3& delta) { origin_ = origin_ + delta; }

void RasterImage::rotateAbout(const Point3& base, double angle) {
    origin_ = rotatedAbout(origin_, base, angle);
    // The angle is added to the rotation so the frame turns together with its origin about base.
    rotation_ += angle;
}

// Built once on first call; width, height and rotation are read-only here.
const MemberTable& RasterImage::members() const {
    static const MemberTable table = commonMembers().with({
        member<&RasterImage::ImageFile, &RasterImage::setImageFile>("ImageFile"),
        member<&RasterImage::Origin, &RasterImage::setOrigin>("Origin"),
        member<&RasterImage::ImageWidth>("ImageWidth"),
        member<&RasterImage::ImageHeight>("ImageHeight"),
        member<&RasterImage::Rotation>("Rotation"),
        member<&RasterImage::ImageVisibility>("ImageVisibility"),
    });
    return table;
}

}  // namespace cad
