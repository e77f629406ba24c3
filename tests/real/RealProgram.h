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

#include <QApplication>
#include <QDialog>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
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

// A user at the modal windows the program shows (message boxes, file dialogs): the program
// waits in a modal loop of its own meanwhile, so the steps run from timers, in order; a step
// returns false while what it waits for is not there yet, and runs again at the next beat. A
// step that opens a modal window of its own (Enter in a file dialog that then says "File not
// found") is still running while the next steps answer that window. A step that waits for
// ever (`patience` beats) fails the test, and the modal window in front is cancelled so that
// the test goes on.
class ModalUser {
public:
    explicit ModalUser(int patience = 300) : patience_(patience) { beat(); }
    ModalUser& then(std::function<bool()> step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    // Steps not yet done, the one running included.
    std::size_t stepsLeft() const { return steps_.size() + running_; }

private:
    void beat() {
        // The next beat is a new timer: a timer never fires inside its own handler.
        QTimer::singleShot(50, &alive_, [this] { beat(); });
        // A box still up once every step is done would hold the test for ever: it fails.
        if (steps_.empty() && running_ == 0 && finished_ > 0 && QApplication::activeModalWidget() != nullptr) {
            if (++waited_ > patience_) {
                ADD_FAILURE() << "a box stayed up after the last step";
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
                waited_ = 0;
            }
            return;
        }
        while (!steps_.empty()) {
            std::function<bool()> step = std::move(steps_.front());
            steps_.pop_front();
            ++running_;
            const bool done = step();
            --running_;
            if (done) {
                ++finished_;
                waited_ = 0;
                continue;
            }
            steps_.push_front(std::move(step));
            if (++waited_ > patience_) {
                ADD_FAILURE() << "step " << finished_ + 1 << " waited in vain";
                steps_.clear();
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
            }
            break;
        }
    }

    std::deque<std::function<bool()>> steps_;
    std::size_t running_ = 0;
    int finished_ = 0;
    int waited_ = 0;
    int patience_;
    QObject alive_;
};

// The modal window in front when it is a T, else nullptr.
template <class T>
T* modalInFront() {
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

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
    // The host window's title bar, where its minimise, maximise and close buttons stand.
    static QRect hostTitleBar();
    // The whole screen saved as build/real-<name>.png, for a person to look at.
    static void screenshot(const QString& name);

    TestDrawing made;

private:
    static app::Program* program_;
    static QTemporaryDir* folder_;
    static ui::DialogRecorder* dialogs_;
    static ui::ScopedDialogs* installed_;
    std::unique_ptr<viewtest::ScreenUser> user_;
};

}  // namespace realtest
