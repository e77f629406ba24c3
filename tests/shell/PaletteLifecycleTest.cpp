/*
 * Tests the palette's life from load to unload: the progress strip, what loading does to the host
 * and the screen, the version gates on tool buttons, the settings file, unload, and the palette's
 * own update and reconnect buttons. Each test builds a PaletteWorld, directly or through the
 * PaletteTest fixture, which fakes the desktop, the host's documents and the dialogs. The test
 * drives the palette through load(), a button click, Timer1_Timer() or Form_Unload(). It then
 * reads what the fakes recorded (window titles, posted characters, activations, program starts,
 * end-program calls, messages) and the settings file on disk. The settings tests write the file's
 * lines first and compare the parsed options or the rewritten bytes.
 */
#include "host/Cp949File.h"
#include "host/HostState.h"
#include "platform/ui/Twips.h"
#include "shell/PaletteSettings.h"
#include "support/PaletteWorld.h"
#include "support/ProbeForm.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

using testsupport::HostOptions;
using testsupport::PaletteTest;
using testsupport::PaletteWorld;

namespace {

// An unopenable file gives an empty array, so a settings file that was never written fails the
// later byte comparison instead of failing here.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT here only returns from this helper; the calling test keeps running with no file
// written and fails at its own checks.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A loop over many items moves the strip by fractions of a pixel: it keeps the width asked
// for, and shows it in whole pixels in its place.
TEST(PaletteProgress, TheStripShowsItsWidthInWholePixels) {
    PaletteWorld world;
    ASSERT_TRUE(world.load());
    auto& p = *world.palette;
    const QPoint place = p.Img그라->pos();
    const int height = p.Img그라->height();
    // Widths below are in twips; this is the number of twips in one pixel along x, so every width
    // can be placed against a pixel boundary.
    const double pixel = ui::TwipsPerPixelX();
    // The list grows from zero to 1000 twips and falls back to zero, so shrinking is checked as
    // well as growing.
    std::vector<double> widths{0.0, 3.0, 7.4, 8.0, 8.5, 100.0, 1000.0, 40.0, 0.0};
    // Either side of where the width shown turns to the next pixel, and a strip stepping by a
    // seventh of a pixel, both ways.
    for (const double at : {0.5, 1.5, 2.5, 10.5})
        widths.insert(widths.end(), {std::nextafter(at * pixel, 0.0), at * pixel, std::nextafter(at * pixel, 1e9)});
    // Steps of a seventh of a pixel: with 15 twips a pixel, i = 10 asks for about 21.43 twips, a
    // width that falls between whole pixels.
    for (int i = 0; i <= 40; ++i) widths.push_back(i * pixel / 7);
    for (int i = 40; i >= 0; --i) widths.push_back(i * pixel / 7);
    for (const double twips : widths) {
        p.SetProgressWidth(twips);
        // The fraction asked for is kept exactly, so a long run of small steps adds up in twips
        // and is not lost to the rounding of each shown width.
        EXPECT_EQ(p.ProgressWidth(), twips);
        EXPECT_EQ(p.Img그라->width(), ui::toPixelsX(twips)) << twips;
        EXPECT_EQ(p.Img그라->pos(), place);
        EXPECT_EQ(p.Img그라->height(), height);
    }
    // A width the strip was given by other means is put right by the next step.
    p.SetProgressWidth(20 * pixel);
    // Resizing the widget directly stands for a width set by other means; the strip's kept width
    // still reads 20 pixels' worth of twips.
    p.Img그라->resize(3, height);
    // A seventh of a pixel more still shows 20 pixels, not 3 plus a step: the shown width is
    // worked out from the kept twips, not from the widget's current width.
    p.SetProgressWidth(20 * pixel + pixel / 7);
    EXPECT_EQ(p.Img그라->width(), 20);
}

TEST(PaletteLoad, AttachesFindsTheHostsWindowsAndStartsPolling) {
    PaletteWorld world;
    // Set before load, so the scale box can only hold "100" if load reads DIMSCALE from the active
    // document.
    world.doc()->SetVariable("DIMSCALE", 100.0);

    ASSERT_TRUE(world.load());

    auto& p = *world.palette;
    EXPECT_EQ(p.SSTab1->Tab(), 0);
    EXPECT_FALSE(p.ProgressVisible());
    EXPECT_EQ(p.ProgressWidth(), 0);
    EXPECT_EQ(p.TxtScale->text(), "100");
    EXPECT_EQ(host::AcadDoc(), world.doc());
    EXPECT_EQ(host::Host().AcadWindow, world.hostWindow);
    EXPECT_EQ(host::Host().TextWindow, world.textWindow);
    // Load retitles the host's main window; the unload tests check that the host's own title comes
    // back.
    EXPECT_EQ(world.desktop.GetWindowText(world.hostWindow), "Sarnet Pinmarks - [Drawing1.dxf]");
    // A name longer than the label shows both its ends; the tool tip holds it whole.
    const QString whole = p.Lbl화일전환->toolTip().isEmpty() ? p.Lbl화일전환->text() : p.Lbl화일전환->toolTip();
    EXPECT_EQ(whole, "Drawing1.dxf");
    EXPECT_LE(p.Lbl화일전환->sizeHint().width(), p.Lbl화일전환->width());
    // Load posts exactly two characters to the host's window.
    EXPECT_EQ(world.desktop.postedChars().size(), 2u);
    EXPECT_TRUE(p.Timer1Enabled());
    // The poll timer runs at the shortest interval, so the palette follows the host's window on
    // every tick.
    EXPECT_EQ(p.Timer1->interval(), 1);
    // The host's window is activated twice during load, and no other window is activated.
    EXPECT_THAT(world.desktop.activations(), ::testing::ElementsAre(world.hostWindow, world.hostWindow));
    // With the auto-position option on, the palette waits for the polling loop to dock it.
    EXPECT_FALSE(p.isVisible());
}

TEST(PaletteLoad, WithoutAutoPositionOpensAtTheTopRightCorner) {
    PaletteWorld world({.screen = {1600, 1000}});
    // The settings are written before load, so the palette reads auto-position off and places
    // itself instead of waiting for the poll to dock it.
    shell::WritePaletteSettings({.help = 1, .autoPosition = 0, .tabRepeat = 1});

    ASSERT_TRUE(world.load());

    const QRectF place = world.palette->PaletteGeometry();
    EXPECT_TRUE(world.palette->isVisible());
    // Positions are in twips at 15 a pixel: the right edge must fall within one pixel of the
    // 1600-pixel screen's width.
    EXPECT_NEAR(place.left() + place.width(), 1600 * 15, 15);
    EXPECT_EQ(place.top(), 0);
}

TEST(PaletteLoad, ReleaseGatesDisableTheButtonsThatNeedALaterHost) {
    struct Case {
        QString version;
        bool inspector;  // property inspector, rotation, arc copy, arc length
        bool cleaner;    // folder cleaner
    };
    const std::vector<const char*> inspectors{"CmdProperty", "Cmd회전", "CmdArc복사", "CmdArc길이"};
    // Three host versions: 14.0 gates off every listed button, 14.01 frees the inspectors, and
    // only 15.0 frees the folder cleaner as well.
    for (const Case& c : {Case{"14.0", false, false}, Case{"14.01", true, false}, Case{"15.0", true, true}}) {
        PaletteWorld world({.version = c.version});
        // Each gated button stands wired and enabled before the load, whether or not its
        // tool is in the program yet: only the gate may disable it.
        for (const char* name : {"CmdProperty", "Cmd회전", "CmdArc복사", "CmdArc길이", "CmdDel"}) {
            // A handler makes the button count as wired, so a disabled button after load can only
            // come from the version gate.
            world.palette->SetClickHandler(QString::fromUtf8(name), [] {});
            world.palette->Button(QString::fromUtf8(name))->setEnabled(true);
        }
        ASSERT_TRUE(world.load());
        for (const char* name : inspectors)
            EXPECT_EQ(world.palette->Button(QString::fromUtf8(name))->isEnabled(), c.inspector)
                << c.version.toStdString() << " " << name;
        EXPECT_EQ(world.palette->Button("CmdDel")->isEnabled(), c.cleaner) << c.version.toStdString();
        // The size tool has no gate and stays enabled on every version.
        EXPECT_TRUE(world.palette->Button("Cmd글자크기")->isEnabled());
    }
}

TEST(PaletteLoad, AHostWithoutADrawingLeavesTheScaleEmpty) {
    // A host with no open document leaves AcadDoc() null, and the scale box stays empty instead of
    // showing a stale value.
    PaletteWorld world({.version = "15.0", .documents = 0});
    ASSERT_TRUE(world.load());
    EXPECT_TRUE(world.palette->TxtScale->text().isEmpty());
    EXPECT_EQ(host::AcadDoc(), nullptr);
}

// ---- the settings file -------------------------------------------------------------------

const QByteArray AllOnFile = QByteArray("Pinmark Ini FIle...Programed By Tamo Quorbel\r\n") +
                             shell::VersionLabel().toLatin1() +
                             QByteArray("\r\n\xb5\xb5\xbf\xf2\xb8\xbb : 1\r\n"
                                        "\xc0\xda\xb5\xbf\xc0\xa7\xc4\xa1 : 1\r\n"
                                        "Tab \xbb\xe7\xbf\xeb : 1\r\n");

// With no settings file, every option starts on, and unload writes the file byte for byte as
// AllOnFile: banner, version label, then three option lines, each ending in CR LF.
TEST(PaletteSettings, AFirstStartHasEveryOptionOnAndWritesTheFileAtUnload) {
    PaletteWorld world;
    ASSERT_TRUE(world.load());
    EXPECT_EQ(shell::FrmTolvane::CheckValue(world.palette->Chk도움말), 1);
    EXPECT_EQ(shell::FrmTolvane::CheckValue(world.palette->Chk자동위치), 1);
    EXPECT_EQ(shell::FrmTolvane::CheckValue(world.palette->ChkTab), 1);

    world.palette->Form_Unload();

    EXPECT_EQ(ReadFile(shell::SettingsFilePath()), AllOnFile);
}

TEST(PaletteSettings, ReadsTheOptionsOfItsOwnVersionAndWritesThemBack) {
    PaletteWorld world;
    QByteArray file = AllOnFile;
    // The replace patterns include bytes that end only the help option's line, so the other option
    // lines are left as they are.
    file.replace("\xbb : 1", "\xbb : 0");  // help off
    file.replace("Tab \xbb\xe7\xbf\xeb : 1", "Tab \xbb\xe7\xbf\xeb : 0");
    WriteFile(shell::SettingsFilePath(), file);

    ASSERT_TRUE(world.load());
    // HelpOption reports the help value as it was read from the file.
    EXPECT_EQ(world.palette->HelpOption(), 0);
    EXPECT_EQ(shell::FrmTolvane::CheckValue(world.palette->Chk자동위치), 1);
    EXPECT_EQ(shell::FrmTolvane::CheckValue(world.palette->ChkTab), 0);

    world.palette->Form_Unload();
    // The file is written back unchanged, so the values read at load survive unload as they were.
    EXPECT_EQ(ReadFile(shell::SettingsFilePath()), file);
}

TEST(PaletteSettings, FileContentsAreReadByTheRulesOfTheKeyLineAndLastCharacters) {
    struct Case {
        std::vector<QString> lines;
        shell::PaletteOptions expected;
    };
    // The label zero-pads its last two parts: (64, 7, 25) gives "B64.07.25", and the first case's
    // "B64.07.24" differs from it by one day.
    const QString version = shell::VersionLabel(64, 7, 25);
    EXPECT_EQ(version, "Tolvane B64.07.25");
    const QString banner = "Pinmark Ini FIle...Programed By Tamo Quorbel";
    // Expected values are {help, auto-position, Tab repeat}; cases that read nothing expect all
    // three at 1.
    const std::vector<Case> cases{
        // another version's file changes nothing
        {{banner, "Tolvane B64.07.24", "도움말 : 0", "자동위치 : 0", "Tab 사용 : 0"}, {1, 1, 1}},
        // only the last character counts
        {{banner, version, "anything at all 0", "x1", "Tab 사용 : 0"}, {0, 1, 0}},
        // a line ending in a letter stops the reading; what was read stays
        {{banner, version, "도움말 : 0", "자동위치 : x", "Tab 사용 : 0"}, {0, 1, 1}},
        // too few lines
        {{banner, version, "도움말 : 0"}, {0, 1, 1}},
        {{banner}, {1, 1, 1}},
        // a greyed box keeps its value
        {{banner, version, "도움말 : 2", "자동위치 : 0", "Tab 사용 : 1"}, {2, 0, 1}},
        // a digit that is no check-box value stops the reading
        {{banner, version, "도움말 : 7", "자동위치 : 0", "Tab 사용 : 0"}, {1, 1, 1}},
    };
    testsupport::HostWorld world;
    for (const Case& c : cases) {
        QStringList lines;
        for (const QString& line : c.lines) lines << line;
        // The lines are written in the code page the palette reads, so the Korean option names
        // reach the parser as real files hold them.
        host::WriteCp949Lines(shell::SettingsFilePath(), lines);
        shell::PaletteOptions options;
        shell::ReadPaletteSettings(options, version);
        EXPECT_EQ(options, c.expected) << lines.join(" | ").toStdString();
    }
}

TEST(PaletteSettings, AFileWithLineFeedsOnlyIsReadToo) {
    testsupport::HostWorld world;
    // Option names x, y and z prove that only each line's last character is read, and bare LF line
    // ends split the lines as CR LF does.
    WriteFile(shell::SettingsFilePath(), "banner\n" + shell::VersionLabel().toLatin1() + "\nx : 0\ny : 0\nz : 0\n");
    shell::PaletteOptions options;
    shell::ReadPaletteSettings(options);
    EXPECT_EQ(options, (shell::PaletteOptions{0, 0, 0}));
}

// ---- unload --------------------------------------------------------------------------------

TEST_F(PaletteTest, UnloadGivesTheHostItsTitleBackClosesToolWindowsAndEnds) {
    // A registered probe form, opened through ShowToolForm as a tool window, lets the test check
    // that unload unloads open tool windows.
    testsupport::RegisterProbe("FrmProbe");
    world.palette->ShowToolForm(testsupport::Probe("FrmProbe"), world.palette->Button("Cmd글자크기"));

    world.palette->Form_Unload();

    EXPECT_FALSE(world.palette->Timer1Enabled());
    // The host's own title comes back in place of the palette's.
    EXPECT_EQ(world.desktop.GetWindowText(world.hostWindow), "AutoCAD - [Drawing1.dxf]");
    EXPECT_FALSE(forms::Forms().IsLoaded("FrmProbe"));
    // Unload ends the program exactly once and still writes the settings file.
    EXPECT_EQ(world.desktop.endProgramCalls(), 1);
    EXPECT_TRUE(QFileInfo::exists(shell::SettingsFilePath()));
}

TEST_F(PaletteTest, ASettingsFileThatCannotBeWrittenIsReportedAndDoesNotStopTheUnload) {
    // A folder in the file's place: the file cannot be written.
    ASSERT_TRUE(QDir(world.programFolder()).mkdir("Pinmark.ini"));

    // The directory where the settings file belongs makes the write fail, but the title is still
    // restored and the program still ends.
    world.palette->Form_Unload();

    EXPECT_EQ(world.desktop.GetWindowText(world.hostWindow), "AutoCAD - [Drawing1.dxf]");
    EXPECT_EQ(world.desktop.endProgramCalls(), 1);
    // The user is told the choices were not kept.
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    // The one message names the settings file's path, so the user knows which file was not
    // written.
    EXPECT_TRUE(world.dialogs.messages()[0].text.contains(shell::SettingsFilePath()));
}

TEST_F(PaletteTest, UnloadAfterTheHostsWindowIsGoneStillEnds) {
    // With the host's window destroyed, the title cannot be restored, but the settings are still
    // written and the program still ends.
    world.desktop.destroyWindow(world.hostWindow);
    world.palette->Form_Unload();
    EXPECT_EQ(world.desktop.endProgramCalls(), 1);
    EXPECT_TRUE(QFileInfo::exists(shell::SettingsFilePath()));
}

TEST_F(PaletteTest, ClosingThePaletteUnloadsItOnce) {
    world.palette->show();
    world.palette->close();
    // Closing already unloaded the palette; this second unload must not end the program again.
    world.palette->Form_Unload();
    EXPECT_EQ(world.desktop.endProgramCalls(), 1);
}

// ---- the palette's own buttons ---------------------------------------------------------------

TEST_F(PaletteTest, UpdateStartsTheUpdaterAndEndsWithoutTheUnloadSteps) {
    // An empty file is enough: the button only needs the updater to exist to start it.
    QFile updater(world.programFile("WiseUpdate.exe"));
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.close();
    world.palette->show();

    world.palette->CmdUpdate->click();

    ASSERT_EQ(world.desktop.programStarts().size(), 1u);
    EXPECT_EQ(world.desktop.programStarts()[0].program, world.programFile("WiseUpdate.exe"));
    // The updater is started minimised with focus.
    EXPECT_EQ(world.desktop.programStarts()[0].style, desktop::StartStyle::MinimisedFocus);
    EXPECT_EQ(world.desktop.endProgramCalls(), 1);
    EXPECT_FALSE(world.palette->isVisible());
    // No settings file and the palette's title still on the host: the update path ends without the
    // unload steps.
    EXPECT_FALSE(QFileInfo::exists(shell::SettingsFilePath()));
    EXPECT_EQ(world.desktop.GetWindowText(world.hostWindow), "Sarnet Pinmarks - [Drawing1.dxf]");
}

TEST_F(PaletteTest, UpdateWithoutTheUpdaterSaysSoAndKeepsRunning) {
    world.palette->show();
    // With no updater file, one critical message is shown and the program neither ends nor hides
    // the palette.
    world.palette->CmdUpdate->click();
    EXPECT_EQ(world.desktop.endProgramCalls(), 0);
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_EQ(world.dialogs.messages()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(world.palette->isVisible());
}

TEST_F(PaletteTest, ReconnectReloadsTheCompanionEvenWhenItWasLoaded) {
    // USERS4 marks the companion as loaded, yet reconnecting still sends the load expression.
    world.doc()->SetVariable("USERS4", QString("pinmark"));
    world.doc()->SetVariable("DIMSCALE", 20.0);

    world.palette->Cmd다시연결->click();

    const QString load = "(load\"" + world.programFolder() + "/pinmark\")";
    // The same load expression, pointing into the program folder, reaches the document's command
    // entries twice.
    EXPECT_THAT(world.doc()->commandEntries(), ::testing::ElementsAre(load, load));
    EXPECT_EQ(world.palette->TxtScale->text(), "20");
    // Reconnecting also rereads DIMSCALE into the scale box and stores the program folder in
    // USERS5.
    EXPECT_EQ(world.doc()->GetVariable("USERS5").toText(), world.programFolder());
}

}  // namespace
