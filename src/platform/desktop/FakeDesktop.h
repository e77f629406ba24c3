#pragma once

#include "platform/desktop/Desktop.h"

#include <QPointer>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace desktop {

// A scripted desktop for tests: windows are added with class, title, parent, placement and
// visibility; keys are pressed and released; the foreground window is set. Everything the
// program does to the desktop is recorded in the order it happened.
//
// Posted characters and sent keystrokes are queued as on the real desktop; pump() delivers
// them to the handlers a fixture attached (the host's command line, for instance). Tests
// that only check what was sent read the logs and never need to pump.
class FakeDesktop : public Desktop {
public:
    struct NewWindow {
        QString className{};
        QString title{};
        Handle parent = NoWindow;  // NoWindow: a top-level window
        WindowPlacement placement{ShowState::Normal, Rect{0, 0, 800, 600}};
        bool visible = true;
        bool topmost = false;
    };

    // ---- logs -------------------------------------------------------------------------
    struct PostedChar {
        Handle window;
        char16_t code;
        bool operator==(const PostedChar&) const = default;
    };
    struct TitleChange {
        Handle window;
        QString title{};
        bool operator==(const TitleChange&) const = default;
    };
    struct PlacementChange {
        Handle window;
        WindowPlacement placement;
        bool operator==(const PlacementChange&) const = default;
    };
    struct TopmostChange {
        Handle window;
        ZOrder order;
        bool operator==(const TopmostChange&) const = default;
    };
    struct ProgramStart {
        QString program{};
        QStringList arguments{};
        StartStyle style;
        StartResult result;
        bool operator==(const ProgramStart&) const = default;
    };

    FakeDesktop();
    ~FakeDesktop() override;

    // ---- scripting --------------------------------------------------------------------
    // Adds a window at the bottom of its band (top-level windows enumerate in the order they
    // were added until something raises one) or as the last child of its parent.
    Handle addWindow(const NewWindow& setup);
    // The window's title is read from `get` and a SetWindowText goes to `set` (when given),
    // so the window and, say, the host's Caption are one value.
    void setTitleProvider(Handle window, std::function<QString()> get, std::function<void(const QString&)> set = {});
    // The window and its descendants cease to exist.
    void destroyWindow(Handle window);
    void setVisible(Handle window, bool visible);
    // Makes the window the foreground window, as the user would by clicking it, without
    // recording an activation or changing the Z order; NoWindow leaves no window in front.
    void setForeground(Handle window);
    // Sets the placement as the user would (not recorded).
    void setPlacement(Handle window, const WindowPlacement& placement);
    // Gives the window a title bar of that height at the top of its normal rectangle (0: none).
    void setTitleBarHeight(Handle window, int pixels);
    bool isTopmost(Handle window) const;

    void pressKey(int virtualKey);
    void releaseKey(int virtualKey);
    void releaseAllKeys();
    // Called at every pressKey with the foreground window and the key, so a fixture can
    // pass typed keys on to the window in front (the host's command line).
    void setKeyListener(std::function<void(Handle foreground, int virtualKey)> listener);

    // Handlers for queued input, delivered by pump().
    void setCharHandler(Handle window, std::function<void(char16_t)> handler);
    void setKeystrokeHandler(Handle window, std::function<void(const KeyStroke&)> handler);
    // Delivers queued posted characters and keystrokes (to the window that was in front
    // when they were sent); returns how many were delivered.
    int pump();

    void setPrevInstance(bool running);
    void setAppPath(const QString& folder);
    void setMemoryStatus(const MemoryStatus& status);
    void setScreenSize(QSize pixels);
    void setTime(double secondsSinceMidnight);
    // Decides what StartProgram reports (and may add the started program's window). Without
    // one a program is Started when it is an existing file, FileMissing otherwise.
    void setProgramHandler(std::function<StartResult(const ProgramStart&)> handler);
    // OpenUrl's answer (true by default).
    void setUrlHandlerAvailable(bool available);

    const std::vector<PostedChar>& postedChars() const { return posted_; }
    const std::vector<TitleChange>& titleChanges() const { return titles_; }
    const std::vector<PlacementChange>& placementChanges() const { return placements_; }
    const std::vector<TopmostChange>& topmostChanges() const { return topmost_; }
    const std::vector<ProgramStart>& programStarts() const { return starts_; }
    const std::vector<QString>& openedUrls() const { return urls_; }
    const std::vector<Handle>& activations() const { return activations_; }
    // Every keystroke sent, decoded, in order.
    const std::vector<KeyStroke>& sentKeys() const { return sentKeys_; }
    // The same as one text: describe() of each stroke joined by blanks.
    QString sentKeysText() const;
    const std::vector<double>& pauses() const { return pauses_; }
    int endProgramCalls() const { return endCalls_; }
    void clearLogs();

    // ---- Desktop ------------------------------------------------------------------------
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
    double Timer() const override;
    void Pause(double seconds) override;

protected:
    void activate(Handle window) override;

private:
    struct Window {
        QString className{};
        QString title{};
        Handle parent = NoWindow;
        std::vector<Handle> children;
        WindowPlacement placement;
        bool visible = true;
        bool topmost = false;
        int titleBarHeight = 0;
        std::function<QString()> titleGet;
        std::function<void(const QString&)> titleSet;
        bool backedByWidget = false;
        QPointer<QWidget> widget;
        std::function<void(char16_t)> charHandler;
        std::function<void(const KeyStroke&)> strokeHandler;
    };
    Window* find(Handle window);
    const Window* find(Handle window) const;
    void raise(Handle window, ZOrder order);
    void appendDescendants(Handle parent, std::vector<Handle>& out) const;

    std::map<Handle, Window> windows_;
    std::vector<Handle> zOrder_;  // top-level windows, front first
    Handle nextHandle_;
    Handle foreground_ = NoWindow;
    std::set<int> keysDown_;
    std::function<void(Handle, int)> keyListener_;

    struct QueuedChar {
        Handle window;
        char16_t code;
    };
    struct QueuedStroke {
        Handle window;
        KeyStroke stroke;
    };
    std::vector<QueuedChar> charQueue_;
    std::vector<QueuedStroke> strokeQueue_;

    bool prevInstance_ = false;
    QString appPath_;
    MemoryStatus memory_;
    QSize screen_{1920, 1080};
    double clock_ = 9 * 3600.0;
    std::function<StartResult(const ProgramStart&)> programHandler_;
    bool urlHandler_ = true;

    std::vector<PostedChar> posted_;
    std::vector<TitleChange> titles_;
    std::vector<PlacementChange> placements_;
    std::vector<TopmostChange> topmost_;
    std::vector<ProgramStart> starts_;
    std::vector<QString> urls_;
    std::vector<Handle> activations_;
    std::vector<KeyStroke> sentKeys_;
    std::vector<double> pauses_;
    int endCalls_ = 0;
};

}  // namespace desktop
