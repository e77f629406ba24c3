// The About window's links and the system information window's figures.

#include "shell/FrmAbout.h"
#include "shell/FrmSysInfo.h"

#include "host/HostState.h"
#include "support/HostWorld.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// ---- About ---------------------------------------------------------------------------------

class AboutTest : public testsupport::HostTest {};

// A default-built FrmAbout has no addresses. The labels stay empty, the e-mail caption is hidden,
// and the click handlers neither open anything nor start any program on the desktop double.
TEST_F(AboutTest, EmptyAddressesShowNothingAndClicksDoNothing) {
    shell::FrmAbout about;
    EXPECT_EQ(about.LblMyhome->text(), "");
    EXPECT_EQ(about.LblQuorbel->text(), "");
    // No bare "E-mail :" caption in front of nothing.
    EXPECT_FALSE(about.findChild<QLabel*>(QStringLiteral("LblEmail"))->isVisibleTo(&about));
    about.ImgOstrel_Click();
    about.LblMyhome_Click();
    about.LblQuorbel_Click();
    EXPECT_TRUE(world.desktop.openedUrls().empty());
    EXPECT_TRUE(world.desktop.programStarts().empty());
}

// The web label and the image both open the web page. The mail label opens the address with
// "mailto:" put in front. An empty programStarts shows that nothing went through a command line.
TEST_F(AboutTest, LinksOpenThroughTheDesktopNeverThroughACommandLine) {
    shell::FrmAbout about(
        {.webPage = QStringLiteral("https://example.org/"), .mailAddress = QStringLiteral("maker@example.org")});
    about.show();
    EXPECT_EQ(about.LblMyhome->text(), "https://example.org/");
    EXPECT_EQ(about.LblQuorbel->text(), "maker@example.org");
    EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("LblEmail"))->isVisible());

    QTest::mouseClick(about.LblMyhome, Qt::LeftButton);
    QTest::mouseClick(about.ImgOstrel, Qt::LeftButton);
    QTest::mouseClick(about.LblQuorbel, Qt::LeftButton);

    EXPECT_EQ(world.desktop.openedUrls(),
              (std::vector<QString>{"https://example.org/", "https://example.org/", "mailto:maker@example.org"}));
    EXPECT_TRUE(world.desktop.programStarts().empty());
}

// When the desktop reports no URL handler, the click is dropped and no message box is shown.
TEST_F(AboutTest, NoHandlerForLinksIsIgnored) {
    world.desktop.setUrlHandlerAvailable(false);
    shell::FrmAbout about({.webPage = QStringLiteral("https://example.org/")});
    about.LblMyhome_Click();
    EXPECT_TRUE(world.dialogs.messages().empty());
}

// OK only hides the form, so text set before showing is still there the next time it is shown.
TEST_F(AboutTest, OkHidesAndTheNextShowingHasTheSameContent) {
    shell::FrmAbout about;
    about.Lbl버전->setText(QStringLiteral("Tolvane B64.07.25"));
    about.show();
    about.CmdOK->click();
    EXPECT_FALSE(about.isVisible());
    about.show();
    EXPECT_EQ(about.Lbl버전->text(), "Tolvane B64.07.25");
}

// ---- system information --------------------------------------------------------------------

constexpr std::uint64_t KB = 1024;
// Sizes are in bytes: 1 GB here is 1024 × 1024 × 1024.
constexpr std::uint64_t GB = 1024 * 1024 * KB;

struct MemoryCase {
    std::uint64_t total;
    std::uint64_t available;
    const char* totalText;
    const char* usedText;
    const char* shareText;
    double bar;  // of a 735-twip gauge
};

class MemoryFiguresTest : public ::testing::TestWithParam<MemoryCase> {};

// The gauge is 735 twips high. The expected bar is that height times the used share, not rounded.
TEST_P(MemoryFiguresTest, InUseFiguresMatchTheGauge) {
    const MemoryCase& c = GetParam();
    const shell::MemoryFigures figures = shell::ComputeMemoryFigures(c.total, c.available, 735);
    EXPECT_EQ(figures.total, QString::fromUtf8(c.totalText));
    EXPECT_EQ(figures.used, QString::fromUtf8(c.usedText));
    EXPECT_EQ(figures.usedShare, QString::fromUtf8(c.shareText));
    EXPECT_DOUBLE_EQ(figures.barHeight, c.bar);
}

// Case 1: 512 MB total with 128 MB free leaves 384 MB = 393,216 KByte used, 75.0 %, and 0.75 × 735
// = 551.25. With 3 GB total and 1 GB free the share is 2/3, shown as 66.7 %, and the bar is 490. A
// used amount of zero shows as " KByte" with no number. A total of zero gives 0.0 %, not a
// division by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryFiguresTest,
    ::testing::Values(MemoryCase{512 * 1024 * KB, 128 * 1024 * KB, "524,288 KByte", "393,216 KByte", "75.0 % (Used)",
                                 551.25},
                      // 2 GB and more: beyond what a 32-bit figure holds
                      MemoryCase{3 * GB, GB, "3,145,728 KByte", "2,097,152 KByte", "66.7 % (Used)", 490},
                      MemoryCase{64 * GB, 16 * GB, "67,108,864 KByte", "50,331,648 KByte", "75.0 % (Used)", 551.25},
                      MemoryCase{8 * GB, 8 * GB, "8,388,608 KByte", " KByte", "0.0 % (Used)", 0},
                      // a machine that reports nothing
                      MemoryCase{0, 0, " KByte", " KByte", "0.0 % (Used)", 0}));

// Each test gets a fresh FrmSysInfo. Any old one is deleted, so Instance() builds a new one that
// reads the memory status and the Host() fields set here.
class SysInfoTest : public testsupport::HostTest {
protected:
    void SetUp() override {
        delete shell::FrmSysInfo::Existing();
        // Physical: 4 GB with 1 GB free gives 3,145,728 KByte used and 75 %. Virtual: 2 GB with
        // 1.5 GB free gives 524,288 KByte used and 25 %.
        world.desktop.setMemoryStatus(
            {.totalPhys = 4 * GB, .availPhys = GB, .totalVirtual = 2 * GB, .availVirtual = GB + GB / 2});
        host::Host().AcadDoc = world.doc();
        host::Host().AcadWindow = 1234;
        host::Host().AcadClass = QStringLiteral("AfxMDIFrame");
        host::Host().AcadTitle = QStringLiteral("Sarnet Pinmarks - [Drawing1.dwg]");
        host::Host().TextWindow = 56789;
        host::Host().TextClass = QStringLiteral("AfxControlBar");
        host::Host().TextTitle = QStringLiteral("Headlands");
    }
    // Deleting the form and then flushing deferred deletes leaves no form pending deletion for the
    // next test.
    void TearDown() override {
        delete shell::FrmSysInfo::Existing();
        processDeletes();
    }
    // Delivers every posted DeferredDelete event, which finishes any deleteLater that is still
    // waiting.
    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    desktop::Handle handleOf(QWidget* window) { return world.desktop.hWnd(window); }
};

// USERS5 holds the connected folder. Each gauge label's height is the used share of its picture,
// rounded to a multiple of 15 twips. For a 735-twip picture at 75 %: 551.25 / 15 = 36.75, which
// rounds to 37, giving 555.
TEST_F(SysInfoTest, OpensWithTheFiguresTheHostWindowsAndTheConnectedFolder) {
    world.doc()->SetVariable(QStringLiteral("USERS5"), QStringLiteral("C:\\Tolvane"));
    shell::FrmSysInfo& info = shell::FrmSysInfo::Instance();

    EXPECT_EQ(info.windowTitle(), "System");
    EXPECT_EQ(info.Lbl연결폴더->text(), "C:\\Tolvane");
    EXPECT_EQ(info.Lbl전체물리적->text(), "4,194,304 KByte");
    EXPECT_EQ(info.Lbl사용물리적->text(), "3,145,728 KByte");
    EXPECT_EQ(info.Lbl물리적비율->text(), "75.0 % (Used)");
    EXPECT_EQ(info.Lbl전체가상->text(), "2,097,152 KByte");
    EXPECT_EQ(info.Lbl사용가상->text(), "524,288 KByte");
    EXPECT_EQ(info.Lbl가상비율->text(), "25.0 % (Used)");
    EXPECT_DOUBLE_EQ(ui::geometryTwips(info.Lbl물리메모리).height(),
                     std::round(0.75 * ui::geometryTwips(info.Pic물리메모리).height() / 15) * 15);
    EXPECT_DOUBLE_EQ(ui::geometryTwips(info.Lbl가상메모리).height(),
                     std::round(0.25 * ui::geometryTwips(info.Pic가상메모리).height() / 15) * 15);
    EXPECT_EQ(info.LblACADHandle->text(), "1234");
    EXPECT_EQ(info.LblACADTitle->text(), "Sarnet Pinmarks - [Drawing1.dwg]");
    EXPECT_EQ(info.LblACADClass->text(), "AfxMDIFrame");
    EXPECT_EQ(info.LblTextHandle->text(), "56789");
    EXPECT_EQ(info.LblTextTitle->text(), "Headlands");
    EXPECT_EQ(info.LblTextClass->text(), "AfxControlBar");
    EXPECT_TRUE(info.Timer2->isActive());
    EXPECT_EQ(info.Timer2->interval(), 500);
}

// An empty USERS5 and a missing drawing both show "Not Connected". Deleting the form between the
// two checks makes the second Instance() read the state again.
TEST_F(SysInfoTest, EmptyFolderOrNoDrawingShowsNotConnected) {
    world.doc()->SetVariable(QStringLiteral("USERS5"), QString());
    EXPECT_EQ(shell::FrmSysInfo::Instance().Lbl연결폴더->text(), "Not Connected");
    delete shell::FrmSysInfo::Existing();

    host::Host().AcadDoc.reset();
    EXPECT_EQ(shell::FrmSysInfo::Instance().Lbl연결폴더->text(), "Not Connected");
}

// The timer is stopped so that only the direct call updates the labels. The new status, 4 GB with
// 3 GB free, gives 1 GB used and 25 %, and the handler leaves the timer running again.
TEST_F(SysInfoTest, EveryTickReadsTheMemoryAgain) {
    shell::FrmSysInfo& info = shell::FrmSysInfo::Instance();
    world.desktop.setMemoryStatus({.totalPhys = 4 * GB, .availPhys = 3 * GB});
    info.Timer2->stop();
    info.Timer2_Timer();
    EXPECT_EQ(info.Lbl사용물리적->text(), "1,048,576 KByte");
    EXPECT_EQ(info.Lbl물리적비율->text(), "25.0 % (Used)");
    EXPECT_TRUE(info.Timer2->isActive());
}

// The window handle comes from the desktop double. Each click on the check box switches the
// topmost state.
TEST_F(SysInfoTest, AlwaysOnTopFollowsTheCheckBox) {
    shell::FrmSysInfo& info = shell::FrmSysInfo::Instance();
    const desktop::Handle window = handleOf(&info);
    EXPECT_FALSE(info.Chk항상위->isChecked());
    EXPECT_FALSE(world.desktop.isTopmost(window));
    EXPECT_TRUE(info.isVisible());  // SetTopmost shows the window

    info.Chk항상위->click();
    EXPECT_TRUE(world.desktop.isTopmost(window));
    info.Chk항상위->click();
    EXPECT_FALSE(world.desktop.isTopmost(window));
}

// Close stops the timer and clears Existing() at once. The form itself is deleted through the
// deferred-delete queue, so the QPointer becomes null only after processDeletes. The next
// Instance() starts unchecked and not topmost.
TEST_F(SysInfoTest, CloseStopsTheTimerAndTheNextOpeningStartsAfresh) {
    QPointer<shell::FrmSysInfo> first = &shell::FrmSysInfo::Instance();
    first->Chk항상위->click();
    QTimer* timer = first->Timer2;

    first->CmdClose->click();
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(shell::FrmSysInfo::Existing(), nullptr);
    processDeletes();
    EXPECT_TRUE(first.isNull());

    shell::FrmSysInfo& next = shell::FrmSysInfo::Instance();
    EXPECT_FALSE(next.Chk항상위->isChecked());
    EXPECT_FALSE(world.desktop.isTopmost(handleOf(&next)));
}

}  // namespace
