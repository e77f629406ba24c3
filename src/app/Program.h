#pragma once

// The running program on a desktop without a CAD program of its own: the built-in host opens
// the drawing in its window, and the palette then starts beside it exactly as it would beside
// the reference host.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTranslator;

namespace cad::memory {
class MemoryHost;
}
namespace cad::view {
class HostWindow;
}
namespace desktop {
class QtDesktop;
}
namespace excel {
class WorkbookWindow;
}

namespace app {

class Program {
public:
    struct Options {
        // The drawing to open; empty: a new empty drawing.
        QString drawing;
        // The instance lock of the desktop (tests give their own, to run side by side).
        QString instanceKey = QStringLiteral("tolvane");
    };

    explicit Program(Options options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Installs the desktop and the host, shows the host window with the drawing (a drawing
    // that cannot be opened is reported and a new one is shown instead), then runs the
    // palette's start (shell::Main).
    void start();

    const std::shared_ptr<cad::memory::MemoryHost>& host() const { return host_; }
    // Null once the user has closed it.
    cad::view::HostWindow* hostWindow() const;
    desktop::QtDesktop& desktop() const { return *desktop_; }
    // The built-in workbook, opened from the host window's Tools menu; null until then.
    excel::WorkbookWindow* workbook() const;
    void openWorkbook();
    // The palette has ended (the host window lives on until the user closes it).
    bool paletteEnded() const { return paletteEnded_; }

private:
    void endPalette();
    void placeHostWindow();

    Options options_;
    std::unique_ptr<desktop::QtDesktop> desktop_;
    std::shared_ptr<cad::memory::MemoryHost> host_;
    struct Windows;
    std::unique_ptr<Windows> windows_;
    bool paletteEnded_ = false;
    // Qt's own texts in the user's language, while the program runs.
    std::unique_ptr<QTranslator> qtTexts_;
};

// The exit code for arguments that do not start the program, after printing what they ask
// for: 0 for `--help` (the usage) and `--version`; 2 after the usage for an unknown option,
// more than one drawing, `--screenshot` without its file. nullopt when they start it. Options
// of the window system (-platform offscreen ...) are let through. Needs no display, so that it
// runs before the window system starts.
std::optional<int> refusedArguments(const QStringList& arguments);

// `tolvane [--screenshot FILE.png] [drawing.dxf]`: the arguments without the program's name. Runs the program until
// it ends and returns its exit code. A screenshot run shows no message box: its messages go to
// standard error, and one given makes the exit code 1.
int run(const QStringList& arguments);

}  // namespace app
