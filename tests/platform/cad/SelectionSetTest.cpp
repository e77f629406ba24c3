/*
 * Tests the document's selection-set collection and the sets it hands out. Names are unique
 * without regard to case, and deleted sets stay dead. Members are kept once in insertion order,
 * and erased members stay but fail on access. On-screen selection is driven by the fixture's
 * scripted user, and the document keeps a previous selection. A Walk's handed-out members stay
 * valid while a step changes the set or the drawing. Members and their order are read through the
 * fixture's handles helper.
 */
#include "CadFixture.h"

#include <functional>
#include <optional>

using namespace cad;

namespace {

class SelectionSetTest : public CadFixture {};

TEST_F(SelectionSetTest, AddRefusesANameInUseWithoutRegardToCase) {
    auto sets = doc->SelectionSets();
    sets->Add("TEMP");
    // Lower-case "temp" clashes with "TEMP".
    EXPECT_CAD_ERROR(sets->Add("temp"), ErrorKind::DuplicateKey);
    // A name in non-Latin script is a distinct second set.
    sets->Add("철근표_TEMP");
    EXPECT_EQ(sets->Count(), 2);
    // Lookup ignores case but returns the spelling the set was added with.
    EXPECT_EQ(sets->Item("Temp")->Name(), "TEMP");
}

TEST_F(SelectionSetTest, ItemOfAMissingNameFailsKeyNotFound) {
    EXPECT_CAD_ERROR(doc->SelectionSets()->Item("TEMP"), ErrorKind::KeyNotFound);
    // Item by index on an empty collection also fails KeyNotFound.
    EXPECT_CAD_ERROR(doc->SelectionSets()->Item(0), ErrorKind::KeyNotFound);
}

TEST_F(SelectionSetTest, DeletedSetFailsEveryUseAndNeverRebindsToANewSetOfItsName) {
    auto line = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto old = doc->SelectionSets()->Add("TEMP");
    old->AddItems({line});
    old->Delete();
    EXPECT_CAD_ERROR(doc->SelectionSets()->Item("TEMP"), ErrorKind::KeyNotFound);
    // fresh reuses the freed name; old must not start answering for it.
    auto fresh = doc->SelectionSets()->Add("TEMP");
    fresh->AddItems({line});
    EXPECT_CAD_ERROR(old->Count(), ErrorKind::SetDeleted);
    EXPECT_CAD_ERROR(old->Item(0), ErrorKind::SetDeleted);
    EXPECT_CAD_ERROR(old->Select(SelectAll), ErrorKind::SetDeleted);
    EXPECT_CAD_ERROR(old->Delete(), ErrorKind::SetDeleted);
    EXPECT_EQ(fresh->Count(), 1);
    // Deleting a set leaves its members in the drawing.
    EXPECT_FALSE(line->isErased());
}

TEST_F(SelectionSetTest, MembersAreKeptOnceAndAddItemsRemoveItemsClearWork) {
    auto a = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto b = ms->AddLine({0, 1, 0}, {1, 1, 0});
    auto c = ms->AddLine({0, 2, 0}, {1, 2, 0});
    auto set = doc->SelectionSets()->Add("S");
    set->AddItems({c, a});
    set->AddItems({a, b});
    // AddItems keeps first-insertion order and skips members it already holds: c, a then a, b
    // gives c, a, b.
    EXPECT_EQ(handles(set), (QStringList{c->Handle(), a->Handle(), b->Handle()}));
    set->RemoveItems({a});
    EXPECT_EQ(handles(set), (QStringList{c->Handle(), b->Handle()}));
    set->Select(SelectAll);  // appends non-members in drawing order
    EXPECT_EQ(handles(set), (QStringList{c->Handle(), b->Handle(), a->Handle()}));
    set->Clear();
    EXPECT_EQ(set->Count(), 0);
    // Clear only empties the set; the drawing keeps all three lines.
    EXPECT_EQ(doc->ModelSpace()->Count(), 3);
    EXPECT_CAD_ERROR(set->Item(0), ErrorKind::KeyNotFound);
}

// A set filled by one area selection still knows its members for what comes after.
TEST_F(SelectionSetTest, MembersOfAnAreaSelectionAreKnownToLaterAdditionsAndRemovals) {
    auto a = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto b = ms->AddLine({0, 1, 0}, {1, 1, 0});
    auto c = ms->AddLine({5, 5, 0}, {6, 5, 0});
    auto set = doc->SelectionSets()->Add("S");
    set->Select(SelectWindow, {-1, -1, 0}, {2, 2, 0});
    // The window -1..2 holds a and b but not c at (5,5).
    EXPECT_EQ(handles(set), (QStringList{a->Handle(), b->Handle()}));
    // b is already a member from the window, so only c is added.
    set->AddItems({b, c});
    set->Select(SelectAll);
    EXPECT_EQ(handles(set), (QStringList{a->Handle(), b->Handle(), c->Handle()}));
    set->RemoveItems({a});
    EXPECT_EQ(handles(set), (QStringList{b->Handle(), c->Handle()}));
    set->Clear();
    // The crossing -1..0.5 touches a at y = 0 but not b at y = 1.
    set->Select(SelectCrossing, {-1, -1, 0}, {0.5, 0.5, 0});
    // a is already a member from the crossing, so it stays there once.
    set->AddItems({a});
    EXPECT_EQ(handles(set), QStringList{a->Handle()});
}

// A walk hands out each member where the set holds it: whatever a step does to the set or to
// the drawing, the member it was handed stays valid to the end of the step, and the next ones
// are the set's as it stands then (the sanitizer catches a member read from storage let go).
TEST_F(SelectionSetTest, AWalksMembersStayValidWhateverItsStepsDoToTheSetOrTheDrawing) {
    struct Case {
        const char* what;
        bool byArea;  // the set filled by a window (else by AddItems)
        std::function<void(SelectionSet& set, int step)> step;
        int walked;  // steps made before the walk failed, or all three
        std::optional<ErrorKind> failure;
    };
    // Lines start at x = 100, outside the window -1..2 used by the area cases; each goes into the
    // set when into is non-null.
    auto addLines = [this](int count, SelectionSet* into) {
        for (int k = 0; k < count; ++k) {
            auto line = ms->AddLine({100.0 + k, 100, 0}, {101.0 + k, 100, 0});
            if (into) into->AddItems({line});
        }
    };
    const std::vector<Case> cases{
        {"adds to the drawing and the set", false, [&](SelectionSet& set, int) { addLines(70, &set); }, 3, {}},
        {"adds to the drawing", true, [&](SelectionSet&, int) { addLines(70, nullptr); }, 3, {}},
        {"removes the next member", false,
         [&](SelectionSet& set, int step) {
             // Removing Item(1) at step 0 leaves two members, lines[0] and lines[2], so step 1 is
             // handed lines[2] and step 2 fails KeyNotFound.
             if (step == 0) set.RemoveItems({set.Item(1)});
         },
         2, ErrorKind::KeyNotFound},
        {"clears the set", true, [&](SelectionSet& set, int) { set.Clear(); }, 1, ErrorKind::KeyNotFound},
        {"deletes the set", false, [&](SelectionSet& set, int) { set.Delete(); }, 1, ErrorKind::SetDeleted},
        {"fills the set anew by a window", false,
         [&](SelectionSet& set, int) {
             // The same window takes the same three lines back in drawing order, so the walk goes
             // on through all three.
             set.Clear();
             set.Select(SelectWindow, {-1, -1, 0}, {2, 3, 0});
             addLines(70, nullptr);
         },
         3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<EntityPtr> lines{ms->AddLine({0, 0, 0}, {1, 0, 0}), ms->AddLine({0, 1, 0}, {1, 1, 0}),
                                           ms->AddLine({0, 2, 0}, {1, 2, 0})};
        auto set = doc->SelectionSets()->Add("WALKED");
        if (c.byArea)
            set->Select(SelectWindow, {-1, -1, 0}, {2, 3, 0});
        else
            set->AddItems(lines);
        // count is read once, so the loop tries indices past members a step has removed.
        const int count = set->Count();
        ASSERT_EQ(count, 3);
        QStringList seen;
        std::optional<ErrorKind> failure;
        {
            // The braces end the walk before the set is deleted and the lines erased below.
            SelectionSet::Walk walk(*set);
            try {
                for (int i = 0; i < count; ++i) {
                    const EntityPtr& member = walk.item(i);
                    c.step(*set, i);
                    seen << member->Handle();
                }
            } catch (const Error& e) {
                failure = e.kind();
            }
        }
        // Only the remove-next case walks 2, seeing the first and third lines; the other counts
        // take the first lines in order.
        const QStringList expected = c.walked == 2 ? QStringList{lines[0]->Handle(), lines[2]->Handle()}
                                                   : handles(lines).mid(0, c.walked);
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(failure.has_value(), c.failure.has_value());
        if (failure && c.failure) {
            EXPECT_EQ(errorKindName(*failure), errorKindName(*c.failure));
        }
        // A set that deleted itself fails SetDeleted on a second Delete; freeing WALKED lets the
        // next case Add it anew, and the erased lines stay out of its window.
        if (!c.failure || *c.failure != ErrorKind::SetDeleted) set->Delete();
        for (const auto& line : lines) line->Erase();
    }
}

// The walk's item is Item: the same call, counted and failing alike.
TEST_F(SelectionSetTest, AWalksItemIsTheItemCall) {
    auto a = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto b = ms->AddLine({0, 1, 0}, {1, 1, 0});
    auto set = doc->SelectionSets()->Add("S");
    set->AddItems({a, b});
    b->Erase();
    SelectionSet::Walk walk(*set);
    EXPECT_EQ(walk.item(0), a);
    // Erased b fails ObjectErased; index 2, past the end, fails KeyNotFound.
    EXPECT_CAD_ERROR(walk.item(1), ErrorKind::ObjectErased);
    EXPECT_CAD_ERROR(walk.item(2), ErrorKind::KeyNotFound);
    // A fault injected on Item also hits walk.item, as both go through the same call.
    host->injectFault("Item", ErrorKind::HostBusy);
    EXPECT_CAD_ERROR(walk.item(0), ErrorKind::HostBusy);
}

// The members of an area selection are the drawing's own objects, whatever the drawing does
// after the selection: erased ones fail on access, later ones are not members.
TEST_F(SelectionSetTest, AreaSelectionMembersAreTheDrawingsObjects) {
    auto a = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto t = ms->AddText("D13", {0, 1, 0}, 0.5);
    auto outside = ms->AddCircle({9, 9, 0}, 1);
    auto set = doc->SelectionSets()->Add("S");
    // Codes {0} with {"TEXT"} keep only the text among what the crossing touches.
    set->Select(SelectCrossing, {-1, -1, 0}, {2, 2, 0}, {0}, {"TEXT"});
    ASSERT_EQ(set->Count(), 1);
    EXPECT_EQ(set->Item(0), t);
    set->Clear();
    set->Select(SelectCrossing, {-1, -1, 0}, {2, 2, 0});
    // later lies inside the window but was added after the selection, so it is no member.
    auto later = ms->AddLine({0, 0.5, 0}, {1, 0.5, 0});
    a->Erase();
    EXPECT_EQ(set->Count(), 2);
    // The erased a keeps index 0, so t stays at index 1.
    EXPECT_CAD_ERROR(set->Item(0), ErrorKind::ObjectErased);
    EXPECT_EQ(set->Item(1), t);
    set->Highlight(true);
    EXPECT_TRUE(t->isHighlighted());
    EXPECT_FALSE(later->isHighlighted());
    // Erase empties the set and erases its live members; later and outside are no members and are
    // left alone.
    set->Erase();
    EXPECT_EQ(set->Count(), 0);
    EXPECT_TRUE(t->isErased());
    EXPECT_FALSE(later->isErased());
    EXPECT_FALSE(outside->isErased());
}

TEST_F(SelectionSetTest, EraseErasesTheMembersAndLeavesTheSetEmpty) {
    auto a = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto b = ms->AddCircle({5, 5, 0}, 1);
    auto keep = ms->AddPoint({9, 9, 0});
    auto set = doc->SelectionSets()->Add("S");
    set->AddItems({a, b});
    set->Erase();
    EXPECT_EQ(set->Count(), 0);
    EXPECT_TRUE(a->isErased());
    EXPECT_TRUE(b->isErased());
    // Count on the model space leaves out the erased lines.
    EXPECT_EQ(ms->Count(), 1);
    EXPECT_EQ(ms->Item(0), keep);
}

TEST_F(SelectionSetTest, AnErasedMemberStaysButFailsOnAccessAndCanBeRemoved) {
    auto a = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto b = ms->AddLine({0, 1, 0}, {1, 1, 0});
    auto set = doc->SelectionSets()->Add("S");
    set->AddItems({a, b});
    a->Erase();
    EXPECT_EQ(set->Count(), 2);
    EXPECT_CAD_ERROR(set->Item(0), ErrorKind::ObjectErased);
    EXPECT_EQ(set->Item(1), b);
    // An erased entity cannot be added, but it can be removed, which clears it out of the set.
    EXPECT_CAD_ERROR(set->AddItems({a}), ErrorKind::ObjectErased);
    set->RemoveItems({a});
    EXPECT_EQ(set->Count(), 1);
    EXPECT_EQ(set->Item(0), b);
}

TEST_F(SelectionSetTest, OnScreenSelectionKeepsPickOrderAndWindowsAddInDrawingOrder) {
    auto a = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto b = ms->AddLine({0, 10, 0}, {1, 10, 0});
    auto c = ms->AddLine({0, 11, 0}, {1, 11, 0});
    auto d = ms->AddLine({50, 0, 0}, {51, 0, 0});
    // Script: d and a picked, a window taking b at y = 10 and c at y = 11, a again (already in),
    // then Enter to finish, giving d, a, b, c.
    user().pick(d).pick(a).window({-1, 9, 0}, {2, 12, 0}).pick(a).enter();
    auto set = doc->SelectionSets()->Add("S");
    set->SelectOnScreen();
    EXPECT_EQ(handles(set), (QStringList{d->Handle(), a->Handle(), b->Handle(), c->Handle()}));
    EXPECT_EQ(user().prompts().front(), "Select objects: ");
}

TEST_F(SelectionSetTest, OnScreenFilterAppliesToWhatIsPickedAndEnterAloneIsNoError) {
    auto text = ms->AddText("A", {0, 0, 0}, 1);
    auto line = ms->AddLine({0, 5, 0}, {1, 5, 0});
    auto set = doc->SelectionSets()->Add("TEMP");
    user().pick(line).pick(text).enter();
    // The -4 codes bracket an OR group, so TEXT or MTEXT passes; the picked line is dropped.
    set->SelectOnScreen({-4, 0, 0, -4}, {"<OR", "TEXT", "MTEXT", "OR>"});
    EXPECT_EQ(handles(set), QStringList{text->Handle()});
    // Enter alone ends the selection with nothing added and no error; the member already held
    // stays.
    user().enter();
    set->SelectOnScreen();
    EXPECT_EQ(set->Count(), 1);
}

TEST_F(SelectionSetTest, CancelledOnScreenSelectionFailsAndAddsNothing) {
    auto a = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto b = ms->AddLine({0, 5, 0}, {1, 5, 0});
    auto set = doc->SelectionSets()->Add("S");
    set->AddItems({a});
    // b is picked, then Esc drops the whole selection, and a stays the only member.
    user().pick(b).escape();
    EXPECT_CAD_ERROR(set->SelectOnScreen(), ErrorKind::Cancelled);
    EXPECT_EQ(handles(set), QStringList{a->Handle()});
    // An empty queue answers Esc.
    EXPECT_CAD_ERROR(set->SelectOnScreen(), ErrorKind::Cancelled);
}

TEST_F(SelectionSetTest, PreviousSelectionIsWhatTheLastOnScreenSelectionAddedAndSurvivesDelete) {
    auto a = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto b = ms->AddLine({0, 5, 0}, {1, 5, 0});
    auto c = ms->AddLine({0, 9, 0}, {1, 9, 0});
    auto first = doc->SelectionSets()->Add("A");
    first->AddItems({a});
    // a is already a member, so only b counts as added and becomes the previous selection.
    user().pick(a).pick(b).enter();
    first->SelectOnScreen();
    EXPECT_EQ(handles(doc->previousSelection()), QStringList{b->Handle()});
    first->Delete();
    EXPECT_EQ(handles(doc->previousSelection()), QStringList{b->Handle()});

    // An on-screen selection that adds nothing leaves the previous selection alone.
    auto second = doc->SelectionSets()->Add("B");
    user().enter();
    second->SelectOnScreen();
    EXPECT_EQ(handles(doc->previousSelection()), QStringList{b->Handle()});

    // "Previous" in Select and at the object prompt.
    second->Select(SelectPrevious);
    EXPECT_EQ(handles(second), QStringList{b->Handle()});
    auto third = doc->SelectionSets()->Add("C");
    // previous() at the object prompt adds b after c, and third's selection, having added c and b,
    // becomes the previous one.
    user().pick(c).previous().enter();
    third->SelectOnScreen();
    EXPECT_EQ(handles(third), (QStringList{c->Handle(), b->Handle()}));
    // Erased objects drop out of the previous selection.
    c->Erase();
    // Erasing c leaves b alone in the previous selection.
    EXPECT_EQ(handles(doc->previousSelection()), QStringList{b->Handle()});
}

TEST_F(SelectionSetTest, SelectionSetsBelongToTheirDrawing) {
    auto other = host->addDocument();
    doc->SelectionSets()->Add("TEMP");
    EXPECT_CAD_ERROR(other->SelectionSets()->Item("TEMP"), ErrorKind::KeyNotFound);
    auto line = other->ModelSpace()->AddLine({0, 0, 0}, {1, 0, 0});
    // The line belongs to the other drawing, so adding it fails InvalidInput.
    EXPECT_CAD_ERROR(doc->SelectionSets()->Item("TEMP")->AddItems({line}), ErrorKind::InvalidInput);
}

TEST_F(SelectionSetTest, UpdateAndHighlightAreRecorded) {
    auto a = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto set = doc->SelectionSets()->Add("S");
    set->AddItems({a});
    set->Highlight(true);
    set->Update();
    EXPECT_TRUE(a->isHighlighted());
    ASSERT_FALSE(host->calls().empty());
    // The call log names the object as "SelectionSet" plus the set's name, and Update is the last
    // call made.
    EXPECT_EQ(host->calls().back().object, "SelectionSet S");
    EXPECT_EQ(host->calls().back().call, "Update");
}

TEST_F(SelectionSetTest, WithoutTheCallLogUpdateAndHighlightStillWork) {
    memory::HostSettings settings;
    // With recordCalls off, the call log stays empty while highlighting still takes effect.
    settings.recordCalls = false;
    auto quiet = memory::MemoryHost::create(settings);
    auto line = quiet->document(0)->ModelSpace()->AddLine({0, 0, 0}, {1, 0, 0});
    auto set = quiet->document(0)->SelectionSets()->Add("S");
    set->AddItems({line});
    set->Highlight(true);
    set->Update();
    line->Update();
    EXPECT_TRUE(line->isHighlighted());
    EXPECT_TRUE(quiet->calls().empty());
}

}  // namespace
