#pragma once

#include "platform/desktop/SendKeys.h"
#include "platform/desktop/WindowTypes.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace desktop {

// The window system as the palette sees it: the windows of the desktop (the host's main
// and text windows, sibling programs, the program's own windows), their titles, placement
// and Z order, the foreground window, the keyboard, programs to start, and a few figures
// of the machine. Calls keep the names of the window-system calls that the tools were
// written against, so a reader finds them by name.
//
// Two implementations: the scriptable FakeDesktop for tests, and the running program's one
// over its own Qt windows (the built-in host's window and its command-line child are
// registered like any other window).
class Desktop {
public:
    virtual ~Desktop() = default;

    // ---- windows --------------------------------------------------------------------
    // Every top-level window in Z order, topmost band first.
    virtual std::vector<Handle> EnumWindows() const = 0;
    // Every descendant of `parent`, depth first, each child before its own children.
    virtual std::vector<Handle> EnumChildWindows(Handle parent) const = 0;
    virtual bool IsWindow(Handle window) const = 0;
    virtual bool IsWindowVisible(Handle window) const = 0;
    // Class name and title; "" for a window that does not exist. Callers that copy into a
    // fixed buffer cut the text themselves (see cutAtBuffer).
    virtual QString GetClassName(Handle window) const = 0;
    virtual QString GetWindowText(Handle window) const = 0;
    // Retitles the window; false when it does not exist.
    virtual bool SetWindowText(Handle window, const QString& title) = 0;
    // nullopt when the window no longer exists.
    virtual std::optional<WindowPlacement> GetWindowPlacement(Handle window) const = 0;
    // Applies show state and normal rectangle; false when the window does not exist.
    virtual bool SetWindowPlacement(Handle window, const WindowPlacement& placement) = 0;
    // The title bar of a top-level window, where its minimise, maximise and close buttons
    // stand: the strip of its frame above its client area, as wide as the frame. nullopt when
    // the window does not exist, is hidden or minimised, or has no title bar (yet).
    virtual std::optional<Rect> GetTitleBarInfo(Handle window) const = 0;
    // The active top-level window, NoWindow when none is.
    virtual Handle GetForegroundWindow() const = 0;
    // Moves the window in the Z order without moving, sizing or activating it, and shows it
    // if it was hidden.
    virtual void SetWindowPos(Handle window, ZOrder order) = 0;
    // Queues a character message (WM_CHAR) to the window and returns at once; the window
    // handles it after the caller has returned. Posting to NoWindow, or to a window that
    // does not exist, does nothing and returns false.
    virtual bool PostChar(Handle window, char16_t code) = 0;
    // The handle of one of the program's own top-level windows; registered on first use,
    // the same handle for the widget's lifetime.
    virtual Handle hWnd(QWidget* window) = 0;

    // First top-level window with exactly this class and exactly this title; NoWindow when
    // there is none.
    Handle FindWindow(const QString& className, const QString& title) const;
    // Brings to the front the top-level window titled exactly `title`, or else the first (in
    // Z order) whose title begins with it. False when none matches.
    bool AppActivate(const QString& title);

    // ---- keyboard -------------------------------------------------------------------
    // KeyDownBit set while the key is down, as the program's user-interface thread sees
    // it, also while another program's window has the focus. Code 0 is never down.
    virtual std::uint16_t GetKeyState(int virtualKey) const = 0;
    // Queues the keystrokes of a key macro (see parseKeyMacro) for the foreground window;
    // they arrive after the caller has returned. Throws std::invalid_argument on a macro
    // that does not parse, before anything is queued.
    virtual void SendKeys(const QString& macro) = 0;

    // ---- programs -------------------------------------------------------------------
    // True when another instance of this program runs on the desktop.
    virtual bool PrevInstance() const = 0;
    // Starts `program` with `arguments` as an argument vector, never through a command
    // interpreter; no process id is kept. FileMissing when `program` is not a file.
    virtual StartResult StartProgram(const QString& program, const QStringList& arguments, StartStyle style) = 0;
    // Opens a web or mail address, or a document, with the desktop's handler for it.
    // False when nothing could handle it; callers that ignore the result may.
    virtual bool OpenUrl(const QString& url) = 0;
    // Ends the program at once: no unload handlers, no settings written. In tests it only
    // records; a caller returns right after calling it.
    virtual void EndProgram() = 0;
    // The folder of the running executable, native separators, no trailing separator.
    virtual QString AppPath() const = 0;

    // ---- machine --------------------------------------------------------------------
    virtual MemoryStatus GlobalMemoryStatus() const = 0;
    // The screen in pixels; twips per pixel come from ui::TwipsPerPixelX/Y.
    virtual QSize ScreenSize() const = 0;
    // The part of the screen that windows may cover (the screen less the desktop's panels),
    // in pixels.
    virtual QRect WorkArea() const { return QRect(QPoint(0, 0), ScreenSize()); }

    // ---- clock ----------------------------------------------------------------------
    // Seconds since midnight (fractions allowed; callers that need whole seconds floor it).
    virtual double Timer() const = 0;
    // Waits while the program's windows keep painting and handling input. The fake
    // advances its clock instead of waiting.
    virtual void Pause(double seconds) = 0;

protected:
    // Brings a top-level window to the front and makes it the foreground window.
    virtual void activate(Handle window) = 0;
};

// The title bar of one of the program's own windows as GetTitleBarInfo gives it.
std::optional<Rect> titleBarOf(const QWidget* window);

// A text as a fixed buffer of `capacity` characters would hold it: cut at the first NUL and
// after capacity - 1 characters (the last place holds the terminator).
QString cutAtBuffer(const QString& text, int capacity);

}  // namespace desktop
