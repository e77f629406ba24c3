// A filter used at the built-in host's window: the user drags a window over the drawing, only
// the circles are picked and highlighted, the command line says what the filter left out, and
// the highlight goes when the tool has ended (the circles stay the previous selection).

#include "filters/FrmProperty.h"
#include "filters/Frm필터Circle.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/cad/view/CommandLineWindow.h"
#include "support/PaletteWorld.h"
#include "support/ScreenUser.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the built-in host window with Qt mouse events and checks two tools: the circle filter
// used over a dragged window, and the property inspector on an entity clicked in a drawing that
// was saved and reopened. In each test the screen steps are queued on a ScreenUser before the
// form's Cmd확인_Click runs, and what those steps record is checked only after that call returns.
class HostWindowFilterTest : public testsupport::PaletteTest {};

TEST_F(HostWindowFilterTest, DraggedWindowPicksAndHighlightsOnlyCirclesUntilTheToolEnds) {
    auto space = world.doc()->ModelSpace();
    auto line = space->AddLine({0, 0, 0}, {100, 0, 0});
    auto circle = space->AddCircle({50, 50, 0}, 5);
    auto text = space->AddText("A1", {10, 10, 0}, 2.5);
    auto window = std::make_unique<cad::view::HostWindow>(world.host);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The view spans -10..110 by -10..70, so all three entities and both drag corners fall inside
    // it.
    world.doc()->setView({-10, -10, 0}, {110, 70, 0});
    cad::view::DrawingView* view = window->view();
    // Converts drawing points to pixels when called, so the queued clicks use the view in force
    // when they run.
    const auto at = [view](const cad::Point3& p) { return view->transform().toPixels(p).toPoint(); };
    const std::vector<cad::EntityPtr> circles{circle};
    std::vector<cad::EntityPtr> highlightedWhileSelecting;
    viewtest::ScreenUser user(window->input());
    user.then([&] {
            // The drag from (-5,-5) to (105,65) encloses the line, the circle and the text, which
            // gives the expected "3 found, 2 filtered out".
            QTest::mousePress(view, Qt::LeftButton, {}, at({-5, -5, 0}));
            QTest::mouseRelease(view, Qt::LeftButton, {}, at({105, 65, 0}));
        })
        .then([&] {
            // Captured before the right-click, while the filter's highlight is still shown.
            highlightedWhileSelecting = view->selectionMarks();
            // The point (80,30) lies on none of the three entities.
            QTest::mouseClick(view, Qt::RightButton, {}, at({80, 30, 0}));
        });

    // The tool runs here and consumes the two queued steps as its user input.
    forms::Forms().Get<filters::Frm필터Circle>().Cmd확인_Click();

    EXPECT_EQ(highlightedWhileSelecting, circles);
    EXPECT_EQ(world.doc()->previousSelection(), circles);
    // The command line is refreshed before its history is read.
    window->commandLine()->refresh();
    EXPECT_TRUE(window->commandLine()->history().contains(QStringLiteral("3 found, 2 filtered out")))
        << window->commandLine()->history().toStdString();
    // The highlight may clear after the tool returns, so this polls for up to 2000 ms instead of
    // checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->selectionMarks().empty(); }, 2000));
    EXPECT_TRUE(world.palette->Timer1Enabled());
    // A screenshot is saved only when FILTER_SHOTS is set.
    if (!qEnvironmentVariableIsEmpty("FILTER_SHOTS")) window->grab().save("/tmp/filters_shots/host.png");
    (void)line;
    (void)text;
}

TEST_F(HostWindowFilterTest, InspectorListsAnEntityPickedInALoadedDrawing) {
    world.doc()->ModelSpace()->AddCircle({50, 50, 0}, 5)->setColor(1);
    // Drawing files are kept in memory, so the save and open below touch no real DXF reader.
    world.host->setDrawingFiles(std::make_shared<cad::memory::DxfDrawingFiles>());
    auto window = std::make_unique<cad::view::HostWindow>(world.host);
    const QString file = world.programFile("drawing.dxf");
    QString error;
    ASSERT_TRUE(window->saveDrawingAs(file, &error)) << error.toStdString();
    // Saving and reopening means the clicked circle comes from a loaded drawing, not the fixture
    // document.
    ASSERT_TRUE(window->openDrawing(file, &error)) << error.toStdString();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // After the open, the active document is the loaded one, so the view is set on it rather than
    // on world.doc().
    auto doc = world.host->activeDocument();
    doc->setView({-10, -10, 0}, {110, 70, 0});
    cad::view::DrawingView* view = window->view();
    viewtest::ScreenUser user(window->input());
    // The point (55,50) lies on the circle's edge: centre (50,50) plus radius 5 along x.
    user.then([&] { QTest::mouseClick(view, Qt::LeftButton, {}, view->transform().toPixels({55, 50, 0}).toPoint()); });

    auto& form = forms::Forms().Get<filters::FrmProperty>();
    world.palette->ShowToolForm(form, world.palette->Button("CmdProperty"));
    form.Cmd확인_Click();
    EXPECT_EQ(form.lblEntityType->text(), "Circle");
    // Color index 1, set above, is expected to be listed as Red.
    EXPECT_TRUE(form.PropertyLines.contains("Color:\t\tRed\r\nLayer:\t\t0\r\n"));
    EXPECT_TRUE(form.PropertyLines.contains("Center:\t\t50.00,50.00,0.00\r\nRadius:\t\t5.00\r\n"));
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
