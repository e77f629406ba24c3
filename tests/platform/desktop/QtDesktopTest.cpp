// The running program's desktop over its own Qt windows.

#include "platform/desktop/QtDesktop.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/cad/view/InteractiveInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gmock/gmock.h>

namespace {

using desktop::Handle;
using desktop::QtDesktop;

// A fresh key for each desktop keeps its instance lock apart from those of other tests, since
// PrevInstance depends on the key.
QString uniqueKey() { return QStringLiteral("tolvane-test-") + QUuid::createUuid().toString(QUuid::Id128); }

class QtDesktopTest : public ::testing::Test {
protected:
    QtDesktop desk{uniqueKey()};
};

TEST_F(QtDesktopTest, TheHostWindowAndItsCommandLineAreFoundByTitle) {
    auto host = cad::memory::MemoryHost::create("15.0");
    // Showing the host window puts it among the top-level windows, titled from the host's caption
    // with the drawing name.
    cad::view::HostWindow window(host);
    window.show();
    QWidget palette;
    palette.setWindowTitle(QStringLiteral("Tolvane"));
    palette.show();

    Handle main = desktop::NoWindow;
    // Any window with the host's title prefix will do; the last one found is kept.
    for (Handle h : desk.EnumWindows())
        if (desk.GetWindowText(h).startsWith(QLatin1String("AutoCAD - "))) main = h;
    ASSERT_NE(main, desktop::NoWindow);
    EXPECT_EQ(desk.GetWindowText(main), QStringLiteral("AutoCAD - [Drawing1.dxf]"));
    EXPECT_EQ(desk.GetClassName(main), QStringLiteral("cad::view::HostWindow"));
    EXPECT_EQ(desk.FindWindow(QStringLiteral("QWidget"), QStringLiteral("Tolvane")), desk.hWnd(&palette));

    Handle text = desktop::NoWindow;
    // The command-line child is found by its text among the host window's descendants.
    for (Handle h : desk.EnumChildWindows(main))
        if (desk.GetWindowText(h) == QLatin1String("Headlands")) text = h;
    ASSERT_NE(text, desktop::NoWindow);

    // Retitling the window is retitling the host.
    EXPECT_TRUE(desk.SetWindowText(main, QStringLiteral("Sarnet Pinmarks - [Drawing1.dxf]")));
    EXPECT_EQ(host->Caption(), QStringLiteral("Sarnet Pinmarks - [Drawing1.dxf]"));

    // Two posted Escapes cancel a waiting request.
    QTimer::singleShot(0, [&] {
        desk.PostChar(text, 27);
        desk.PostChar(text, 27);
    });
    try {
        // Returning normally means no cancel arrived, which fails the test.
        host->document(0)->Utility()->GetPoint(QStringLiteral("Point: "));
        ADD_FAILURE() << "not cancelled";
    } catch (const cad::Error& e) {
        EXPECT_EQ(e.kind(), cad::ErrorKind::Cancelled);
    }
    EXPECT_FALSE(desk.PostChar(desktop::NoWindow, 27));
}

TEST_F(QtDesktopTest, WindowsThatAreGoneAreNoWindows) {
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Lapwing"));
    const Handle h = desk.hWnd(w);
    EXPECT_EQ(desk.hWnd(w), h);
    EXPECT_TRUE(desk.IsWindow(h));
    // After the widget is deleted, its handle names nothing, so queries give empty results and
    // enumeration leaves it out.
    delete w;
    EXPECT_FALSE(desk.IsWindow(h));
    EXPECT_FALSE(desk.GetWindowPlacement(h).has_value());
    EXPECT_EQ(desk.GetWindowText(h), QString());
    EXPECT_THAT(desk.EnumWindows(), ::testing::Not(::testing::Contains(h)));
}

TEST_F(QtDesktopTest, KeyStateFollowsTheKeysTheUserPressesNotThePostedOnes) {
    QLineEdit field;
    field.show();
    const Handle h = desk.hWnd(&field);
    // GetKeyState follows key events sent to the widget, mapped to virtual-key codes.
    QTest::keyPress(&field, Qt::Key_P);
    EXPECT_TRUE(desk.GetKeyState('P') & desktop::KeyDownBit);
    QTest::keyRelease(&field, Qt::Key_P);
    EXPECT_FALSE(desk.GetKeyState('P') & desktop::KeyDownBit);
    // Keypad digits have their own codes: 7 is 55 on the main row and 103 on the keypad, as
    // virtualKeyOf shows below, so keypad 5 reads as 101.
    QTest::keyPress(&field, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_TRUE(desk.GetKeyState(101) & desktop::KeyDownBit);
    QTest::keyRelease(&field, Qt::Key_5, Qt::KeypadModifier);

    // An Escape that is posted and delivered by processEvents does not set the key state.
    desk.PostChar(h, 27);
    QCoreApplication::processEvents();
    EXPECT_FALSE(desk.GetKeyState(desktop::vk::Escape) & desktop::KeyDownBit);
    EXPECT_EQ(desk.GetKeyState(0), 0);
}

TEST_F(QtDesktopTest, TopmostWindowsComeFirstAndStayShown) {
    QWidget a, b;
    a.setWindowTitle(QStringLiteral("a"));
    b.setWindowTitle(QStringLiteral("b"));
    a.show();
    b.show();
    const Handle ha = desk.hWnd(&a), hb = desk.hWnd(&b);
    // Topmost sets the stay-on-top flag, keeps the window shown and lists it first.
    desk.SetWindowPos(ha, desktop::ZOrder::Topmost);
    EXPECT_TRUE(a.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(a.isVisible());
    auto windows = desk.EnumWindows();
    ASSERT_GE(windows.size(), 2u);
    EXPECT_EQ(windows.front(), ha);
    desk.SetWindowPos(ha, desktop::ZOrder::NotTopmost);
    EXPECT_FALSE(a.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Once a has left the topmost band, Top raises b above it.
    desk.SetWindowPos(hb, desktop::ZOrder::Top);
    windows = desk.EnumWindows();
    EXPECT_LT(std::find(windows.begin(), windows.end(), hb), std::find(windows.begin(), windows.end(), ha));
    // A hidden window is shown.
    b.hide();
    desk.SetWindowPos(hb, desktop::ZOrder::Top);
    EXPECT_TRUE(b.isVisible());
}

TEST_F(QtDesktopTest, PlacementIsReadAndApplied) {
    QWidget w;
    w.show();
    const Handle h = desk.hWnd(&w);
    // The normal position is read back unchanged, and a later Minimised show state is read back
    // too.
    ASSERT_TRUE(desk.SetWindowPlacement(h, {desktop::ShowState::Normal, {100, 50, 700, 450}}));
    auto placement = desk.GetWindowPlacement(h);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->showCmd, desktop::ShowState::Normal);
    EXPECT_EQ(placement->normalPosition, (desktop::Rect{100, 50, 700, 450}));
    desk.SetWindowPlacement(h, {desktop::ShowState::Minimised, {100, 50, 700, 450}});
    EXPECT_EQ(desk.GetWindowPlacement(h)->showCmd, desktop::ShowState::Minimised);
}

TEST_F(QtDesktopTest, AppActivateBringsTheWindowToTheFront) {
    QWidget a, b;
    a.setWindowTitle(QStringLiteral("AutoCAD - [A.dxf]"));
    b.setWindowTitle(QStringLiteral("Workbook - Book1"));
    a.show();
    b.show();
    // AutoCAD matches a's title as a prefix, so a becomes the foreground window and comes first in
    // enumeration; no title starts with Excel, so that call fails.
    EXPECT_TRUE(desk.AppActivate(QStringLiteral("AutoCAD")));
    EXPECT_EQ(desk.GetForegroundWindow(), desk.hWnd(&a));
    EXPECT_EQ(desk.EnumWindows().front(), desk.hWnd(&a));
    EXPECT_FALSE(desk.AppActivate(QStringLiteral("Excel")));
}

TEST_F(QtDesktopTest, ProgramsStartFromAnArgumentVector) {
    // A program path that does not exist locally reports FileMissing.
    EXPECT_EQ(desk.StartProgram(QStringLiteral("C:\\Tolvane\\Lapwing.exe"), {}, desktop::StartStyle::NormalFocus),
              desktop::StartResult::FileMissing);
    QTemporaryDir folder;
    // The marker's name holds a semicolon and a command, and touch must create a file with exactly
    // that name.
    const QString marker = folder.filePath(QStringLiteral("started; rm -rf nothing"));
    // The argument is one word however it looks: no command interpreter reads it.
    ASSERT_EQ(desk.StartProgram(QStringLiteral("/usr/bin/touch"), {marker}, desktop::StartStyle::NormalFocus),
              desktop::StartResult::Started);
    // The program runs on its own, so the test polls up to 200 times, 10 ms apart, for the file.
    for (int i = 0; i < 200 && !QFileInfo::exists(marker); ++i) QTest::qWait(10);
    EXPECT_TRUE(QFileInfo::exists(marker));
}

TEST_F(QtDesktopTest, AnotherInstanceHoldsTheSameLock) {
    const QString key = uniqueKey();
    // Both desktops use one key: the first to take the lock sees no previous instance and the
    // second does, while desk, with its own key, sees none.
    QtDesktop first(key);
    QtDesktop second(key);
    EXPECT_FALSE(first.PrevInstance());
    EXPECT_TRUE(second.PrevInstance());
    EXPECT_FALSE(desk.PrevInstance());
}

TEST_F(QtDesktopTest, EndProgramRunsTheProgramsHandler) {
    int ended = 0;
    desk.setEndProgramHandler([&] { ++ended; });
    // EndProgram calls the set handler, once here, and the test process carries on.
    desk.EndProgram();
    EXPECT_EQ(ended, 1);
}

TEST(QtDesktopMemory, FiguresComeFromMeminfo) {
    const QString meminfo =
        QStringLiteral("MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    4000000 kB\n"
                       "SwapTotal:       2000000 kB\nSwapFree:        1500000 kB\n");
    // The page file is memory plus swap: 16000000 + 2000000 kB in total and 4000000 + 1500000 kB
    // free. The load is the used share, (16000000 - 4000000) / 16000000 = 75 percent. The 1000 is
    // taken in kB from the virtual total given as the last argument.
    const auto status = desktop::memoryStatusFrom(meminfo, 1000, 1ull << 47);
    EXPECT_EQ(status.totalPhys, 16000000ull * 1024);
    EXPECT_EQ(status.availPhys, 4000000ull * 1024);
    EXPECT_EQ(status.totalPageFile, 18000000ull * 1024);
    EXPECT_EQ(status.availPageFile, 5500000ull * 1024);
    EXPECT_EQ(status.totalVirtual, 1ull << 47);
    EXPECT_EQ(status.availVirtual, (1ull << 47) - 1000 * 1024);
    EXPECT_EQ(status.memoryLoad, 75u);
    // Older kernels: free + buffers + cached.
    const auto old = desktop::memoryStatusFrom(
        QStringLiteral("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 100 kB\n"), 0, 1ull << 47);
    EXPECT_EQ(old.availPhys, 250ull * 1024);
    // The machine's own figures are there.
    QtDesktop desk(uniqueKey());
    EXPECT_GT(desk.GlobalMemoryStatus().totalPhys, 0u);
}

TEST(QtDesktopKeys, VirtualKeysOfTheWatchedKeys) {
    // Letters and main-row digits keep their character code (A 65, 7 55), keypad digits are moved
    // (7 to 103), keypad Enter is Enter's 13, and a key with no mapping, such as F1, gives 0.
    EXPECT_EQ(desktop::virtualKeyOf(Qt::Key_A, Qt::NoModifier), 65);
    EXPECT_EQ(desktop::virtualKeyOf(Qt::Key_7, Qt::NoModifier), 55);
    EXPECT_EQ(desktop::virtualKeyOf(Qt::Key_7, Qt::KeypadModifier), 103);
    EXPECT_EQ(desktop::virtualKeyOf(Qt::Key_Enter, Qt::KeypadModifier), 13);
    EXPECT_EQ(desktop::virtualKeyOf(Qt::Key_F1, Qt::NoModifier), 0);
}

}  // namespace
