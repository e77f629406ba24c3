/*
 * Checks the link to the CAD host using a fake desktop and a recorder of palette fields.
 * ConnectToHost is tested for its failure box and program end, the labels, scale and USERS5 folder
 * it fills, a host with no drawings, and typed text in the buffer. FindHostWindows is tested for
 * which windows it picks and how it retitles the host, which RestoreHostTitle undoes exactly.
 * CancelHostCommand is tested for posting escapes. In these tests FindHostWindows runs first, and
 * the later calls act on the windows it stored in Host().
 */
#include "host/HostLink.h"
#include "host/HostState.h"
#include "support/HostWorld.h"

#include <gmock/gmock.h>

using testsupport::HostOptions;
using testsupport::HostWorld;
using testsupport::RecordingPaletteLink;

namespace {

// Compared by equality, so the spacing and CR LF inside the text, the title, icon, buttons and
// system modality must all match exactly.
const ui::MessageBoxRequest NoHostBox{
    .text = QStringLiteral(" AutoCAD를 먼저 실행한후        \r\n Tolvane을 실행하십시오. "),
    .title = QStringLiteral("AutoCAD 실행 오류"),
    .icon = ui::Icon::Critical,
    .buttons = ui::Buttons::OK,
    .modality = ui::Modality::System};

TEST(ConnectToHost, WithoutAHostShowsTheSystemModalBoxAndEndsTheProgram) {
    HostWorld world({.hostRuns = false});
    RecordingPaletteLink palette;

    // False comes with one end-program request, and the application handle stays null.
    EXPECT_FALSE(host::ConnectToHost());

    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_EQ(world.dialogs.messages()[0], NoHostBox);
    EXPECT_EQ(world.desktop.endProgramCalls(), 1);
    EXPECT_EQ(host::AcadApp(), nullptr);
}

TEST(ConnectToHost, AttachesAndFillsTheLabelsScaleAndFolder) {
    HostWorld world;
    RecordingPaletteLink palette;
    // The host's DIMSCALE is expected on the palette as the text "0.5".
    world.doc()->SetVariable("DIMSCALE", 0.5);

    ASSERT_TRUE(host::ConnectToHost());

    EXPECT_EQ(host::AcadDoc(), world.doc());
    const QString acadver = world.doc()->GetVariable("ACADVER").toText();
    // The release label is "Acad " followed by the first six characters of ACADVER.
    EXPECT_EQ(palette.releaseLabel, "Acad " + acadver.left(6));
    EXPECT_EQ(palette.drawingLabel, world.doc()->Name());
    EXPECT_EQ(palette.scale, "0.5");
    // Attaching writes the program folder into the drawing's USERS5 variable.
    EXPECT_EQ(world.doc()->GetVariable("USERS5").toText(), world.programFolder());
    EXPECT_TRUE(world.host->Visible());
    EXPECT_TRUE(world.dialogs.messages().empty());
}

TEST(ConnectToHost, AHostWithoutDrawingsKeepsTheEarlierDocumentAndLabels) {
    HostWorld world({.version = "15.0", .documents = 0});
    RecordingPaletteLink palette;
    // A label set beforehand must survive when the host has no drawing to name.
    palette.drawingLabel = "작업화일전환";

    ASSERT_TRUE(host::ConnectToHost());

    EXPECT_EQ(host::AcadApp(), world.host);
    EXPECT_EQ(host::AcadDoc(), nullptr);
    EXPECT_EQ(palette.drawingLabel, "작업화일전환");
    EXPECT_TRUE(palette.scale.isEmpty());
    EXPECT_TRUE(palette.releaseLabel.isEmpty());
}

TEST(ConnectToHost, DoesNothingWhileTheTypedBufferHoldsText) {
    HostWorld world({.hostRuns = false});
    RecordingPaletteLink palette;
    // With text in the buffer ConnectToHost returns true, shows no box and ends nothing, even
    // though no host runs.
    palette.buffer = "PM";

    EXPECT_TRUE(host::ConnectToHost());

    EXPECT_TRUE(world.dialogs.messages().empty());
    EXPECT_EQ(world.desktop.endProgramCalls(), 0);
}

struct TitleCase {
    QString title;
    QString retitled;   // what the window shows while the palette runs
    bool namesDrawing;  // the label is written: the drawing's name, as the attach writes it
};

class HostWindowTitles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(HostWindowTitles, AreRetitledWhileThePaletteRunsAndRestoredExactly) {
    const TitleCase& c = GetParam();
    HostWorld world;
    RecordingPaletteLink palette;
    world.host->setCaption(c.title);
    ASSERT_TRUE(host::ConnectToHost());
    // Cleared after attaching, so the check below shows that FindHostWindows itself writes the
    // label.
    palette.drawingLabel.clear();

    host::FindHostWindows();

    EXPECT_EQ(host::Host().AcadWindow, world.hostWindow);
    // AcadTitle holds the title as it was before retitling; RestoreHostTitle writes it back.
    EXPECT_EQ(host::Host().AcadTitle, c.title);
    EXPECT_EQ(world.desktop.GetWindowText(world.hostWindow), c.retitled);
    // One form, whatever the title holds beside the name.
    EXPECT_EQ(palette.drawingLabel, c.namesDrawing ? world.doc()->Name() : QString());

    host::RestoreHostTitle();
    EXPECT_EQ(world.desktop.GetWindowText(world.hostWindow), c.title);
}

// Only the first seven characters of a title that starts with the host's name are replaced by the
// palette's name. In the fourth case the eighth letter of the longer maker's name therefore stays.
// A title starting otherwise is left as it is and names no drawing.
INSTANTIATE_TEST_SUITE_P(
    Titles, HostWindowTitles,
    ::testing::Values(TitleCase{"AutoCAD - [Drawing1.dwg]", "Sarnet Pinmarks - [Drawing1.dwg]", true},
                      TitleCase{"AutoCAD 2002 - [A.dwg]", "Sarnet Pinmarks 2002 - [A.dwg]", true},
                      TitleCase{"AutoCAD Map - [B.dwg]", "Sarnet Pinmarks Map - [B.dwg]", true},
                      // Only seven characters are replaced, so an eight-letter maker's name must come back whole.
                      TitleCase{"Autodesk Map 3D - [C.dwg]", "Sarnet Pinmarksk Map 3D - [C.dwg]", true},
                      TitleCase{"Mechanical Desktop - [D.dwg]", "Mechanical Desktop - [D.dwg]", false}));

TEST(HostWindowSearch, TakesTheFirstHostWindowAndTheLastTextWindow) {
    // No built-in host window, so only the windows added below exist.
    HostWorld world({.hostWindow = false});
    const auto other = world.desktop.addWindow({.className = "Notepad", .title = "notes.txt"});
    const auto first = world.desktop.addWindow({.className = "Frame1", .title = "AutoCAD - [One.dwg]"});
    const auto second = world.desktop.addWindow({.className = "Frame2", .title = "AutoCAD - [Two.dwg]"});
    const auto bar = world.desktop.addWindow({.className = "Bar", .title = "Headlands", .parent = first});
    const auto nested = world.desktop.addWindow({.className = "Inner", .title = "Headlands", .parent = bar});
    // A text window also sits under the second host window; it must be ignored, because only the
    // first host window is searched.
    world.desktop.addWindow({.className = "Other", .title = "Headlands", .parent = second});
    (void)other;

    host::FindHostWindows();

    EXPECT_EQ(host::Host().AcadWindow, first);
    EXPECT_EQ(host::Host().AcadClass, "Frame1");
    // Of the two matching text windows under the first host, the nested one found last is taken.
    EXPECT_EQ(host::Host().TextWindow, nested);
    EXPECT_EQ(host::Host().TextClass, "Inner");
    // Only the chosen host window is retitled.
    EXPECT_EQ(world.desktop.GetWindowText(second), "AutoCAD - [Two.dwg]");
}

TEST(HostWindowSearch, ATitleLeftRetitledByAnEarlierRunGetsTheHostsNameBack) {
    HostWorld world;
    world.host->setCaption("Sarnet Pinmarks - [Old.dwg]");
    host::FindHostWindows();
    // A title already carrying the palette's name is left as it is when found.
    EXPECT_EQ(world.desktop.GetWindowText(world.hostWindow), "Sarnet Pinmarks - [Old.dwg]");

    host::RestoreHostTitle();
    // Restoring gives back the host's own name, not the title found at search time.
    EXPECT_EQ(world.desktop.GetWindowText(world.hostWindow), "AutoCAD - [Old.dwg]");
}

TEST(HostWindowSearch, WithoutAHostWindowNothingIsFoundOrRetitled) {
    HostWorld world({.hostWindow = false});
    // A window whose title only begins with the host's name, with a different class, is not taken
    // for the host.
    world.desktop.addWindow({.className = "Notepad", .title = "AutoCADnotes.txt"});
    host::FindHostWindows();
    EXPECT_EQ(host::Host().AcadWindow, desktop::NoWindow);
    EXPECT_EQ(host::Host().TextWindow, desktop::NoWindow);
    EXPECT_TRUE(world.desktop.titleChanges().empty());
    host::RestoreHostTitle();
    EXPECT_TRUE(world.desktop.titleChanges().empty());
}

TEST(CancelHostCommand, PostsTwoEscapesToTheTextWindowAndEmptiesTheBuffer) {
    HostWorld world;
    RecordingPaletteLink palette;
    palette.buffer = "PMS";
    host::FindHostWindows();

    host::CancelHostCommand();

    using Posted = desktop::FakeDesktop::PostedChar;
    // 27 is the escape character code, posted twice to the text window that FindHostWindows found,
    // and the typed buffer is emptied.
    EXPECT_THAT(world.desktop.postedChars(),
                ::testing::ElementsAre(Posted{world.textWindow, 27}, Posted{world.textWindow, 27}));
    EXPECT_TRUE(palette.buffer.isEmpty());
}

}  // namespace
