#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRgb>

namespace cad::view {

// Pixels written straight into an image of 32 bits a pixel, without the painting engine: in a
// small picture of a large drawing most pieces cover a pixel or a few, and a call into the
// engine for each costs far more than the pixels themselves. Positions are in pixels, a pixel
// covering [x, x + 1); what falls outside the image is left out. A painter may draw on the same
// image between these writes: the raster engine draws at once, so the order holds.
class PixelWriter {
public:
    // The image is RGB32 or ARGB32 and outlives the writer; taken before a painter opens it,
    // so that its pixels are not copied.
    explicit PixelWriter(QImage& image);

    // The pixel that holds the point.
    void dot(const QPointF& at, QRgb color);
    // The pixels a one pixel wide line from a to b passes, without smoothing.
    void line(QPointF a, QPointF b, QRgb color);
    // Every pixel the rectangle touches.
    void fill(const QRectF& area, QRgb color);

private:
    // Compared before any conversion: a coordinate far outside any image does not fit an int.
    bool inside(const QPointF& p) const { return p.x() >= 0 && p.y() >= 0 && p.x() < width_ && p.y() < height_; }
    QRgb* row(int y) const { return reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(y) * stride_); }
    void put(int x, int y, QRgb color) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) row(y)[x] = color;
    }

    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
    QRectF bounds_;
};

}  // namespace cad::view
