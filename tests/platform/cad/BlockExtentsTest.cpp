// Extents of block references come from their definitions' boxes, computed once per
// definition: drawings whose blocks nest deeply or refer to themselves open at once.

#include "CadFixture.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/EntityContainer.h"

using namespace cad;

namespace {

class BlockExtentsTest : public CadFixture {
protected:
    static void expectBox(const EntityPtr& e, double minX, double minY, double maxX, double maxY) {
        Point3 low, high;
        e->GetBoundingBox(low, high);
        EXPECT_NEAR(low.x, minX, 1e-9);
        EXPECT_NEAR(low.y, minY, 1e-9);
        EXPECT_NEAR(high.x, maxX, 1e-9);
        EXPECT_NEAR(high.y, maxY, 1e-9);
    }
};

// Block A holds a line and four references to itself.
TEST_F(BlockExtentsTest, ABlockThatUsesItselfOpensAndHasTheExtentsOfItsOwnGeometry) {
    auto a = doc->Blocks()->Add({0, 0, 0}, "A");
    a->AddLine({0, 0, 0}, {1, 1, 0});
    for (int i = 0; i < 4; ++i) a->InsertBlock({double(i), 0, 0}, "A", 1, 1, 1, 0);
    auto reference = ms->InsertBlock({10, 10, 0}, "A", 2, 2, 2, 0);
    const geometry::Box box = reference->box();
    ASSERT_TRUE(box.valid);
    EXPECT_NEAR(box.minX, 10, 1e-9);
    EXPECT_NEAR(box.maxX, 12, 1e-9);
    // Window selection still finds it.
    auto set = doc->SelectionSets()->Add("S");
    set->Select(SelectWindow, {9, 9, 0}, {13, 13, 0});
    EXPECT_EQ(set->Count(), 1);
}

// Seven levels of ten references each: a million lines if every reference were expanded.
TEST_F(BlockExtentsTest, DeeplyNestedBlocksAreBoundedAndFollowChanges) {
    auto base = doc->Blocks()->Add({0, 0, 0}, "L0");
    auto line = base->AddLine({0, 0, 0}, {1, 0, 0});
    for (int level = 1; level <= 6; ++level) {
        auto block = doc->Blocks()->Add({0, 0, 0}, QStringLiteral("L%1").arg(level));
        for (int i = 0; i < 10; ++i)
            block->InsertBlock({0, double(i), 0}, QStringLiteral("L%1").arg(level - 1), 1, 1, 1, 0);
    }
    auto top = ms->InsertBlock({0, 0, 0}, "L6", 1, 1, 1, 0);
    expectBox(top, 0, 0, 1, 9 * 6);
    // Its full geometry is past the bound: it stands as its box.
    const geometry::Shape shape = top->shape();
    EXPECT_LE(shape.segments.size(), 200'000u);
    EXPECT_TRUE(shape.box().valid);

    // A change deep down reaches the top's extents.
    line->setEndPoint({5, 0, 0});
    expectBox(top, 0, 0, 5, 9 * 6);
    auto narrow = doc->SelectionSets()->Add("NARROW");
    narrow->Select(SelectWindow, {-1, -1, 0}, {4, 60, 0});
    EXPECT_EQ(narrow->Count(), 0);
    auto wide = doc->SelectionSets()->Add("WIDE");
    wide->Select(SelectWindow, {-1, -1, 0}, {6, 60, 0});
    EXPECT_EQ(wide->Count(), 1);
}

// References take in their definitions' changes, however many come between two looks at the
// drawing and whoever makes them: a run filling two blocks, undo and redo of it; the drawing's
// view and a selection see the same extents.
TEST_F(BlockExtentsTest, ReferencesFollowDefinitionChangesMadeBetweenTwoLooks) {
    auto mark = doc->Blocks()->Add({0, 0, 0}, "MARK");
    mark->AddLine({0, 0, 0}, {2, 0, 0});
    auto outer = doc->Blocks()->Add({0, 0, 0}, "OUTER");
    outer->InsertBlock({0, 0, 0}, "MARK", 1, 1, 1, 0);
    auto ref = ms->InsertBlock({100, 100, 0}, "OUTER", 1, 1, 1, 0);
    auto line = ms->AddLine({0, 0, 0}, {1, 0, 0});
    doc->changeSummary().report();
    // What the view draws and what a window finds around the reference's place.
    auto seen = [&] {
        geometry::Box drawn;
        doc->modelSpace().visitArea(geometry::Box::of({90, 90, 0}, {200, 200, 0}), 0,
                                    [&](const Entity& e, const geometry::Box& box) {
                                        if (&e == ref.get()) drawn = box;
                                    });
        auto set = doc->SelectionSets()->Add("S");
        set->Select(SelectWindow, {99, 99, 0}, {103, 101, 0});
        const int found = set->Count();
        set->Delete();
        return std::pair{drawn.valid ? drawn.maxX : -1.0, found};
    };
    EXPECT_EQ(seen(), std::pair(102.0, 1));

    // One run widens the inner block twice and the outer once.
    mark->AddLine({0, 0, 0}, {5, 0, 0});
    mark->AddLine({0, 0, 0}, {7, 0, 0});
    outer->AddCircle({0, 0, 0}, 0.5);
    doc->changeSummary().report();
    EXPECT_EQ(seen(), std::pair(107.0, 0));

    host->typeKeys(QStringLiteral("U\r"));
    EXPECT_EQ(seen(), std::pair(102.0, 1));
    host->typeKeys(QStringLiteral("REDO\r"));
    EXPECT_EQ(seen(), std::pair(107.0, 0));
    // An entity of model space changed meanwhile moves in the index as before.
    line->Move({0, 0, 0}, {100, 100, 0});
    auto set = doc->SelectionSets()->Add("LINE");
    set->Select(SelectWindow, {99, 99, 0}, {101.5, 100.5, 0});
    EXPECT_EQ(handles(set), QStringList{line->Handle()});
}

// Twenty thousand layers: each looked up by name, without regard to case.
TEST_F(BlockExtentsTest, TablesFindNamesWithoutRegardToCase) {
    for (int i = 0; i < 20'000; ++i) doc->Layers()->Add(QStringLiteral("Layer%1").arg(i));
    EXPECT_EQ(doc->Layers()->Count(), 20'001);
    EXPECT_EQ(doc->Layers()->Item(QStringLiteral("LAYER19999"))->Name(), QStringLiteral("Layer19999"));
    EXPECT_EQ(doc->Layers()->Add(QStringLiteral("layer5"))->Name(), QStringLiteral("Layer5"));
    doc->Blocks()->Add({0, 0, 0}, "Frame");
    EXPECT_EQ(doc->Blocks()->Item("FRAME")->Name(), QStringLiteral("Frame"));
    doc->TextStyles()->Add("hangul");
    EXPECT_EQ(doc->TextStyles()->Item("HANGUL")->Name(), QStringLiteral("hangul"));
}

}  // namespace
