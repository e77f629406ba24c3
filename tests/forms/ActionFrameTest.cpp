#include "forms/ActionFrame.h"
#include "forms/HandlerGuard.h"
#include "forms/SnapGuard.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/UndoHistory.h"
#include "support/PaletteWorld.h"
#include "support/ProbeForm.h"

#include <gmock/gmock.h>

using testsupport::PaletteTest;
using testsupport::Probe;
using testsupport::RegisterProbe;

namespace {

class ActionFrameTest : public PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        RegisterProbe("FrmProbe");
        form = &Probe("FrmProbe");
        world.palette->ShowToolForm(*form, world.palette->Button("Cmd글자크기"));
        world.desktop.clearLogs();
        auto space = world.doc()->ModelSpace();
        texts = {space->AddText("A", {0, 0, 0}, 1), space->AddText("B", {0, 10, 0}, 1),
                 space->AddText("C", {0, 20, 0}, 1), space->AddText("D", {0, 30, 0}, 1)};
    }
    bool tempExists() {
        try {
            world.doc()->SelectionSets()->Item("TEMP");
            return true;
        } catch (const cad::Error&) {
            return false;
        }
    }
    int osmode() { return world.doc()->GetVariable("OSMODE").toInt(); }

    testsupport::ProbeForm* form = nullptr;
    std::vector<std::shared_ptr<cad::Text>> texts;
};

TEST_F(ActionFrameTest, RunsTheToolsPartsInsideTheFrameAndCleansUp) {
    auto& palette = *world.palette;
    struct Seen {
        bool timer;
        bool formVisible;
        bool stripVisible;
        double strip;
    };
    std::vector<Seen> seen;
    world.script().select({texts[0], texts[1], texts[2], texts[3]});

    forms::SelectionAction action;
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [&](const cad::EntityPtr& e) {
        seen.push_back(
            {palette.Timer1Enabled(), form->isVisible(), palette.ProgressVisible(), palette.ProgressWidth()});
        cad::entityAs<cad::Text>(e)->setHeight(5);
    };
    action.finish = [&] { palette.SetMessage("합 = 4"); };
    EXPECT_TRUE(forms::RunSelectionAction(form, action));

    ASSERT_EQ(seen.size(), 4u);
    const double frame = palette.ProgressFrameWidth();
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_FALSE(seen[i].timer);
        EXPECT_FALSE(seen[i].formVisible);
        EXPECT_TRUE(seen[i].stripVisible);
        EXPECT_FLOAT_EQ(seen[i].strip, static_cast<float>(frame / 4) * (i + 1));
    }
    for (const auto& t : texts) EXPECT_EQ(t->Height(), 5);
    EXPECT_THAT(world.desktop.activations(), ::testing::ElementsAre(world.hostWindow, world.hostWindow));
    EXPECT_FALSE(tempExists());
    EXPECT_FALSE(palette.ProgressVisible());
    EXPECT_TRUE(palette.Timer1Enabled());
    EXPECT_EQ(palette.Message(), "합 = 4");
}

// The loop hands each step the member as the set holds it: a step that adds objects to the
// drawing and the set, or deletes the set, leaves the object it was handed whole for the rest
// of the step and for its update (the sanitizer catches one read from storage let go).
TEST_F(ActionFrameTest, AStepThatAddsObjectsOrDeletesTheSetLeavesItsObjectWhole) {
    auto space = world.doc()->ModelSpace();
    {
        world.script().select({texts[0], texts[1], texts[2], texts[3]});
        std::vector<QString> seen;
        forms::SelectionAction action;
        action.select = [] { return host::SelectTextsOnScreen(); };
        action.step = [&](const cad::EntityPtr& e) {
            auto set = host::Doc().SelectionSets()->Item(host::ScratchSetName);
            for (int k = 0; k < 70; ++k) set->AddItems({space->AddText("N", {100.0 + k, 0, 0}, 1)});
            seen.push_back(cad::entityAs<cad::Text>(e)->TextString());
            cad::entityAs<cad::Text>(e)->setHeight(5);
        };
        EXPECT_TRUE(forms::RunSelectionAction(form, action));
        EXPECT_EQ(seen, (std::vector<QString>{"A", "B", "C", "D"}));
        for (const auto& t : texts) EXPECT_EQ(t->Height(), 5);
    }
    {
        world.script().select({texts[0], texts[1]});
        int steps = 0;
        forms::SelectionAction action;
        action.select = [] { return host::SelectTextsOnScreen(); };
        action.step = [&](const cad::EntityPtr& e) {
            ++steps;
            host::DeleteSelectionSetIfExists(host::ScratchSetName);
            cad::entityAs<cad::Text>(e)->setHeight(7);
        };
        // The next member's Item fails: the set is gone.
        EXPECT_FALSE(forms::RunSelectionAction(form, action));
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(texts[0]->Height(), 7);
        EXPECT_EQ(texts[1]->Height(), 5);
    }
}

TEST_F(ActionFrameTest, RefusedInputsStopTheActionBeforeAnythingHappens) {
    forms::SelectionAction action;
    bool selected = false;
    action.check = [] { return false; };
    action.select = [&] {
        selected = true;
        return host::SelectTextsOnScreen();
    };
    EXPECT_FALSE(forms::RunSelectionAction(form, action));
    EXPECT_FALSE(selected);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(world.desktop.activations().empty());
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

TEST_F(ActionFrameTest, AHostFailureCleansUpAndTellsTheUserInOneLine) {
    world.doc()->SetVariable("OSMODE", std::int16_t(33));
    world.script().select({texts[0], texts[1]});
    forms::SelectionAction action;
    action.options.suspendsSnaps = true;
    action.options.selectionSets << "MINE";
    action.select = [] {
        host::Doc().SelectionSets()->Add("MINE");
        return host::SelectTextsOnScreen();
    };
    int steps = 0;
    action.step = [&](const cad::EntityPtr&) {
        EXPECT_EQ(osmode(), 33 | 16384);
        if (++steps == 2)
            throw cad::Error(cad::ErrorKind::HostBusy, "AutoCAD가 응답하지 않습니다.\r\n다시 시도하십시오.");
    };

    EXPECT_FALSE(forms::RunSelectionAction(form, action));

    EXPECT_FALSE(tempExists());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("MINE"), cad::Error);
    EXPECT_EQ(osmode(), 33);
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    const QString line = world.palette->Message();
    EXPECT_TRUE(line.contains("AutoCAD가 응답하지 않습니다."));
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_FALSE(line.contains('\r'));
    EXPECT_EQ(world.desktop.endProgramCalls(), 0);
}

TEST_F(ActionFrameTest, ASetKeptOnSuccessStaysOnlyWhenTheActionRunsToItsEnd) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        world.script().select({texts[0], texts[1]});
        forms::SelectionAction action;
        action.options.keptOnSuccess = {"TEMP"};
        action.select = [] { return host::SelectTextsOnScreen(); };
        action.step = [fails](const cad::EntityPtr&) {
            if (fails) throw cad::Error(cad::ErrorKind::InvalidInput, "refused");
        };
        EXPECT_EQ(forms::RunSelectionAction(form, action), !fails);
        EXPECT_EQ(tempExists(), !fails);
        if (!fails) {
            EXPECT_EQ(world.doc()->SelectionSets()->Item("TEMP")->Count(), 2);
        }
        EXPECT_TRUE(world.palette->Timer1Enabled());
    }
}

TEST_F(ActionFrameTest, AFailureOfTheHostItselfIsCaughtToo) {
    world.script().select({texts[0]});
    world.host->injectFault("Update", cad::ErrorKind::HostGone);
    forms::SelectionAction action;
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [](const cad::EntityPtr&) {};
    EXPECT_FALSE(forms::RunSelectionAction(form, action));
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->Message().isEmpty());
}

TEST_F(ActionFrameTest, ACancelledPickEndsTheActionQuietly) {
    world.script().escape();
    const QString before = world.palette->Message();
    forms::SelectionAction action;
    action.select = [] { return host::SelectTextsOnScreen(); };
    EXPECT_FALSE(forms::RunSelectionAction(form, action));
    EXPECT_EQ(world.palette->Message(), before);
    EXPECT_FALSE(tempExists());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_TRUE(world.dialogs.messages().empty());
}

TEST_F(ActionFrameTest, NothingPickedEndsWithTheStripHiddenAndTheTimerOn) {
    world.script().enter();
    int steps = 0;
    forms::SelectionAction action;
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [&](const cad::EntityPtr&) { ++steps; };
    EXPECT_TRUE(forms::RunSelectionAction(form, action));
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

TEST_F(ActionFrameTest, SnapsSuspendedByTheUserStaySuspended) {
    for (int before : {0, 33, 16384 | 33}) {
        world.doc()->SetVariable("OSMODE", std::int16_t(before));
        world.script().select({texts[0]});
        forms::SelectionAction action;
        action.options.suspendsSnaps = true;
        action.select = [] { return host::SelectTextsOnScreen(); };
        action.step = [&](const cad::EntityPtr&) { EXPECT_EQ(osmode(), before | 16384); };
        EXPECT_TRUE(forms::RunSelectionAction(form, action));
        EXPECT_EQ(osmode(), before);
    }
}

TEST(SnapGuard, PutsTheSavedValueBackOnEveryPath) {
    testsupport::PaletteWorld world;
    ASSERT_TRUE(world.load());
    auto doc = world.doc();
    doc->SetVariable("OSMODE", std::int16_t(7));
    try {
        forms::SnapGuard guard(doc);
        EXPECT_EQ(doc->GetVariable("OSMODE").toInt(), 7 | 16384);
        throw std::runtime_error("failure while picking");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(doc->GetVariable("OSMODE").toInt(), 7);
    {
        forms::SnapGuard guard(doc);
        doc->SetVariable("OSMODE", std::int16_t(1));  // the tool changed it meanwhile
        guard.Restore();
        EXPECT_EQ(doc->GetVariable("OSMODE").toInt(), 7);
        doc->SetVariable("OSMODE", std::int16_t(3));
    }
    EXPECT_EQ(doc->GetVariable("OSMODE").toInt(), 3);  // restored once only
}

// One refused write of OSMODE on the way out must not leave the user's snaps off.
TEST(SnapGuard, OneRefusedRestoreIsMadeAgain) {
    testsupport::PaletteWorld world;
    ASSERT_TRUE(world.load());
    auto doc = world.doc();
    doc->SetVariable("OSMODE", std::int16_t(7));
    {
        forms::SnapGuard guard(doc);
        world.host->injectFault("SetVariable", cad::ErrorKind::HostBusy);
    }
    EXPECT_EQ(doc->GetVariable("OSMODE").toInt(), 7);
}

// A scratch set whose delete is refused once is still deleted, whichever call of the three is
// refused; a missing set is no failure.
TEST(SelectionHelpers, AScratchSetGoesDespiteOneRefusedCall) {
    for (const char* member : {"SelectionSets", "Item", "Delete"}) {
        SCOPED_TRACE(member);
        testsupport::HostWorld world;
        host::AcadDoc() = world.doc();
        world.doc()->SelectionSets()->Add(host::ScratchSetName);
        world.host->injectFault(member, cad::ErrorKind::HostBusy);
        host::DeleteSelectionSetIfExists(host::ScratchSetName);
        EXPECT_EQ(world.doc()->SelectionSets()->Count(), 0);
        host::DeleteSelectionSetIfExists(host::ScratchSetName);
    }
}

// Without an event loop to settle them, a handler's calls end their undo step when the outermost
// handler returns, whether it succeeded or failed; a handler inside another is part of its run.
TEST(HandlerGuard, TheOutermostHandlerEndsTheRunsUndoStep) {
    testsupport::HostWorld world;
    host::AcadApp() = world.host;
    host::AcadDoc() = world.doc();
    const auto text = world.doc()->ModelSpace()->AddText(QStringLiteral("A"), {0, 0, 0}, 2.5);
    world.doc()->changeSummary().report();
    auto& history = world.doc()->undoHistory();
    const std::size_t steps = history.undoCount();

    forms::RunGuarded([&] {
        text->setHeight(5);
        forms::RunQuietly([&] { text->setTextString(QStringLiteral("B")); });
        EXPECT_TRUE(history.stepOpen());
    });
    EXPECT_FALSE(history.stepOpen());
    EXPECT_EQ(history.undoCount(), steps + 1);
    EXPECT_EQ(world.doc()->commandRecords().back().text, QStringLiteral("1 text changed."));

    EXPECT_FALSE(forms::RunGuarded([&] {
        text->setHeight(7);
        throw std::runtime_error("broken");
    }));
    EXPECT_EQ(history.undoCount(), steps + 2);
    history.undo();
    EXPECT_EQ(text->Height(), 5);
    history.undo();
    EXPECT_EQ(text->Height(), 2.5);
    EXPECT_EQ(text->TextString(), QStringLiteral("A"));
    host::AcadApp() = nullptr;
    host::AcadDoc() = nullptr;
}

TEST(HandlerGuard, WithoutAPaletteTheFailureIsShownInABox) {
    testsupport::HostWorld world;
    EXPECT_FALSE(forms::RunGuarded([] { throw std::runtime_error("broken"); }));
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_EQ(world.dialogs.messages()[0].text, "오류: broken");
}

TEST_F(ActionFrameTest, AFailingPaletteButtonHandlerIsReportedAndNeverEscapes) {
    world.palette->SetClickHandler("Cmd글자크기", [] { throw cad::Error(cad::ErrorKind::InvalidInput, "refused"); });
    world.palette->SetTimer1Enabled(false);
    world.palette->Button("Cmd글자크기")->click();
    EXPECT_EQ(world.palette->Message(), "AutoCAD 오류: AutoCAD가 받아들이지 않는 값입니다. (refused)");
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

}  // namespace

namespace {

// A loop of requests that any failure ends: the user's own answers end it quietly, any other
// failure is told.
TEST_F(ActionFrameTest, ALoopEndedByAFailureTellsTheUserUnlessTheUserEndedIt) {
    const struct {
        cad::ErrorKind kind;
        bool told;
    } cases[] = {
        {cad::ErrorKind::Cancelled, false},   {cad::ErrorKind::NoInput, false},
        {cad::ErrorKind::Missed, false},      {cad::ErrorKind::HostBusy, true},
        {cad::ErrorKind::ObjectErased, true}, {cad::ErrorKind::InvalidInput, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(cad::errorKindName(c.kind).toStdString());
        world.palette->SetMessage({});
        try {
            throw cad::Error(c.kind, "Pick Point failed");
        } catch (const cad::Error&) {
            forms::ReportUnlessTheUsersAnswer(std::current_exception());
        }
        EXPECT_EQ(world.palette->Message().contains("Pick Point failed"), c.told)
            << world.palette->Message().toStdString();
    }
}

}  // namespace
