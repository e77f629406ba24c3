// What the host shows while a tool selects objects on screen: each pick or window says what it
// found and what the filter left out, only what the filter takes is highlighted, and the
// highlight goes when the run ends or is cancelled.

#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/RunPicks.h"
#include "platform/cad/memory/ScriptedInput.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList promptsSince(const cad::memory::MemoryDocument& doc, std::size_t from) {
    QStringList lines;
    const auto& records = doc.commandRecords();
    for (std::size_t i = from; i < records.size(); ++i)
        if (records[i].source == cad::memory::CommandRecord::Source::Prompt) lines << records[i].text;
    return lines;
}

class SelectionMarksTest : public ::testing::Test {
protected:
    std::shared_ptr<cad::memory::MemoryHost> host = cad::memory::MemoryHost::create("15.0");
    std::shared_ptr<cad::memory::MemoryDocument> doc = host->document(0);
    cad::EntityPtr line = doc->ModelSpace()->AddLine({0, 0, 0}, {10, 0, 0});
    cad::EntityPtr circle = doc->ModelSpace()->AddCircle({5, 5, 0}, 1);
    cad::EntityPtr text = doc->ModelSpace()->AddText("A1", {20, 20, 0}, 2);
    cad::EntityPtr otherCircle = doc->ModelSpace()->AddCircle({30, 5, 0}, 1);
};

TEST_F(SelectionMarksTest, EachPickSaysWhatItFoundAndOnlyWhatTheFilterTakesIsHighlighted) {
    const std::size_t before = doc->commandRecords().size();
    // The window takes the line, the circle and the text; the filter keeps the circle.
    host->script().window({-1, -1, 0}, {25, 25, 0}).pick(circle).pick(line).pick(otherCircle).enter();
    auto set = doc->SelectionSets()->Add("TEMP");
    set->SelectOnScreen({0}, {"CIRCLE"});

    EXPECT_EQ(promptsSince(*doc, before),
              (QStringList{"Select objects: ", "3 found, 2 filtered out", "1 found, 1 duplicate",
                           "1 found, 1 filtered out", "1 found"}));
    EXPECT_EQ(doc->runPicks().entities(), (std::vector<cad::EntityPtr>{circle, otherCircle}));
    EXPECT_EQ(doc->previousSelection(), (std::vector<cad::EntityPtr>{circle, otherCircle}));

    // The run has returned once the event loop runs: the highlight goes, the previous
    // selection stays for "P".
    QCoreApplication::processEvents();
    EXPECT_TRUE(doc->runPicks().entities().empty());
    EXPECT_EQ(doc->previousSelection(), (std::vector<cad::EntityPtr>{circle, otherCircle}));
}

TEST_F(SelectionMarksTest, ACancelledSelectionLeavesNothingHighlighted) {
    host->script().pick(circle).escape();
    auto set = doc->SelectionSets()->Add("TEMP");
    EXPECT_THROW(set->SelectOnScreen(), cad::Error);
    EXPECT_TRUE(doc->runPicks().entities().empty());
    EXPECT_EQ(set->Count(), 0);
}

// A window into an empty set, then a second window and Escape: the set, the highlight and the
// previous selection are as before the selection began.
TEST_F(SelectionMarksTest, ACancelledWindowTakesBackAllItAdded) {
    host->script().pick(text).enter();
    doc->SelectionSets()->Add("FIRST")->SelectOnScreen();
    QCoreApplication::processEvents();
    const std::size_t before = doc->commandRecords().size();
    host->script().window({-1, -1, 0}, {12, 12, 0}).window({-1, -1, 0}, {35, 10, 0}).escape();
    auto set = doc->SelectionSets()->Add("TEMP");
    EXPECT_THROW(set->SelectOnScreen(), cad::Error);
    EXPECT_EQ(promptsSince(*doc, before),
              (QStringList{"Select objects: ", "2 found", "3 found, 2 duplicates"}));
    EXPECT_EQ(set->Count(), 0);
    EXPECT_TRUE(doc->runPicks().entities().empty());
    EXPECT_EQ(doc->previousSelection(), std::vector<cad::EntityPtr>{text});
}

TEST_F(SelectionMarksTest, PicksStayHighlightedWhileTheRunWaitsForItsNextAnswer) {
    host->script().pick(text).enter();
    auto set = doc->SelectionSets()->Add("TEMP");
    set->SelectOnScreen();
    // The run asks for a point next: while it waits the picks stay in sight.
    ++doc->host().waiting;
    QCoreApplication::processEvents();
    EXPECT_EQ(doc->runPicks().entities(), std::vector<cad::EntityPtr>{text});
    --doc->host().waiting;
    text->Erase();
    EXPECT_TRUE(doc->runPicks().entities().empty());
}

}  // namespace
