// The built-in host's window as its input source: picks, windows, typed answers and
// cancellation, driven by simulated mouse and key events.

#include "support/ScreenUser.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/UndoHistory.h"
#include "platform/cad/view/CommandLineWindow.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/cad/view/InteractiveInput.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <numbers>
#include <optional>
#include <string>

#include <gmock/gmock.h>

namespace {

using cad::ErrorKind;
using cad::Point3;
using cad::memory::MemoryHost;
using viewtest::ScreenUser;

// Each test queues user actions with user->then() and then makes a request that waits for input,
// such as SelectOnScreen or GetPoint; the queued steps are expected to be used up by that request
// (one test checks stepsLeft()). The drawing holds a text at (10,10), a line from (0,0) to (100,0)
// and a circle of radius 5 at (50,50).
class ScreenInput : public ::testing::Test {
protected:
    void SetUp() override {
        host = MemoryHost::create("15.0");
        doc = host->document(0);
        text = doc->ModelSpace()->AddText(QStringLiteral("A1"), {10, 10, 0}, 2.5);
        line = doc->ModelSpace()->AddLine({0, 0, 0}, {100, 0, 0});
        circle = doc->ModelSpace()->AddCircle({50, 50, 0}, 5);
        window = std::make_unique<cad::view::HostWindow>(host);
        window->show();
        // Mouse events are sent to view pixels, so the window must be on screen before the view is
        // read; the ASSERT stops the test here if it never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view = window->view();
        // The view spans x from -10 to 110 and y from -10 to 70, so all three entities and the
        // empty spot (80,30), which the tests use for misses and right-clicks, lie inside it.
        doc->setView({-10, -10, 0}, {110, 70, 0});
        user = std::make_unique<ScreenUser>(window->input());
    }

    // The ScreenUser was built from the window's input, so it is released before the window.
    void TearDown() override {
        user.reset();
        window.reset();
    }

    // Maps a drawing point to the view pixel that mouse events hit. The result is rounded, so
    // snapping tests offset their clicks by whole multiples of unitsPerPixel to stay a known
    // number of pixels from the target.
    QPoint at(const Point3& p) { return view->transform().toPixels(p).toPoint(); }
    void click(const Point3& p, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(view, button, {}, at(p)); }
    // Press and release with no moves in between. The tests show that the direction decides the
    // kind of window: left to right selects what lies inside, right to left selects what it
    // crosses.
    void drag(const Point3& from, const Point3& to) {
        QTest::mousePress(view, Qt::LeftButton, {}, at(from));
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(to));
    }
    QLineEdit* entry() { return window->commandLine()->entry(); }
    // The Return after the keys is what submits the answer. Without it the text only sits in the
    // entry.
    void type(const QString& keys) {
        QTest::keyClicks(entry(), keys);
        QTest::keyClick(entry(), Qt::Key_Return);
    }
    // Always adds a set named "S", so a test that selects twice must delete it in between. Items
    // are copied in the set's own order, which one test relies on.
    std::vector<cad::EntityPtr> selectOnScreen() {
        auto set = doc->SelectionSets()->Add(QStringLiteral("S"));
        set->SelectOnScreen();
        std::vector<cad::EntityPtr> picked;
        for (int i = 0; i < set->Count(); ++i) picked.push_back(set->Item(i));
        return picked;
    }
    // Returns the kind of the cad::Error the call throws. If nothing is thrown, the test fails and
    // NotRunning comes back, a kind that no test expects.
    ErrorKind failureOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const cad::Error& e) {
            return e.kind();
        }
        ADD_FAILURE() << "no failure";
        return ErrorKind::NotRunning;
    }

    std::shared_ptr<MemoryHost> host;
    std::shared_ptr<cad::memory::MemoryDocument> doc;
    std::shared_ptr<cad::Text> text;
    std::shared_ptr<cad::Line> line;
    std::shared_ptr<cad::Circle> circle;
    std::unique_ptr<cad::view::HostWindow> window;
    cad::view::DrawingView* view = nullptr;
    std::unique_ptr<ScreenUser> user;
};

TEST_F(ScreenInput, DragToTheRightSelectsWhatLiesInsideTheWindow) {
    // The drag from (5,5) to (20,20) encloses the text at (10,10) but not the 100-unit line or the
    // circle. The right-click at the empty spot (80,30) ends the selection.
    user->then([&] { drag({5, 5}, {20, 20}); }).then([&] { click({80, 30}, Qt::RightButton); });
    const auto picked = selectOnScreen();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], text);
    EXPECT_EQ(user->stepsLeft(), 0u);
}

TEST_F(ScreenInput, WindowToTheLeftIsACrossingWindowByDragOrByTwoClicks) {
    // A window from x 60 to 45 and y 2 to -2 crosses the line at y=0 without holding any of it
    // whole, and the circle and text lie outside it.
    for (const bool byClicks : {false, true}) {
        SCOPED_TRACE(byClicks ? "two clicks" : "drag");
        if (byClicks) {
            user->then([&] {
                click({60, 2});   // empty space: the window opens ...
                click({45, -2});  // ... and the second click closes it
            });
        } else {
            user->then([&] { drag({60, 2}, {45, -2}); });
        }
        user->then([&] { click({80, 30}, Qt::RightButton); });
        const auto picked = selectOnScreen();
        ASSERT_EQ(picked.size(), 1u);
        EXPECT_EQ(picked[0], line);  // crossed, not inside
        // Frees the name "S" so the next pass can add the set again.
        doc->SelectionSets()->Item(QStringLiteral("S"))->Delete();
    }
}

TEST_F(ScreenInput, ClicksOnEntitiesAddThemAndEnterEndsTheSelection) {
    user->then([&] {
            // (55,50) is the circle's rightmost point.
            click({55, 50});
        })
        .then([&] {
            // A tenth of a unit above the line. The set keeps pick order, so the circle comes
            // first.
            click({30, 0.1});
        })
        .then([&] { QTest::keyClick(entry(), Qt::Key_Return); });
    const auto picked = selectOnScreen();
    EXPECT_THAT(picked, ::testing::ElementsAre(cad::EntityPtr(circle), cad::EntityPtr(line)));
}

TEST_F(ScreenInput, EscapeCancelsTheSelectionAndAddsNothing) {
    auto set = doc->SelectionSets()->Add(QStringLiteral("S"));
    user->then([&] { click({55, 50}); }).then([&] { QTest::keyClick(entry(), Qt::Key_Escape); });
    // The pick made before Escape does not stay in the set.
    EXPECT_EQ(failureOf([&] { set->SelectOnScreen(); }), ErrorKind::Cancelled);
    EXPECT_EQ(set->Count(), 0);
}

TEST_F(ScreenInput, GetEntityPicksTheNearestEntityAndMissesOnEmptySpace) {
    cad::EntityPtr picked;
    Point3 where;
    // 0.2 units inside the circle's edge, so the circle is the nearest entity. The returned point
    // is the click itself, within one pixel because of rounding.
    user->then([&] { click({54.8, 50}); });
    doc->Utility()->GetEntity(picked, where, QStringLiteral("Select object: "));
    EXPECT_EQ(picked, circle);
    EXPECT_NEAR(where.x, 54.8, view->transform().unitsPerPixel());

    user->then([&] { click({80, 30}); });
    // A miss throws Missed rather than returning an empty entity.
    EXPECT_EQ(failureOf([&] { doc->Utility()->GetEntity(picked, where, QStringLiteral("Select object: ")); }),
              ErrorKind::Missed);
}

TEST_F(ScreenInput, TwoEscapesPostedToTheCommandLineCancelAWaitingRequest) {
    auto* commandLine = window->commandLine();
    EXPECT_EQ(commandLine->windowTitle(), QStringLiteral("Headlands"));
    user->then([&] {
        // Two Escape key presses are posted to the command-line window itself, not to its entry.
        // Afterwards pending() is null, so no request is left waiting.
        for (int i = 0; i < 2; ++i)
            QCoreApplication::postEvent(
                commandLine, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27))));
    });
    EXPECT_EQ(failureOf([&] { doc->Utility()->GetPoint(QStringLiteral("Point: ")); }), ErrorKind::Cancelled);
    EXPECT_EQ(window->input().pending(), nullptr);
}

TEST_F(ScreenInput, TypedCoordinatesAnswerAPointAndBadOnesAreAskedAgain) {
    // "abc" is not a point, so the prompt repeats. The history then shows the prompt together with
    // the answer that was taken.
    user->then([&] { type(QStringLiteral("abc")); }).then([&] { type(QStringLiteral("12.5,7")); });
    const Point3 p = doc->Utility()->GetPoint(QStringLiteral("Insertion point: "));
    EXPECT_EQ(p, Point3(12.5, 7, 0));
    EXPECT_THAT(window->commandLine()->history().toStdString(), ::testing::HasSubstr("Insertion point: 12.5,7"));
}

TEST_F(ScreenInput, EnterOrARightClickWithNoInputIsNoInput) {
    // With nothing typed, a right-click ends GetPoint as NoInput, and a bare Return does the same
    // to GetCorner.
    user->then([&] { click({30, 30}, Qt::RightButton); });
    EXPECT_EQ(failureOf([&] { doc->Utility()->GetPoint(QStringLiteral("Point: ")); }), ErrorKind::NoInput);
    user->then([&] { QTest::keyClick(entry(), Qt::Key_Return); });
    EXPECT_EQ(failureOf([&] { doc->Utility()->GetCorner({0, 0, 0}, QStringLiteral("Corner: ")); }), ErrorKind::NoInput);
}

TEST_F(ScreenInput, GetStringKeepsBlanksOnlyWhenAskedTo) {
    user->then([&] { type(QStringLiteral("two words")); });
    EXPECT_EQ(doc->Utility()->GetString(true, QStringLiteral("Text: ")), QStringLiteral("two words"));
    // Without blanks Space ends the entry.
    user->then([&] { QTest::keyClicks(entry(), QStringLiteral("two words")); });
    EXPECT_EQ(doc->Utility()->GetString(false, QStringLiteral("Word: ")), QStringLiteral("two"));
    // Clears whatever keys remained after the Space, so that the Return below submits an empty
    // entry.
    entry()->clear();
    user->then([&] { QTest::keyClick(entry(), Qt::Key_Return); });
    // With blanks allowed, an empty entry gives an empty string, not NoInput.
    EXPECT_EQ(doc->Utility()->GetString(true, QStringLiteral("Text: ")), QString());
}

TEST_F(ScreenInput, ClickedAnglesAndPointsComeFromTheDrawing) {
    // (20,30) lies straight above the base (20,20), so the angle is pi/2. The 0.02 tolerance
    // covers pixel rounding, while a typed 45 is read as degrees and gives exactly pi/4.
    user->then([&] { click({20, 30}); });
    const double angle = doc->Utility()->GetAngle({20, 20, 0}, QStringLiteral("Angle: "));
    EXPECT_NEAR(angle, std::numbers::pi / 2, 0.02);
    user->then([&] { type(QStringLiteral("45")); });
    EXPECT_NEAR(doc->Utility()->GetAngle({0, 0, 0}, QStringLiteral("Angle: ")), std::numbers::pi / 4, 1e-12);
}

TEST_F(ScreenInput, RunningSnapsFollowOsmodeAndAreOffWhileSuspended) {
    const double pixel = view->transform().unitsPerPixel();
    // 3 pixels left of the line's end (100,0) and 2 above it.
    const Point3 nearEnd{100 - 3 * pixel, 2 * pixel, 0};
    struct Case {
        int osmode;
        bool snaps;
    };
    // Bit 1 snaps to the end, but adding 16384 suspends it. OSMODE 2 snaps to middles only, so it
    // cannot land on the end, and 0 snaps to nothing.
    for (const Case c : {Case{1, true}, Case{1 | 16384, false}, Case{2, false}, Case{0, false}}) {
        SCOPED_TRACE(c.osmode);
        doc->SetVariable(QStringLiteral("OSMODE"), std::int16_t(c.osmode));
        user->then([&] { click(nearEnd); });
        const Point3 p = doc->Utility()->GetPoint(QStringLiteral("Point: "));
        if (c.snaps)
            EXPECT_EQ(p, Point3(100, 0, 0));
        else
            EXPECT_NE(p, Point3(100, 0, 0));
    }
    // Middles and centres.
    doc->SetVariable(QStringLiteral("OSMODE"), std::int16_t(2 | 4));
    // 2 pixels right of the line's middle (50,0). With 2|4 set, it lands exactly on (50,0).
    user->then([&] { click({50 + 2 * pixel, 1 * pixel}); });
    EXPECT_EQ(doc->Utility()->GetPoint(QStringLiteral("Point: ")), Point3(50, 0, 0));
    // Near the circle's centre, and it lands on (50,50).
    user->then([&] { click({50 + 2 * pixel, 50 - 2 * pixel}); });
    EXPECT_EQ(doc->Utility()->GetPoint(QStringLiteral("Point: ")), Point3(50, 50, 0));
}

TEST_F(ScreenInput, TypedSnapsApplyToTheNextPickOnlyAndLandExactly) {
    const double pixel = view->transform().unitsPerPixel();
    // This line makes the crossing at (20,0) that INT needs.
    doc->ModelSpace()->AddLine({20, -10, 0}, {20, 10, 0});  // crosses the long line
    doc->ModelSpace()->AddPoint({80, 30, 0});
    struct Case {
        const char* typed;
        Point3 click;
        std::optional<Point3> base;
        Point3 expected;
    };
    const double crossing = 20;
    // CEN and QUA click the same spot near (55,50) on the circle: CEN gives the centre (50,50),
    // QUA the quadrant point itself. PER drops the base (30,20) onto the line, which gives (30,0).
    // NEA is checked only to one pixel along x.
    const Case cases[] = {
        {"END", {100 - 3 * pixel, 2 * pixel, 0}, {}, {100, 0, 0}},
        {"MID", {50 + 2 * pixel, pixel, 0}, {}, {50, 0, 0}},
        {"CEN", {55 - pixel, 50 + pixel, 0}, {}, {50, 50, 0}},  // on the circle, far from its centre
        {"QUA", {55 - pixel, 50 + 2 * pixel, 0}, {}, {55, 50, 0}},
        {"INT", {crossing + 3 * pixel, -2 * pixel, 0}, {}, {crossing, 0, 0}},
        {"NOD", {80 + 2 * pixel, 30 - 2 * pixel, 0}, {}, {80, 30, 0}},
        {"INS", {10 + 2 * pixel, 10 + pixel, 0}, {}, {10, 10, 0}},
        {"PER", {70, 2 * pixel, 0}, Point3{30, 20, 0}, {30, 0, 0}},
        {"NEA", {70, 2 * pixel, 0}, {}, {70, 0, 0}},
    };
    // Running snaps suspended, as a tool leaves them: the typed snap applies all the same.
    doc->SetVariable(QStringLiteral("OSMODE"), std::int16_t(1 | 16384));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        user->then([&] {
            type(QString::fromUtf8(c.typed));
            click(c.click);
        });
        // Only PER needs a base point. The other snaps call GetPoint without one.
        const Point3 p = c.base ? doc->Utility()->GetPoint(*c.base, QStringLiteral("Point: "))
                                : doc->Utility()->GetPoint(QStringLiteral("Point: "));
        if (std::string(c.typed) == "NEA") {
            EXPECT_EQ(p.y, 0.0);
            EXPECT_NEAR(p.x, 70, pixel);
        } else {
            EXPECT_EQ(p, c.expected);
        }
    }
    // The typed snap is echoed in the history after the prompt.
    EXPECT_THAT(window->commandLine()->history().toStdString(), ::testing::HasSubstr("Point: END of "));

    // The next pick snaps as OSMODE says again; NON turns the running snaps off for one pick.
    const Point3 nearEnd{100 - 3 * pixel, 2 * pixel, 0};
    user->then([&] { click(nearEnd); });
    // OSMODE is still 1|16384, so this pick does not snap. This shows the typed snaps held for one
    // pick each.
    EXPECT_NE(doc->Utility()->GetPoint(QStringLiteral("Point: ")), Point3(100, 0, 0));
    doc->SetVariable(QStringLiteral("OSMODE"), std::int16_t(1));
    user->then([&] {
        type(QStringLiteral("NON"));
        click(nearEnd);
    });
    // NON turns off the running endpoint snap for this pick only. The next pick below snaps again.
    EXPECT_NE(doc->Utility()->GetPoint(QStringLiteral("Point: ")), Point3(100, 0, 0));
    user->then([&] { click(nearEnd); });
    EXPECT_EQ(doc->Utility()->GetPoint(QStringLiteral("Point: ")), Point3(100, 0, 0));
}

TEST_F(ScreenInput, TheSnapMarkerStandsWhereThePointWillLand) {
    const double pixel = view->transform().unitsPerPixel();
    // With OSMODE 0, any marker can only come from the typed END.
    doc->SetVariable(QStringLiteral("OSMODE"), std::int16_t(0));
    QImage shot;
    user->then([&] {
        type(QStringLiteral("END"));
        // The cursor stands 4 pixels left of the end and 3 above it, and the grab happens while
        // GetPoint still waits.
        QTest::mouseMove(view, at({100 - 4 * pixel, 3 * pixel, 0}));
        shot = view->grab().toImage();
        QTest::keyClick(entry(), Qt::Key_Escape);
    });
    EXPECT_THROW(doc->Utility()->GetPoint(QStringLiteral("Point: ")), cad::Error);
    ASSERT_FALSE(shot.isNull());
    // The marker is a square around the line's end, not around the cursor.
    const QPoint end = at({100, 0, 0});
    // Equal colour at 6 pixels on all four sides is centred on the end. The cursor's 4 and 3 pixel
    // offset would break that symmetry.
    for (const QPoint side : {QPoint(6, 0), QPoint(-6, 0), QPoint(0, 6), QPoint(0, -6)})
        EXPECT_EQ(shot.pixelColor(end + side), QColor(255, 200, 0)) << side.x() << "," << side.y();
    // The image is saved for people to look at and is not checked.
    shot.save(QStringLiteral(QT_TESTCASE_BUILDDIR "/../snap-marker.png"), "PNG");
}

TEST_F(ScreenInput, F3AndTypedOsmodeSetTheRunningSnapsAndTheCommandLineAnswers) {
    doc->SetVariable(QStringLiteral("OSMODE"), std::int16_t(1));
    window->activateWindow();
    // F3 adds the suspend bit 16384 and keeps bit 1. toggleRunningSnaps then clears it again.
    QTest::keyClick(entry(), Qt::Key_F3);
    EXPECT_EQ(doc->GetVariable(QStringLiteral("OSMODE")).toInt(), 1 | 16384);
    window->toggleRunningSnaps();
    EXPECT_EQ(doc->GetVariable(QStringLiteral("OSMODE")).toInt(), 1);

    type(QStringLiteral("OSMODE"));
    // The prompt shows the current value, 1, in angle brackets.
    EXPECT_EQ(window->commandLine()->promptLabel()->text(), QStringLiteral("Enter new value for OSMODE <1>:"));
    type(QStringLiteral("35"));
    EXPECT_EQ(doc->GetVariable(QStringLiteral("OSMODE")).toInt(), 35);
    EXPECT_EQ(window->commandLine()->promptLabel()->text(), QStringLiteral("Command:"));
    type(QStringLiteral("ZZZ"));
    window->commandLine()->refresh();
    const std::string shown = window->commandLine()->history().toStdString();
    EXPECT_THAT(shown, ::testing::HasSubstr("<Osnap off>\n<Osnap on>\nCommand: OSMODE\nEnter new value for OSMODE <1>: 35\n"));
    EXPECT_THAT(shown, ::testing::HasSubstr("Command: ZZZ\nUnknown command \"ZZZ\".  Press F1 for help."));
}

TEST_F(ScreenInput, CtrlZAndTypedUUndoTheLastRunAndCtrlYRedoesIt) {
    // The drawing as set up is a run of its own.
    doc->changeSummary().report();
    text->setTextString(QStringLiteral("B2"));
    line->Erase();
    // Closes the run that holds both the text change and the erase, so a single Ctrl+Z takes back
    // both.
    doc->changeSummary().report();
    window->activateWindow();
    QTest::keyClick(entry(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->TextString(), QStringLiteral("A1"));
    EXPECT_FALSE(line->isErased());
    QTest::keyClick(entry(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(text->TextString(), QStringLiteral("B2"));
    EXPECT_TRUE(line->isErased());
    type(QStringLiteral("U"));
    EXPECT_EQ(text->TextString(), QStringLiteral("A1"));
    window->commandLine()->refresh();
    const std::string shown = window->commandLine()->history().toStdString();
    // Every undo and redo reports what it changed, and the typed U behaves like Ctrl+Z.
    EXPECT_THAT(shown, ::testing::HasSubstr("Undo: 1 text changed, 1 line erased\n"
                                            "Redo: 1 text changed, 1 line erased\n"
                                            "Command: U\nUndo: 1 text changed, 1 line erased"));
    // The actions are found by object name, and their shortcuts are what the key clicks above
    // triggered.
    const auto* undo = window->findChild<QAction*>(QStringLiteral("undo"));
    const auto* redo = window->findChild<QAction*>(QStringLiteral("redo"));
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));

    // While a tool waits for the user its run is not over: nothing is taken back.
    text->setTextString(QStringLiteral("C3"));
    // Any nonzero start shows that the step really ran and set the count.
    std::size_t undone = 9;
    user->then([&] {
        QTest::keyClick(entry(), Qt::Key_Z, Qt::ControlModifier);
        // A redo count of 0 means the Ctrl+Z undid nothing while GetPoint waited, and so the text
        // stays "C3".
        undone = doc->undoHistory().redoCount();
        QTest::keyClick(entry(), Qt::Key_Escape);
    });
    EXPECT_EQ(failureOf([&] { doc->Utility()->GetPoint(QStringLiteral("Point: ")); }), ErrorKind::Cancelled);
    EXPECT_EQ(undone, 0u);
    EXPECT_EQ(text->TextString(), QStringLiteral("C3"));
}

TEST_F(ScreenInput, TheHostIsBusyWhileARequestWaitsButTheWindowStillDraws) {
    // The injected fault makes TextString fail with InvalidInput. While the request waits, the
    // call fails with HostBusy instead, and the fault is still there afterwards.
    host->injectFault(QStringLiteral("TextString"), ErrorKind::InvalidInput);
    QImage shot;
    ErrorKind busy = ErrorKind::NotRunning;
    user->then([&] {
        busy = failureOf([&] { (void)text->TextString(); });
        shot = view->grab().toImage();
        QTest::keyClick(entry(), Qt::Key_Escape);
    });
    EXPECT_EQ(failureOf([&] { doc->Utility()->GetPoint(QStringLiteral("Point: ")); }), ErrorKind::Cancelled);
    EXPECT_EQ(busy, ErrorKind::HostBusy);
    // The circle was drawn: its rightmost point is not background.
    const QPoint edge = at({55, 50});
    ASSERT_FALSE(shot.isNull());
    EXPECT_NE(shot.pixelColor(edge), shot.pixelColor(at({80, 30})));
    // Painting used up none of the tools' injected faults.
    EXPECT_EQ(failureOf([&] { (void)text->TextString(); }), ErrorKind::InvalidInput);
}

TEST_F(ScreenInput, TheCommandLineShowsPromptsAndTypedCommands) {
    // A tool's prompt and a typed command both reach the history. The typed command is also kept
    // in commandEntries().
    doc->Utility()->Prompt(QStringLiteral("Hello from a tool"));
    type(QStringLiteral("LINE"));
    window->commandLine()->refresh();
    const QString shown = window->commandLine()->history();
    EXPECT_THAT(shown.toStdString(), ::testing::HasSubstr("Hello from a tool"));
    EXPECT_THAT(shown.toStdString(), ::testing::HasSubstr("Command: LINE"));
    EXPECT_THAT(doc->commandEntries(), ::testing::Contains(QStringLiteral("LINE")));
}

}  // namespace
