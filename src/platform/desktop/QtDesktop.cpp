/*
 * Maps the program's Qt widgets to integer window handles and answers window, keyboard, process
 * and machine queries through them. handleOf hands out handles lazily and keeps widgets_, handles_
 * and zOrder_ in step, dropping the entries when the widget is destroyed; queries resolve a handle
 * through widget() and report failure once it is gone. zOrder_ is reordered by toFront from the
 * application-wide event filter, SetWindowPos and activate, and EnumWindows reads it. The same
 * filter fills keysDown_ for GetKeyState from spontaneous key events only. Memory figures are
 * parsed from /proc text by memoryStatusFrom.
 */
#include "platform/desktop/QtDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include <unistd.h>

namespace desktop {

namespace {

// The user part of a 64-bit Linux address space.
constexpr std::uint64_t kAddressSpace = 1ull << 47;

// Only top-level windows of an ordinary type count; null, child widgets, popups, tooltips, splash
// screens, the desktop widget and foreign windows stay out of the z order and enumeration.
bool isDesktopWindow(const QWidget* widget) {
    if (!widget || !widget->isWindow()) return false;
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::ForeignWindow: return false;
    default: return true;
    }
}

bool isTopmost(const QWidget* widget) { return widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Gives an exclusive right and bottom edge: x 10 with width 100 gives right 110, where
// QRect::right() would give 109.
Rect rectOf(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

// Reads the number after "field:" at the start of any line, since the multiline option lets ^
// match after each newline, so "MemTotal:  8000000 kB" gives 8000000; an absent field gives 0, and
// found tells that apart from a real 0.
std::uint64_t kibOf(const QString& text, const char* field, bool* found = nullptr) {
    const QRegularExpression pattern(QStringLiteral("^%1:\\s*(\\d+)").arg(QLatin1String(field)),
                                     QRegularExpression::MultilineOption);
    const auto match = pattern.match(text);
    if (found) *found = match.hasMatch();
    return match.hasMatch() ? match.captured(1).toULongLong() : 0;
}

// Labels a posted character with a Qt key: the control codes for Backspace, Tab, Return and
// Escape, and the space, have named keys, either case of a letter gives its upper-case key, digits
// give themselves, and anything else is Key_unknown while the text still carries the character.
Qt::Key keyOfCharacter(char16_t code) {
    switch (code) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    case 32: return Qt::Key_Space;
    default: break;
    }
    const QChar c(code);
    if (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('Z')) return Qt::Key(c.toUpper().unicode());
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return Qt::Key(code);
    return Qt::Key_unknown;
}

}  // namespace

int virtualKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // 65-90, as the virtual keys
    // Keypad digits become virtual keys 96 to 105, so keypad 5 gives 101; top-row digits keep 48
    // to 57.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return modifiers.testFlag(Qt::KeypadModifier) ? 96 + (key - Qt::Key_0) : key;
    switch (key) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: return vk::Menu;
    default: return 0;
    }
}

MemoryStatus memoryStatusFrom(const QString& meminfo, std::uint64_t processVirtualKiB, std::uint64_t addressSpace) {
    MemoryStatus status;
    const std::uint64_t total = kibOf(meminfo, "MemTotal");
    bool hasAvailable = false;
    std::uint64_t available = kibOf(meminfo, "MemAvailable", &hasAvailable);
    // Kernels before 3.14 do not say what is available.
    if (!hasAvailable) available = kibOf(meminfo, "MemFree") + kibOf(meminfo, "Buffers") + kibOf(meminfo, "Cached");
    // Clamped so total minus available cannot wrap below zero in the load figure; swap free is
    // clamped the same way.
    available = std::min(available, total);
    const std::uint64_t swapTotal = kibOf(meminfo, "SwapTotal"),
                        swapFree = std::min(kibOf(meminfo, "SwapFree"), swapTotal);
    status.totalPhys = total * 1024;
    status.availPhys = available * 1024;
    status.totalPageFile = (total + swapTotal) * 1024;
    status.availPageFile = (available + swapFree) * 1024;
    status.totalVirtual = addressSpace;
    // The address space less the process's VmSize, floored at 0 when VmSize is larger.
    status.availVirtual = addressSpace - std::min(addressSpace, processVirtualKiB * 1024);
    // Total 8000000 kB with 2000000 available gives round(75.0) = 75; a zero total, as from
    // unreadable text, gives 0 instead of dividing.
    status.memoryLoad = total == 0 ? 0 : static_cast<std::uint32_t>(std::lround(100.0 * (total - available) / total));
    return status;
}

QtDesktop::QtDesktop(const QString& instanceKey) {
    // One lock per key and user id, so instances run by different users do not see each other.
    const QString name = QStringLiteral("%1-%2.lock").arg(instanceKey).arg(static_cast<qulonglong>(::getuid()));
    lock_ = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(name));
    lock_->setStaleLockTime(0);
    // tryLock(0) tries once without waiting; failing means another process holds the lock.
    prevInstance_ = !lock_->tryLock(0);
    qApp->installEventFilter(this);
}

QtDesktop::~QtDesktop() {
    if (qApp) qApp->removeEventFilter(this);
}

void QtDesktop::setEndProgramHandler(std::function<void()> handler) { endProgram_ = std::move(handler); }

// ------------------------------------------------------------------------------- windows

Handle QtDesktop::handleOf(QWidget* widget) const {
    if (!widget) return NoWindow;
    const auto it = handles_.find(widget);
    // A known widget keeps its handle only while widgets_ still maps that handle back to the same
    // live widget.
    if (it != handles_.end() && widgets_.count(it->second) && widgets_.at(it->second) == widget) return it->second;
    const Handle handle = nextHandle_;
    nextHandle_ += 0x10;
    widgets_[handle] = widget;
    handles_[widget] = handle;
    // A handle is never given again; the entry goes with the widget.
    QObject::connect(widget, &QObject::destroyed, this, [this, widget, handle] {
        widgets_.erase(handle);
        if (auto h = handles_.find(widget); h != handles_.end() && h->second == handle) handles_.erase(h);
        zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), handle), zOrder_.end());
    });
    // New desktop windows join at the back of the z order until shown or activated.
    if (isDesktopWindow(widget)) zOrder_.push_back(handle);
    return handle;
}

QWidget* QtDesktop::widget(Handle window) const {
    const auto it = widgets_.find(window);
    return it == widgets_.end() ? nullptr : it->second.data();
}

void QtDesktop::collectWindows() const {
    // Registers top-level windows not seen yet, so a window never shown or activated still
    // enumerates, behind the known ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isDesktopWindow(w)) handleOf(w);
}

void QtDesktop::toFront(QWidget* window) const {
    const Handle handle = handleOf(window);
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), handle), zOrder_.end());
    zOrder_.insert(zOrder_.begin(), handle);
}

std::vector<Handle> QtDesktop::EnumWindows() const {
    collectWindows();
    std::vector<Handle> topmost, ordinary;
    for (Handle h : zOrder_) {
        QWidget* w = widget(h);
        if (!w || !isDesktopWindow(w)) continue;
        (isTopmost(w) ? topmost : ordinary).push_back(h);
    }
    // Topmost windows come first, each band keeping its order: zOrder_ A, B (topmost), C returns
    // B, A, C; handles whose widget is gone or no longer a desktop window are skipped.
    topmost.insert(topmost.end(), ordinary.begin(), ordinary.end());
    return topmost;
}

std::vector<Handle> QtDesktop::EnumChildWindows(Handle parent) const {
    std::vector<Handle> out;
    QWidget* root = widget(parent);
    if (!root) return out;
    // Depth-first, each child after its parent; child widgets that are windows themselves are
    // skipped with their whole subtree, and each listed widget gets a handle as it is met.
    std::function<void(QWidget*)> walk = [&](QWidget* w) {
        for (QObject* child : w->children()) {
            auto* c = qobject_cast<QWidget*>(child);
            if (!c || c->isWindow()) continue;
            out.push_back(handleOf(c));
            walk(c);
        }
    };
    walk(root);
    return out;
}

bool QtDesktop::IsWindow(Handle window) const { return widget(window) != nullptr; }

bool QtDesktop::IsWindowVisible(Handle window) const {
    QWidget* w = widget(window);
    return w && w->isVisible();
}

QString QtDesktop::GetClassName(Handle window) const {
    QWidget* w = widget(window);
    return w ? QString::fromLatin1(w->metaObject()->className()) : QString();
}

QString QtDesktop::GetWindowText(Handle window) const {
    QWidget* w = widget(window);
    return w ? w->windowTitle() : QString();
}

bool QtDesktop::SetWindowText(Handle window, const QString& title) {
    QWidget* w = widget(window);
    if (!w) return false;
    w->setWindowTitle(title);
    return true;
}

std::optional<WindowPlacement> QtDesktop::GetWindowPlacement(Handle window) const {
    QWidget* w = widget(window);
    if (!w) return std::nullopt;
    WindowPlacement placement;
    placement.showCmd = w->isMinimized()   ? ShowState::Minimised
                        : w->isMaximized() ? ShowState::Maximised
                                           : ShowState::Normal;
    // Normal windows and child widgets report their current rectangle: the frame for a top-level
    // window, the geometry for a child.
    if (placement.showCmd == ShowState::Normal || !w->isWindow()) {
        placement.normalPosition = rectOf(w->isWindow() ? w->frameGeometry() : w->geometry());
    } else {
        // The frame around the restored client area.
        const QRect frame = w->frameGeometry(), client = w->geometry();
        const QRect normal = w->normalGeometry();
        // normalGeometry() is the restored client area, widened by the current frame margins: a
        // frame 8 pixels left of the client moves the left edge by -8, and the right and bottom
        // offsets grow it.
        placement.normalPosition =
            rectOf(normal.adjusted(frame.left() - client.left(), frame.top() - client.top(),
                                   frame.right() - client.right(), frame.bottom() - client.bottom()));
    }
    return placement;
}

std::optional<Rect> QtDesktop::GetTitleBarInfo(Handle window) const { return titleBarOf(widget(window)); }

bool QtDesktop::SetWindowPlacement(Handle window, const WindowPlacement& placement) {
    QWidget* w = widget(window);
    if (!w) return false;
    // normalPosition is a frame rectangle: 400 pixels wide with 16 pixels of frame gives a
    // 384-pixel client, and no side falls below 1 pixel.
    auto applyRectangle = [&] {
        const Rect& r = placement.normalPosition;
        const QSize frameExtra = w->frameGeometry().size() - w->geometry().size();
        w->move(r.left, r.top);
        w->resize(std::max(1, r.width() - frameExtra.width()), std::max(1, r.height() - frameExtra.height()));
    };
    switch (placement.showCmd) {
    case ShowState::Normal:
        // Restored first so the rectangle sizes the normal window.
        if (w->isMinimized() || w->isMaximized()) w->showNormal();
        applyRectangle();
        break;
    case ShowState::Minimised:
        // The rectangle is set only while the window is still normal, before its state changes; an
        // already minimised or maximised window keeps its restored geometry.
        if (!w->isMinimized() && !w->isMaximized()) applyRectangle();
        w->showMinimized();
        break;
    case ShowState::Maximised:
        if (!w->isMinimized() && !w->isMaximized()) applyRectangle();
        w->showMaximized();
        break;
    }
    return true;
}

Handle QtDesktop::GetForegroundWindow() const {
    QWidget* active = QApplication::activeWindow();
    return active && isDesktopWindow(active) ? handleOf(active) : NoWindow;
}

void QtDesktop::SetWindowPos(Handle window, ZOrder order) {
    QWidget* w = widget(window);
    if (!w) return;
    w = w->window();
    // ZOrder::Top only raises; the other orders set or clear the stays-on-top flag, and only when
    // it differs.
    if (order != ZOrder::Top && isTopmost(w) != (order == ZOrder::Topmost)) {
        Qt::WindowFlags flags = w->windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, order == ZOrder::Topmost);
        if (QWindow* native = w->windowHandle(); native != nullptr && native->handle() != nullptr) {
            // Told to the native window as it stands: re-creating it (what setWindowFlag does)
            // loses a click that arrives meanwhile.
            w->overrideWindowFlags(flags);
            native->setFlags(flags);
        } else {
            // Not created yet: the flags are taken when it is; it is shown below.
            w->setWindowFlags(flags);
        }
    }
    if (!w->isVisible()) {
        const bool withoutActivating = w->testAttribute(Qt::WA_ShowWithoutActivating);
        // Shown without taking activation, then the attribute goes back to its earlier value.
        w->setAttribute(Qt::WA_ShowWithoutActivating, true);
        w->show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, withoutActivating);
    }
    w->raise();
    toFront(w);
}

bool QtDesktop::PostChar(Handle window, char16_t code) {
    QWidget* w = widget(window);
    if (!w) return false;
    // Queued and handled after this returns; a posted event is not spontaneous, so eventFilter
    // leaves key state alone.
    QCoreApplication::postEvent(
        w, new QKeyEvent(QEvent::KeyPress, keyOfCharacter(code), Qt::NoModifier, QString(QChar(code))));
    return true;
}

Handle QtDesktop::hWnd(QWidget* window) { return handleOf(window); }

void QtDesktop::activate(Handle window) {
    QWidget* w = widget(window);
    if (!w) return;
    w = w->window();
    if (w->isMinimized())
        w->showNormal();
    else if (!w->isVisible())
        w->show();
    w->raise();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    toFront(w);
}

// ------------------------------------------------------------------------------ keyboard

std::uint16_t QtDesktop::GetKeyState(int virtualKey) const {
    return virtualKey != 0 && keysDown_.count(virtualKey) ? KeyDownBit : 0;
}

void QtDesktop::SendKeys(const QString& macro) {
    // Parsed now, so a malformed macro throws to the caller before anything is queued.
    const std::vector<KeyStroke> strokes = parseKeyMacro(macro);
    // Runs on a later turn of the event loop; each stroke looks up the focus again, since an
    // earlier key may move focus or open a window, and the rest are dropped once nothing has focus
    // and no window is active.
    QTimer::singleShot(0, this, [strokes] {
        for (const KeyStroke& stroke : strokes) {
            QWidget* target = QApplication::focusWidget();
            if (!target) target = QApplication::activeWindow();
            if (!target) return;
            QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
            // sendEvent delivers at once and the event is not spontaneous, so these keys never
            // enter keysDown_.
            QCoreApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text);
            QCoreApplication::sendEvent(target, &release);
        }
    });
}

bool QtDesktop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Only what the user pressed: posted characters and sent keys are not key states.
        if (!event->spontaneous()) break;
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = virtualKeyOf(key->key(), key->modifiers());
        if (code == 0) break;
        if (event->type() == QEvent::KeyPress)
            keysDown_.insert(code);
        else if (!key->isAutoRepeat())
            keysDown_.erase(code);
        break;
    }
    case QEvent::ApplicationStateChange:
        // Keys released in another program's window are never seen here.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) keysDown_.clear();
        break;
    case QEvent::WindowBlocked:
        // A modal box that opens while a key is down takes its release: the window the key
        // was pressed in is told nothing, and the key would stay down for good (a Tab that
        // raised a box would repeat the last tool at every later Enter).
        keysDown_.clear();
        break;
    case QEvent::Show:
    case QEvent::WindowActivate: {
        auto* w = qobject_cast<QWidget*>(watched);
        if (isDesktopWindow(w)) toFront(w);
        break;
    }
    default: break;
    }
    // The base call returns false, so the filter only observes and the event still reaches its
    // target.
    return QObject::eventFilter(watched, event);
}

// ------------------------------------------------------------------------------ programs

bool QtDesktop::PrevInstance() const { return prevInstance_; }

StartResult QtDesktop::StartProgram(const QString& program, const QStringList& arguments, StartStyle) {
    const QFileInfo file(program);
    // Only an existing regular file starts; a relative path resolves against the current
    // directory, and the program runs in its own directory.
    if (!file.isFile()) return StartResult::FileMissing;
    // The window's first show state is the started program's own business here.
    return QProcess::startDetached(file.absoluteFilePath(), arguments, file.absolutePath()) ? StartResult::Started
                                                                                            : StartResult::Failed;
}

bool QtDesktop::OpenUrl(const QString& url) {
    QUrl address(url, QUrl::TolerantMode);
    // Text without a scheme, or with a one-letter scheme that is also an existing path such as
    // "C:/a.txt", opens as a local file.
    if (address.scheme().isEmpty() || (address.scheme().size() == 1 && QFileInfo::exists(url)))
        address = QUrl::fromLocalFile(url);
    return QDesktopServices::openUrl(address);
}

void QtDesktop::EndProgram() {
    if (endProgram_)
        endProgram_();
    else
        QCoreApplication::exit(0);
}

QString QtDesktop::AppPath() const { return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()); }

// ------------------------------------------------------------------------------- machine

MemoryStatus QtDesktop::GlobalMemoryStatus() const {
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    QFile status(QStringLiteral("/proc/self/status"));
    const QString memory = meminfo.open(QIODevice::ReadOnly) ? QString::fromLatin1(meminfo.readAll()) : QString();
    const QString process = status.open(QIODevice::ReadOnly) ? QString::fromLatin1(status.readAll()) : QString();
    return memoryStatusFrom(memory, kibOf(process, "VmSize"), kAddressSpace);
}

QSize QtDesktop::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

QRect QtDesktop::WorkArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), ScreenSize());
}

// Seconds since local midnight: 13:00:00.500 gives 46800.5, and the count drops back to 0 at
// midnight.
double QtDesktop::Timer() const { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

void QtDesktop::Pause(double seconds) {
    if (!(seconds > 0)) return;
    QEventLoop loop;
    // Rounded to whole milliseconds, so 0.0004 s becomes a 0 ms timer that fires on the loop's
    // next turn.
    QTimer::singleShot(static_cast<int>(std::lround(seconds * 1000.0)), &loop, &QEventLoop::quit);
    // The nested loop keeps handling events, user input included, until the timer quits it, so
    // other code can run during the pause.
    loop.exec();
}

}  // namespace desktop
