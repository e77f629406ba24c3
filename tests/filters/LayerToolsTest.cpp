// The three layer tools on a drawing of layers and objects, with a scripted user.

#include "ScratchSet.h"
#include "filters/Frm레이어AllOn.h"
#include "filters/Frm레이어Off.h"
#include "filters/Frm레이어선택외Off.h"
#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace filters;

// Runs the three layer tools (all on, off for picked objects, off for all but picked) on a drawing
// whose layers mix locked, frozen and switched-off states, with the user's picks scripted through
// world.script(). SetUp adds layers A, B, C, LOCKED and FROZEN beside layer 0, makes A current,
// switches C off, and puts two objects on A and one each on B and LOCKED. Each test seeds the
// script first, then calls the form's Cmd확인_Click. The results are read back through helpers: a
// snapshot of every layer's on state, whether the TEMP scratch set is present, and whether the
// palette has returned to idle.
class LayerToolsTest : public testsupport::PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        auto doc = world.doc();
        for (const char* name : {"A", "B", "C", "LOCKED", "FROZEN"}) doc->Layers()->Add(name);
        doc->Layers()->Item("LOCKED")->setLock(true);
        doc->Layers()->Item("FROZEN")->setFreeze(true);
        doc->Layers()->Item("C")->setLayerOn(false);
        doc->SetVariable("CLAYER", "A");
        auto space = doc->ModelSpace();
        onA = space->AddLine({0, 0, 0}, {1, 0, 0});
        onA->setLayer("A");
        alsoOnA = space->AddCircle({5, 5, 0}, 1);
        alsoOnA->setLayer("A");
        onB = space->AddLine({0, 10, 0}, {1, 10, 0});
        onB->setLayer("B");
        onLocked = space->AddLine({0, 20, 0}, {1, 20, 0});
        onLocked->setLayer("LOCKED");
    }

    // A map keyed by name gives a sorted snapshot, so comparisons do not depend on the order of
    // the layer collection.
    std::map<QString, bool> layersOn() {
        std::map<QString, bool> on;
        auto layers = world.doc()->Layers();
        for (int i = 0; i < layers->Count(); ++i) on[layers->Item(i)->Name()] = layers->Item(i)->LayerOn();
        return on;
    }

    bool scratchSetExists() const { return filterstest::ScratchSetExists(*world.doc()); }

    // After any tool ends, the palette's timer must be running again and its progress bar hidden.
    void expectPaletteBack() {
        EXPECT_TRUE(world.palette->Timer1Enabled());
        EXPECT_FALSE(world.palette->ProgressVisible());
    }

    // Counts how many of the desktop's recorded activations went to the host window; tests compare
    // before and after.
    long hostActivations() const {
        const auto& all = world.desktop.activations();
        return std::count(all.begin(), all.end(), world.hostWindow);
    }

    cad::EntityPtr onA, alsoOnA, onB, onLocked;
};

using Layers = std::map<QString, bool>;

TEST_F(LayerToolsTest, AllOnSwitchesEveryLayerOnLeavingLocksAndFreezesAndFillsTheStrip) {
    // With C already off, two layers start switched off.
    world.doc()->Layers()->Item("B")->setLayerOn(false);
    auto& form = forms::Forms().Get<Frm레이어AllOn>();
    form.Cmd확인_Click();
    EXPECT_EQ(layersOn(),
              (Layers{{"0", true}, {"A", true}, {"B", true}, {"C", true}, {"LOCKED", true}, {"FROZEN", true}}));
    EXPECT_TRUE(world.doc()->Layers()->Item("LOCKED")->Lock());
    EXPECT_TRUE(world.doc()->Layers()->Item("FROZEN")->Freeze());
    // The progress bar is expected to be full when the tool finishes.
    EXPECT_FLOAT_EQ(world.palette->ProgressWidth(), world.palette->ProgressFrameWidth());
    // All-on requests no pick from the user.
    EXPECT_TRUE(world.script().requests().empty());
    expectPaletteBack();
    EXPECT_FALSE(forms::Forms().IsLoaded("Frm레이어AllOn"));
}

TEST_F(LayerToolsTest, OffSwitchesThePickedObjectsLayersOffTheCurrentOneToo) {
    auto& form = forms::Forms().Get<Frm레이어Off>();
    const long before = hostActivations();
    // The picks cover A, the current layer, and LOCKED; the expected map has both switched off
    // while C stays off.
    world.script().select({onA, alsoOnA, onLocked});
    form.Cmd확인_Click();
    EXPECT_EQ(layersOn(),
              (Layers{{"0", true}, {"A", false}, {"B", true}, {"C", false}, {"LOCKED", false}, {"FROZEN", true}}));
    EXPECT_FALSE(scratchSetExists());
    // The test expects exactly four host activations during one run of the tool.
    EXPECT_EQ(hostActivations() - before, 4);
    expectPaletteBack();
}

TEST_F(LayerToolsTest, OffWithAnEmptyPickSwitchesNothingAndLeavesTheScratchSet) {
    const Layers before = layersOn();
    // Pressing Enter with nothing picked gives an empty selection.
    world.script().enter();
    forms::Forms().Get<Frm레이어Off>().Cmd확인_Click();
    EXPECT_EQ(layersOn(), before);
    // After an empty pick, the scratch set stays in the drawing.
    EXPECT_TRUE(scratchSetExists());
    expectPaletteBack();
}

TEST_F(LayerToolsTest, OffExceptPickedLeavesExactlyThePickedLayersOn) {
    world.script().select({onA, onB});
    forms::Forms().Get<Frm레이어선택외Off>().Cmd확인_Click();
    EXPECT_EQ(layersOn(),
              (Layers{{"0", false}, {"A", true}, {"B", true}, {"C", false}, {"LOCKED", false}, {"FROZEN", false}}));
    EXPECT_FLOAT_EQ(world.palette->ProgressWidth(), world.palette->ProgressFrameWidth());
    EXPECT_FALSE(scratchSetExists());
    expectPaletteBack();
}

TEST_F(LayerToolsTest, OffExceptPickedWithAnEmptyPickChangesNoLayer) {
    const Layers before = layersOn();
    world.script().enter();
    forms::Forms().Get<Frm레이어선택외Off>().Cmd확인_Click();
    EXPECT_EQ(layersOn(), before);
    expectPaletteBack();
}

// A cancelled pick and a layer the host will not switch, at each tool that picks.
struct FailureCase {
    const char* name;
    bool cancel;  // else the host refuses the second LayerOn write
    // Whether the palette must show a message afterwards.
    bool reported;
};

class LayerFailureTest : public LayerToolsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LayerFailureTest, EveryFailureEndsThroughTheCleanUp) {
    const FailureCase& c = GetParam();
    // Each failure case is run through both picking tools.
    for (const bool exceptPicked : {false, true}) {
        // The message is cleared so each pass sees only its own report.
        world.palette->SetMessage(QString());
        const Layers before = layersOn();
        if (c.cancel) {
            world.script().escape();
        } else {
            world.script().select({onA, onB});
            world.host->injectFault("LayerOn", cad::ErrorKind::InvalidInput, 1);
        }
        if (exceptPicked)
            forms::Forms().Get<Frm레이어선택외Off>().Cmd확인_Click();
        else
            forms::Forms().Get<Frm레이어Off>().Cmd확인_Click();
        // A refused write can follow an accepted one, so the layer map is compared only for a
        // cancelled pick.
        if (c.cancel) {
            EXPECT_EQ(layersOn(), before) << exceptPicked;
        }
        EXPECT_FALSE(scratchSetExists()) << exceptPicked;
        EXPECT_EQ(world.palette->Message().isEmpty(), !c.reported) << exceptPicked;
        expectPaletteBack();
        testsupport::PaletteWorld::processDeletes();
    }
}

// The case name becomes the test's name suffix.
INSTANTIATE_TEST_SUITE_P(Failures, LayerFailureTest,
                         ::testing::Values(FailureCase{"CancelledPick", true, false},
                                           FailureCase{"LayerRefused", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerToolsTest, WindowsCarryTheirCaptionsAndTheTitleLabelName) {
    struct Expect {
        forms::ToolForm* form;
        const char* ok;
    };
    // All-on's OK button reads 확인, while both picking tools read 객체선택.
    for (const Expect& e : {Expect{&forms::Forms().Get<Frm레이어AllOn>(), "확인"},
                            Expect{&forms::Forms().Get<Frm레이어Off>(), "객체선택"},
                            Expect{&forms::Forms().Get<Frm레이어선택외Off>(), "객체선택"}}) {
        EXPECT_EQ(e.form->Cmd확인->text(), QString::fromUtf8(e.ok));
        EXPECT_EQ(e.form->Cmd취소->text(), "취소");
        EXPECT_NE(e.form->findChild<QLabel*>("Frm필터Block"), nullptr);
        // The help picture must sit above the OK button.
        EXPECT_LT(e.form->Pic도움말->y(), e.form->Cmd확인->y());
    }
}

TEST_F(LayerToolsTest, CancelTouchesNoLayer) {
    const Layers before = layersOn();
    auto& form = forms::Forms().Get<Frm레이어Off>();
    // Shown from the palette's CmdOff button so that cancelling closes a form that is actually
    // open.
    world.palette->ShowToolForm(form, world.palette->Button("CmdOff"));
    form.Cmd취소_Click();
    EXPECT_EQ(layersOn(), before);
    EXPECT_FALSE(forms::Forms().IsLoaded("Frm레이어Off"));
}

}  // namespace
