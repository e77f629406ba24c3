#include "platform/cad/view/DrawingView.h"

#include "platform/cad/Error.h"
#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/geometry/Shape.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryLayers.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/view/BlockGraphicsCache.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HostReads.h"
#include "platform/cad/view/InteractiveInput.h"
#include "platform/cad/view/PickGeometry.h"
#include "platform/cad/memory/RunPicks.h"
#include "platform/cad/view/SheetViewports.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace cad::view {

namespace {

const QColor kBackground(33, 40, 48);
const QColor kForeground(Qt::white);
const QColor kSnapColor(255, 200, 0);
// One wheel notch zooms by this factor.
constexpr double kWheelZoom = 1.2;
// Share of the drawing's size left free around it by a zoom to the extents.
constexpr double kExtentsMargin = 0.05;
// Pixels of a screen of 96 dots per inch in a millimetre: the width of lineweights on the
// model tab.
constexpr double kScreenPixelsPerMm = 96.0 / 25.4;

InputAnswer answerOf(InputAnswer::Kind kind, const Point3& point = {}) {
    InputAnswer a;
    a.kind = kind;
    a.point = point;
    return a;
}

// The extents of what the window draws of a space: entities on layers that are off or frozen,
// invisible ones and kinds it does not draw are left out.
geometry::Box drawnExtents(memory::MemoryDocument& document, const memory::EntityContainer& space) {
    geometry::Box box;
    QHash<QString, bool> shownLayers;
    for (const EntityPtr& e : space.entities()) {
        if (e->isErased() || !e->Visible()) continue;
        if (auto* generic = dynamic_cast<const GenericEntity*>(e.get()); generic && !generic->drawn()) continue;
        auto shown = shownLayers.find(e->layerName());
        if (shown == shownLayers.end()) {
            const auto layer = document.layerTable().find(e->layerName());
            shown = shownLayers.insert(e->layerName(), !layer || (layer->LayerOn() && !layer->Freeze()));
        }
        if (!*shown) continue;
        const geometry::Box b = e->box();
        if (b.valid && std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY))
            box.add(b);
    }
    return box;
}

}  // namespace

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    transform_.setViewSize(size());
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMilliseconds);
    connect(settle_, &QTimer::timeout, this, [this] {
        moving_ = false;
        update();
    });
}

DrawingView::~DrawingView() = default;

void DrawingView::setDocument(std::shared_ptr<memory::MemoryDocument> document) {
    if (document == document_) return;
    document_ = std::move(document);
    blocks_ = std::make_unique<BlockGraphicsCache>();
    layout_ = 0;
    synced_ = false;
    fitWhenShown_ = false;
    cacheValid_ = false;
    framePainted_ = false;
    windowStart_.reset();
    snap_.reset();
    update();
}

void DrawingView::setInput(InteractiveInput* input) {
    if (input_) disconnect(input_, nullptr, this, nullptr);
    input_ = input;
    if (input_) connect(input_, &InteractiveInput::changed, this, &DrawingView::inputChanged);
    if (input_)
        connect(input_, &InteractiveInput::snapOverrideChanged, this, [this] {
            // The marker moves to where the typed snap puts the point under the cursor.
            if (mouseInside_ && wantsPoint()) {
                syncView();
                snappedPoint(mouse_);
            }
            update();
        });
}

const ViewTransform& DrawingView::transform() {
    syncView();
    return transform_;
}

void DrawingView::syncView() {
    transform_.setViewSize(size());
    if (!document_) return;
    Point3 a, b;
    document_->viewWindow(a, b);
    if (synced_ && a == storedMin_ && b == storedMax_) return;
    // The drawing's view was set from outside (a zoom of a tool, another drawing): show it,
    // widened to this window's shape.
    transform_.setWindow(a, b);
    storeView();
}

void DrawingView::storeView() {
    if (!document_) return;
    storedMin_ = transform_.lowerLeft();
    storedMax_ = transform_.upperRight();
    document_->setView(storedMin_, storedMax_);
    synced_ = true;
}

void DrawingView::zoomExtents() {
    if (!document_) return;
    fitWhenShown_ = !isVisible();
    geometry::Box box;
    try {
        HostReads reads(document_->host());
        box = drawnExtents(*document_, shownSpace());
    } catch (const cad::Error&) {
        return;  // the host has closed
    }
    if (!box.valid) return;
    const double margin = std::max({box.maxX - box.minX, box.maxY - box.minY, 1.0}) * kExtentsMargin;
    document_->setView({box.minX - margin, box.minY - margin, 0.0}, {box.maxX + margin, box.maxY + margin, 0.0});
    synced_ = false;
    syncView();
    // Drawn anew: the drawing may have been filled since it was last drawn at this view.
    cacheValid_ = false;
    update();
}

memory::EntityContainer& DrawingView::shownSpace() const {
    const auto& layouts = document_->layouts();
    return layout_ > 0 && layout_ < layouts.size() ? *layouts[layout_].space : document_->modelSpace();
}

void DrawingView::showLayout(std::size_t index) {
    if (index == layout_) return;
    layout_ = index;
    cacheValid_ = false;
    zoomExtents();
    update();
}

std::vector<EntityPtr> DrawingView::selectionMarks() const {
    return document_ ? document_->runPicks().entities() : std::vector<EntityPtr>();
}

void DrawingView::followDrawing() {
    if (document_ && (!cacheValid_ || document_->host().revision != cacheRevision_)) update();
}

void DrawingView::redraw() {
    cacheValid_ = false;
    update();
}

bool DrawingView::frameCurrent() const {
    if (!document_ || !isVisible() || fitWhenShown_ || moving_ || !framePainted_) return false;
    Point3 a, b;
    document_->viewWindow(a, b);
    return synced_ && a == storedMin_ && b == storedMax_ && frameRevision_ == document_->host().revision &&
           frameView_.center() == transform_.center() && frameView_.unitsPerPixel() == transform_.unitsPerPixel() &&
           frameView_.viewSize() == QSizeF(size());
}

void DrawingView::viewMoved() {
    moving_ = true;
    settle_->start();
}

// ------------------------------------------------------------------------------ requests

bool DrawingView::wantsPoint() const {
    const InputRequest* r = input_ ? input_->pending() : nullptr;
    return r && (r->kind == InputRequest::Kind::Point || r->kind == InputRequest::Kind::Corner ||
                 r->kind == InputRequest::Kind::Angle);
}

bool DrawingView::wantsObjects() const {
    const InputRequest* r = input_ ? input_->pending() : nullptr;
    return r && r->kind == InputRequest::Kind::SelectObjects;
}

void DrawingView::inputChanged() {
    const InputRequest* r = input_ ? input_->pending() : nullptr;
    if (r && r->kind != InputRequest::Kind::SelectObjects) windowStart_.reset();
    if (!r && input_ && input_->lastAnswer()) {
        // Enter or Esc ends the selection; a pick or a window lets it go on.
        const auto kind = input_->lastAnswer()->kind;
        if (kind == InputAnswer::Kind::Enter || kind == InputAnswer::Kind::Escape) windowStart_.reset();
    }
    snap_.reset();
    update();
}

Point3 DrawingView::snappedPoint(const QPointF& pixel) {
    const Point3 world = transform_.toWorld(pixel);
    if (!document_ || !wantsPoint()) return world;
    try {
        HostReads reads(document_->host());
        const std::optional<int>& typed = input_->snapOverride();
        const int modes = typed ? *typed : document_->variables().get(QStringLiteral("OSMODE")).toInt();
        snap_ = findSnap(*document_, world, transform_.toUnits(kSnapAperture), modes, input_->pending()->base);
    } catch (const cad::Error&) {
        snap_.reset();
    }
    return snap_ ? snap_->at : world;
}

void DrawingView::leftClick(const QPointF& pixel) {
    const InputRequest* r = input_ ? input_->pending() : nullptr;
    if (!r || !document_) return;
    syncView();
    switch (r->kind) {
    case InputRequest::Kind::Point:
    case InputRequest::Kind::Corner:
    case InputRequest::Kind::Angle: input_->deliver(answerOf(InputAnswer::Kind::Point, snappedPoint(pixel))); break;
    case InputRequest::Kind::Entity: {
        const Point3 at = transform_.toWorld(pixel);
        EntityPtr picked;
        try {
            HostReads reads(document_->host());
            picked = nearestEntity(*document_, at, transform_.toUnits(kPickBox));
        } catch (const cad::Error&) {}
        InputAnswer a = answerOf(picked ? InputAnswer::Kind::Pick : InputAnswer::Kind::Miss, at);
        if (picked) a.handle = picked->handleText();
        input_->deliver(a);
        break;
    }
    case InputRequest::Kind::SelectObjects: {
        const Point3 at = transform_.toWorld(pixel);
        if (windowStart_) {
            finishWindow(at);
            break;
        }
        EntityPtr picked;
        try {
            HostReads reads(document_->host());
            picked = nearestEntity(*document_, at, transform_.toUnits(kPickBox));
        } catch (const cad::Error&) {}
        if (picked) {
            InputAnswer a = answerOf(InputAnswer::Kind::Pick, at);
            a.handle = picked->handleText();
            input_->deliver(a);
        } else {
            windowStart_ = at;
            windowPressPixel_ = pixel;
            windowByDrag_ = true;
            update();
        }
        break;
    }
    case InputRequest::Kind::String: break;
    }
}

void DrawingView::finishWindow(const Point3& end) {
    const Point3 start = *windowStart_;
    windowStart_.reset();
    // To the right a window, to the left a crossing window.
    const bool window = end.x >= start.x;
    InputAnswer a = answerOf(window ? InputAnswer::Kind::Window : InputAnswer::Kind::Crossing, start);
    a.corner = end;
    input_->deliver(a);
    update();
}

// --------------------------------------------------------------------------------- events

void DrawingView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Same centre and scale in the new size.
    transform_.setViewSize(size());
    if (synced_) storeView();
}

void DrawingView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (fitWhenShown_) zoomExtents();
}

void DrawingView::wheelEvent(QWheelEvent* event) {
    syncView();
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) return;
    transform_.zoomAt(event->position(), std::pow(kWheelZoom, notches));
    storeView();
    viewMoved();
    update();
    event->accept();
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
    mouse_ = event->position();
    if (event->button() == Qt::MiddleButton) {
        syncView();
        panFrom_ = event->position();
        return;
    }
    if (event->button() == Qt::RightButton) {
        // A right click is Enter; it also drops a window being opened.
        windowStart_.reset();
        if (input_ && input_->pending()) input_->deliver(answerOf(InputAnswer::Kind::Enter));
        update();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        const bool closingWindow = windowStart_.has_value();
        leftClick(event->position());
        // A window opened by this press may still be closed by a drag.
        if (!closingWindow && windowStart_)
            windowByDrag_ = true;
        else
            windowByDrag_ = false;
    }
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
    mouse_ = event->position();
    mouseInside_ = true;
    if (panFrom_) {
        transform_.panBy(event->position() - *panFrom_);
        panFrom_ = event->position();
        storeView();
        viewMoved();
    }
    syncView();
    const Point3 world = wantsPoint() ? snappedPoint(mouse_) : transform_.toWorld(mouse_);
    if (!wantsPoint()) snap_.reset();
    emit cursorMoved(world.x, world.y);
    update();
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        panFrom_.reset();
        return;
    }
    if (event->button() == Qt::LeftButton && windowStart_ && windowByDrag_) {
        windowByDrag_ = false;
        const QPointF moved = event->position() - windowPressPixel_;
        // A press and release in one place leaves the window open for a second click.
        if (std::max(std::abs(moved.x()), std::abs(moved.y())) > kDragThreshold && wantsObjects()) {
            syncView();
            finishWindow(transform_.toWorld(event->position()));
        }
    }
}

void DrawingView::leaveEvent(QEvent* event) {
    mouseInside_ = false;
    snap_.reset();
    update();
    QWidget::leaveEvent(event);
}

// -------------------------------------------------------------------------------- painting

bool DrawingView::cacheShowsDrawing() const {
    const qreal ratio = devicePixelRatioF();
    return cacheValid_ && document_ && cacheRevision_ == document_->host().revision &&
           cache_.size() == size() * ratio && cache_.devicePixelRatio() == ratio;
}

void DrawingView::renderDrawing() {
    const qreal ratio = devicePixelRatioF();
    if (cache_.size() != size() * ratio || cache_.devicePixelRatio() != ratio) {
        cache_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        cache_.setDevicePixelRatio(ratio);
    }
    cache_.fill(kBackground);
    cacheValid_ = false;
    if (!document_) return;
    // Read before the host's own reads, which leave the count as it was.
    const std::uint64_t revision = document_->host().revision;
    QPainter painter(&cache_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    try {
        HostReads reads(document_->host());
        syncView();
        std::unordered_set<const Entity*> marked;
        for (const EntityPtr& e : selectionMarks()) marked.insert(e.get());
        if (!blocks_) blocks_ = std::make_unique<BlockGraphicsCache>();
        memory::EntityContainer& space = shownSpace();
        const bool sheet = &space != &document_->modelSpace();
        PaintStyle style;
        style.foreground = kForeground;
        style.background = kBackground;
        if (document_->variables().get(QStringLiteral("LWDISPLAY")).toInt() != 0)
            // On the model tab a weight keeps its width in pixels at any zoom; on a sheet, whose
            // units are millimetres, it is as wide as it would be printed.
            style.lineweightPixelsPerMm = sheet ? 1.0 / transform_.unitsPerPixel() : kScreenPixelsPerMm;
        EntityPainter entities(painter, transform_.worldToPixels(), *document_, kForeground, blocks_.get());
        entities.setStyle(style);
        geometry::Box area;
        const Point3 a = transform_.lowerLeft(), b = transform_.upperRight();
        area.add(a.x, a.y);
        area.add(b.x, b.y);
        PaintCounts throughViewports;
        // A sheet's own entities lie over what its viewports show of model space.
        if (sheet)
            paintViewportContents(painter, transform_.worldToPixels(), area, *document_, space, style, *blocks_,
                                  kDetailLimit, throughViewports);
        const double detail = space.liveCount() > kDetailLimit ? transform_.toUnits(1.0) : 0.0;
        space.visitArea(
            area, detail, [&](const Entity& e, const geometry::Box&) { entities.paint(e, marked.count(&e) != 0); },
            [&](const Entity& e, const geometry::Box& box) { entities.paintDot(e, box, marked.count(&e) != 0); });
        lastPaint_ = entities.counts();
        addPaintCounts(lastPaint_, throughViewports);
    } catch (const cad::Error&) {
        // The host has closed: nothing left to draw.
    }
    cacheView_ = transform_;
    cacheRevision_ = revision;
    cacheValid_ = true;
}

void DrawingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!document_) {
        painter.fillRect(rect(), kBackground);
        paintOverlays(painter);
        return;
    }
    {
        HostReads reads(document_->host());
        syncView();
    }
    const bool sameView = cacheView_.center() == transform_.center() &&
                          cacheView_.unitsPerPixel() == transform_.unitsPerPixel() &&
                          cacheView_.viewSize() == transform_.viewSize();
    if (cacheShowsDrawing() && !sameView && moving_) {
        // Panning or zooming: the kept image, moved to where its drawing now lies.
        painter.fillRect(rect(), kBackground);
        painter.setTransform(cacheView_.worldToPixels().inverted() * transform_.worldToPixels());
        painter.drawImage(QPointF(0, 0), cache_);
        painter.resetTransform();
    } else {
        if (!cacheShowsDrawing() || !sameView) renderDrawing();
        painter.drawImage(QPointF(0, 0), cache_);
        framePainted_ = cacheValid_;
        frameRevision_ = cacheRevision_;
        frameView_ = cacheView_;
    }
    paintOverlays(painter);
}

void DrawingView::paintOverlays(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    const InputRequest* r = input_ ? input_->pending() : nullptr;
    const QPointF cursor = snap_ ? transform_.toPixels(snap_->at) : mouse_;
    QPen band(QColor(220, 220, 220));
    band.setCosmetic(true);
    if (r && r->base && mouseInside_) {
        painter.setPen(band);
        painter.setBrush(Qt::NoBrush);
        const QPointF base = transform_.toPixels(*r->base);
        if (r->kind == InputRequest::Kind::Corner)
            painter.drawRect(QRectF(base, cursor).normalized());
        else
            painter.drawLine(base, cursor);
    }
    if (windowStart_ && mouseInside_) {
        const QPointF start = transform_.toPixels(*windowStart_);
        const bool window = mouse_.x() >= start.x();
        QPen edge(window ? QColor(80, 140, 255) : QColor(80, 220, 120));
        edge.setCosmetic(true);
        if (!window) edge.setStyle(Qt::DashLine);
        painter.setPen(edge);
        QColor fill = edge.color();
        fill.setAlpha(40);
        painter.setBrush(fill);
        painter.drawRect(QRectF(start, mouse_).normalized());
        painter.setBrush(Qt::NoBrush);
    }
    if (!mouseInside_) return;
    if (r && (r->kind == InputRequest::Kind::Entity || r->kind == InputRequest::Kind::SelectObjects) && !windowStart_) {
        painter.setPen(band);
        painter.drawRect(QRectF(mouse_ - QPointF(kPickBox, kPickBox), mouse_ + QPointF(kPickBox, kPickBox)));
    }
    if (snap_) {
        QPen pen(kSnapColor);
        pen.setCosmetic(true);
        pen.setWidth(2);
        painter.setPen(pen);
        const double s = 6;
        const QPointF dx(s, 0), dy(0, s);
        switch (snap_->kind) {
        case SnapPoint::Kind::End: painter.drawRect(QRectF(cursor - QPointF(s, s), cursor + QPointF(s, s))); break;
        case SnapPoint::Kind::Middle:
            painter.drawPolygon(QPolygonF({cursor + QPointF(0, -s), cursor + QPointF(s, s), cursor + QPointF(-s, s)}));
            break;
        case SnapPoint::Kind::Center: painter.drawEllipse(cursor, s, s); break;
        case SnapPoint::Kind::Node:
            painter.drawEllipse(cursor, s, s);
            painter.drawLine(cursor - dx - dy, cursor + dx + dy);
            painter.drawLine(cursor - dx + dy, cursor + dx - dy);
            break;
        case SnapPoint::Kind::Quadrant:
            painter.drawPolygon(QPolygonF({cursor - dy, cursor + dx, cursor + dy, cursor - dx}));
            break;
        case SnapPoint::Kind::Intersection:
            painter.drawLine(cursor - dx - dy, cursor + dx + dy);
            painter.drawLine(cursor - dx + dy, cursor + dx - dy);
            break;
        case SnapPoint::Kind::Insertion:
            painter.drawPolyline(QPolygonF({cursor - dx - dy, cursor - dy, cursor, cursor + dx, cursor + dx + dy,
                                            cursor - dx + dy, cursor - dx - dy}));
            break;
        case SnapPoint::Kind::Perpendicular:
            painter.drawPolyline(QPolygonF({cursor - dx - dy, cursor - dx + dy, cursor + dx + dy}));
            painter.drawPolyline(QPolygonF({cursor - dx, cursor, cursor + dy}));
            break;
        case SnapPoint::Kind::Nearest:
            painter.drawPolygon(QPolygonF({cursor - dx - dy, cursor + dx - dy, cursor - dx + dy, cursor + dx + dy}));
            break;
        }
    }
}

}  // namespace cad::view
