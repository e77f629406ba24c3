/*
 * Tests that the on-screen selection helpers fill a selection set named TEMP with only their own
 * kind of object, and leave that set in the drawing for the caller. The fixture connects to the
 * host before each test. Each test scripts the user's answer on the world before calling a helper:
 * a pick, Enter or Escape. Handles turns a set into its handles in set order, so results compare
 * as plain lists.
 */
#include "host/SelectionHelpers.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "platform/cad/Cad.h"
#include "support/HostWorld.h"

#include <gmock/gmock.h>

#include <functional>

using testsupport::HostTest;

namespace {

class SelectionHelpers : public HostTest {
protected:
    void SetUp() override { ASSERT_TRUE(host::ConnectToHost()); }

    std::vector<QString> Handles(const cad::SelectionSetPtr& set) {
        std::vector<QString> handles;
        for (int i = 0; i < set->Count(); ++i) handles.push_back(set->Item(i)->Handle());
        return handles;
    }
};

TEST_F(SelectionHelpers, EachKeepsOnlyItsKindOfObjectInTemp) {
    auto space = world.doc()->ModelSpace();
    auto text = space->AddText("A", {0, 0, 0}, 2.5);
    auto mtext = space->AddMText({0, 10, 0}, 20, "B");
    auto point = space->AddPoint({5, 5, 0});
    auto polyline = space->AddLightWeightPolyline({0, 0, 10, 0});
    auto line = space->AddLine({0, 0, 0}, {10, 10, 0});
    // The pick order puts the text before the MTEXT, so the expected lists follow that order. The
    // line is of no kind asked for, so every helper must drop it.
    const std::vector<cad::EntityPtr> all{line, text, point, polyline, mtext};

    struct Case {
        std::function<cad::SelectionSetPtr()> select;
        std::vector<QString> expected;
    };
    const std::vector<Case> cases{
        {host::SelectTextsOnScreen, {text->Handle(), mtext->Handle()}},
        {host::SelectPointsOnScreen, {point->Handle()}},
        {host::SelectPolylinesOnScreen, {polyline->Handle()}},
    };
    for (const Case& c : cases) {
        // Each helper call takes one scripted answer, as the next test shows with a pick and then
        // Enter for two calls, so the pick is scripted again for each case.
        world.script().select(all);
        cad::SelectionSetPtr set = c.select();
        EXPECT_EQ(set->Name(), "TEMP");
        EXPECT_EQ(Handles(set), c.expected);
        // The set stays in the drawing for the caller.
        EXPECT_EQ(Handles(world.doc()->SelectionSets()->Item("TEMP")), c.expected);
    }
}

TEST_F(SelectionHelpers, ASecondSelectionReplacesTheFirstAndNothingPickedLeavesAnEmptySet) {
    auto space = world.doc()->ModelSpace();
    auto a = space->AddText("A", {0, 0, 0}, 2.5);
    auto b = space->AddText("B", {0, 10, 0}, 2.5);

    // The first call fills TEMP with both texts. Enter answers the second call with nothing
    // picked. That must leave an empty TEMP, delete the first set so that using it throws, and
    // keep exactly one set in the drawing.
    world.script().select({a, b});
    cad::SelectionSetPtr first = host::SelectTextsOnScreen();
    world.script().enter();
    cad::SelectionSetPtr second = host::SelectTextsOnScreen();

    EXPECT_EQ(second->Count(), 0);
    EXPECT_THROW(first->Count(), cad::Error);  // the stale set was deleted
    EXPECT_EQ(world.doc()->SelectionSets()->Count(), 1);
}

TEST_F(SelectionHelpers, ACancelledPickReachesTheCallerAndLeavesTheSetBehind) {
    // Escape makes the pick fail with a Cancelled error that the helper lets through. TEMP was
    // made before the pick, so it can still be found afterwards.
    world.script().escape();
    try {
        host::SelectTextsOnScreen();
        FAIL() << "a cancelled pick must fail";
    } catch (const cad::Error& e) {
        EXPECT_EQ(e.kind(), cad::ErrorKind::Cancelled);
    }
    EXPECT_NO_THROW(world.doc()->SelectionSets()->Item("TEMP"));
}

}  // namespace
