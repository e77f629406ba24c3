/*
 * Checks the mapping between drawing units and view pixels. A window given by two world corners is
 * widened to the view's shape around its centre. Pixel y runs downward, zoom and pan keep what
 * lies under the cursor, and a resize keeps centre and scale. Each test sizes the view before
 * setting the window, so the window is fitted to that shape.
 */
#include "platform/cad/view/ViewTransform.h"

#include <gtest/gtest.h>

namespace {

using cad::Point3;
using cad::view::ViewTransform;

TEST(ViewTransform, WindowIsWidenedToTheViewsShapeAroundItsCentre) {
    ViewTransform t;
    t.setViewSize({800, 600});
    // The 400 x 100 window is wider than the 4:3 view, so its width sets the scale, and its height
    // grows from 100 to 300 about the centre y of 50, giving -100 to 200.
    t.setWindow({400, 100}, {0, 0});  // corners in any order
    // 400 units across 800 pixels: 0.5 a pixel, so 600 pixels show 300 units.
    EXPECT_DOUBLE_EQ(t.unitsPerPixel(), 0.5);
    EXPECT_EQ(t.lowerLeft(), Point3(0, -100, 0));
    EXPECT_EQ(t.upperRight(), Point3(400, 200, 0));
}

TEST(ViewTransform, PixelsRunDownwardsAndMapBackExactly) {
    ViewTransform t;
    t.setViewSize({800, 600});
    t.setWindow({0, 0}, {800, 600});
    // The lower-left world corner is pixel (0, 600), because world y grows upward while pixel y
    // grows downward.
    EXPECT_EQ(t.toPixels({0, 0}), QPointF(0, 600));
    EXPECT_EQ(t.toPixels({800, 600}), QPointF(800, 0));
    EXPECT_EQ(t.toWorld({200, 150}), Point3(200, 450, 0));
    EXPECT_EQ(t.worldToPixels().map(QPointF(123, 45)), t.toPixels({123, 45}));
}

TEST(ViewTransform, ZoomKeepsThePointUnderTheCursor) {
    ViewTransform t;
    t.setViewSize({800, 600});
    t.setWindow({0, 0}, {800, 600});
    const Point3 before = t.toWorld({100, 500});
    // Going from 1 unit a pixel to 0.5 is a factor of 2, and the world point at pixel (100, 500)
    // must stay at that pixel.
    t.zoomAt({100, 500}, 2.0);
    EXPECT_DOUBLE_EQ(t.unitsPerPixel(), 0.5);
    const Point3 after = t.toWorld({100, 500});
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
}

TEST(ViewTransform, PanMovesTheDrawingWithTheMouse) {
    ViewTransform t;
    t.setViewSize({800, 600});
    t.setWindow({0, 0}, {800, 600});
    const QPointF at = t.toPixels({10, 10});
    // A pixel offset of (30, -20) moves every drawn point by exactly that many pixels.
    t.panBy({30, -20});
    EXPECT_EQ(t.toPixels({10, 10}), at + QPointF(30, -20));
}

TEST(ViewTransform, ResizingKeepsCentreAndScale) {
    ViewTransform t;
    t.setViewSize({800, 600});
    t.setWindow({0, 0}, {800, 600});
    // Narrowing to 400 pixels keeps 1 unit a pixel and the centre (400, 300), so the window
    // shrinks to x 200 to 600.
    t.setViewSize({400, 600});
    EXPECT_EQ(t.center(), Point3(400, 300, 0));
    EXPECT_DOUBLE_EQ(t.unitsPerPixel(), 1.0);
    EXPECT_EQ(t.lowerLeft(), Point3(200, 0, 0));
}

}  // namespace
