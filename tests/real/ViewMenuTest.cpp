// View > Lineweights as a user has it: the menu shows whether the drawing's lineweights are
// shown, and a click on it switches them: the line of a wide weight on the screen is as wide as
// its weight, then one pixel.

#include "RealProgram.h"

#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

namespace realtest {
namespace {

class ViewMenuTest : public RealProgramTest {
protected:
    // Opens the View menu with a click on the menu bar.
    static QMenu* openViewMenu() {
        QMenuBar* bar = hostWindow().menuBar();
        QAction* viewAction = nullptr;
        for (QAction* a : bar->actions())
            if (a->text() == QStringLiteral("&View")) viewAction = a;
        if (!viewAction) return nullptr;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(viewAction).center());
        QMenu* menu = viewAction->menu();
        return waitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
    }
    static int lineweightsShown() { return drawing()->variables().get(QStringLiteral("LWDISPLAY")).toInt(); }
    // How many pixels of the screen the test drawing's line covers, counted down through its
    // middle, once the window shows the drawing as it stands.
    static int lineThicknessOnScreen() {
        cad::view::DrawingView* view = hostWindow().view();
        EXPECT_TRUE(waitFor([view] { return view->frameCurrent(); }));
        QTest::qWait(100);
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QPoint middle = view->mapToGlobal(view->transform().toPixels({250, 100, 0}).toPoint());
        const QColor background = screen.pixelColor(middle + QPoint(0, -30));
        int covered = 0;
        for (int dy = -20; dy <= 20; ++dy)
            if (screen.pixelColor(middle + QPoint(0, dy)) != background) ++covered;
        return covered;
    }
};

TEST_F(ViewMenuTest, LineweightsAreSwitchedFromTheViewMenu) {
    made.line->setLineweight(200);
    drawing()->variables().set(QStringLiteral("LWDISPLAY"), std::int16_t(1));
    hostWindow().view()->redraw();
    // Two millimetres: about eight pixels of a screen of 96 dots per inch, a little more down
    // through a slanting line.
    const int wide = lineThicknessOnScreen();
    EXPECT_GE(wide, 6) << wide;
    for (const bool shownBefore : {true, false}) {
        QMenu* menu = openViewMenu();
        ASSERT_NE(menu, nullptr);
        QAction* weights = menu->findChild<QAction*>(QStringLiteral("lineweights"));
        if (!weights)
            for (QAction* a : menu->actions())
                if (a->objectName() == QStringLiteral("lineweights")) weights = a;
        ASSERT_NE(weights, nullptr);
        EXPECT_TRUE(weights->isCheckable());
        EXPECT_EQ(weights->isChecked(), shownBefore);
        QTest::qWait(200);
        const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/real-view-menu-%1.png").arg(shownBefore ? 1 : 0);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(path, "PNG")) << path.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(weights).center());
        EXPECT_TRUE(waitFor([shownBefore] { return lineweightsShown() == (shownBefore ? 0 : 1); }));
        EXPECT_FALSE(menu->isVisible());
        const int now = lineThicknessOnScreen();
        if (shownBefore) {
            EXPECT_LE(now, 2) << now;
        } else {
            EXPECT_EQ(now, wide);
        }
    }
}

}  // namespace
}  // namespace realtest
