/*
 * Simulates a desktop in memory for tests: windows live in a map keyed by handle, top-level ones
 * also in a front-first Z-order list where topmost windows stand ahead of ordinary ones. Windows
 * registered through hWnd mirror a live QWidget and drop out of every lookup once that widget is
 * destroyed, because all lookups go through find. Posted characters and SendKeys strokes wait in
 * two queues that pump() drains into per-window handlers. Calls that change the desktop append to
 * logs a test reads and clearLogs() empties; the scripting calls change state without logging.
 */
#include "platform/desktop/FakeDesktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace desktop {
namespace {
// Pause wraps the clock at midnight with this.
constexpr double SecondsPerDay = 86400.0;
constexpr std::uint64_t GiB = 1024ull * 1024 * 1024;
}  // namespace

FakeDesktop::FakeDesktop() : nextHandle_(0x10010) {
    // Default memory figures; a test replaces all of them at once with setMemoryStatus.
    memory_.totalPhys = 8 * GiB;
    memory_.availPhys = 3 * GiB;
    memory_.totalPageFile = 12 * GiB;
    memory_.availPageFile = 6 * GiB;
    memory_.totalVirtual = 128ull * 1024 * GiB;
    memory_.availVirtual = 127ull * 1024 * GiB;
    memory_.memoryLoad = 62;
}

FakeDesktop::~FakeDesktop() = default;

// The non-const overload reuses the const lookup; the map entries themselves are modifiable, so
// removing const only undoes what the const overload added.
FakeDesktop::Window* FakeDesktop::find(Handle window) { return const_cast<Window*>(std::as_const(*this).find(window)); }

const FakeDesktop::Window* FakeDesktop::find(Handle window) const {
    const auto it = windows_.find(window);
    if (it == windows_.end()) return nullptr;
    // One of the program's own windows lives as long as its widget.
    if (it->second.backedByWidget && it->second.widget.isNull()) return nullptr;
    return &it->second;
}

// ---- scripting ---------------------------------------------------------------------------

Handle FakeDesktop::addWindow(const NewWindow& setup) {
    const Handle handle = nextHandle_;
    // The counter only grows, so a handle is never reused after destroyWindow and a stale handle
    // stays invalid.
    nextHandle_ += 0x10;
    Window window;
    window.className = setup.className;
    window.title = setup.title;
    window.parent = setup.parent;
    window.placement = setup.placement;
    window.visible = setup.visible;
    window.topmost = setup.topmost;
    // A child never enters zOrder_ and is never topmost; only its parent's children list reaches
    // it.
    if (setup.parent != NoWindow) {
        Window* parent = find(setup.parent);
        // nextHandle_ has already advanced, so a failed call still uses up a handle, but no
        // half-added window remains.
        if (parent == nullptr) throw std::invalid_argument("FakeDesktop::addWindow: no such parent");
        parent->children.push_back(handle);
        window.topmost = false;
        windows_.emplace(handle, std::move(window));
        return handle;
    }
    // Read before the move, since the window is moved into the map on the next line.
    const bool topmost = window.topmost;
    windows_.emplace(handle, std::move(window));
    if (topmost) {
        // Bottom of the topmost band.
        auto firstOrdinary =
            std::find_if(zOrder_.begin(), zOrder_.end(), [this](Handle h) { return !windows_.at(h).topmost; });
        // Example: order [T1, A, B] with only T1 topmost; a new topmost T2 goes before A, giving
        // [T1, T2, A, B].
        zOrder_.insert(firstOrdinary, handle);
    } else {
        // An ordinary window goes to the very bottom.
        zOrder_.push_back(handle);
    }
    return handle;
}

void FakeDesktop::setTitleProvider(Handle window, std::function<QString()> get,
                                   std::function<void(const QString&)> set) {
    Window* w = find(window);
    if (w == nullptr) throw std::invalid_argument("FakeDesktop::setTitleProvider: no such window");
    w->titleGet = std::move(get);
    w->titleSet = std::move(set);
}

void FakeDesktop::destroyWindow(Handle window) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    // Copied because each recursive call erases that child from this window's children list while
    // the loop runs.
    const std::vector<Handle> children = it->second.children;
    for (Handle child : children) destroyWindow(child);
    it = windows_.find(window);
    if (Window* parent = find(it->second.parent)) std::erase(parent->children, window);
    windows_.erase(it);
    std::erase(zOrder_, window);
    // A destroyed foreground window leaves no window in front.
    if (foreground_ == window) foreground_ = NoWindow;
}

void FakeDesktop::setVisible(Handle window, bool visible) {
    if (Window* w = find(window)) {
        // IsWindowVisible reads the widget for a widget-backed window, so the widget must change
        // too, not only the flag.
        if (w->widget) w->widget->setVisible(visible);
        w->visible = visible;
    }
}

void FakeDesktop::setForeground(Handle window) { foreground_ = window; }

void FakeDesktop::setPlacement(Handle window, const WindowPlacement& placement) {
    if (Window* w = find(window)) w->placement = placement;
}

bool FakeDesktop::isTopmost(Handle window) const {
    const Window* w = find(window);
    return w != nullptr && w->topmost;
}

void FakeDesktop::pressKey(int virtualKey) {
    // Code 0 is never pressed, which keeps GetKeyState's rule that code 0 is never down.
    if (virtualKey == 0) return;
    keysDown_.insert(virtualKey);
    // The listener gets the window in front at press time, which may be NoWindow.
    if (keyListener_) keyListener_(foreground_, virtualKey);
}

void FakeDesktop::releaseKey(int virtualKey) { keysDown_.erase(virtualKey); }

void FakeDesktop::releaseAllKeys() { keysDown_.clear(); }

void FakeDesktop::setKeyListener(std::function<void(Handle, int)> listener) { keyListener_ = std::move(listener); }

void FakeDesktop::setCharHandler(Handle window, std::function<void(char16_t)> handler) {
    Window* w = find(window);
    if (w == nullptr) throw std::invalid_argument("FakeDesktop::setCharHandler: no such window");
    w->charHandler = std::move(handler);
}

void FakeDesktop::setKeystrokeHandler(Handle window, std::function<void(const KeyStroke&)> handler) {
    Window* w = find(window);
    if (w == nullptr) throw std::invalid_argument("FakeDesktop::setKeystrokeHandler: no such window");
    w->strokeHandler = std::move(handler);
}

int FakeDesktop::pump() {
    int delivered = 0;
    // A handler may post again; what it posts is delivered in the same pump, in order.
    while (!charQueue_.empty() || !strokeQueue_.empty()) {
        std::vector<QueuedChar> chars;
        std::vector<QueuedStroke> strokes;
        // Swapping takes the current batch out before any handler runs, so what a handler posts
        // lands in the emptied queues and is picked up by the next round; within a round all
        // characters go before all keystrokes.
        chars.swap(charQueue_);
        strokes.swap(strokeQueue_);
        for (const QueuedChar& queued : chars) {
            // Input for a window destroyed since it was queued, or one with no handler, is dropped
            // and not counted.
            const Window* w = find(queued.window);
            if (w != nullptr && w->charHandler) {
                // The handler is copied so it stays alive even if it destroys the window or
                // replaces its own handler.
                auto handler = w->charHandler;
                handler(queued.code);
                ++delivered;
            }
        }
        for (const QueuedStroke& queued : strokes) {
            const Window* w = find(queued.window);
            if (w != nullptr && w->strokeHandler) {
                auto handler = w->strokeHandler;
                handler(queued.stroke);
                ++delivered;
            }
        }
    }
    return delivered;
}

void FakeDesktop::setPrevInstance(bool running) { prevInstance_ = running; }
void FakeDesktop::setAppPath(const QString& folder) { appPath_ = folder; }
void FakeDesktop::setMemoryStatus(const MemoryStatus& status) { memory_ = status; }
void FakeDesktop::setScreenSize(QSize pixels) { screen_ = pixels; }
void FakeDesktop::setTime(double secondsSinceMidnight) { clock_ = secondsSinceMidnight; }

void FakeDesktop::setProgramHandler(std::function<StartResult(const ProgramStart&)> handler) {
    programHandler_ = std::move(handler);
}

void FakeDesktop::setUrlHandlerAvailable(bool available) { urlHandler_ = available; }

QString FakeDesktop::sentKeysText() const {
    QStringList parts;
    for (const KeyStroke& stroke : sentKeys_) parts << stroke.describe();
    return parts.join(u' ');
}

void FakeDesktop::clearLogs() {
    // Only the logs are cleared; windows, keys, queues, handlers and the clock stay as they are.
    posted_.clear();
    titles_.clear();
    placements_.clear();
    topmost_.clear();
    starts_.clear();
    urls_.clear();
    activations_.clear();
    sentKeys_.clear();
    pauses_.clear();
    endCalls_ = 0;
}

// ---- Desktop -----------------------------------------------------------------------------

std::vector<Handle> FakeDesktop::EnumWindows() const {
    std::vector<Handle> out;
    // Widget-backed windows whose widget is gone are skipped here, though their entries remain in
    // zOrder_ and windows_.
    for (Handle h : zOrder_) {
        if (find(h) != nullptr) out.push_back(h);
    }
    return out;
}

// Pre-order walk: for A with children B (itself holding C) and D, the result is B, C, D.
void FakeDesktop::appendDescendants(Handle parent, std::vector<Handle>& out) const {
    const Window* w = find(parent);
    if (w == nullptr) return;
    for (Handle child : w->children) {
        out.push_back(child);
        appendDescendants(child, out);
    }
}

std::vector<Handle> FakeDesktop::EnumChildWindows(Handle parent) const {
    std::vector<Handle> out;
    appendDescendants(parent, out);
    return out;
}

bool FakeDesktop::IsWindow(Handle window) const { return find(window) != nullptr; }

bool FakeDesktop::IsWindowVisible(Handle window) const {
    const Window* w = find(window);
    if (w == nullptr) return false;
    // The widget is alive here, since find rejects widget-backed windows whose widget is gone.
    return w->backedByWidget ? w->widget->isVisible() : w->visible;
}

QString FakeDesktop::GetClassName(Handle window) const {
    const Window* w = find(window);
    return w == nullptr ? QString() : w->className;
}

QString FakeDesktop::GetWindowText(Handle window) const {
    const Window* w = find(window);
    if (w == nullptr) return {};
    // A title provider takes precedence over both the widget's title and the stored one.
    if (w->titleGet) return w->titleGet();
    if (w->backedByWidget) return w->widget->windowTitle();
    return w->title;
}

bool FakeDesktop::SetWindowText(Handle window, const QString& title) {
    Window* w = find(window);
    if (w == nullptr) return false;
    if (w->titleSet) {
        w->titleSet(title);
    } else if (w->backedByWidget) {
        w->widget->setWindowTitle(title);
    }
    // The stored title is updated even when a provider or widget holds the real one; GetWindowText
    // reads theirs first, so this copy is shown only for a plain scripted window.
    w->title = title;
    titles_.push_back({window, title});
    return true;
}

std::optional<WindowPlacement> FakeDesktop::GetWindowPlacement(Handle window) const {
    const Window* w = find(window);
    if (w == nullptr) return std::nullopt;
    // A scripted window reports its placement as stored; setPlacement and SetWindowPlacement both
    // write there.
    if (!w->backedByWidget) return w->placement;
    const QWidget* widget = w->widget.data();
    const QRect frame =
        widget->isMaximized() || widget->isMinimized() ? widget->normalGeometry() : widget->frameGeometry();
    WindowPlacement placement;
    placement.showCmd = widget->isMinimized()   ? ShowState::Minimised
                        : widget->isMaximized() ? ShowState::Maximised
                                                : ShowState::Normal;
    // Edges, not size: a frame at (10, 20) sized 300 by 200 gives {10, 20, 310, 220}.
    placement.normalPosition = {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    return placement;
}

void FakeDesktop::setTitleBarHeight(Handle window, int pixels) {
    if (Window* w = find(window)) w->titleBarHeight = pixels;
}

std::optional<Rect> FakeDesktop::GetTitleBarInfo(Handle window) const {
    const Window* w = find(window);
    if (w == nullptr) return std::nullopt;
    if (w->backedByWidget) return titleBarOf(w->widget.data());
    // A scripted window needs a positive height from setTitleBarHeight; a maximised one still
    // measures from its normal rectangle.
    if (!w->visible || w->titleBarHeight <= 0 || w->placement.showCmd == ShowState::Minimised) return std::nullopt;
    const Rect& r = w->placement.normalPosition;
    // Example: normal rectangle {0, 0, 800, 600} with height 30 gives {0, 0, 800, 30}.
    return Rect{r.left, r.top, r.right, r.top + w->titleBarHeight};
}

bool FakeDesktop::SetWindowPlacement(Handle window, const WindowPlacement& placement) {
    Window* w = find(window);
    if (w == nullptr) return false;
    w->placement = placement;
    if (w->backedByWidget) {
        const Rect& r = placement.normalPosition;
        QWidget* widget = w->widget.data();
        // Clearing the state first lets move and resize set the normal rectangle; a minimised or
        // maximised state is then applied on top of it.
        widget->setWindowState(Qt::WindowNoState);
        widget->move(r.left, r.top);
        widget->resize(r.width(), r.height());
        if (placement.showCmd == ShowState::Minimised) widget->setWindowState(Qt::WindowMinimized);
        if (placement.showCmd == ShowState::Maximised) widget->setWindowState(Qt::WindowMaximized);
    }
    // Recorded only when the window exists.
    placements_.push_back({window, placement});
    return true;
}

// A foreground window that has been destroyed, or whose widget has died, reads as NoWindow.
Handle FakeDesktop::GetForegroundWindow() const { return find(foreground_) != nullptr ? foreground_ : NoWindow; }

void FakeDesktop::raise(Handle window, ZOrder order) {
    Window* w = find(window);
    // Child windows have no Z order of their own and are left where they are.
    if (w == nullptr || w->parent != NoWindow) return;
    // Any other order, such as Top, leaves the topmost flag as it was.
    if (order == ZOrder::Topmost) w->topmost = true;
    if (order == ZOrder::NotTopmost) w->topmost = false;
    std::erase(zOrder_, window);
    if (w->topmost) {
        // A topmost window goes to the very front; an ordinary one goes to the front of its band,
        // behind every topmost window.
        zOrder_.insert(zOrder_.begin(), window);
    } else {
        auto firstOrdinary =
            std::find_if(zOrder_.begin(), zOrder_.end(), [this](Handle h) { return !windows_.at(h).topmost; });
        // Example: [T, A, B] with only T topmost; raising B gives [T, B, A].
        zOrder_.insert(firstOrdinary, window);
    }
}

void FakeDesktop::SetWindowPos(Handle window, ZOrder order) {
    Window* w = find(window);
    if (w == nullptr) return;
    // Logged before raise, so a call on a child is recorded even though the child does not move in
    // the Z order.
    topmost_.push_back({window, order});
    raise(window, order);
    // The window is shown as well, a child included.
    w->visible = true;
    if (w->backedByWidget && !w->widget->isVisible()) w->widget->show();
}

bool FakeDesktop::PostChar(Handle window, char16_t code) {
    // Every post is logged, also those to NoWindow or to a vanished window that return false and
    // are never queued.
    posted_.push_back({window, code});
    if (window == NoWindow || find(window) == nullptr) return false;
    charQueue_.push_back({window, code});
    return true;
}

Handle FakeDesktop::hWnd(QWidget* widget) {
    if (widget == nullptr) return NoWindow;
    // A dead widget's entry holds a null pointer and never matches, so a new widget at a reused
    // address gets a fresh handle.
    for (const auto& [handle, window] : windows_) {
        if (window.backedByWidget && window.widget == widget) return handle;
    }
    // The class name is the widget's Qt class name and the stored title stays empty, since
    // GetWindowText reads the widget's title; the window joins the bottom of the Z order.
    const Handle handle = addWindow({.className = QString::fromLatin1(widget->metaObject()->className()), .title = {}});
    Window& window = windows_.at(handle);
    window.backedByWidget = true;
    window.widget = widget;
    return handle;
}

std::uint16_t FakeDesktop::GetKeyState(int virtualKey) const {
    if (virtualKey == 0) return 0;
    return keysDown_.contains(virtualKey) ? KeyDownBit : 0;
}

void FakeDesktop::SendKeys(const QString& macro) {
    // Parsing happens first, so a macro that throws leaves nothing logged or queued.
    const std::vector<KeyStroke> strokes = parseKeyMacro(macro);
    for (const KeyStroke& stroke : strokes) {
        sentKeys_.push_back(stroke);
        // Each stroke targets the window in front when it is sent, not the one in front when pump
        // runs.
        strokeQueue_.push_back({foreground_, stroke});
    }
}

bool FakeDesktop::PrevInstance() const { return prevInstance_; }

StartResult FakeDesktop::StartProgram(const QString& program, const QStringList& arguments, StartStyle style) {
    ProgramStart start{program, arguments, style, StartResult::Started};
    if (programHandler_) {
        // The handler sees the start with result Started and returns the result that is logged and
        // reported.
        start.result = programHandler_(start);
    } else {
        // A relative path is checked against the process's working directory.
        start.result = QFileInfo(program).isFile() ? StartResult::Started : StartResult::FileMissing;
    }
    starts_.push_back(start);
    return start.result;
}

bool FakeDesktop::OpenUrl(const QString& url) {
    urls_.push_back(url);
    // Logged whether or not a handler is available.
    return urlHandler_;
}

void FakeDesktop::EndProgram() { ++endCalls_; }

QString FakeDesktop::AppPath() const {
    // With no folder set, the real executable's folder is used while a QCoreApplication exists;
    // without one the result is empty.
    if (appPath_.isEmpty() && QCoreApplication::instance() != nullptr) {
        return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    }
    return appPath_;
}

MemoryStatus FakeDesktop::GlobalMemoryStatus() const { return memory_; }

QSize FakeDesktop::ScreenSize() const { return screen_; }

double FakeDesktop::Timer() const { return clock_; }

void FakeDesktop::Pause(double seconds) {
    pauses_.push_back(seconds);
    // Zero or negative pauses are logged but leave the clock alone; example: 86000 plus 1000
    // seconds wraps to 600.
    if (seconds > 0) clock_ = std::fmod(clock_ + seconds, SecondsPerDay);
}

void FakeDesktop::activate(Handle window) {
    // Logged, raised to the front of its band and made foreground; a child is logged and made
    // foreground without moving in the Z order.
    activations_.push_back(window);
    raise(window, ZOrder::Top);
    foreground_ = window;
}

}  // namespace desktop
