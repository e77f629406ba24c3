/*
 * Checks the start-up routine shell::Main against a simulated host world. A normal start shows the
 * palette attached to the host window with its timer running, while a copy already running, a
 * missing host or a previous instance each stop the start early. MainRun builds the world and,
 * once the test is done, resets the forms registry and destroys the palette instance so the next
 * test starts with none.
 */
#include "shell/Main.h"
#include "shell/FrmTolvane.h"
#include "shell/PaletteSettings.h"
#include "support/HostWorld.h"

#include <QFileInfo>

using testsupport::HostOptions;
using testsupport::HostWorld;

namespace {

struct MainRun {
    explicit MainRun(HostOptions options = {}) : world(options) {}
    ~MainRun() {
        forms::Forms().Reset();
        shell::DestroyPaletteInstance();
    }
    HostWorld world;
};

TEST(Main, StartsThePaletteAttachedToTheHost) {
    MainRun run;
    shell::Main();
    shell::FrmTolvane* palette = shell::PaletteInstance();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(palette->Timer1Enabled());
    EXPECT_EQ(host::Host().AcadWindow, run.world.hostWindow);
    EXPECT_EQ(run.world.desktop.endProgramCalls(), 0);
}

TEST(Main, ASecondStartEndsSilentlyBeforeAnyWindowOfItIsShown) {
    MainRun run;
    // A window titled "Tolvane" that is registered with the desktop stands for a copy already
    // running, so Main creates no palette and shows no message.
    shell::FrmTolvane running;
    running.setWindowTitle("Tolvane");
    run.world.desktop.hWnd(&running);

    shell::Main();

    EXPECT_EQ(shell::PaletteInstance(), nullptr);
    EXPECT_TRUE(run.world.dialogs.messages().empty());
}

TEST(Main, WithoutAHostTheBoxEndsTheProgramWithoutShowingOrWritingAnything) {
    MainRun run({.hostRuns = false});
    shell::Main();

    ASSERT_EQ(run.world.dialogs.messages().size(), 1u);
    EXPECT_EQ(run.world.dialogs.messages()[0].title, "AutoCAD 실행 오류");
    EXPECT_EQ(run.world.dialogs.messages()[0].modality, ui::Modality::System);
    EXPECT_EQ(run.world.desktop.endProgramCalls(), 1);
    ASSERT_NE(shell::PaletteInstance(), nullptr);
    EXPECT_FALSE(shell::PaletteInstance()->isVisible());
    EXPECT_FALSE(shell::PaletteInstance()->Timer1Enabled());
    EXPECT_FALSE(QFileInfo::exists(shell::SettingsFilePath()));
    EXPECT_TRUE(run.world.desktop.titleChanges().empty());
}

TEST(Main, AnotherRunningInstanceEndsTheLoadWithoutAWord) {
    MainRun run;
    run.world.desktop.setPrevInstance(true);
    shell::Main();
    EXPECT_TRUE(run.world.dialogs.messages().empty());
    EXPECT_EQ(run.world.desktop.endProgramCalls(), 1);
    EXPECT_FALSE(shell::PaletteInstance()->isVisible());
    // After ending the program for a previous instance, Main leaves no host application attached.
    EXPECT_EQ(host::AcadApp(), nullptr);
}

}  // namespace
