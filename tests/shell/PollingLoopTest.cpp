/*
 * Tests that drive the palette's timer handler one tick at a time against a fake desktop, pressing
 * and releasing keys and changing which window is in front or how the host window is placed, then
 * check the collected text, the light colour, which buttons ran, and whether the palette is
 * topmost, visible, unloaded or ended the program. The TabRepeat fixture also registers a probe
 * tool form and checks what Tab does with the last tool window shown. Each test builds its own
 * world, and clicks is shared only within one test.
 */
#include "host/HostState.h"
#include "shell/PaletteSettings.h"
#include "support/PaletteWorld.h"
#include "support/ProbeForm.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

using testsupport::PaletteTest;
using testsupport::PaletteWorld;

namespace {

class PollingLoop : public PaletteTest {
protected:
    shell::FrmTolvane& palette() { return *world.palette; }
    QString buffer() { return palette().Lbl명령창->text(); }
    // Each call is exactly one poll, so tests can count how many polls a key stays down.
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) palette().Timer1_Timer();
    }
    // A key pressed and released, the loop ticking while it is down and after.
    void type(int key) {
        world.desktop.pressKey(key);
        tick();
        world.desktop.releaseKey(key);
        tick();
    }
    void typeText(const QString& keys) {
        // The character's code is used as the key code, so "PMS" presses 80, 77 and 83.
        for (QChar c : keys) type(c.unicode());
    }
    // The lambda bumps clicks[button] each time the palette runs that button; it captures button
    // by value, so the count keeps its key after the caller's loop variable is gone.
    int countClicks(const QString& button) {
        palette().SetClickHandler(button, [this, button] { ++clicks[button]; });
        return 0;
    }
    // Button name to number of runs; operator[] yields 0 for a button that never ran.
    std::map<QString, int> clicks;
};

// Each case types letters, which stay in the buffer with a red light, then an ending key that
// empties the buffer, turns the light green and runs exactly the named button once, or none for
// "LINE".
TEST_F(PollingLoop, TypedShortcutsRunTheirButtonsAndEmptyTheBuffer) {
    for (const char* button : {"Cmd글자크기", "Cmd글자폭", "Cmd글자치환"}) countClicks(QString::fromUtf8(button));
    struct Case {
        QString keys;
        int end;
        QString button;  // empty: nothing runs
    };
    const std::vector<Case> cases{
        {"PMS", desktop::vk::Space, "Cmd글자크기"},
        {"PMW", desktop::vk::Return, "Cmd글자폭"},
        {"PMR", desktop::vk::Escape, "Cmd글자치환"},
        {"LINE", desktop::vk::Return, ""},
    };
    for (const Case& c : cases) {
        // Cleared per case, so each case counts only its own runs.
        clicks.clear();
        typeText(c.keys);
        EXPECT_EQ(buffer(), c.keys);
        EXPECT_EQ(shell::FrmTolvane::LightColour(palette().Txt신호등), host::LightRed);
        type(c.end);
        EXPECT_EQ(buffer(), "");
        EXPECT_EQ(shell::FrmTolvane::LightColour(palette().Txt신호등), host::LightGreen);
        int total = 0;
        // Summing every count also catches a run of the wrong button.
        for (const auto& [name, count] : clicks) total += count;
        EXPECT_EQ(total, c.button.isEmpty() ? 0 : 1) << c.keys.toStdString();
        if (!c.button.isEmpty()) {
            EXPECT_EQ(clicks[c.button], 1) << c.keys.toStdString();
        }
    }
}

// Five ticks with A down still add one A; only a release and a new press add the second A.
TEST_F(PollingLoop, AHeldKeyCountsOncePerPress) {
    world.desktop.pressKey('A');
    tick(5);
    EXPECT_EQ(buffer(), "A");
    world.desktop.releaseKey('A');
    tick();
    world.desktop.pressKey('A');
    tick(3);
    EXPECT_EQ(buffer(), "AA");
    EXPECT_EQ(palette().HeldKey, 'A');
}

// With B (66) and A (65) both down, only A is taken over two ticks; B, still down, is taken on the
// first tick after A goes up.
TEST_F(PollingLoop, OfTwoKeysTheLowerCodeComesFirstAndTheOtherAfterItsRelease) {
    world.desktop.pressKey('B');
    world.desktop.pressKey('A');
    tick(2);
    EXPECT_EQ(buffer(), "A");
    world.desktop.releaseKey('A');
    tick();
    EXPECT_EQ(buffer(), "AB");
}

TEST_F(PollingLoop, KeypadDigitsAndOtherCodesGiveTheCharactersOfTheirCodes) {
    // Each code becomes the character of that code: 48 gives '0', 57 '9', 96 '`', 97 'a' and 105
    // 'i'.
    for (int code : {48, 57, 96, 97, 105}) type(code);
    EXPECT_EQ(buffer(), "09`ai");
}

// Back on an empty buffer leaves it empty; Back held over three ticks removes only one character.
TEST_F(PollingLoop, BackspaceRemovesOneCharacterPerPressAndNothingFromAnEmptyBuffer) {
    type(desktop::vk::Back);
    EXPECT_EQ(buffer(), "");
    typeText("AB");
    world.desktop.pressKey(desktop::vk::Back);
    tick(3);
    EXPECT_EQ(buffer(), "A");
    world.desktop.releaseKey(desktop::vk::Back);
    tick();
    type(desktop::vk::Back);
    EXPECT_EQ(buffer(), "");
}

// Space (32) is taken before Q (81); over four ticks the button runs once and Q is not collected.
TEST_F(PollingLoop, ASpaceHeldDownEvaluatesOnceAndKeepsTheBufferEmpty) {
    countClicks("Cmd글자크기");
    typeText("PMS");
    world.desktop.pressKey(desktop::vk::Space);
    world.desktop.pressKey('Q');
    tick(4);
    EXPECT_EQ(clicks["Cmd글자크기"], 1);
    EXPECT_EQ(buffer(), "");
}

// The same key counts only once the host's text window is back in front.
TEST_F(PollingLoop, KeysTypedWhileAnotherWindowIsInFrontAreNotCollected) {
    const auto other = world.desktop.addWindow({.className = "Notepad", .title = "notes"});
    world.desktop.setForeground(other);
    type('A');
    EXPECT_EQ(buffer(), "");
    world.desktop.setForeground(world.textWindow);
    type('A');
    EXPECT_EQ(buffer(), "A");
}

// The first tick, with the fixture's own foreground, makes the palette topmost.
TEST_F(PollingLoop, ThePaletteIsTopmostOnlyWhileTheHostOrItsTextWindowIsInFront) {
    const auto other = world.desktop.addWindow({.className = "Notepad", .title = "notes"});
    tick();
    EXPECT_TRUE(world.desktop.isTopmost(world.paletteWindow));
    world.desktop.setForeground(other);
    tick();
    EXPECT_FALSE(world.desktop.isTopmost(world.paletteWindow));
    world.desktop.setForeground(world.textWindow);
    tick();
    EXPECT_TRUE(world.desktop.isTopmost(world.paletteWindow));
    // A tool window in front takes the state away too.
    QWidget toolWindow;
    // A plain widget's handle stands in for a tool window; in front, it too clears the topmost
    // state.
    world.desktop.setForeground(world.desktop.hWnd(&toolWindow));
    tick();
    EXPECT_FALSE(world.desktop.isTopmost(world.paletteWindow));
}

TEST_F(PollingLoop, AMinimisedHostHidesThePaletteAndARestoredOneShowsItAgain) {
    tick();
    EXPECT_TRUE(palette().isVisible());
    // Only the show state changes between the two placements; the rectangle stays the same.
    world.desktop.setPlacement(world.hostWindow, {desktop::ShowState::Minimised, {0, 0, 1200, 800}});
    tick();
    EXPECT_FALSE(palette().isVisible());
    world.desktop.setPlacement(world.hostWindow, {desktop::ShowState::Normal, {0, 0, 1200, 800}});
    tick();
    EXPECT_TRUE(palette().isVisible());
}

// One tick unloads the palette, ends the program once and writes the settings file; a second tick
// does not end it again.
TEST_F(PollingLoop, TheHostsWindowGoneUnloadsThePaletteAndEndsTheProgram) {
    world.desktop.destroyWindow(world.hostWindow);
    tick();
    EXPECT_TRUE(palette().Unloaded());
    EXPECT_EQ(world.desktop.endProgramCalls(), 1);
    EXPECT_TRUE(QFileInfo::exists(shell::SettingsFilePath()));
    tick();
    EXPECT_EQ(world.desktop.endProgramCalls(), 1);
}

// ---- Tab repeat ---------------------------------------------------------------------------------

class TabRepeat : public PollingLoop {
protected:
    void SetUp() override {
        PollingLoop::SetUp();
        // Registered before the docking tick, so tests can load it by name.
        testsupport::RegisterProbe("FrmProbe");
        tick();  // docked and shown
    }
    void pressTab() { type(desktop::vk::Tab); }
};

// With no tool window shown yet, Tab loads no probe and leaves the buffer empty.
TEST_F(TabRepeat, BeforeAnyToolWindowTabDoesNothing) {
    pressTab();
    EXPECT_FALSE(forms::Forms().IsLoaded("FrmProbe"));
    EXPECT_EQ(buffer(), "");
}

// The probe is shown through a button and then hidden; the first Tab only shows it again, and the
// second runs its action once.
TEST_F(TabRepeat, TheFirstTabShowsTheLastWindowAndTheSecondRunsItsAction) {
    auto& probe = testsupport::Probe("FrmProbe");
    palette().ShowToolForm(probe, palette().Button("Cmd글자크기"));
    probe.hide();  // an action hid it

    world.desktop.setForeground(world.hostWindow);
    pressTab();
    EXPECT_TRUE(probe.isVisible());
    EXPECT_EQ(probe.actions, 0);

    world.desktop.setForeground(world.hostWindow);
    pressTab();
    EXPECT_EQ(probe.actions, 1);
}

TEST_F(TabRepeat, AfterACancelThatUnloadedTheWindowTabCreatesItAgain) {
    palette().ShowToolForm(testsupport::Probe("FrmProbe"), palette().Button("Cmd글자크기"));
    // Cancel and the deferred deletes unload the probe, so Tab has to load it anew; loads then
    // counts that one load.
    testsupport::Probe("FrmProbe").Cmd취소_Click();
    world.processDeletes();
    ASSERT_FALSE(forms::Forms().IsLoaded("FrmProbe"));

    world.desktop.setForeground(world.hostWindow);
    pressTab();

    ASSERT_TRUE(forms::Forms().IsLoaded("FrmProbe"));
    EXPECT_TRUE(testsupport::Probe("FrmProbe").isVisible());
    EXPECT_EQ(testsupport::Probe("FrmProbe").loads, 1);
}

TEST_F(TabRepeat, AWindowWithoutAnActionIsPassedOverQuietly) {
    // A form without an action: Tab runs nothing, changes no message, opens no box and leaves the
    // timer on.
    testsupport::RegisterProbe("FrmNoAction", {.hasAction = false});
    palette().ShowToolForm(testsupport::Probe("FrmNoAction"), palette().Button("Cmd가시설"));
    world.desktop.setForeground(world.hostWindow);
    const QString message = palette().Message();

    pressTab();

    EXPECT_EQ(testsupport::Probe("FrmNoAction").actions, 0);
    EXPECT_EQ(palette().Message(), message);
    EXPECT_TRUE(world.dialogs.messages().empty());
    EXPECT_TRUE(palette().Timer1Enabled());
}

TEST_F(TabRepeat, WithTextTypedOrTheOptionOffTabDoesNothing) {
    auto& probe = testsupport::Probe("FrmProbe");
    palette().ShowToolForm(probe, palette().Button("Cmd글자크기"));
    world.desktop.setForeground(world.hostWindow);

    // With "A" in the buffer Tab runs nothing and the text stays; after Escape empties it, the
    // unchecked ChkTab still blocks Tab.
    type('A');
    pressTab();
    EXPECT_EQ(probe.actions, 0);
    EXPECT_EQ(buffer(), "A");

    type(desktop::vk::Escape);
    palette().ChkTab->setChecked(false);
    pressTab();
    EXPECT_EQ(probe.actions, 0);
}

TEST_F(TabRepeat, AFailingActionLeavesThePaletteWorking) {
    auto& probe = testsupport::Probe("FrmProbe");
    palette().ShowToolForm(probe, palette().Button("Cmd글자크기"));
    // The action turns the timer off, shows progress and throws; after Tab the timer must be on
    // again, progress hidden and the program not ended.
    probe.onAction = [this] {
        palette().SetTimer1Enabled(false);
        palette().SetProgressVisible(true);
        throw cad::Error(cad::ErrorKind::HostBusy, "busy");
    };
    world.desktop.setForeground(world.hostWindow);

    pressTab();

    EXPECT_EQ(probe.actions, 1);
    EXPECT_TRUE(palette().Timer1Enabled());
    EXPECT_FALSE(palette().ProgressVisible());
    EXPECT_EQ(world.desktop.endProgramCalls(), 0);
}

// ---- without the host's window ---------------------------------------------------------------

TEST(PollingLoopWithoutHostWindow, DoesNotDockOrCollectKeysWhileAnyWindowIsInFront) {
    // Without a host window, no foreground window lets keys be collected or makes the palette
    // topmost.
    PaletteWorld world({.hostWindow = false});
    ASSERT_TRUE(world.load());
    const auto other = world.desktop.addWindow({.className = "Notepad", .title = "notes"});
    world.desktop.setForeground(other);
    world.desktop.pressKey('A');
    world.palette->Timer1_Timer();
    EXPECT_EQ(world.palette->Lbl명령창->text(), "");
    EXPECT_FALSE(world.desktop.isTopmost(world.paletteWindow));
}

// After the last drawing is closed the palette shows no drawing's name and no result of it,
// and a tool says in the palette's words that no drawing is open, before it asks anything.
TEST_F(PollingLoop, WithNoDrawingOpenTheLabelIsEmptyAndAToolSaysSo) {
    ASSERT_FALSE(palette().Lbl화일전환->text().isEmpty());
    // A message is set here so that the tick can be seen to clear it.
    palette().SetMessage(QStringLiteral(" 3개 삭제"));
    world.host->closeDocument(0);
    world.host->setCaption(QStringLiteral("Sarnet Pinmarks"));  // the title without a drawing
    tick();
    EXPECT_EQ(palette().Lbl화일전환->text(), QString());
    EXPECT_EQ(palette().Lbl화일전환->toolTip(), QString());
    EXPECT_EQ(palette().Message(), QString());

    world.script().point({0, 0, 0});
    palette().Chk도움말->setChecked(false);  // the button runs the tool at once
    // With no drawing, the tool shows the error in the palette, leaves the queued point unread
    // (one still pending) and keeps the timer on.
    ASSERT_TRUE(palette().Click(QStringLiteral("Cmd2차원")));
    EXPECT_EQ(palette().Message(), QStringLiteral("AutoCAD 오류: 열린 도면이 없습니다."));
    EXPECT_EQ(world.script().pending(), 1u);
    EXPECT_TRUE(palette().Timer1Enabled());
    world.script().clear();

    // A drawing opened again is the tools' drawing.
    const auto opened = world.host->addDocument();
    world.host->setCaption(QStringLiteral("Sarnet Pinmarks - [") + opened->Name() + QLatin1Char(']'));
    tick();
    const QLabel& label = *palette().Lbl화일전환;
    // The name is accepted from the tooltip when there is one, otherwise from the label's text.
    EXPECT_EQ(label.toolTip().isEmpty() ? label.text() : label.toolTip(), opened->Name());
    EXPECT_EQ(host::AcadDoc(), opened);
}

}  // namespace
