/*
 * Exercises the fake desktop used in place of real windows in tests. It keeps a tree of windows in
 * z order with a topmost band, key states, a clock, and queues of posted characters and sent keys.
 * Each change made through its API calls is recorded so tests can inspect it. Posted characters
 * and sent keys reach their handlers only when pump() runs. The last tests cover the
 * current-desktop stack kept by ScopedDesktop and the helper that cuts text to fit a buffer.
 */
#include "platform/desktop/FakeDesktop.h"
#include "platform/desktop/CurrentDesktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gmock/gmock.h>

using namespace desktop;
using ::testing::ElementsAre;

namespace {

// A host main window with a command-line child titled "Headlands" nested one level down, a
// sibling program and a topmost tool window: the desktop the palette meets at start.
class DesktopWithHost : public ::testing::Test {
protected:
    // The topmost tool is added last but still enumerates first, and the command-line window sits
    // two levels below host, under the MDI client.
    void SetUp() override {
        host = fake.addWindow({.className = "HostFrame",
                               .title = "AutoCAD - [Drawing1.dwg]",
                               .placement = {ShowState::Normal, {10, 20, 1010, 720}}});
        mdi = fake.addWindow({.className = "MDIClient", .title = "", .parent = host});
        text = fake.addWindow({.className = "HostText", .title = "Headlands", .parent = mdi});
        status = fake.addWindow({.className = "Status", .title = "ready", .parent = host});
        lapwing = fake.addWindow({.className = "ThunderRT6FormDC", .title = "Lapwing"});
        pinned = fake.addWindow({.className = "Tool", .title = "Pinned", .topmost = true});
    }
    FakeDesktop fake;
    Handle host{}, mdi{}, text{}, status{}, lapwing{}, pinned{};
};

TEST_F(DesktopWithHost, EnumeratesTopLevelWindowsTopmostFirstAndDescendantsDepthFirst) {
    // Children are listed depth first: text, the MDI client's child, comes before status, which is
    // host's second child.
    EXPECT_THAT(fake.EnumWindows(), ElementsAre(pinned, host, lapwing));
    EXPECT_THAT(fake.EnumChildWindows(host), ElementsAre(mdi, text, status));
    EXPECT_THAT(fake.EnumChildWindows(text), ElementsAre());
    EXPECT_EQ(fake.GetClassName(text), "HostText");
    EXPECT_EQ(fake.GetWindowText(text), "Headlands");
}

TEST_F(DesktopWithHost, DestroyedWindowAndItsChildrenAreGone) {
    // Making host the foreground window first shows that destroying it also clears the foreground.
    fake.setForeground(host);
    fake.destroyWindow(host);
    EXPECT_THAT(fake.EnumWindows(), ElementsAre(pinned, lapwing));
    EXPECT_FALSE(fake.GetWindowPlacement(host).has_value());
    EXPECT_FALSE(fake.SetWindowPlacement(host, {}));
    // text was host's grandchild, so it goes with host.
    EXPECT_FALSE(fake.IsWindow(text));
    EXPECT_EQ(fake.GetWindowText(text), "");
    EXPECT_EQ(fake.GetForegroundWindow(), NoWindow);
}

TEST_F(DesktopWithHost, FindWindowNeedsExactClassAndTitleOfATopLevelWindow) {
    struct Case {
        const char* className;
        const char* title;
        bool found;
    };
    // A match needs both strings whole, so a trailing space or a mere prefix fails, and the child
    // window is not found even with its exact class and title.
    const Case cases[] = {
        {"ThunderRT6FormDC", "Lapwing", true}, {"ThunderRT6FormDC", "Lapwing ", false},
        {"ThunderRT6FormDC", "Lap", false},    {"TFormGlyphane", "Lapwing", false},
        {"HostText", "Headlands", false},  // a child, not a top-level window
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fake.FindWindow(c.className, c.title) != NoWindow, c.found) << c.className << " / " << c.title;
    }
    EXPECT_EQ(fake.FindWindow("ThunderRT6FormDC", "Lapwing"), lapwing);
}

TEST_F(DesktopWithHost, AppActivatePrefersTheExactTitleThenTheFirstPrefixInZOrder) {
    // A window titled exactly AutoCAD is added so that the exact match wins over host, whose title
    // only starts with that text.
    const Handle exact = fake.addWindow({.className = "X", .title = "AutoCAD"});
    ASSERT_TRUE(fake.AppActivate("AutoCAD"));
    EXPECT_EQ(fake.GetForegroundWindow(), exact);

    // No window has this exact title, so the first window in z order whose title starts with it is
    // chosen; the raised exact window's title does not start with it, so host is chosen.
    ASSERT_TRUE(fake.AppActivate("AutoCAD -"));
    EXPECT_EQ(fake.GetForegroundWindow(), host);
    EXPECT_THAT(fake.activations(), ElementsAre(exact, host));
    // Activation raises the window to the top of the ordinary windows, below the topmost band.
    EXPECT_THAT(fake.EnumWindows(), ElementsAre(pinned, host, exact, lapwing));

    // A failed activation records nothing.
    EXPECT_FALSE(fake.AppActivate("Nothing like it"));
    EXPECT_EQ(fake.activations().size(), 2u);
}

TEST_F(DesktopWithHost, TitleBackedByAProviderIsOneValueWithIt) {
    // caption stands for the host's own title, and the getter and setter given to the provider
    // make window text and caption one value.
    QString caption = "AutoCAD - [A.dwg]";
    fake.setTitleProvider(
        host, [&] { return caption; }, [&](const QString& t) { caption = t; });
    EXPECT_EQ(fake.GetWindowText(host), "AutoCAD - [A.dwg]");

    ASSERT_TRUE(fake.SetWindowText(host, "Sarnet Pinmarks - [A.dwg]"));
    EXPECT_EQ(caption, "Sarnet Pinmarks - [A.dwg]");
    caption = "AutoCAD - [B.dwg]";  // the host renames itself
    EXPECT_EQ(fake.GetWindowText(host), "AutoCAD - [B.dwg]");
    // Only the SetWindowText call is recorded, not the host's own rename.
    EXPECT_THAT(fake.titleChanges(), ElementsAre(FakeDesktop::TitleChange{host, "Sarnet Pinmarks - [A.dwg]"}));
    // 0xdead is not a handle the fake gave out, so setting its text fails.
    EXPECT_FALSE(fake.SetWindowText(0xdead, "x"));
}

TEST_F(DesktopWithHost, PlacementIsReadAndAppliedAndRecorded) {
    const WindowPlacement expected{ShowState::Normal, {10, 20, 1010, 720}};
    EXPECT_EQ(fake.GetWindowPlacement(host), expected);

    // setPlacement acts as the user does: it changes the placement without recording it, unlike
    // SetWindowPlacement.
    fake.setPlacement(host, {ShowState::Maximised, {10, 20, 1010, 720}});  // the user maximises
    EXPECT_EQ(fake.GetWindowPlacement(host)->showCmd, ShowState::Maximised);
    EXPECT_TRUE(fake.placementChanges().empty());

    const WindowPlacement narrowed{ShowState::Normal, {0, 0, 1828, 1045}};
    ASSERT_TRUE(fake.SetWindowPlacement(host, narrowed));
    EXPECT_EQ(fake.GetWindowPlacement(host), narrowed);
    EXPECT_THAT(fake.placementChanges(), ElementsAre(FakeDesktop::PlacementChange{host, narrowed}));
}

TEST_F(DesktopWithHost, SetWindowPosMovesBetweenBandsAndShowsAHiddenWindow) {
    // lapwing is hidden first so the test shows that SetWindowPos also shows it.
    fake.setVisible(lapwing, false);
    // Flag -1 gives Topmost, so lapwing goes to the front of the topmost band, ahead of pinned.
    fake.SetWindowPos(lapwing, zOrderFromFlag(-1));
    EXPECT_TRUE(fake.isTopmost(lapwing));
    EXPECT_TRUE(fake.IsWindowVisible(lapwing));
    EXPECT_THAT(fake.EnumWindows(), ElementsAre(lapwing, pinned, host));

    // Flag 0 gives NotTopmost, so lapwing leaves the band and goes to the top of the ordinary
    // windows, above host.
    fake.SetWindowPos(lapwing, zOrderFromFlag(0));
    EXPECT_FALSE(fake.isTopmost(lapwing));
    EXPECT_THAT(fake.EnumWindows(), ElementsAre(pinned, lapwing, host));

    // The recorded change shows 5 mapping to ZOrder::Top, so host rises above lapwing but stays
    // out of the topmost band.
    fake.SetWindowPos(host, zOrderFromFlag(5));  // raise only
    EXPECT_FALSE(fake.isTopmost(host));
    EXPECT_THAT(fake.EnumWindows(), ElementsAre(pinned, host, lapwing));
    EXPECT_THAT(fake.topmostChanges(), ElementsAre(FakeDesktop::TopmostChange{lapwing, ZOrder::Topmost},
                                                   FakeDesktop::TopmostChange{lapwing, ZOrder::NotTopmost},
                                                   FakeDesktop::TopmostChange{host, ZOrder::Top}));
}

TEST_F(DesktopWithHost, KeyStateHasTheHighBitExactlyWhileTheKeyIsDown) {
    std::vector<std::pair<Handle, int>> heard;
    // The listener hears each press together with the foreground window at that moment; releases
    // are not passed to it.
    fake.setKeyListener([&](Handle fg, int key) { heard.emplace_back(fg, key); });
    fake.setForeground(host);

    EXPECT_EQ(fake.GetKeyState('P'), 0);
    fake.pressKey('P');
    fake.pressKey(vk::Space);
    EXPECT_EQ(fake.GetKeyState('P') & KeyDownBit, KeyDownBit);
    EXPECT_EQ(fake.GetKeyState(vk::Space) & KeyDownBit, KeyDownBit);
    EXPECT_EQ(fake.GetKeyState('Q'), 0);
    fake.releaseKey('P');
    EXPECT_EQ(fake.GetKeyState('P'), 0);
    // Space is still down after P is released, because each key keeps its own state until
    // releaseAllKeys clears them.
    EXPECT_NE(fake.GetKeyState(vk::Space), 0);
    fake.releaseAllKeys();
    EXPECT_EQ(fake.GetKeyState(vk::Space), 0);

    // Key 0 sets no state and reaches no listener.
    fake.pressKey(0);
    EXPECT_EQ(fake.GetKeyState(0), 0);
    EXPECT_THAT(heard, ElementsAre(std::pair<Handle, int>{host, 'P'}, std::pair<Handle, int>{host, vk::Space}));
}

TEST_F(DesktopWithHost, PostedCharactersAreRecordedAndDeliveredOnlyWhenPumped) {
    std::u16string received;
    fake.setCharHandler(text, [&](char16_t c) { received.push_back(c); });

    // Two Escapes (27) go to the command-line window. Posting to NoWindow fails but is still
    // recorded, as postedChars shows.
    EXPECT_TRUE(fake.PostChar(text, 27));
    EXPECT_TRUE(fake.PostChar(text, 27));
    EXPECT_FALSE(fake.PostChar(NoWindow, 27));
    EXPECT_TRUE(received.empty());  // posted, not sent: nothing happens before the caller returns

    // pump delivers the queued characters in order and returns how many it delivered. The failed
    // post is not among them, and a second pump finds the queue empty.
    EXPECT_EQ(fake.pump(), 2);
    EXPECT_EQ(received, std::u16string(u"\x1b\x1b"));
    EXPECT_THAT(fake.postedChars(), ElementsAre(FakeDesktop::PostedChar{text, 27}, FakeDesktop::PostedChar{text, 27},
                                                FakeDesktop::PostedChar{NoWindow, 27}));
    EXPECT_EQ(fake.pump(), 0);
}

TEST_F(DesktopWithHost, SentKeysGoToTheForegroundWindowWhenPumped) {
    fake.setForeground(host);
    std::vector<QString> typed;
    fake.setKeystrokeHandler(host, [&](const KeyStroke& k) { typed.push_back(k.describe()); });
    // literalKeys makes each character its own keystroke and ~ reads as Enter, so six characters
    // plus Enter make seven keystrokes, held until pump.
    fake.SendKeys(literalKeys("(load)") + "~");
    EXPECT_EQ(fake.sentKeysText(), "( l o a d ) Enter");
    EXPECT_TRUE(typed.empty());
    fake.pump();
    EXPECT_EQ(typed.size(), 7u);
}

TEST(FakeDesktop, ProgramStartsReportAMissingFileAndAreRecorded) {
    FakeDesktop fake;
    QTemporaryDir folder;
    const QString present = folder.filePath("Lapwing.exe");
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString missing = folder.filePath("Glyphane.exe");

    // The fake decides by whether the file exists: the empty file counts as Started and the
    // missing one as FileMissing. Both starts are recorded with their arguments and style.
    EXPECT_EQ(fake.StartProgram(present, {}, StartStyle::NormalFocus), StartResult::Started);
    EXPECT_EQ(fake.StartProgram(missing, {"-x"}, StartStyle::MinimisedFocus), StartResult::FileMissing);
    EXPECT_THAT(
        fake.programStarts(),
        ElementsAre(FakeDesktop::ProgramStart{present, {}, StartStyle::NormalFocus, StartResult::Started},
                    FakeDesktop::ProgramStart{missing, {"-x"}, StartStyle::MinimisedFocus, StartResult::FileMissing}));

    // Opened addresses are recorded in order.
    fake.OpenUrl("mailto:someone@example.org");
    EXPECT_THAT(fake.openedUrls(), ElementsAre("mailto:someone@example.org"));
}

TEST(FakeDesktop, OwnWidgetsAreWindowsWhileTheyLive) {
    FakeDesktop fake;
    auto* palette = new QWidget;
    palette->setWindowTitle("Tolvane");
    // hWnd gives an own widget a handle on first use and the same handle afterwards, found under
    // class QWidget and its window title.
    const Handle handle = fake.hWnd(palette);
    EXPECT_NE(handle, NoWindow);
    EXPECT_EQ(fake.hWnd(palette), handle);
    EXPECT_EQ(fake.GetWindowText(handle), "Tolvane");
    EXPECT_EQ(fake.FindWindow("QWidget", "Tolvane"), handle);

    EXPECT_FALSE(palette->isVisible());
    fake.SetWindowPos(handle, ZOrder::NotTopmost);  // shows a hidden window
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(fake.IsWindowVisible(handle));

    // Deleting the widget ends its window, leaving no windows at all.
    delete palette;
    EXPECT_FALSE(fake.IsWindow(handle));
    EXPECT_TRUE(fake.EnumWindows().empty());
}

TEST(FakeDesktop, PauseAdvancesTheClockInsteadOfWaiting) {
    FakeDesktop fake;
    // 86399.8 is 0.2 seconds before the 86400 seconds of a day, so a 0.432 second pause wraps to
    // 0.232.
    fake.setTime(86399.8);
    fake.Pause(0.432);  // past midnight the clock starts again from 0
    EXPECT_NEAR(fake.Timer(), 0.232, 1e-9);
    EXPECT_THAT(fake.pauses(), ElementsAre(0.432));
}

TEST(CurrentDesktop, IsMissingUntilInstalledAndRestoredAfterwards) {
    // Outside any ScopedDesktop there is no current desktop and current() throws logic_error. Each
    // ScopedDesktop installs its desktop and puts back the previous one when its scope ends.
    ASSERT_FALSE(hasCurrent());
    EXPECT_THROW(current(), std::logic_error);
    FakeDesktop outer;
    {
        ScopedDesktop a(outer);
        FakeDesktop inner;
        {
            ScopedDesktop b(inner);
            EXPECT_EQ(&current(), &inner);
        }
        EXPECT_EQ(&current(), &outer);
    }
    EXPECT_FALSE(hasCurrent());
}

TEST(CutAtBuffer, CutsAtTheFirstNulAndAtTheBufferSize) {
    struct Case {
        QString text;
        int capacity;
        QString expected;
    };
    // Text stops at the first NUL. Otherwise a capacity of n keeps at most n - 1 characters,
    // leaving room for a terminator: 300 characters in 255 give 254, 250 in 251 keep all, and
    // capacity 0 gives nothing.
    const Case cases[] = {
        {"Headlands", 255, "Headlands"},
        {QString("Head") + QChar(u'\0') + "lands", 255, "Head"},
        {QString(300, u'x'), 255, QString(254, u'x')},
        {QString(250, u'x'), 251, QString(250, u'x')},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(cutAtBuffer(c.text, c.capacity), c.expected) << c.text.left(10).toStdString();
}

}  // namespace
