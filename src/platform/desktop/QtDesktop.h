#pragma once

#include "platform/desktop/Desktop.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class QKeyEvent;
class QLockFile;

namespace desktop {

// The running program's desktop: the program's own Qt windows (the palette, the tool
// windows, the built-in host's window with its command line, the text window, the workbook
// window), found as they are, with their classes (the widget's class name) and titles.
//
// - Z order: windows come to the front when they are shown or activated, or raised here;
//   the topmost band (the stays-on-top window flag) enumerates first.
// - Key state: an application-wide event filter follows the keys the user presses in any
//   of the program's windows; characters posted or keys sent by the program do not count.
// - Posted characters arrive as key events at the window itself, after the caller returned.
// - Programs start from an argument vector (never a command interpreter), addresses open
//   with the desktop's handler, memory figures come from /proc.
// - Another instance of the program is one that holds the instance lock of the same user.
class QtDesktop : public QObject, public Desktop {
    Q_OBJECT

public:
    // `instanceKey` names the lock other instances look for.
    explicit QtDesktop(const QString& instanceKey = QStringLiteral("tolvane"));
    ~QtDesktop() override;

    // What EndProgram does: by default the application quits. The program that runs the
    // palette beside its own host ends only the palette's part.
    void setEndProgramHandler(std::function<void()> handler);

    std::vector<Handle> EnumWindows() const override;
    std::vector<Handle> EnumChildWindows(Handle parent) const override;
    bool IsWindow(Handle window) const override;
    bool IsWindowVisible(Handle window) const override;
    QString GetClassName(Handle window) const override;
    QString GetWindowText(Handle window) const override;
    bool SetWindowText(Handle window, const QString& title) override;
    std::optional<WindowPlacement> GetWindowPlacement(Handle window) const override;
    bool SetWindowPlacement(Handle window, const WindowPlacement& placement) override;
    std::optional<Rect> GetTitleBarInfo(Handle window) const override;
    Handle GetForegroundWindow() const override;
    void SetWindowPos(Handle window, ZOrder order) override;
    bool PostChar(Handle window, char16_t code) override;
    Handle hWnd(QWidget* window) override;
    std::uint16_t GetKeyState(int virtualKey) const override;
    void SendKeys(const QString& macro) override;
    bool PrevInstance() const override;
    StartResult StartProgram(const QString& program, const QStringList& arguments, StartStyle style) override;
    bool OpenUrl(const QString& url) override;
    void EndProgram() override;
    QString AppPath() const override;
    MemoryStatus GlobalMemoryStatus() const override;
    QSize ScreenSize() const override;
    QRect WorkArea() const override;
    double Timer() const override;
    void Pause(double seconds) override;

    // The widget behind a handle (nullptr when it is gone).
    QWidget* widget(Handle window) const;

protected:
    void activate(Handle window) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handle handleOf(QWidget* widget) const;
    void toFront(QWidget* window) const;
    void collectWindows() const;

    mutable std::map<Handle, QPointer<QWidget>> widgets_;
    mutable std::unordered_map<const QWidget*, Handle> handles_;
    mutable std::vector<Handle> zOrder_;  // top-level windows, front first
    mutable Handle nextHandle_ = 0x00010010;
    std::set<int> keysDown_;
    std::unique_ptr<QLockFile> lock_;
    bool prevInstance_ = false;
    std::function<void()> endProgram_;
};

// The virtual-key code of a key the palette watches (letters, digits, the numeric keypad's
// digits, Backspace, Tab, Enter, Escape, Space, Shift, Ctrl, Alt); 0 for any other key.
int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// Memory figures from the text of /proc/meminfo and the process's VmSize (kB), for an
// address space of `addressSpace` bytes.
MemoryStatus memoryStatusFrom(const QString& meminfo, std::uint64_t processVirtualKiB, std::uint64_t addressSpace);

}  // namespace desktop
