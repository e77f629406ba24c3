// Windows that keep a place of their own (the soil calculator, the steel schedule, the drawing
// browser) open over the host's drawing as the window manager frames them: clear of the host's
// File, Edit and View menus and of the palette beside the host.

#include "RealProgram.h"

#include "forms/ToolForms.h"
#include "platform/cad/view/HostWindow.h"
#include "shell/FrmTolvane.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace realtest {
namespace {

struct OwnPlaceCase {
    const char* button;
    const char* window;
};

class OwnPlaceWindows : public RealProgramTest, public ::testing::WithParamInterface<OwnPlaceCase> {};

TEST_P(OwnPlaceWindows, OpenOverTheDrawingClearOfTheMenusAndThePalette) {
    const OwnPlaceCase& c = GetParam();
    // The browser's button stands above the tabs.
    const auto click = [&c] {
        const QString button = QString::fromUtf8(c.button);
        if (button == QStringLiteral("Cmd화일관리"))
            QTest::mouseClick(palette().Cmd화일관리, Qt::LeftButton);
        else
            clickPaletteButton(button);
    };
    click();
    QWidget* window = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QString::fromUtf8(c.window) && w->isVisible()) window = w;
        return window != nullptr && framed(*window);
    }));
    QTest::qWait(300);
    const QRect frame = window->frameGeometry();
    const QMenuBar* menus = hostWindow().menuBar();
    const QRect menuBar(menus->mapToGlobal(QPoint(0, 0)), menus->size());
    const auto describe = [&] {
        return QStringLiteral("frame %1,%2 %3x%4, menu bar %5,%6 %7x%8")
            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
            .arg(menuBar.x()).arg(menuBar.y()).arg(menuBar.width()).arg(menuBar.height())
            .toStdString();
    };
    EXPECT_FALSE(frame.intersects(menuBar)) << describe();
    EXPECT_FALSE(frame.intersects(palette().frameGeometry())) << describe();
    EXPECT_TRUE(workArea().contains(frame)) << describe();
    const QString shot = QStringLiteral(QT_TESTCASE_BUILDDIR "/real-own-place-%1.png").arg(QString::fromUtf8(c.window));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(shot, "PNG")) << shot.toStdString();

    // Moved by the user, it stays where it was left the next time.
    QTest::qWait(1200);
    const QPoint moved = window->pos() + QPoint(-40, 30);
    window->move(moved);
    QTest::qWait(200);
    window->hide();
    click();
    EXPECT_TRUE(waitFor([window] { return window->isVisible(); }));
    QTest::qWait(200);
    EXPECT_EQ(window->pos(), moved);
    forms::Forms().UnloadAll();
}

INSTANTIATE_TEST_SUITE_P(Windows, OwnPlaceWindows,
                         ::testing::Values(OwnPlaceCase{"Cmd물성치", "Frm물성치"}, OwnPlaceCase{"Cmd강재료표", "Frm강재료표"},
                                           OwnPlaceCase{"Cmd화일관리", "Frm화일관리"}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace realtest
