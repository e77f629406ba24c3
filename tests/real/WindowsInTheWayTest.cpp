// Windows that open where they leave the user's way free: tool windows docked beside the
// palette keep off the host's title bar (its minimise, maximise and close buttons), the
// browser's favourite editor opens over the browser, and the browser's settings notice over
// the browser rather than over the palette.

#include "RealProgram.h"

#include "files/Frm화일관리.h"
#include "forms/ToolForm.h"
#include "forms/ToolForms.h"
#include "host/ProgramFolder.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/ui/QtDialogs.h"
#include "shell/FrmTolvane.h"

#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace realtest {
namespace {

// Builds the failure text as "label x,y wxh"; for example describe("palette", QRect(10, 20, 300,
// 400)) gives "palette 10,20 300x400".
std::string describe(const char* what, const QRect& r) {
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(QString::fromUtf8(what))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// Holds the helpers for the placement tests below. Every rectangle is compared in global screen
// coordinates, and frameGeometry includes the window's own title bar and border.
class WindowsInTheWay : public RealProgramTest {
protected:
    // Polls the top-level widgets until one with the object name is visible and is either framed
    // or untitled. When several match, the last in list order wins. If waitFor gives up, found
    // stays nullptr, so callers assert on the result.
    static QWidget* shownWindow(const QString& name) {
        QWidget* found = nullptr;
        waitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == name && w->isVisible() && (framed(*w) || w->windowTitle().isEmpty()))
                    found = w;
            return found != nullptr;
        });
        // The window manager's own first moves are over.
        QTest::qWait(300);
        return found;
    }
    // Maps the menu bar's local origin to global coordinates so it can be compared with other
    // windows' frameGeometry.
    static QRect menuBar() {
        const QMenuBar* menus = hostWindow().menuBar();
        return QRect(menus->mapToGlobal(QPoint(0, 0)), menus->size());
    }
    // Off the host's title bar and the palette, whole on the screen.
    static void expectOutOfTheWay(const QWidget& window) {
        const QRect frame = window.frameGeometry();
        EXPECT_FALSE(frame.intersects(hostTitleBar()))
            << describe("window", frame) << ", " << describe("host title bar", hostTitleBar());
        EXPECT_FALSE(frame.intersects(palette().frameGeometry()))
            << describe("window", frame) << ", " << describe("palette", palette().frameGeometry());
        // The frame must be contained, not merely overlapping: a frame hanging partly off the work
        // area fails even when it clears the title bar and the palette.
        EXPECT_TRUE(workArea().contains(frame)) << describe("window", frame);
    }
};

// Holds the object names of the palette button to click and of the top-level window it should
// open.
struct DockedCase {
    const char* button;
    const char* window;
};

class DockedWindows : public WindowsInTheWay, public ::testing::WithParamInterface<DockedCase> {};

TEST_P(DockedWindows, KeepOffTheHostsTitleBar) {
    const DockedCase& c = GetParam();
    setHelp(true);
    clickPaletteButton(QString::fromUtf8(c.button));
    QWidget* window = shownWindow(QString::fromUtf8(c.window));
    ASSERT_NE(window, nullptr);
    expectOutOfTheWay(*window);
    // Still beside the palette, as docked windows open.
    EXPECT_NEAR(window->frameGeometry().right() + 1, palette().frameGeometry().left(), 1);
    screenshot(QStringLiteral("docked-%1").arg(QString::fromUtf8(c.window)));
}

// Names come from the index because gtest accepts only ASCII letters, digits and underscores in
// parameter names.
INSTANTIATE_TEST_SUITE_P(Windows, DockedWindows,
                         ::testing::Values(DockedCase{"Cmd글자크기", "Frm글자크기"}, DockedCase{"Cmd각장으로", "Frm각장으로"},
                                           DockedCase{"Cmd도면번호", "Frm도면번호"},
                                           DockedCase{"CmdDIA검사", "Frm철근DIA검사"}),
                         [](const auto& info) { return std::to_string(info.index); });

// The check list moves to the top of the screen once it has analysed a pick: below the host's
// title bar there.
TEST_F(WindowsInTheWay, TheAnalysedCheckListStaysOffTheHostsTitleBar) {
    setHelp(true);
    clickPaletteButton(QStringLiteral("CmdDIA검사"));
    auto* checkList = dynamic_cast<forms::ToolForm*>(shownWindow(QStringLiteral("Frm철근DIA검사")));
    ASSERT_NE(checkList, nullptr);
    // The pick is ended before confirming. A stepsLeft of 0 afterwards shows the analysis used up
    // all the scripted user input.
    endSelection();
    QTest::mouseClick(checkList->Cmd확인, Qt::LeftButton);
    EXPECT_EQ(user().stepsLeft(), 0u);
    // The list is shown again in its new place after the analysis, so the test waits once more for
    // it to be visible and framed, then lets the window manager settle.
    ASSERT_TRUE(waitFor([checkList] { return checkList->isVisible() && framed(*checkList); }));
    QTest::qWait(300);
    expectOutOfTheWay(*checkList);
    // hostWindow().geometry() leaves out the host's frame. This pins the list's top at or above
    // the host's client top, with one pixel of slack, while expectOutOfTheWay keeps it off the
    // title bar.
    EXPECT_LE(checkList->frameGeometry().top(), hostWindow().geometry().top() + 1);
    screenshot(QStringLiteral("analysed-check-list"));
}

TEST_F(WindowsInTheWay, TheFavouriteEditorOpensOverTheBrowser) {
    QTest::mouseClick(palette().Cmd화일관리, Qt::LeftButton);
    auto* browser = dynamic_cast<files::Frm화일관리*>(shownWindow(QStringLiteral("Frm화일관리")));
    ASSERT_NE(browser, nullptr);
    QTest::mouseClick(browser->CmdAdd, Qt::LeftButton);
    QWidget* editor = shownWindow(QStringLiteral("Frm화일관리디렉토리"));
    ASSERT_NE(editor, nullptr);
    const QRect frame = editor->frameGeometry();
    // Besides the general checks, the editor must clear the host's menu bar and have its centre
    // inside the browser's frame.
    EXPECT_FALSE(frame.intersects(menuBar())) << describe("editor", frame) << ", " << describe("menus", menuBar());
    EXPECT_TRUE(browser->frameGeometry().contains(frame.center()))
        << describe("editor", frame) << ", " << describe("browser", browser->frameGeometry());
    expectOutOfTheWay(*editor);
    screenshot(QStringLiteral("favourite-editor"));
    // Closes the browser and the editor so later tests in the same program start without them.
    forms::Forms().UnloadAll();
}

TEST_F(WindowsInTheWay, TheBrowsersSettingsNoticeOpensOverTheBrowser) {
    {
        // The inner scope closes the file before the browser opens. The settings are overwritten
        // with content not in the browser's format, so opening the browser raises a notice.
        QFile settings(host::ProgramFilePath(QStringLiteral("\\FileControl.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("\x01\x02 not the browser's settings\r\n");
    }
    ui::QtDialogs real;
    // While shown lives, dialogs go through the Qt implementation, which gives the scripted step a
    // QMessageBox to find.
    const ui::ScopedDialogs shown(real);
    QRect notice, browserFrame;
    ModalUser user;
    // The step reports false until a framed message box is in front. It then records both frames,
    // takes the screenshot and closes the box with Return. If no browser form is found,
    // browserFrame stays an empty QRect and the last expectation fails.
    user.then([&] {
        auto* box = modalInFront<QMessageBox>();
        if (box == nullptr || !framed(*box)) return false;
        QTest::qWait(300);
        notice = box->frameGeometry();
        if (QWidget* browser = forms::Forms().Find<files::Frm화일관리>()) browserFrame = browser->frameGeometry();
        screenshot(QStringLiteral("browser-settings-notice"));
        QTest::keyClick(box, Qt::Key_Return);
        return true;
    });
    QTest::mouseClick(palette().Cmd화일관리, Qt::LeftButton);
    // The wait ends when the scripted step has run and no modal window is left in front.
    ASSERT_TRUE(waitFor([&user] { return user.stepsLeft() == 0 && modalInFront<QWidget>() == nullptr; }));
    EXPECT_FALSE(notice.intersects(palette().frameGeometry()))
        << describe("notice", notice) << ", " << describe("palette", palette().frameGeometry());
    EXPECT_TRUE(browserFrame.contains(notice.center()))
        << describe("notice", notice) << ", " << describe("browser", browserFrame);
    forms::Forms().UnloadAll();
}

}  // namespace
}  // namespace realtest
