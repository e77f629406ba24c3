// The line the built-in host writes on a drawing's command line once a caller's changes settle.

#include "platform/cad/memory/ChangeSummary.h"
#include "../CadFixture.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/HostState.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace cad;
using memory::ChangeSummary;
using memory::CommandRecord;

class ChangeSummaryTest : public CadFixture {
protected:
    // Lets the host's zero-delay timer run, as the event loop does once a tool returns.
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    // Host lines (prompts) that reached the command line from record `from` on.
    QStringList linesSince(std::size_t from) const {
        QStringList lines;
        const auto& records = doc->commandRecords();
        for (std::size_t i = from; i < records.size(); ++i)
            if (records[i].source == CommandRecord::Source::Prompt) lines << records[i].text;
        return lines;
    }

    // Runs `calls` after the fixture's own changes have been reported; the lines they caused.
    QStringList linesOf(const std::function<void()>& calls) {
        settle();
        const std::size_t before = doc->commandRecords().size();
        calls();
        settle();
        return linesSince(before);
    }
};

struct SummaryCase {
    const char* name;
    std::function<void(Block& ms, Document& doc)> calls;
    QStringList lines;
};

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class ChangeSummaryCasesTest : public ChangeSummaryTest, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(ChangeSummaryCasesTest, OneLineNamesWhatWasAddedChangedAndErased) {
    const SummaryCase& c = GetParam();
    // A small drawing: three texts, a line, a circle.
    ms->AddText("A", {0, 0, 0}, 2.5);
    ms->AddText("B", {0, 5, 0}, 2.5);
    ms->AddText("C", {0, 10, 0}, 2.5);
    ms->AddLine({0, 0, 0}, {10, 0, 0});
    ms->AddCircle({5, 5, 0}, 2);
    EXPECT_EQ(linesOf([&] { c.calls(*ms, *doc); }), c.lines);
}

Text& nthText(Block& ms, int i) { return *entityAs<Text>(ms.Item(i)); }

INSTANTIATE_TEST_SUITE_P(
    Calls, ChangeSummaryCasesTest,
    ::testing::Values(SummaryCase{"nothing", [](Block& ms, Document&) { (void)ms.Item(0)->Layer(); }, {}},
                      // Each text once, however often it was written.
                      SummaryCase{"changed",
                                  [](Block& ms, Document&) {
                                      for (int i = 0; i < 3; ++i) nthText(ms, i).setHeight(3.5);
                                      nthText(ms, 0).setTextString("AA");
                                  },
                                  {"3 texts changed."}},
                      SummaryCase{"one of each",
                                  [](Block& ms, Document&) {
                                      nthText(ms, 1).setColor(1);
                                      ms.AddLine({0, 0, 0}, {0, 10, 0});
                                      ms.Item(4)->Erase();  // the circle
                                  },
                                  {"1 text changed, 1 line added, 1 circle erased."}},
                      SummaryCase{"moved, copied, erased",
                                  [](Block& ms, Document&) {
                                      ms.Item(3)->Move({0, 0, 0}, {1, 1, 0});
                                      ms.Item(4)->Copy();
                                      ms.Item(4)->Copy();
                                      nthText(ms, 0).Erase();
                                      nthText(ms, 1).Erase();
                                  },
                                  {"1 line changed, 2 circles added, 2 texts erased."}},
                      // What a run made and erased again is not there for the user.
                      SummaryCase{"added then erased",
                                  [](Block& ms, Document&) {
                                      ms.AddText("T", {0, 0, 0}, 1)->setHeight(2);
                                      ms.Item(5)->Erase();
                                  },
                                  {}},
                      // Enough entities that the host's record of them grows several times over.
                      SummaryCase{"many added, most erased again",
                                  [](Block& ms, Document&) {
                                      std::vector<std::shared_ptr<Text>> added;
                                      for (int i = 0; i < 300; ++i) added.push_back(ms.AddText("N", {0, 0, 0}, 1));
                                      for (int i = 0; i < 3; ++i) nthText(ms, i).setTextString("X");
                                      for (int i = 0; i < 250; ++i) added[i]->Erase();
                                      for (int i = 250; i < 300; ++i) added[i]->setHeight(2);
                                      ms.Item(4)->Erase();  // the circle
                                  },
                                  {"3 texts changed, 50 texts added, 1 circle erased."}},
                      SummaryCase{"changed then erased",
                                  [](Block& ms, Document&) {
                                      nthText(ms, 2).setHeight(9);
                                      nthText(ms, 2).Erase();
                                  },
                                  {"1 text erased."}},
                      // Both polyline types are polylines to the user.
                      SummaryCase{"polylines",
                                  [](Block& ms, Document&) {
                                      ms.AddLightWeightPolyline({0, 0, 10, 0});
                                      ms.AddPolyline({0, 0, 0, 10, 10, 0});
                                  },
                                  {"2 polylines added."}},
                      // A block's content shows through its references; only the reference is new.
                      SummaryCase{"block and reference",
                                  [](Block& ms, Document& doc) {
                                      auto block = doc.Blocks()->Add({0, 0, 0}, "MARK");
                                      block->AddLine({0, 0, 0}, {1, 1, 0});
                                      block->AddAttribute(1, 0, "No", {0, 0, 0}, "NO", "1");
                                      auto ref = ms.InsertBlock({20, 20, 0}, "MARK", 1, 1, 1, 0);
                                      ref->GetAttributes()[0]->setTextString("7");
                                  },
                                  {"1 block reference added."}},
                      // Objects of the generic class each have their own kind, one after the other.
                      SummaryCase{"generic kinds",
                                  [](Block& ms, Document&) {
                                      for (const char* type : {"SPLINE", "XLINE", "XLINE", "SPLINE"})
                                          ms.AddEntity(GenericEntity::create(type, "AcDbCurve", {{0, 0, 0}, {1, 1, 0}}));
                                      nthText(ms, 0).setHeight(3);
                                  },
                                  {"1 text changed, 2 splines added, 2 xlines added."}},
                      // A write the drawing refuses changes nothing.
                      SummaryCase{"locked layer",
                                  [](Block& ms, Document& doc) {
                                      doc.Layers()->Add("LOCKED");
                                      nthText(ms, 0).setLayer("LOCKED");
                                      doc.Layers()->Item("LOCKED")->setLock(true);
                                      try {
                                          nthText(ms, 0).setHeight(5);
                                      } catch (const Error&) {}
                                      try {
                                          nthText(ms, 0).Erase();
                                      } catch (const Error&) {}
                                  },
                                  {"1 text changed."}}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ' || ch == ',') ch = '_';
        return name;
    });

TEST(ChangeSummaryKindsTest, KindsAreNamedInTheSingularOrPlural) {
    struct Case {
        const char* type;
        int count;
        const char* name;
    };
    for (const Case& c :
         {Case{"TEXT", 1, "text"}, Case{"TEXT", 2, "texts"}, Case{"MTEXT", 4, "multiline texts"},
          Case{"INSERT", 1, "block reference"}, Case{"INSERT", 3, "block references"}, Case{"ATTRIB", 2, "attributes"},
          Case{"HATCH", 1, "hatch"}, Case{"HATCH", 2, "hatches"}, Case{"LWPOLYLINE", 2, "polylines"},
          Case{"DIMENSION", 2, "dimensions"}, Case{"SPLINE", 1, "spline"}, Case{"BOX", 2, "boxes"}})
        EXPECT_EQ(ChangeSummary::kindName(c.type, c.count), c.name) << c.type << " " << c.count;
}

// A tool that asks the user between its changes is still running while the request waits:
// its changes make one line once it has finished, not one per answer.
TEST_F(ChangeSummaryTest, ARunThatWaitsForTheUserMakesOneLine) {
    auto a = ms->AddText("A", {0, 0, 0}, 2.5);
    auto b = ms->AddText("B", {0, 5, 0}, 2.5);
    settle();
    const std::size_t before = doc->commandRecords().size();

    // The user takes a while to answer: the event loop runs meanwhile, as the host window's does.
    class SlowUser : public InputSource {
    public:
        InputAnswer answer(const InputRequest&) override {
            settle();
            InputAnswer a;
            a.kind = InputAnswer::Kind::Point;
            a.point = {1, 1, 0};
            return a;
        }
    };
    host->setInputSource(std::make_shared<SlowUser>());
    a->setHeight(5);
    (void)doc->Utility()->GetPoint("Next point: ");
    b->setHeight(5);
    ms->AddLine({0, 0, 0}, {1, 1, 0});
    settle();
    EXPECT_EQ(linesSince(before), (QStringList{"Next point: ", "2 texts changed, 1 line added."}));
}

TEST_F(ChangeSummaryTest, OpeningADrawingIsNotAChange) {
    QTemporaryDir folder;
    const QString path = folder.filePath("plan.dxf");
    host->setDrawingFiles(std::make_shared<memory::DxfDrawingFiles>());
    ms->AddText("A", {0, 0, 0}, 2.5);
    ms->AddLine({0, 0, 0}, {10, 0, 0});
    auto set = doc->SelectionSets()->Add("ALL");
    set->Select(SelectAll);
    doc->Wblock(path, set);
    settle();

    const std::size_t before = doc->commandRecords().size();
    doc->Open(path);
    settle();
    EXPECT_EQ(linesSince(before), QStringList{});

    auto opened = std::dynamic_pointer_cast<memory::MemoryDocument>(host->Documents()->Open(path));
    ASSERT_TRUE(opened);
    settle();
    EXPECT_EQ(opened->ModelSpace()->Count(), 2);
    EXPECT_TRUE(opened->commandRecords().empty());

    // Also when the file is read straight into a drawing.
    auto fresh = host->addDocument();
    memory::DxfDrawingFiles().load(path, *fresh);
    EXPECT_EQ(fresh->ModelSpace()->Count(), 2);
    EXPECT_EQ(fresh->changeSummary().text(), "");
}

TEST_F(ChangeSummaryTest, AnAttributeOfAnEarlierReferenceIsChangedOnItsOwn) {
    auto block = doc->Blocks()->Add({0, 0, 0}, "MARK");
    block->AddAttribute(1, 0, "No", {0, 0, 0}, "NO", "1");
    auto ref = ms->InsertBlock({20, 20, 0}, "MARK", 1, 1, 1, 0);
    EXPECT_EQ(linesOf([&] { ref->GetAttributes()[0]->setTextString("7"); }), QStringList{"1 attribute changed."});
}

// Without an event loop (a batch caller) the counts wait until someone asks for the line.
TEST_F(ChangeSummaryTest, ReportWritesTheLineAndStartsAfresh) {
    settle();
    const std::size_t before = doc->commandRecords().size();
    ms->AddText("A", {0, 0, 0}, 2.5);
    EXPECT_EQ(doc->changeSummary().text(), "1 text added.");
    doc->changeSummary().report();
    EXPECT_EQ(doc->changeSummary().text(), "");
    // The next count knows its kinds afresh, also of the class counted last.
    ms->AddText("B", {0, 5, 0}, 2.5);
    EXPECT_EQ(doc->changeSummary().text(), "1 text added.");
    doc->changeSummary().report();
    settle();
    EXPECT_EQ(linesSince(before), (QStringList{"1 text added.", "1 text added."}));
}

// Each count knows its own entries, whatever the entities were in the counts before: one counted
// last time, and one whose entry then was at the place another's takes now, are new here.
TEST_F(ChangeSummaryTest, EachCountKnowsItsEntriesApartFromEarlierCounts) {
    settle();
    const auto a = ms->AddText("A", {0, 0, 0}, 2.5);
    const auto b = ms->AddText("B", {0, 5, 0}, 2.5);
    const auto c = ms->AddText("C", {0, 9, 0}, 2.5);
    doc->changeSummary().report();
    c->setTextString("1");
    b->setTextString("2");
    c->setHeight(3);
    EXPECT_EQ(doc->changeSummary().text(), "2 texts changed.");
    doc->changeSummary().report();
    a->setTextString("3");
    b->Erase();
    c->setTextString("4");
    a->setHeight(5);
    ms->AddText("D", {0, 12, 0}, 2.5)->Erase();
    EXPECT_EQ(doc->changeSummary().text(), "2 texts changed, 1 text erased.");
}

}  // namespace
