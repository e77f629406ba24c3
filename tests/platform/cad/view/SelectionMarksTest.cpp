// What the host's drawing view shows highlighted around a selection.

#include "platform/cad/view/PreviousSelectionMarks.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/ScriptedInput.h"

#include <gtest/gtest.h>

namespace {

using cad::InputRequest;
using cad::view::highlightedEntities;

TEST(PreviousSelectionMarksTest, PreviousSelectionStaysHighlightedUntilTheNextSelectionStarts) {
    auto host = cad::memory::MemoryHost::create("15.0");
    auto doc = host->document(0);
    auto line = doc->ModelSpace()->AddLine({0, 0, 0}, {1, 0, 0});
    auto circle = doc->ModelSpace()->AddCircle({5, 5, 0}, 1);
    EXPECT_TRUE(highlightedEntities(*doc, nullptr, {}).empty());

    host->script().select({line, circle});
    auto set = doc->SelectionSets()->Add("TEMP");
    set->SelectOnScreen();
    set->Delete();
    const std::vector<cad::EntityPtr> both{line, circle};
    EXPECT_EQ(highlightedEntities(*doc, nullptr, {}), both);
    InputRequest point;
    point.kind = InputRequest::Kind::Point;
    EXPECT_EQ(highlightedEntities(*doc, &point, {}), both);

    // A new selection shows only what it has picked so far.
    InputRequest selecting;
    selecting.kind = InputRequest::Kind::SelectObjects;
    EXPECT_TRUE(highlightedEntities(*doc, &selecting, {}).empty());
    EXPECT_EQ(highlightedEntities(*doc, &selecting, {circle}), std::vector<cad::EntityPtr>{circle});

    circle->Erase();
    EXPECT_EQ(highlightedEntities(*doc, nullptr, {}), std::vector<cad::EntityPtr>{line});
}

}  // namespace
