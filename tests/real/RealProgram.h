#pragma once

// The program as a user has it: the real desktop layer, the built-in host's window and the
// palette in the real event loop, on a display whose window manager frames the windows. The
// program starts once for all tests of the binary; each test gets a fresh small drawing that
// holds what the one-click tools need, and acts only as a user would: clicks and keys on the
// real widgets, picks by clicks in the host window, waiting on the event loop.

#include "support/ScreenUser.h"

#include "app/Program.h"
#include "platform/cad/Entity.h"
#include "platform/cad/Point3.h"
#include "platform/ui/DialogRecorder.h"

#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QWidget;

namespace cad::memory {
class MemoryDocument;
}
namespace cad::view {
class HostWindow;
}
namespace forms {
class ToolForm;
}
namespace shell {
class FrmTolvane;
}

namespace realtest {

// What the fresh drawing holds, in model space. Layer "CIRCLES" holds the circle, "HIDDEN" is
// off and holds the point, every other entity is on layer "0".
struct TestDrawing {
    cad::EntityPtr circle, line, point, solid, hatch, text, raisedLine, reference;
};

// Where things stand in the drawing (drawing units).
inline constexpr cad::Point3 kCircleCentre{100, 100, 0};
inline constexpr double kCircleRadius = 20;
inline constexpr cad::Point3 kReferenceStart{200, 300, 0};
inline constexpr double kReferenceDegrees = 30;

class RealProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static app::Program& program() { return *program_; }
    static cad::view::HostWindow& hostWindow();
    static shell::FrmTolvane& palette();
    static std::shared_ptr<cad::memory::MemoryDocument> drawing();
    static ui::DialogRecorder& dialogs() { return *dialogs_; }

    // Waits on the event loop until `done` holds; false after `ms` milliseconds.
    static bool waitFor(const std::function<bool()>& done, int ms = 10000);
    // True once the window manager has put its frame, title bar included, around `window`. The
    // frame's sides can reach the program before its title bar does.
    static bool framed(const QWidget& window);
    // The desktop's work area, in pixels.
    static QRect workArea();

    // A left click on the palette's button, on its tab as a user would.
    static void clickPaletteButton(const QString& name);
    // Turns the palette's help option on or off by clicking its check box.
    static void setHelp(bool on);
    // The tool window the palette showed last, or nullptr.
    static forms::ToolForm* currentToolForm();

    // Steps of the user at the host window; each acts once the host asks.
    viewtest::ScreenUser& user() { return *user_; }
    void clickAt(const cad::Point3& at, Qt::MouseButton button = Qt::LeftButton);
    // A window dragged from left to right around the whole drawing.
    void windowAroundEverything();
    // Right click: ends a selection.
    void endSelection();
    // Escape typed into the host window.
    void pressEscape();

    // The command line's text as the window shows it.
    static QString commandLineText();

    TestDrawing made;

private:
    static app::Program* program_;
    static QTemporaryDir* folder_;
    static ui::DialogRecorder* dialogs_;
    static ui::ScopedDialogs* installed_;
    std::unique_ptr<viewtest::ScreenUser> user_;
};

}  // namespace realtest
