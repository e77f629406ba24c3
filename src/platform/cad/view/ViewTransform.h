#pragma once

#include "platform/cad/Point3.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace cad::view {

// The mapping between drawing coordinates (X to the right, Y up) and the pixels of a view
// (x to the right, y down). The view shows a window of the drawing around `center` at
// `unitsPerPixel`; the window always has the view's aspect, so a requested window is
// widened in one direction, never cut.
class ViewTransform {
public:
    void setViewSize(const QSizeF& pixels);  // keeps centre and scale
    QSizeF viewSize() const { return size_; }

    // Shows the window with corners a and b (any order) as large as it fits, centred.
    void setWindow(const Point3& a, const Point3& b);
    // The drawing's corners of the whole view (lower left and upper right, Z 0).
    Point3 lowerLeft() const;
    Point3 upperRight() const;

    QPointF toPixels(const Point3& world) const;
    // The same mapping as a transform of (X, Y).
    QTransform worldToPixels() const;
    Point3 toWorld(const QPointF& pixel) const;
    // Drawing units of a length in pixels, and the other way round.
    double toUnits(double pixels) const { return pixels * unitsPerPixel_; }
    double toPixels(double units) const { return units / unitsPerPixel_; }
    double unitsPerPixel() const { return unitsPerPixel_; }
    Point3 center() const { return center_; }

    // Zooms by `factor` (above 1 enlarges) keeping the drawing point under `pixel` in place.
    void zoomAt(const QPointF& pixel, double factor);
    // Moves the drawing with the mouse by a pixel delta.
    void panBy(const QPointF& pixelDelta);

private:
    QSizeF size_{1.0, 1.0};
    Point3 center_{210.0, 148.5, 0.0};
    double unitsPerPixel_ = 1.0;
};

}  // namespace cad::view
