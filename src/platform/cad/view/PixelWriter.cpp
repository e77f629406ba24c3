#include "platform/cad/view/PixelWriter.h"

#include "platform/cad/view/PixelClip.h"

#include <algorithm>
#include <cmath>

namespace cad::view {

PixelWriter::PixelWriter(QImage& image)
    : bits_(image.bits()),
      stride_(image.bytesPerLine()),
      width_(image.width()),
      height_(image.height()),
      bounds_(0, 0, image.width(), image.height()) {}

void PixelWriter::dot(const QPointF& at, QRgb color) {
    if (!inside(at)) return;
    put(static_cast<int>(at.x()), static_cast<int>(at.y()), color | 0xFF000000u);
}

void PixelWriter::line(QPointF a, QPointF b, QRgb color) {
    // Most lines lie inside (which a coordinate that is not a number fails): cut only the others.
    const bool within = inside(a) && inside(b);
    if (!within && (!isFinite(a) || !isFinite(b) || !clipSegment(a, b, bounds_))) return;
    color |= 0xFF000000u;
    if (within) {
        // In a small picture of a large drawing most pieces begin and end on one pixel.
        const int x = static_cast<int>(a.x()), y = static_cast<int>(a.y());
        if (x == static_cast<int>(b.x()) && y == static_cast<int>(b.y())) {
            row(y)[x] = color;
            return;
        }
    }
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // A step of at most a pixel along the longer axis: every pixel the line passes, once.
    // Whole pixels and one more: within an image, the span fits an int.
    const int steps = static_cast<int>(std::max(std::abs(dx), std::abs(dy))) + 1;
    const double stepX = dx / steps, stepY = dy / steps;
    double x = a.x(), y = a.y();
    if (within) {
        // Every step lies between two points inside, but for the rounding of the sum, which
        // may pass the last row or column by a hair (and truncates to 0 at the first).
        const int lastX = width_ - 1, lastY = height_ - 1;
        for (int i = 0; i <= steps; ++i, x += stepX, y += stepY)
            row(std::min(static_cast<int>(y), lastY))[std::min(static_cast<int>(x), lastX)] = color;
        return;
    }
    for (int i = 0; i <= steps; ++i, x += stepX, y += stepY)
        // Inside the image, so not below 0: the conversion is the floor.
        put(static_cast<int>(x), static_cast<int>(y), color);
}

void PixelWriter::fill(const QRectF& area, QRgb color) {
    const QRectF r = area.normalized();
    if (!(r.right() >= 0 && r.bottom() >= 0 && r.left() < width_ && r.top() < height_)) return;
    color |= 0xFF000000u;
    const int left = static_cast<int>(std::max(r.left(), 0.0)), top = static_cast<int>(std::max(r.top(), 0.0));
    const int right = static_cast<int>(std::min(r.right(), width_ - 1.0));
    const int bottom = static_cast<int>(std::min(r.bottom(), height_ - 1.0));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) put(x, y, color);
}

}  // namespace cad::view
