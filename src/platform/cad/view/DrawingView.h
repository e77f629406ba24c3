#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/ObjectSnap.h"
#include "platform/cad/view/PickGeometry.h"
#include "platform/cad/view/ViewTransform.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace cad::memory {
class EntityContainer;
class MemoryDocument;
}  // namespace cad::memory

namespace cad::view {

class BlockGraphicsCache;
class InteractiveInput;

// The drawing window of the built-in host: draws the model space of one drawing, or one of
// its layouts with model space seen through the layout's viewports, and lets the user answer
// the host's requests with the mouse.
//
// The view shows the drawing's view window (what ZoomWindow sets), widened to the widget's
// aspect and written back, so VSMIN and VSMAX are always the corners the user sees. The
// wheel zooms about the cursor, the middle button pans.
//
// Answers: a left click gives a point (snapped as OSMODE asks, unless 16384 is set, or as
// the one-off snap typed for this pick asks; a marker shows where the point lands), picks the nearest drawn entity within the pick box (a click on
// empty space is a missed pick), or, while objects are being selected, picks an entity or
// opens a window: a second click, or the end of a drag, closes it; to the right it is a
// window, to the left a crossing window. A right click is Enter. Base points get a rubber
// band, corners a rubber rectangle.
//
// The entities are drawn into an image that is kept while neither the drawing, the view nor
// the marks change, so the cursor, rubber bands and repeated paints only copy it. While the
// user pans or zooms, the image is shifted or scaled, and drawn anew once the view has come
// to rest. In a large drawing entities smaller than a pixel are left out. The graphics of
// block definitions are kept between drawings until a definition changes.
class DrawingView : public QWidget {
    Q_OBJECT

public:
    // Pixel sizes: half the pick box, the snap aperture, and the move that makes a drag.
    static constexpr int kPickBox = 5;
    static constexpr int kSnapAperture = 10;
    static constexpr int kDragThreshold = 4;

    explicit DrawingView(QWidget* parent = nullptr);
    ~DrawingView() override;

    void setDocument(std::shared_ptr<memory::MemoryDocument> document);
    const std::shared_ptr<memory::MemoryDocument>& document() const { return document_; }
    void setInput(InteractiveInput* input);

    // The mapping in use, brought in step with the drawing's view first.
    const ViewTransform& transform();
    // Shows every entity of model space (done again at the first show, when the view has its
    // real size).
    void zoomExtents();
    // Which tab of the drawing the view shows: 0 model space, then the paper-space layouts.
    // Picks and selections stay in model space.
    void showLayout(std::size_t index);
    std::size_t shownLayout() const { return layout_; }
    // What the view draws highlighted: the objects the running tool has taken by on-screen
    // selection (what its filter drops is not among them), until its run ends.
    std::vector<EntityPtr> selectionMarks() const;
    // Repaints when the drawing may have changed since it was last drawn (the host counted
    // calls since); nothing happens otherwise.
    void followDrawing();
    // Draws the entities anew into the kept image, as a paint does when it cannot use it.
    void renderDrawing();
    // What the last drawing into the kept image drew.
    const PaintCounts& lastPaint() const { return lastPaint_; }
    // Draws the drawing anew at the next paint (a switch of how it is shown changed).
    void redraw();
    // The window shows the drawing as it stands, whole: shown, zoomed as asked (a zoom to the
    // extents waiting for the first show is done), and painted since the drawing, the view or
    // the size last changed, not while a pan or zoom goes on.
    bool frameCurrent() const;
    // Model space above this many entities draws what is smaller than a pixel as a dot.
    static constexpr std::size_t kDetailLimit = 10'000;
    // How long the view must rest after a pan or zoom before it is drawn anew, in ms.
    static constexpr int kSettleMilliseconds = 150;

signals:
    // Drawing coordinates under the cursor.
    void cursorMoved(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void syncView();
    void storeView();
    void inputChanged();
    bool wantsPoint() const;
    bool wantsObjects() const;
    Point3 snappedPoint(const QPointF& pixel);
    void leftClick(const QPointF& pixel);
    void finishWindow(const Point3& end);
    void paintOverlays(QPainter& painter);
    memory::EntityContainer& shownSpace() const;
    void viewMoved();
    bool cacheShowsDrawing() const;

    std::shared_ptr<memory::MemoryDocument> document_;
    QPointer<InteractiveInput> input_;
    ViewTransform transform_;
    Point3 storedMin_, storedMax_;
    bool synced_ = false;
    bool fitWhenShown_ = false;
    QPointF mouse_;
    bool mouseInside_ = false;
    std::optional<SnapPoint> snap_;
    std::optional<Point3> windowStart_;
    QPointF windowPressPixel_;
    bool windowByDrag_ = false;
    std::optional<QPointF> panFrom_;
    std::size_t layout_ = 0;

    QImage cache_;             // the entities as last drawn, without the overlays
    ViewTransform cacheView_;  // the mapping they were drawn with
    std::uint64_t cacheRevision_ = 0;
    bool cacheValid_ = false;
    bool moving_ = false;  // a pan or zoom goes on: the kept image is moved, not redrawn
    std::unique_ptr<BlockGraphicsCache> blocks_;  // of the drawing shown
    PaintCounts lastPaint_;
    class QTimer* settle_ = nullptr;
    // What the last whole paint showed: the drawing's revision and the mapping.
    bool framePainted_ = false;
    std::uint64_t frameRevision_ = 0;
    ViewTransform frameView_;
};

}  // namespace cad::view
