// Windows as the window manager frames them: the host window and the palette stand with their
// title bars on the screen, and every window a palette button opens stands whole, frame
// included, on the desktop's work area.

#include "RealProgram.h"

#include "forms/ToolForms.h"
#include "platform/cad/view/HostWindow.h"
#include "shell/FrmTolvane.h"
#include "shell/PaletteButtons.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace realtest {
namespace {

// Buttons that end the palette or start another program instead of opening a window.
const QStringList kNoWindow{QStringLiteral("CmdUpdate"), QStringLiteral("CmdGlyphane"), QStringLiteral("Cmd철근제원")};

class WindowFramesTest : public RealProgramTest {
protected:
    static std::string describe(const QWidget& w) {
        const auto rect = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        return QStringLiteral("%1 \"%2\" frame %3 (window %4) in work area %5")
            .arg(w.objectName(), w.windowTitle(), rect(w.frameGeometry()), rect(w.geometry()), rect(workArea()))
            .toStdString();
    }
    // Whole on the work area once framed; a window without a caption gets no frame.
    static bool standsWhole(const QWidget& w) {
        const bool decorated = !w.windowTitle().isEmpty();
        return waitFor([&w, decorated] { return (framed(w) || !decorated) && workArea().contains(w.frameGeometry()); },
                       decorated ? 3000 : 500);
    }
    static void expectTitleBarOnScreen(const QWidget& w) {
        ASSERT_TRUE(framed(w)) << describe(w);
        EXPECT_LT(w.frameGeometry().top(), w.geometry().top()) << describe(w);
        EXPECT_GE(w.frameGeometry().top(), workArea().top()) << describe(w);
        EXPECT_TRUE(workArea().contains(w.frameGeometry())) << describe(w);
    }
};

TEST_F(WindowFramesTest, HostAndPaletteTitleBarsAreOnTheScreen) {
    expectTitleBarOnScreen(hostWindow());
    expectTitleBarOnScreen(palette());
    EXPECT_EQ(palette().frameGeometry().top(), hostWindow().frameGeometry().top());
}

TEST_F(WindowFramesTest, EveryWindowThePaletteOpensStandsWholeOnTheScreen) {
    setHelp(true);
    const QWidget* host = &hostWindow();
    const QWidget* paletteWindow = &palette();
    for (const shell::PaletteButton& b : shell::PaletteButtons()) {
        if (kNoWindow.contains(b.name)) continue;
        SCOPED_TRACE(b.name.toStdString());
        clickPaletteButton(b.name);
        QTest::qWait(20);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == host || w == paletteWindow || !w->isVisible() || w->windowType() == Qt::Popup) continue;
            if (w->windowType() == Qt::ToolTip) continue;
            EXPECT_TRUE(standsWhole(*w)) << describe(*w);
            if (!w->windowTitle().isEmpty() && framed(*w)) {
                EXPECT_LT(w->frameGeometry().top(), w->geometry().top()) << describe(*w);
            }
        }
        forms::Forms().UnloadAll();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != host && w != paletteWindow && w->isVisible()) w->hide();
    }
}

// Leaves real-tool-window.png in the build folder: the palette with the text height window
// beside its first-row button, as the window manager shows them.
TEST_F(WindowFramesTest, AFirstRowToolWindowBesideThePalette) {
    setHelp(true);
    clickPaletteButton(QStringLiteral("Cmd글자크기"));
    forms::ToolForm* form = currentToolForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(standsWhole(*form)) << describe(*form);
    // Beside the palette, not over it.
    EXPECT_FALSE(form->frameGeometry().intersects(palette().frameGeometry())) << describe(*form);
    QTest::qWait(200);
    const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/real-tool-window.png");
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(path, "PNG")) << path.toStdString();
}

}  // namespace
}  // namespace realtest
