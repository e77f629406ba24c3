#include "platform/cad/view/ViewTransform.h"

#include <algorithm>
#include <cmath>

namespace cad::view {

namespace {
// Keeps a degenerate window (a point, a line) or an absurd zoom from breaking the mapping.
constexpr double kMinUnitsPerPixel = 1e-9;
constexpr double kMaxUnitsPerPixel = 1e12;
}  // namespace

void ViewTransform::setViewSize(const QSizeF& pixels) {
    size_ = QSizeF(std::max(1.0, pixels.width()), std::max(1.0, pixels.height()));
}

void ViewTransform::setWindow(const Point3& a, const Point3& b) {
    const double width = std::abs(b.x - a.x), height = std::abs(b.y - a.y);
    center_ = {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0};
    const double scale = std::max(width / size_.width(), height / size_.height());
    unitsPerPixel_ = std::clamp(scale, kMinUnitsPerPixel, kMaxUnitsPerPixel);
}

Point3 ViewTransform::lowerLeft() const {
    return {center_.x - size_.width() / 2.0 * unitsPerPixel_, center_.y - size_.height() / 2.0 * unitsPerPixel_, 0.0};
}

Point3 ViewTransform::upperRight() const {
    return {center_.x + size_.width() / 2.0 * unitsPerPixel_, center_.y + size_.height() / 2.0 * unitsPerPixel_, 0.0};
}

QPointF ViewTransform::toPixels(const Point3& world) const {
    return {size_.width() / 2.0 + (world.x - center_.x) / unitsPerPixel_,
            size_.height() / 2.0 - (world.y - center_.y) / unitsPerPixel_};
}

QTransform ViewTransform::worldToPixels() const {
    const double k = 1.0 / unitsPerPixel_;
    return QTransform(k, 0.0, 0.0, -k, size_.width() / 2.0 - center_.x * k, size_.height() / 2.0 + center_.y * k);
}

Point3 ViewTransform::toWorld(const QPointF& pixel) const {
    return {center_.x + (pixel.x() - size_.width() / 2.0) * unitsPerPixel_,
            center_.y - (pixel.y() - size_.height() / 2.0) * unitsPerPixel_, 0.0};
}

void ViewTransform::zoomAt(const QPointF& pixel, double factor) {
    if (!(factor > 0)) return;
    const Point3 fixed = toWorld(pixel);
    unitsPerPixel_ = std::clamp(unitsPerPixel_ / factor, kMinUnitsPerPixel, kMaxUnitsPerPixel);
    // Put the fixed point back under the pixel.
    const Point3 moved = toWorld(pixel);
    center_ = {center_.x + fixed.x - moved.x, center_.y + fixed.y - moved.y, 0.0};
}

void ViewTransform::panBy(const QPointF& pixelDelta) {
    center_ = {center_.x - pixelDelta.x() * unitsPerPixel_, center_.y + pixelDelta.y() * unitsPerPixel_, 0.0};
}

}  // namespace cad::view
