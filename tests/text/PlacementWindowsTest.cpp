// The alignment and rotation tools against the built-in host with a scripted user.

#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"
#include "text/AlignmentGrid.h"
#include "text/Frm글자정렬.h"
#include "text/Frm글자회전.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace {

using text::Frm글자정렬;
using text::Frm글자회전;

// Expected rotations below are radians written as fractions of this value.
constexpr double pi = std::numbers::pi;

// Shared by the alignment and rotation tests. Each test queues the user's answers on the world's
// script before it clicks the button, and the tool then uses them in order.
class PlacementWindowsTest : public testsupport::PaletteTest {
protected:
    // Shows the alignment window through the palette button of that name and returns the form the
    // world holds.
    Frm글자정렬& aligner() { return world.showTool<Frm글자정렬>("Cmd글자정렬"); }
    // Counts how often the host window has been activated so far. Tests take the difference across
    // one action to count how many times the tool handed focus back.
    long hostActivations() const {
        const auto& all = world.desktop.activations();
        return std::count(all.begin(), all.end(), world.hostWindow);
    }
};

// ---- alignment ----------------------------------------------------------------------------

TEST_F(PlacementWindowsTest, AlignmentDefaultsMoveTextsOntoTheVerticalLineLeftBaseline) {
    // The snap setting is set before the action so that the test can see the same value
    // afterwards, although the tool asked for a point in between.
    world.doc()->SetVariable("OSMODE", 33);
    auto single = world.doc()->ModelSpace()->AddText("A", {5, 7, 0}, 2.5);
    auto multi = world.doc()->ModelSpace()->AddMText({8, -4, 1}, 0, "B");
    // The attachment code is set away from the one the default choice gives, so that the change
    // can be seen.
    multi->setAttachmentPoint(5);
    auto& form = aligner();
    EXPECT_TRUE(form.Opt수직->isChecked());
    EXPECT_TRUE(form.findChild<QRadioButton*>("Opt00")->isChecked());

    // The selection prompt gets both texts and the base point prompt gets (100, 200, 3).
    world.script().select({single, multi}).point({100, 200, 3});
    const long before = hostActivations();
    form.Cmd확인_Click();

    // On the vertical line only x and z come from the base point, so the text at (5, 7, 0) ends at
    // (100, 7, 3) and keeps its y.
    EXPECT_EQ(single->InsertionPoint(), cad::Point3(100, 7, 3));
    EXPECT_EQ(single->HorizontalAlignment(), 0);
    EXPECT_EQ(single->VerticalAlignment(), 0);
    EXPECT_EQ(multi->InsertionPoint(), cad::Point3(100, -4, 3));
    EXPECT_EQ(multi->AttachmentPoint(), 1);
    EXPECT_EQ(world.script().prompts().last(), Frm글자정렬::BasePointPrompt);
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), 33);
    EXPECT_EQ(hostActivations() - before, 3);  // twice at the start, once at the end
    // After the action the palette timer runs again, the progress display is hidden, no set named
    // TEMP is left and the window is closed.
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(PlacementWindowsTest, AlignmentHorizontalCentreMiddleSetsTheAlignmentPoint) {
    auto single = world.doc()->ModelSpace()->AddText("ABC", {5, 7, 0}, 2.5);
    auto& form = aligner();
    form.Opt수평->setChecked(true);
    form.findChild<QRadioButton*>("Opt10")->setChecked(true);
    world.script().select({single}).point({100, 200, 3});
    form.Cmd확인_Click();
    EXPECT_EQ(single->VerticalAlignment(), 2);
    EXPECT_EQ(single->HorizontalAlignment(), 1);
    // On the horizontal line y and z come from the base point and x stays, so the point becomes
    // (5, 200, 3). This choice is not left-baseline, so it is the alignment point that moves.
    EXPECT_EQ(single->TextAlignmentPoint(), cad::Point3(5, 200, 3));
}

// Takes an index into AlignmentGrid, one run for each option.
class AlignmentGridWindowTest : public PlacementWindowsTest, public ::testing::WithParamInterface<int> {};

TEST_P(AlignmentGridWindowTest, EveryGridOptionGivesItsCodes) {
    // Each grid entry names its option button and the codes it must give, and the run checks that
    // the window applies exactly those codes.
    const text::AlignmentChoice& choice = text::AlignmentGrid()[GetParam()];
    auto single = world.doc()->ModelSpace()->AddText("A", {5, 7, 0}, 2.5);
    auto multi = world.doc()->ModelSpace()->AddMText({8, 9, 0}, 0, "B");
    auto& form = aligner();
    form.findChild<QRadioButton*>(QString::fromLatin1(choice.optionName))->setChecked(true);
    world.script().select({single, multi}).point({50, 60, 0});
    form.Cmd확인_Click();
    EXPECT_EQ(single->VerticalAlignment(), choice.verticalAlignment);
    EXPECT_EQ(single->HorizontalAlignment(), choice.horizontalAlignment);
    // A left-baseline choice places the insertion point. Any other choice places the alignment
    // point, so the test reads whichever point that choice moves.
    if (text::IsLeftBaseline(choice))
        EXPECT_EQ(single->InsertionPoint(), cad::Point3(50, 7, 0));
    else
        EXPECT_EQ(single->TextAlignmentPoint(), cad::Point3(50, 7, 0));
    EXPECT_EQ(multi->AttachmentPoint(), choice.attachmentPoint);
    EXPECT_EQ(multi->InsertionPoint(), cad::Point3(50, 9, 0));
}

// The range runs from 0 to 11, which gives twelve runs.
INSTANTIATE_TEST_SUITE_P(Grid, AlignmentGridWindowTest, ::testing::Range(0, 12));

// A bare enter at selection still leads on to the base point prompt. The prompt's queued answer is
// used up, so pending is 0, and the text stays where it was.
TEST_F(PlacementWindowsTest, AlignmentWithNothingPickedStillAsksForTheBasePoint) {
    auto single = world.doc()->ModelSpace()->AddText("A", {5, 7, 0}, 2.5);
    auto& form = aligner();
    world.script().enter().point({1, 1, 0});
    form.Cmd확인_Click();
    EXPECT_EQ(world.script().pending(), 0u);
    EXPECT_EQ(single->InsertionPoint(), cad::Point3(5, 7, 0));
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

TEST_F(PlacementWindowsTest, AlignmentEndsQuietlyWithoutABasePoint) {
    world.doc()->SetVariable("OSMODE", 1);
    auto single = world.doc()->ModelSpace()->AddText("A", {5, 7, 0}, 2.5);
    // Both ways of declining the base point, escape and a bare enter, must leave the drawing, the
    // snaps, the activations and the palette as a complete action does, with no message box.
    for (const bool escape : {true, false}) {
        auto& form = aligner();
        world.script().select({single});
        if (escape)
            world.script().escape();
        else
            world.script().enter();
        const long before = hostActivations();
        form.Cmd확인_Click();
        EXPECT_EQ(single->InsertionPoint(), cad::Point3(5, 7, 0));
        EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), 1);
        EXPECT_EQ(hostActivations() - before, 3);
        EXPECT_TRUE(world.palette->Timer1Enabled());
        // The palette message line is set back to the same fixed text in both cases.
        EXPECT_EQ(world.palette->Message(), "메세지");
        EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
    }
    EXPECT_TRUE(world.dialogs.messages().empty());
}

// The fault on setInsertionPoint leaves the first text moved to x = 40 and the second where it
// was, so the loop stops at the failure, yet the snap setting 7 comes back.
TEST_F(PlacementWindowsTest, AlignmentFailureInsideTheLoopRestoresSnaps) {
    world.doc()->SetVariable("OSMODE", 7);
    auto first = world.doc()->ModelSpace()->AddText("A", {5, 7, 0}, 2.5);
    auto second = world.doc()->ModelSpace()->AddText("B", {6, 8, 0}, 2.5);
    world.host->injectFault("setInsertionPoint", cad::ErrorKind::InvalidInput, 1);
    auto& form = aligner();
    world.script().select({first, second}).point({40, 0, 0});
    form.Cmd확인_Click();
    EXPECT_EQ(first->InsertionPoint(), cad::Point3(40, 7, 0));
    EXPECT_EQ(second->InsertionPoint(), cad::Point3(6, 8, 0));
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), 7);
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

// Cancel closes the form and processDeletes destroys it, so the next window opens with the
// vertical line and the first option again.
TEST_F(PlacementWindowsTest, AlignmentCancelBringsBackTheDefaults) {
    auto& form = aligner();
    form.Opt수평->setChecked(true);
    form.findChild<QRadioButton*>("Opt14")->setChecked(true);
    form.Cmd취소_Click();
    world.processDeletes();
    auto& fresh = aligner();
    EXPECT_TRUE(fresh.Opt수직->isChecked());
    EXPECT_TRUE(fresh.findChild<QRadioButton*>("Opt00")->isChecked());
}

// After OK the same form is reused and shows the choices made before.
TEST_F(PlacementWindowsTest, AlignmentKeepsItsChoicesAfterAnAction) {
    auto& form = aligner();
    form.Opt수평->setChecked(true);
    form.findChild<QRadioButton*>("Opt13")->setChecked(true);
    world.script().enter().point({0, 0, 0});
    form.Cmd확인_Click();
    auto& again = aligner();
    EXPECT_TRUE(again.Opt수평->isChecked());
    EXPECT_TRUE(again.findChild<QRadioButton*>("Opt13")->isChecked());
}

// ---- rotation -------------------------------------------------------------------------------

struct LineCase {
    // End points of the reference line and the rotation every turned object must get.
    cad::Point3 start, end;
    double expected;
};

class RotationFromLineTest : public PlacementWindowsTest, public ::testing::WithParamInterface<LineCase> {};

// The window from (45, 35) to (90, 60) takes the text, the mtext, the block and the other line,
// but only the first three turn; the line's start point stays.
TEST_P(RotationFromLineTest, TurnsTextsMTextsAndBlocksToTheLine) {
    const LineCase& c = GetParam();
    auto reference = world.doc()->ModelSpace()->AddLine(c.start, c.end);
    auto single = world.doc()->ModelSpace()->AddText("A", {50, 50, 0}, 2.5);
    auto multi = world.doc()->ModelSpace()->AddMText({60, 50, 0}, 0, "B");
    world.doc()->Blocks()->Add({0, 0, 0}, "MARK")->AddLine({0, 0, 0}, {1, 0, 0});
    auto block = world.doc()->ModelSpace()->InsertBlock({70, 50, 0}, "MARK", 1, 1, 1, 0);
    auto other = world.doc()->ModelSpace()->AddLine({50, 40, 0}, {80, 40, 0});

    auto& form = forms::Forms().Get<Frm글자회전>();
    world.script().pick(reference).window({45, 35, 0}, {90, 60, 0}).enter();
    form.Cmd확인_Click();

    EXPECT_NEAR(single->Rotation(), c.expected, 1e-12);
    EXPECT_NEAR(multi->Rotation(), c.expected, 1e-12);
    EXPECT_NEAR(block->Rotation(), c.expected, 1e-12);
    EXPECT_EQ(other->StartPoint(), cad::Point3(50, 40, 0));
    EXPECT_EQ(world.script().prompts().first(), Frm글자회전::ReferencePrompt);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
}

// Reversing a line gives the same angle, so the direction of the reference does not matter, and
// the z rise of (10, 0, 5) does not tilt the result away from 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, RotationFromLineTest,
    ::testing::Values(LineCase{{0, 0, 0}, {10, 10, 0}, pi / 4}, LineCase{{10, 10, 0}, {0, 0, 0}, pi / 4},
                      LineCase{{0, 0, 0}, {-10, 10, 0}, -pi / 4}, LineCase{{0, 0, 0}, {10, 0, 5}, 0.0},
                      // a vertical line gives a quarter turn
                      LineCase{{3, 0, 0}, {3, 10, 0}, pi / 2}, LineCase{{3, 10, 0}, {3, 0, 0}, pi / 2}));

// A picked text or block hands over its own rotation, and an arc hands over the angle of its
// chord.
TEST_F(PlacementWindowsTest, RotationTakesTheAngleOfATextABlockOrAnArcChord) {
    auto turned = world.doc()->ModelSpace()->AddText("T", {50, 50, 0}, 2.5);
    auto reference = world.doc()->ModelSpace()->AddText("R", {0, 0, 0}, 2.5);
    reference->setRotation(pi / 6);
    world.script().pick(reference).select({turned});
    forms::Forms().Get<Frm글자회전>().Cmd확인_Click();
    EXPECT_NEAR(turned->Rotation(), pi / 6, 1e-12);

    world.doc()->Blocks()->Add({0, 0, 0}, "B")->AddLine({0, 0, 0}, {1, 0, 0});
    auto block = world.doc()->ModelSpace()->InsertBlock({-20, -20, 0}, "B", 1, 1, 1, 0.7);
    world.script().pick(block).select({turned});
    forms::Forms().Get<Frm글자회전>().Cmd확인_Click();
    EXPECT_NEAR(turned->Rotation(), 0.7, 1e-12);

    // quarter arc from 0 to 90 degrees: chord from (r, 0) to (0, r)
    auto arc = world.doc()->ModelSpace()->AddArc({-40, 0, 0}, 5, 0, pi / 2);
    world.script().pick(arc).select({turned});
    forms::Forms().Get<Frm글자회전>().Cmd확인_Click();
    EXPECT_NEAR(turned->Rotation(), -pi / 4, 1e-12);
}

// A circle, an mtext and a line of zero length are each refused and asked for again, so four
// prompts are seen. Only the fourth pick, from (60, 0) to (70, 10), gives pi/4.
TEST_F(PlacementWindowsTest, RotationAsksAgainForOtherKindsAndForAZeroLengthLine) {
    auto circle = world.doc()->ModelSpace()->AddCircle({0, 0, 0}, 3);
    auto multi = world.doc()->ModelSpace()->AddMText({20, 0, 0}, 0, "M");
    auto dot = world.doc()->ModelSpace()->AddLine({40, 0, 0}, {40, 0, 0});
    auto line = world.doc()->ModelSpace()->AddLine({60, 0, 0}, {70, 10, 0});
    auto turned = world.doc()->ModelSpace()->AddText("T", {50, 50, 0}, 2.5);
    world.script().pick(circle).pick(multi).pick(dot).pick(line).select({turned});
    forms::Forms().Get<Frm글자회전>().Cmd확인_Click();
    EXPECT_NEAR(turned->Rotation(), pi / 4, 1e-12);
    EXPECT_EQ(world.script().prompts().mid(0, 4), QStringList(4, Frm글자회전::ReferencePrompt));
}

TEST_F(PlacementWindowsTest, RotationEndsQuietlyWhenNoReferenceIsGiven) {
    auto turned = world.doc()->ModelSpace()->AddText("T", {50, 50, 0}, 2.5);
    turned->setRotation(0.2);
    // Escape, a bare enter and a pick on empty space each end the action with the rotation kept at
    // 0.2. The script is cleared after each round so that the unused selection answer does not
    // carry over.
    for (int answer = 0; answer < 3; ++answer) {
        const long before = hostActivations();
        if (answer == 0) world.script().escape();
        if (answer == 1) world.script().enter();
        if (answer == 2) world.script().miss();
        world.script().select({turned});
        forms::Forms().Get<Frm글자회전>().Cmd확인_Click();
        EXPECT_DOUBLE_EQ(turned->Rotation(), 0.2) << answer;
        EXPECT_EQ(hostActivations() - before, 3) << answer;
        EXPECT_TRUE(world.palette->Timer1Enabled()) << answer;
        EXPECT_EQ(world.palette->Message(), "메세지") << answer;
        world.script().clear();
    }
}

TEST(RotationReleaseTest, ReadsTheClassNameBelowRelease15Too) {
    // A world loaded as release 14.01. The rotation tool must still recognise the picked line
    // there and turn the text to pi/4.
    testsupport::PaletteWorld old({.version = "14.01"});
    ASSERT_TRUE(old.load());
    auto reference = old.doc()->ModelSpace()->AddLine({0, 0, 0}, {10, 10, 0});
    auto turned = old.doc()->ModelSpace()->AddText("T", {50, 50, 0}, 2.5);
    old.script().pick(reference).select({turned});
    forms::Forms().Get<Frm글자회전>().Cmd확인_Click();
    EXPECT_NEAR(turned->Rotation(), pi / 4, 1e-12);
    EXPECT_EQ(old.palette->Message(), "메세지");
}

TEST_F(PlacementWindowsTest, RotationWindowCarriesItsCaptions) {
    auto& form = forms::Forms().Get<Frm글자회전>();
    EXPECT_EQ(form.Cmd확인->text(), "확  인");
    EXPECT_EQ(form.Cmd취소->text(), "취소");
    // The label's text is compared with its line breaks removed, so only its characters matter.
    EXPECT_EQ(form.Lbl세로제목->text().remove('\n'), "전회자글");
}

}  // namespace
