// The schedule used as a user uses it at the built-in host's window: a window dragged
// around the bubbles, a right click to end the selection, a click for the table's origin.

#include "schedule/Frm철근집계표.h"

#include "ScheduleFixture.h"
#include "platform/cad/Cad.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"
#include "support/PaletteWorld.h"
#include "support/ScreenUser.h"

#include <QCoreApplication>
#include <QImage>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

namespace schedule {
namespace {

using cad::Point3;

// Fixture for driving the schedule tool with real mouse events on the built-in host's window.
class ScheduleOnHostWindow : public testsupport::PaletteTest {
protected:
    // The window shows the built-in host's drawing at 1400x900 pixels. Waiting until it is exposed
    // ensures the view has a size and a transform before any click position is worked out.
    void SetUp() override {
        PaletteTest::SetUp();
        window = std::make_unique<cad::view::HostWindow>(world.host);
        window->resize(1400, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override { window.reset(); }

    // Turns a drawing point into view pixels through the view's current transform. The clicks call
    // it inside the ScreenUser steps, so they use the transform left by ZoomWindow and not the one
    // in force at start-up.
    QPoint at(const Point3& p) { return window->view()->transform().toPixels(p).toPoint(); }
    void Bubble(double x, double y, const QString& mark, const QStringList& details) {
        testing::DrawBubble(*world.doc()->ModelSpace(), x, y, {.mark = {mark}, .details = details, .circleColour = 1});
    }
    // Gathers the strings of model-space Text entities whose insertion point lies right of x. With
    // 5900 it keeps the table placed at x=6000 and leaves out the bubbles' own texts near x=0.
    QStringList TextsRightOf(double x) {
        QStringList texts;
        for (const auto& e : world.doc()->modelSpaceEntities())
            if (auto t = cad::entityAs<cad::Text>(e); t && t->InsertionPoint().x > x) texts << t->TextString();
        return texts;
    }

    std::unique_ptr<cad::view::HostWindow> window;
};

// The bubbles sit at y=0 and y=-1500. The dragged window from (-400,400) to (400,-1900) encloses
// both, and the zoom window keeps them and the origin at x=6000 on screen.
TEST_F(ScheduleOnHostWindow, BubblesPickedWithAWindowGiveTheTableAtTheClickedPoint) {
    Bubble(0, 0, "A1", {"D13", "L=1,200", "N=10"});
    Bubble(0, -1500, "A2", {"D22", "L=3000", "N=5"});
    auto& form = forms::Forms().Get<Frm철근집계표>();
    world.palette->ShowToolForm(form, world.palette->Button(QStringLiteral("Cmd철근집계")));
    QCoreApplication::processEvents();
    form.Opt도로->setChecked(true);
    world.host->ZoomWindow({-1000, -3000, 0}, {12000, 1000, 0});

    // Each step is taken when the tool next asks for input: the drag, then the right click that
    // ends the selection, then the origin click. A stepsLeft of 0 shows the run asked for all
    // three.
    viewtest::ScreenUser user(window->input());
    user.then([&] {
            QTest::mousePress(window->view(), Qt::LeftButton, {}, at({-400, 400, 0}));
            QTest::mouseRelease(window->view(), Qt::LeftButton, {}, at({400, -1900, 0}));
        })
        .then([&] {
            QTest::mouseClick(window->view(), Qt::RightButton, {}, at({5000, 500, 0}));
        })
        .then([&] {
            QTest::mouseClick(window->view(), Qt::LeftButton, {}, at({6000, 0, 0}));
        });
    form.Cmd확인_Click();
    EXPECT_EQ(user.stepsLeft(), 0u);

    // The size weights fit UnitWeightOf: 0.995 × 1.2 × 10 = 11.94 for D13 and 3.04 × 3 × 5 = 45.6
    // for D22, shown as 0.012 and 0.046. The length is read both with and without a thousands
    // comma.
    EXPECT_THAT(TextsRightOf(5900),
                ::testing::IsSupersetOf({"철 근 집 계 표", "A1", "A2", "D22", "D13", "0.012", "0.046", "0.060"}));
    // The palette's timer is running again once the run has ended.
    EXPECT_TRUE(world.palette->Timer1Enabled());

    window->view()->update();
    QCoreApplication::processEvents();
    window->view()->grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/../schedule-on-host.png"));
}

// Writes schedule-window.png into the build folder: the window beside the palette as shown.
TEST_F(ScheduleOnHostWindow, WindowPicture) {
    auto& form = forms::Forms().Get<Frm철근집계표>();
    world.palette->ShowToolForm(form, world.palette->Button(QStringLiteral("Cmd철근집계")));
    form.Opt도로->setChecked(true);
    form.Opt구분할증->setChecked(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.grab().isNull());
    form.grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/../schedule-window.png"));
}

}  // namespace
}  // namespace schedule
