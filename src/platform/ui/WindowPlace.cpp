#include "platform/ui/WindowPlace.h"

#include "platform/desktop/CurrentDesktop.h"

#include <QEvent>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace ui {

namespace {

// A frame encloses its client: a reading that does not is taken while the window manager is still
// making the frame, and is not yet the frame's.
bool encloses(const QRect& frame, const QRect& client) { return frame != client && frame.contains(client); }

bool framed(const QWidget* window) {
    return window->isVisible() && encloses(window->frameGeometry(), window->geometry());
}

void applyOuter(QWidget* window, const QRect& outer) {
    // The frame's share is taken off the outer size only once the frame is whole: one read
    // while it is being made could be smaller than the client, and the window would grow.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QSize frameShare = encloses(frame, client) ? frame.size() - client.size() : QSize(0, 0);
    window->move(outer.topLeft());
    window->resize(std::max(0, outer.width() - frameShare.width()), std::max(0, outer.height() - frameShare.height()));
}

// Watches a shown window for its frame, then gives the place again. A window manager need
// not move the window when it frames it (the frame may just grow around it), so no event says
// when the frame is there: the window is looked at a few times a second. The window manager
// and the toolkit may still move the window once or twice after that (a placement of their
// own, a position the toolkit sends again), so the place is held for a short while; then the
// window is the user's to move. Without a window manager no frame comes and the watch ends.
class FramePlacer : public QObject {
public:
    FramePlacer(QWidget* window, const QRect& outer) : QObject(window), window_(window), outer_(outer) {
        setObjectName(QStringLiteral("ui_FramePlacer"));
        window->installEventFilter(this);
        connect(&watch_, &QTimer::timeout, this, [this] { look(); });
        watch_.setInterval(WatchMs);
        if (window->isVisible()) startWatching();
    }
    void retarget(const QRect& outer) { outer_ = outer; }
    // The place being given, while the window is shown and its frame is awaited or held.
    std::optional<QRect> holding() const {
        if (!watch_.isActive() || !window_ || !window_->isVisible()) return std::nullopt;
        return outer_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::Show) startWatching();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) look();
        return false;
    }

private:
    static constexpr int WatchMs = 20;
    static constexpr int FrameWaitMs = 3000;
    static constexpr int HoldMs = 1000;
    // A window manager that insists on a place of its own is not fought for ever.
    static constexpr int MaxReapplied = 4;

    void startWatching() {
        shownFor_.start();
        watch_.start();
    }

    void look() {
        if (!window_) return;
        if (!window_->isVisible()) {
            watch_.stop();
            return;
        }
        if (!framed(window_)) {
            if (shownFor_.isValid() && shownFor_.elapsed() > FrameWaitMs) finish();
            return;
        }
        if (!framedFor_.isValid()) framedFor_.start();
        if (window_->frameGeometry() != outer_ && reapplied_ < MaxReapplied) {
            ++reapplied_;
            applyOuter(window_, outer_);
        }
        if (framedFor_.elapsed() > HoldMs) finish();
    }

    void finish() {
        watch_.stop();
        if (window_) window_->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> window_;
    QRect outer_;
    QTimer watch_;
    QElapsedTimer shownFor_;
    QElapsedTimer framedFor_;
    int reapplied_ = 0;
};

QRect workArea() {
    if (!desktop::hasCurrent()) return {};
    return desktop::current().WorkArea();
}

}  // namespace

QRect keptInside(const QRect& outer, const QRect& area) {
    if (area.isEmpty()) return outer;
    QRect kept(outer.topLeft(), QSize(std::min(outer.width(), area.width()), std::min(outer.height(), area.height())));
    if (kept.right() > area.right()) kept.moveRight(area.right());
    if (kept.bottom() > area.bottom()) kept.moveBottom(area.bottom());
    if (kept.left() < area.left()) kept.moveLeft(area.left());
    if (kept.top() < area.top()) kept.moveTop(area.top());
    return kept;
}

QRect keptOnWorkArea(const QRect& outer) { return keptInside(outer, workArea()); }

namespace {

FramePlacer* placerOf(const QWidget* window) {
    return window->findChild<FramePlacer*>(QStringLiteral("ui_FramePlacer"), Qt::FindDirectChildrenOnly);
}

}  // namespace

void placeWindow(QWidget* window, const QRect& place) {
    // A placer still watching takes the new place first: the move below reaches it at once.
    FramePlacer* placer = placerOf(window);
    if (placer != nullptr) placer->retarget(place);
    applyOuter(window, place);
    if (placer == nullptr && !framed(window)) new FramePlacer(window, place);
}

QRect outerGeometry(const QWidget* window) {
    if (const FramePlacer* placer = placerOf(window)) {
        if (const std::optional<QRect> place = placer->holding()) return *place;
    }
    return window->frameGeometry();
}

}  // namespace ui
