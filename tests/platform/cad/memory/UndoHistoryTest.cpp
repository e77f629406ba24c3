// Undo and redo of the callers' changes in the built-in host: each settled run of calls is one
// step, taken back into the same objects and made again.

#include "platform/cad/memory/UndoHistory.h"
#include "../CadFixture.h"
#include "platform/cad/Blocks.h"
#include "platform/cad/Layers.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/TextStyles.h"
#include "platform/cad/entities/Attribute.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/Circle.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/CommandLine.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/HostState.h"
#include "support/DrawingDump.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using namespace cad;
using memory::CommandRecord;

class UndoHistoryTest : public CadFixture {
protected:
    // The calls of one run settle, as when a tool has returned to the event loop.
    void endRun(memory::MemoryDocument& document) { document.changeSummary().report(); }
    void endRun() { endRun(*doc); }
    memory::UndoHistory& history() { return doc->undoHistory(); }
    // A host of its own, whose history keeps `undoSteps` runs, `undoRecords` records and
    // `undoBytes` bytes.
    void restart(int undoSteps, std::size_t undoRecords = memory::HostSettings{}.undoRecords,
                 std::size_t undoBytes = memory::HostSettings{}.undoBytes) {
        memory::HostSettings settings;
        settings.undoSteps = undoSteps;
        settings.undoRecords = undoRecords;
        settings.undoBytes = undoBytes;
        host = memory::MemoryHost::create(settings);
        doc = host->document(0);
        ms = doc->ModelSpace();
    }
    // `count` texts "0", "1" ... in a row, added in a run of their own.
    std::vector<std::shared_ptr<Text>> addNumberedTexts(int count) {
        std::vector<std::shared_ptr<Text>> texts;
        for (int i = 0; i < count; ++i) texts.push_back(ms->AddText(QString::number(i), {i * 10.0, 0, 0}, 2.5));
        endRun();
        return texts;
    }
    using Look = std::vector<std::pair<QString, double>>;
    static Look contentsAndHeights(const std::vector<std::shared_ptr<Text>>& texts) {
        Look now;
        for (const auto& t : texts) now.emplace_back(t->TextString(), t->Height());
        return now;
    }
    // What the user types at the command line, and the host's answer.
    QString type(const QString& command) {
        const std::size_t before = doc->commandRecords().size();
        host->typeKeys(command + QLatin1Char('\r'));
        QStringList lines;
        const auto& records = doc->commandRecords();
        for (std::size_t i = before; i < records.size(); ++i)
            if (records[i].source == CommandRecord::Source::Prompt) lines << records[i].text;
        return lines.join(QLatin1Char('|'));
    }
    QStringList windowHandles(double x0, double y0, double x1, double y1) {
        const auto sets = doc->SelectionSets();
        const auto set = sets->Add(QStringLiteral("PROBE"));
        set->Select(SelectWindow, {x0, y0, 0}, {x1, y1, 0});
        const QStringList found = handles(set);
        set->Delete();
        return found;
    }
};

TEST_F(UndoHistoryTest, AnErasedEntityComesBackWithItsHandleIntoTheIndexAndTheSets) {
    const auto line = ms->AddLine({0, 0, 0}, {10, 0, 0});
    const auto circle = ms->AddCircle({50, 50, 0}, 5);
    endRun();
    const QString handle = line->Handle();
    const auto set = doc->SelectionSets()->Add(QStringLiteral("KEPT"));
    set->AddItems({line});
    const std::string before = testsupport::DumpDrawing(*doc);

    line->Erase();
    circle->setRadius(8);
    endRun();
    EXPECT_EQ(windowHandles(-1, -1, 11, 1), QStringList{});

    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Undo: 1 circle changed, 1 line erased"));
    EXPECT_EQ(testsupport::DumpDrawing(*doc), before);
    EXPECT_EQ(doc->HandleToObject(handle), line);  // the same object, not a copy
    EXPECT_EQ(windowHandles(-1, -1, 11, 1), QStringList{handle});
    EXPECT_EQ(handles(set), QStringList{handle});
    EXPECT_DOUBLE_EQ(circle->Radius(), 5);

    EXPECT_EQ(type(QStringLiteral("REDO")), QStringLiteral("Redo: 1 circle changed, 1 line erased"));
    EXPECT_CAD_ERROR(doc->HandleToObject(handle), ErrorKind::ObjectErased);
    EXPECT_EQ(windowHandles(-1, -1, 11, 1), QStringList{});
    EXPECT_DOUBLE_EQ(circle->Radius(), 8);
}

TEST_F(UndoHistoryTest, AChangedEntityTakesItsStateBackInPlaceAndTheIndexFollows) {
    const auto text = ms->AddText(QStringLiteral("A"), {0, 0, 0}, 2.5);
    endRun();
    const std::string before = testsupport::DumpDrawing(*doc);
    text->setTextString(QStringLiteral("BBB"));
    text->Move({0, 0, 0}, {100, 0, 0});
    text->setColor(1);
    endRun();
    const std::string after = testsupport::DumpDrawing(*doc);

    type(QStringLiteral("UNDO"));
    EXPECT_EQ(testsupport::DumpDrawing(*doc), before);
    EXPECT_EQ(text->TextString(), QStringLiteral("A"));
    EXPECT_EQ(windowHandles(-1, -1, 5, 5), QStringList{text->Handle()});
    EXPECT_EQ(windowHandles(99, -1, 110, 5), QStringList{});
    type(QStringLiteral("REDO"));
    EXPECT_EQ(testsupport::DumpDrawing(*doc), after);
    EXPECT_EQ(windowHandles(99, -1, 110, 5), QStringList{text->Handle()});
}

// A paragraph's height, rotation, style and place are kept as parts of their own: each comes
// back, and is made again, as it was.
TEST_F(UndoHistoryTest, AParagraphsPartsComeBackOneByOne) {
    const auto text = ms->AddMText({0, 0, 0}, 50, QStringLiteral("note"));
    doc->TextStyles()->Add(QStringLiteral("NARROW"));
    endRun();
    const std::string before = testsupport::DumpDrawing(*doc);
    text->setHeight(7.5);
    text->setRotation(0.5);
    text->setStyleName(QStringLiteral("NARROW"));
    text->setAttachmentPoint(5);
    text->setInsertionPoint({10, 20, 0});
    endRun();
    const std::string after = testsupport::DumpDrawing(*doc);
    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Undo: 1 multiline text changed"));
    EXPECT_EQ(testsupport::DumpDrawing(*doc), before);
    type(QStringLiteral("REDO"));
    EXPECT_EQ(testsupport::DumpDrawing(*doc), after);
    EXPECT_EQ(text->AttachmentPoint(), 5);
    EXPECT_DOUBLE_EQ(text->Height(), 7.5);
}

TEST_F(UndoHistoryTest, AddedEntitiesGoAwayAndComeBackWithTheirHandles) {
    endRun();
    const std::string before = testsupport::DumpDrawing(*doc);
    const auto text = ms->AddText(QStringLiteral("NEW"), {0, 0, 0}, 2.5);
    const auto copies = text->ArrayRectangular(1, 3, 1, 0, 10, 0);
    endRun();
    const std::string after = testsupport::DumpDrawing(*doc);

    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Undo: 3 texts added"));
    EXPECT_EQ(testsupport::DumpDrawing(*doc), before);
    EXPECT_EQ(ms->Count(), 0);
    EXPECT_CAD_ERROR((void)text->TextString(), ErrorKind::ObjectErased);
    type(QStringLiteral("REDO"));
    EXPECT_EQ(testsupport::DumpDrawing(*doc), after);
    EXPECT_EQ(ms->Count(), 3);
    EXPECT_EQ(text->TextString(), QStringLiteral("NEW"));
}

TEST_F(UndoHistoryTest, LayerStatesTableEntriesAndVariablesComeBack) {
    doc->Layers()->Add(QStringLiteral("WALL"));
    const auto text = ms->AddText(QStringLiteral("A"), {0, 0, 0}, 2.5);
    endRun();
    const std::string before = testsupport::DumpDrawing(*doc);

    const auto wall = doc->Layers()->Item(QStringLiteral("WALL"));
    wall->setLayerOn(false);
    wall->setColor(3);
    wall->setLock(true);
    doc->Layers()->Add(QStringLiteral("NEW"));
    doc->TextStyles()->Add(QStringLiteral("NARROW"))->setWidth(0.7);
    doc->TextStyles()->Item(QStringLiteral("Standard"))->setHeight(5);
    text->setLayer(QStringLiteral("NEW"));
    doc->SetVariable(QStringLiteral("CLAYER"), QStringLiteral("NEW"));
    doc->SetVariable(QStringLiteral("DIMSCALE"), 50.0);
    doc->Blocks()->Add({5, 5, 0}, QStringLiteral("MARK"))->AddCircle({5, 5, 0}, 1);
    endRun();
    const std::string after = testsupport::DumpDrawing(*doc);

    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Undo: 1 text changed, 1 layer changed, 1 layer added, "
                                                        "1 text style added, 1 text style changed, "
                                                        "2 system variables changed, 1 block added"));
    EXPECT_EQ(testsupport::DumpDrawing(*doc), before);
    EXPECT_TRUE(wall->LayerOn());
    EXPECT_CAD_ERROR(doc->Layers()->Item(QStringLiteral("NEW")), ErrorKind::KeyNotFound);
    EXPECT_CAD_ERROR(doc->Blocks()->Item(QStringLiteral("MARK")), ErrorKind::KeyNotFound);
    EXPECT_EQ(doc->GetVariable(QStringLiteral("DIMSCALE")).toDouble(), 1.0);

    type(QStringLiteral("REDO"));
    EXPECT_EQ(testsupport::DumpDrawing(*doc), after);
    EXPECT_FALSE(wall->LayerOn());
}

TEST_F(UndoHistoryTest, AMovedBlockReferenceTakesItsOwnAttributesBack) {
    doc->Blocks()->Add({0, 0, 0}, QStringLiteral("BAR"))->AddCircle({0, 0, 0}, 1);
    auto bar = BlockReference::create(QStringLiteral("BAR"), {0, 0, 0});
    bar->addAttribute(Attribute::create(QStringLiteral("RN"), QStringLiteral("A1"), {0, -5, 0}, 2));
    ms->AddEntity(bar);
    endRun();
    const auto attribute = bar->GetAttributes().front();
    const std::string before = testsupport::DumpDrawing(*doc);

    attribute->setTextString(QStringLiteral("B7"));
    bar->Move({0, 0, 0}, {50, 0, 0});
    endRun();
    type(QStringLiteral("U"));
    EXPECT_EQ(testsupport::DumpDrawing(*doc), before);
    EXPECT_EQ(bar->GetAttributes().front(), attribute);
    EXPECT_EQ(attribute->TextString(), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(attribute->InsertionPoint().x, 0);
    type(QStringLiteral("REDO"));
    EXPECT_EQ(attribute->TextString(), QStringLiteral("B7"));
    EXPECT_DOUBLE_EQ(attribute->InsertionPoint().x, 50);
}

TEST_F(UndoHistoryTest, ABlockDefinitionsContentComesBackAndItsReferencesExtentsWithIt) {
    const auto block = doc->Blocks()->Add({0, 0, 0}, QStringLiteral("MARK"));
    block->AddCircle({0, 0, 0}, 1);
    const auto reference = ms->InsertBlock({100, 100, 0}, QStringLiteral("MARK"), 1, 1, 1, 0);
    endRun();
    Point3 low, high;
    reference->GetBoundingBox(low, high);
    EXPECT_EQ(windowHandles(98, 98, 102, 102), QStringList{reference->Handle()});

    // The run widens the definition: the reference reaches far beyond the window.
    block->AddLine({0, 0, 0}, {50, 0, 0});
    endRun();
    EXPECT_EQ(windowHandles(98, 98, 102, 102), QStringList{});
    type(QStringLiteral("U"));
    Point3 lowAgain, highAgain;
    reference->GetBoundingBox(lowAgain, highAgain);
    EXPECT_EQ(lowAgain, low);
    EXPECT_EQ(highAgain, high);
    EXPECT_EQ(windowHandles(98, 98, 102, 102), QStringList{reference->Handle()});
    EXPECT_EQ(block->Count(), 1);
}

TEST_F(UndoHistoryTest, NothingToUndoOrRedoIsSaid) {
    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Nothing to undo."));
    EXPECT_EQ(type(QStringLiteral("REDO")), QStringLiteral("Nothing to redo."));
    // A value written and written back (running snaps suspended while a tool picks) is no step.
    const auto osmode = doc->GetVariable(QStringLiteral("OSMODE")).toInt();
    doc->SetVariable(QStringLiteral("OSMODE"), osmode | 16384);
    doc->SetVariable(QStringLiteral("OSMODE"), osmode);
    endRun();
    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Nothing to undo."));
}

TEST_F(UndoHistoryTest, UndoTakesBackOneRunAtATimeAndANewRunDropsWhatCouldBeRedone) {
    const auto text = ms->AddText(QStringLiteral("1"), {0, 0, 0}, 2.5);
    endRun();
    text->setTextString(QStringLiteral("2"));
    endRun();
    text->setTextString(QStringLiteral("3"));
    // Undo ends the run still counting: it is the step taken back.
    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("1 text changed.|Undo: 1 text changed"));
    EXPECT_EQ(text->TextString(), QStringLiteral("2"));
    type(QStringLiteral("U"));
    EXPECT_EQ(text->TextString(), QStringLiteral("1"));
    text->setTextString(QStringLiteral("4"));
    endRun();
    EXPECT_EQ(type(QStringLiteral("REDO")), QStringLiteral("Nothing to redo."));
    type(QStringLiteral("U"));
    EXPECT_EQ(text->TextString(), QStringLiteral("1"));
}

// A batch or a script drives the host without an event loop, so no idle moment ends its steps:
// each pass of its edits is a step once it reports the pass's end to the host, with the
// summary's line, and the history's bounds hold for its steps as for a tool's.
TEST_F(UndoHistoryTest, ACallerWithoutAnEventLoopEndsAStepEachTimeItReports) {
    restart(2);
    const auto first = ms->AddText(QStringLiteral("1"), {0, 0, 0}, 2.5);
    const auto second = ms->AddText(QStringLiteral("2"), {10, 0, 0}, 2.5);
    host->runEnded();
    const std::size_t before = doc->commandRecords().size();
    first->setTextString(QStringLiteral("10"));
    second->setTextString(QStringLiteral("20"));
    host->runEnded();
    second->setHeight(5);
    ms->AddLine({0, 0, 0}, {10, 0, 0});
    host->runEnded();
    QStringList summaries;
    const auto& records = doc->commandRecords();
    for (std::size_t i = before; i < records.size(); ++i)
        if (records[i].changeSummary) summaries << records[i].text;
    EXPECT_EQ(summaries, QStringList({QStringLiteral("2 texts changed."), QStringLiteral("1 text changed, 1 line added.")}));
    EXPECT_FALSE(history().stepOpen());
    // Two steps kept: the texts' first run is let go.
    EXPECT_EQ(history().undoCount(), 2U);
    EXPECT_EQ(history().undo(), QStringLiteral("Undo: 1 text changed, 1 line added"));
    EXPECT_EQ(second->Height(), 2.5);
    EXPECT_EQ(history().undo(), QStringLiteral("Undo: 2 texts changed"));
    EXPECT_EQ(first->TextString(), QStringLiteral("1"));
    EXPECT_EQ(history().undo(), QStringLiteral("Nothing to undo."));
}

// The history takes a text's old contents over for the write: what a caller shares of them stays
// as it was, a second change in the run keeps nothing more, and undo and redo bring back each.
TEST_F(UndoHistoryTest, ATextsOldContentsComeBackWholeAfterTwoChangesInARun) {
    const QString first = QStringLiteral("first contents");
    const auto text = ms->AddText(first, {0, 0, 0}, 2.5);
    endRun();
    text->setTextString(QStringLiteral("second"));
    text->setTextString(QStringLiteral("third"));
    endRun();
    EXPECT_EQ(first, QStringLiteral("first contents"));
    type(QStringLiteral("U"));
    EXPECT_EQ(text->TextString(), first);
    type(QStringLiteral("REDO"));
    EXPECT_EQ(text->TextString(), QStringLiteral("third"));
}

TEST_F(UndoHistoryTest, TheHistoryIsBoundedAndDropsTheOldestRunsFirst) {
    restart(3, 25);
    const auto text = ms->AddText(QStringLiteral("0"), {0, 0, 0}, 2.5);
    endRun();
    for (int run = 1; run <= 4; ++run) {
        text->setTextString(QString::number(run));
        endRun();
    }
    EXPECT_EQ(history().undoCount(), 3u);
    for (int i = 0; i < 3; ++i) type(QStringLiteral("U"));
    EXPECT_EQ(text->TextString(), QStringLiteral("1"));
    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Nothing to undo."));

    // Beyond the records allowed the oldest runs go, down to the last run, which stays whole.
    for (int i = 0; i < 3; ++i) type(QStringLiteral("REDO"));
    for (int i = 0; i < 30; ++i) ms->AddLine({0, double(i), 0}, {1, double(i), 0});
    endRun();
    EXPECT_EQ(history().undoCount(), 1u);
    EXPECT_EQ(history().records(), 30u);
    type(QStringLiteral("U"));
    EXPECT_EQ(ms->Count(), 1);
}

// A run's records may hold a polyline or a hatch of any size: beyond the bytes allowed the
// oldest runs go as well, down to the last run, which stays whole however large.
TEST_F(UndoHistoryTest, RunsAreBoundedByTheBytesTheirStatesHold) {
    constexpr std::size_t kBound = std::size_t{256} << 10;
    restart(100, memory::HostSettings{}.undoRecords, kBound);
    std::vector<double> xy;
    for (int i = 0; i < 3'000; ++i) xy.insert(xy.end(), {double(i), double(i % 7)});
    const auto polyline = ms->AddLightWeightPolyline(xy);  // 48 kB of coordinates
    endRun();
    constexpr int kRuns = 12;
    for (int run = 1; run <= kRuns; ++run) {
        polyline->Move({0, 0, 0}, {1, 0, 0});
        endRun();
    }
    // Each run keeps the polyline's state: a few runs fit, a dozen do not, and no more go
    // than the bound needs.
    const std::size_t kept = history().undoCount();
    ASSERT_GT(kept, 1u);
    EXPECT_LT(kept, std::size_t{kRuns});
    EXPECT_LE(history().bytes(), kBound);
    EXPECT_GT(history().bytes() + history().bytes() / kept, kBound);
    EXPECT_LT(history().records(), kept + 1);
    for (std::size_t i = 0; i < kept; ++i) type(QStringLiteral("U"));
    EXPECT_EQ(polyline->Coordinate(0).x, double(kRuns) - double(kept));
    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Nothing to undo."));
    for (std::size_t i = 0; i < kept; ++i) type(QStringLiteral("REDO"));

    // A run larger than the bound alone is still kept, and it is all that is kept.
    std::vector<double> huge;
    for (int i = 0; i < 20'000; ++i) huge.insert(huge.end(), {double(i), 0.0});
    const auto large = ms->AddLightWeightPolyline(huge);  // 320 kB
    endRun();
    large->Move({0, 0, 0}, {0, 5, 0});
    endRun();
    EXPECT_EQ(history().undoCount(), 1u);
    EXPECT_GT(history().bytes(), kBound);
    type(QStringLiteral("U"));
    EXPECT_EQ(large->Coordinate(1).y, 0.0);
    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Nothing to undo."));
}

// A user counting on undo learns when the oldest steps go, whichever bound lets them go, and
// hears it once in a drawing, not at every later run.
TEST_F(UndoHistoryTest, TheCommandLineSaysOnceWhenTheOldestStepsGo) {
    struct Case {
        const char* bound;
        int steps;
        std::size_t bytes;
    };
    // Each run keeps the polyline's 48 kB of coordinates.
    const Case cases[] = {{"steps", 3, memory::HostSettings{}.undoBytes}, {"bytes", 100, std::size_t{150} << 10}};
    auto told = [](memory::MemoryDocument& document) {
        QStringList lines;
        for (const auto& r : document.commandRecords())
            if (r.source == CommandRecord::Source::Prompt && r.text.startsWith(QStringLiteral("Undo limit")))
                lines << r.text;
        return lines;
    };
    for (const Case& c : cases) {
        restart(c.steps, memory::HostSettings{}.undoRecords, c.bytes);
        std::vector<double> xy;
        for (int i = 0; i < 3'000; ++i) xy.insert(xy.end(), {double(i), double(i % 7)});
        const auto polyline = ms->AddLightWeightPolyline(xy);
        endRun();
        std::size_t keptWhenTold = 0;
        for (int run = 1; run <= 8; ++run) {
            polyline->Move({0, 0, 0}, {1, 0, 0});
            endRun();
            if (told(*doc).isEmpty())
                // Nothing is said while every step is held: the addition and each move.
                EXPECT_EQ(history().undoCount(), static_cast<std::size_t>(run) + 1) << c.bound;
            else if (keptWhenTold == 0)
                keptWhenTold = history().undoCount();
        }
        ASSERT_GT(keptWhenTold, 1u) << c.bound;
        EXPECT_EQ(told(*doc), QStringList{QStringLiteral("Undo limit reached: the oldest steps were let go; the "
                                                         "last %1 steps can be undone.")
                                              .arg(keptWhenTold)})
            << c.bound;
        for (std::size_t i = 0; i < keptWhenTold; ++i) type(QStringLiteral("U"));
        EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Nothing to undo.")) << c.bound;

        // Another drawing keeps a history of its own, and is told of its own.
        const auto other = host->addDocument();
        const auto otherLine = other->ModelSpace()->AddLightWeightPolyline(xy);
        endRun(*other);
        for (int run = 1; run <= 8; ++run) {
            otherLine->Move({0, 0, 0}, {1, 0, 0});
            endRun(*other);
        }
        EXPECT_EQ(told(*other).size(), 1) << c.bound;
        EXPECT_EQ(told(*doc).size(), 1) << c.bound;
    }
}

TEST_F(UndoHistoryTest, EachDrawingKeepsItsOwnHistory) {
    const auto second = host->addDocument();
    const auto first = ms->AddText(QStringLiteral("A"), {0, 0, 0}, 2.5);
    endRun();
    const auto other = second->ModelSpace()->AddText(QStringLiteral("B"), {0, 0, 0}, 2.5);
    endRun(*second);
    first->setTextString(QStringLiteral("A2"));
    endRun();
    other->setTextString(QStringLiteral("B2"));
    endRun(*second);

    // Typed keys go to the active drawing: the second one.
    host->typeKeys(QStringLiteral("U\r"));
    EXPECT_EQ(other->TextString(), QStringLiteral("B"));
    EXPECT_EQ(first->TextString(), QStringLiteral("A2"));
    EXPECT_EQ(second->undoHistory().undoCount(), 1u);
    EXPECT_EQ(history().undoCount(), 2u);
}

TEST_F(UndoHistoryTest, SavingKeepsTheHistoryAndAnotherDrawingReadIntoTheDocumentDropsIt) {
    host->setDrawingFiles(std::make_shared<memory::DxfDrawingFiles>());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.dxf"));
    const auto text = ms->AddText(QStringLiteral("A"), {0, 0, 0}, 2.5);
    endRun();
    text->setTextString(QStringLiteral("B"));
    endRun();
    {
        const memory::OwnWork saving(doc->host());
        host->state()->files->saveDrawing(path, *doc);
    }
    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Undo: 1 text changed"));
    EXPECT_EQ(text->TextString(), QStringLiteral("A"));

    doc->Open(path);
    EXPECT_EQ(history().undoCount(), 0u);
    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Nothing to undo."));
    EXPECT_EQ(entityAs<Text>(doc->ModelSpace()->Item(0))->TextString(), QStringLiteral("B"));
}

// A change the drawing refuses (an entity on a locked layer, a failed call) keeps nothing: a
// run of refused changes makes no step, and the entities stay as they were.
TEST_F(UndoHistoryTest, RefusedChangesKeepNothing) {
    doc->Layers()->Add(QStringLiteral("LOCKED"));
    auto locked = ms->AddText(QStringLiteral("A"), {0, 0, 0}, 1);
    locked->setLayer(QStringLiteral("LOCKED"));
    auto open = ms->AddText(QStringLiteral("B"), {0, 5, 0}, 1);
    doc->Layers()->Item(QStringLiteral("LOCKED"))->setLock(true);
    endRun();
    const std::size_t steps = history().undoCount();

    EXPECT_CAD_ERROR(locked->setTextString(QStringLiteral("X")), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(locked->Move({0, 0, 0}, {1, 0, 0}), ErrorKind::InvalidInput);
    host->injectFault(QStringLiteral("setHeight"), ErrorKind::InvalidFilter);
    EXPECT_CAD_ERROR(open->setHeight(5), ErrorKind::InvalidFilter);
    EXPECT_FALSE(history().stepOpen());
    endRun();
    EXPECT_EQ(history().undoCount(), steps);
    EXPECT_EQ(locked->TextString(), "A");
    EXPECT_EQ(locked->InsertionPoint(), (Point3{0, 0, 0}));
    EXPECT_EQ(open->Height(), 1.0);
}

TEST_F(UndoHistoryTest, TheHostsOwnWorkAndARecordingTurnedOffMakeNoStep) {
    {
        const memory::OwnWork own(doc->host());
        ms->AddLine({0, 0, 0}, {1, 1, 0});
    }
    endRun();
    EXPECT_EQ(history().undoCount(), 0u);

    restart(0);
    doc->ModelSpace()->AddLine({0, 0, 0}, {1, 1, 0});
    endRun();
    EXPECT_EQ(history().undoCount(), 0u);
    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Nothing to undo."));
}

TEST_F(UndoHistoryTest, ATextsContentsKeptAloneComeBackBeforeAndAfterItsOtherChanges) {
    const auto text = ms->AddText(QStringLiteral("A"), {0, 0, 0}, 2.5);
    endRun();
    const std::string before = testsupport::DumpDrawing(*doc);
    // The contents first (kept alone), then a move (the whole state, contents "B" in it), then
    // the height and the contents again (nothing more to keep).
    text->setTextString(QStringLiteral("B"));
    text->Move({0, 0, 0}, {1, 0, 0});
    text->setHeight(7);
    text->setTextString(QStringLiteral("CCCCCCCCCC"));
    endRun();
    const std::string after = testsupport::DumpDrawing(*doc);
    ASSERT_EQ(history().records(), 3u);  // the addition, the contents, the state

    type(QStringLiteral("U"));
    EXPECT_EQ(testsupport::DumpDrawing(*doc), before);
    EXPECT_EQ(windowHandles(-1, -1, 5, 5), QStringList{text->Handle()});
    type(QStringLiteral("REDO"));
    EXPECT_EQ(testsupport::DumpDrawing(*doc), after);
    EXPECT_EQ(windowHandles(-1, -1, 5, 5), QStringList{});
}

TEST_F(UndoHistoryTest, EachTextSetterKeepsWhatItWritesAndUndoAndRedoTakeItBackExactly) {
    doc->TextStyles()->Add(QStringLiteral("Narrow"));
    struct Case {
        const char* what;
        std::function<void(Text&)> change;
        std::size_t records;  // kept by the run
    };
    const std::vector<Case> cases{
        {"contents", [](Text& t) { t.setTextString(QStringLiteral("BBBB")); }, 1},
        {"height", [](Text& t) { t.setHeight(7); }, 1},
        {"width factor", [](Text& t) { t.setScaleFactor(0.5); }, 1},
        {"style", [](Text& t) { t.setStyleName(QStringLiteral("Narrow")); }, 1},
        {"rotation", [](Text& t) { t.setRotation(0.5); }, 1},
        {"horizontal alignment", [](Text& t) { t.setHorizontalAlignment(HorizontalCenter); }, 1},
        {"vertical alignment", [](Text& t) { t.setVerticalAlignment(VerticalTop); }, 1},
        {"insertion point", [](Text& t) { t.setInsertionPoint({3, 4, 0}); }, 1},
        {"alignment point, justified first",
         [](Text& t) {
             t.setHorizontalAlignment(HorizontalRight);
             t.setTextAlignmentPoint({20, 1, 0});
         },
         1},
        {"each part, some twice",
         [](Text& t) {
             t.setHeight(3);
             t.setTextString(QStringLiteral("C"));
             t.setRotation(1);
             t.setHeight(4);
             t.setScaleFactor(2);
             t.setStyleName(QStringLiteral("Narrow"));
             t.setVerticalAlignment(VerticalMiddle);
             t.setTextString(QStringLiteral("CC"));
         },
         6},
        {"parts, then a turn that keeps the whole state, then parts again",
         [](Text& t) {
             t.setHeight(3);
             t.Rotate({0, 0, 0}, 0.25);
             t.setHeight(5);
             t.setTextString(QStringLiteral("D"));
         },
         2},
    };
    for (const Case& c : cases) {
        const auto text = ms->AddText(QStringLiteral("A"), {0, 0, 0}, 2.5);
        endRun();
        const std::string before = testsupport::DumpDrawing(*doc);
        const std::size_t records = history().records();
        c.change(*text);
        endRun();
        EXPECT_EQ(history().records() - records, c.records) << c.what;
        const std::string after = testsupport::DumpDrawing(*doc);
        ASSERT_NE(after, before) << c.what;
        type(QStringLiteral("U"));
        EXPECT_EQ(testsupport::DumpDrawing(*doc), before) << c.what;
        // The index follows: the text is found where it stood.
        EXPECT_TRUE(windowHandles(-1, -1, 5, 5).contains(text->Handle())) << c.what;
        type(QStringLiteral("REDO"));
        EXPECT_EQ(testsupport::DumpDrawing(*doc), after) << c.what;
        text->Erase();
        endRun();
    }
}

// The contents a run keeps are counted among what the history holds, against its bound: the
// text kept last in a row too, whether the step's end or another record ends the row.
TEST_F(UndoHistoryTest, TheLettersOfKeptContentsCountInWhatTheHistoryHolds) {
    const QString longText(5000, QLatin1Char('x'));
    std::vector<std::shared_ptr<Text>> texts;
    for (int i = 0; i < 4; ++i) texts.push_back(ms->AddText(longText + QString::number(i), {i * 10.0, 0, 0}, 2.5));
    endRun();
    const std::size_t before = history().bytes();
    texts[0]->setTextString(QStringLiteral("a"));
    texts[1]->setTextString(QStringLiteral("b"));
    ms->AddLine({0, -5, 0}, {5, -5, 0});
    texts[2]->setTextString(QStringLiteral("c"));
    texts[3]->setStyleName(QStringLiteral("Standard"));
    texts[3]->setTextString(QStringLiteral("d"));
    endRun();
    constexpr std::size_t kLetters = 4 * 5001 * sizeof(QChar);
    const std::size_t held = history().bytes() - before;
    EXPECT_GE(held, kLetters);
    EXPECT_LT(held, kLetters + 2048);  // the records themselves are small
    type(QStringLiteral("U"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(texts[i]->TextString(), longText + QString::number(i)) << i;
}

TEST_F(UndoHistoryTest, RunsOverManyTextsComeBackWhicheverEndOfTheHistoryGoesFirst) {
    restart(3);
    // Enough texts that one run keeps more than a block of the history's memory.
    constexpr int kTexts = 8000;
    const std::vector<std::shared_ptr<Text>> texts = addNumberedTexts(kTexts);
    auto look = [&] { return contentsAndHeights(texts); };
    // Odd runs change the contents, even ones the heights, every third both.
    auto run = [&](int n) {
        for (int i = 0; i < kTexts; ++i) {
            if (n % 2 == 1 || n % 3 == 0) texts[i]->setTextString(QStringLiteral("R%1-%2").arg(n).arg(i));
            if (n % 2 == 0 || n % 3 == 0) texts[i]->setHeight(2.5 + n);
        }
        endRun();
        return look();
    };
    const Look one = run(1), two = run(2);
    run(3);
    type(QStringLiteral("U"));
    type(QStringLiteral("U"));
    EXPECT_EQ(look(), one);
    type(QStringLiteral("REDO"));
    EXPECT_EQ(look(), two);
    // A new run drops the newest records (run 3), three more runs the oldest (1, 2, 4).
    const Look four = run(4);
    run(5);
    run(6);
    const Look seven = run(7);
    EXPECT_EQ(history().undoCount(), 3u);
    for (int i = 0; i < 3; ++i) type(QStringLiteral("U"));
    EXPECT_EQ(look(), four);
    EXPECT_EQ(type(QStringLiteral("U")), QStringLiteral("Nothing to undo."));
    for (int i = 0; i < 3; ++i) type(QStringLiteral("REDO"));
    EXPECT_EQ(look(), seven);
}

TEST_F(UndoHistoryTest, ContentsOfManyTextsComeBackFromRunsThatFillTheHistorysBlocks) {
    restart(10);
    // Seven runs over this many texts keep more contents than a block of the history's memory
    // holds, so one of them goes on in the next block.
    constexpr int kTexts = 8000, kRuns = 7;
    const std::vector<std::shared_ptr<Text>> texts = addNumberedTexts(kTexts);
    auto look = [&] { return contentsAndHeights(texts); };
    std::vector<Look> looks{look()};
    const int entities = ms->Count();
    for (int run = 1; run <= kRuns; ++run) {
        const std::size_t before = history().records();
        for (int i = 0; i < kTexts; ++i) {
            texts[i]->setTextString(QStringLiteral("R%1-%2").arg(run).arg(i));
            // Other changes between the contents: a line added, a text's height kept.
            if (run == 4 && i == kTexts / 2) ms->AddLine({0, -5, 0}, {5, -5, 0});
            if (run == 5 && i % 1000 == 0) texts[i]->setHeight(4);
        }
        endRun();
        EXPECT_EQ(history().records() - before, kTexts + (run == 4 ? 1u : 0u) + (run == 5 ? 8u : 0u)) << run;
        looks.push_back(look());
    }

    for (int run = kRuns; run > 0; --run) {
        EXPECT_EQ(type(QStringLiteral("U")).left(6), QStringLiteral("Undo: ")) << run;
        EXPECT_EQ(look(), looks[run - 1]) << run;
    }
    EXPECT_EQ(ms->Count(), entities);
    // The index followed the contents back: a text's box is as long as its contents again.
    EXPECT_EQ(windowHandles(-1, -1, 7, 3), QStringList{texts[0]->Handle()});
    for (int run = 1; run <= kRuns; ++run) {
        type(QStringLiteral("REDO"));
        EXPECT_EQ(look(), looks[run]) << run;
    }
    EXPECT_EQ(ms->Count(), entities + 1);
    EXPECT_EQ(windowHandles(-1, -1, 7, 3), QStringList{});
}

// Memory fresh from the system is filled on its first use, which costs a run over many
// entities more than its own work: what a run took is made ready again while the program is
// idle, and the same run once more takes no new memory.
TEST_F(UndoHistoryTest, ARunsMemoryIsMadeReadyForTheNextWhileTheProgramIsIdle) {
    restart(10);
    // Whole states of this many texts take more than a block of the history's memory.
    constexpr int kTexts = 8000;
    const std::vector<std::shared_ptr<Text>> texts = addNumberedTexts(kTexts);
    auto colourAll = [&](std::int16_t colour) {
        for (const auto& t : texts) t->setColor(colour);
        endRun();
    };
    const std::size_t before = history().blocksHeld();
    colourAll(1);
    const std::size_t afterRun = history().blocksHeld();
    ASSERT_GT(afterRun, before);
    QTest::qWait(1);
    const std::size_t ready = history().blocksHeld();
    EXPECT_GT(ready, afterRun);
    colourAll(2);
    EXPECT_EQ(history().blocksHeld(), ready);
    // Taken back, the run is whole.
    type(QStringLiteral("U"));
    for (const auto& t : texts) ASSERT_EQ(t->Color(), 1);
}

}  // namespace

namespace {

// Only what changes is a change: a write of the value an entity has, or of the palette's link
// variable, leaves no step and counts nothing; undo back to the saved state leaves nothing to save.
TEST_F(UndoHistoryTest, OnlyWhatChangesIsAChange) {
    const auto texts = addNumberedTexts(5);
    doc->Layers()->Add(QStringLiteral("Walls"));
    texts[4]->setLayer(QStringLiteral("Walls"));
    texts[3]->setHorizontalAlignment(1);
    const auto note = ms->AddMText({0, 50, 0}, 40, QStringLiteral("note"));
    endRun();
    doc->markSaved();
    const std::size_t steps = history().undoCount();
    const std::size_t records = doc->commandRecords().size();

    doc->SetVariable(QStringLiteral("USERS5"), QStringLiteral("C:\\palette"));
    // The first hand-over tool loads the companion, which sets its marker.
    doc->SendCommand(QStringLiteral("(load\"C:/Program Files/Tolvane/pinmark\")\r"));
    texts[0]->setHeight(2.5);
    texts[1]->setTextString(QStringLiteral("1"));
    texts[2]->setColor(texts[2]->Color());
    texts[3]->setLayer(texts[3]->Layer());
    texts[4]->setLayer(QStringLiteral("WALLS"));  // the same layer in another case
    // Every part a text tool writes, written as it stands.
    texts[0]->setInsertionPoint(texts[0]->InsertionPoint());
    texts[3]->setInsertionPoint({99, 99, 0});  // a justified text stands by its other point
    texts[3]->setTextAlignmentPoint(texts[3]->TextAlignmentPoint());
    texts[3]->setHorizontalAlignment(1);
    texts[3]->setVerticalAlignment(texts[3]->VerticalAlignment());
    texts[0]->setRotation(texts[0]->Rotation());
    texts[0]->setStyleName(texts[0]->StyleName());
    texts[0]->setScaleFactor(texts[0]->ScaleFactor());
    note->setTextString(QStringLiteral("note"));
    note->setHeight(note->Height());
    note->setRotation(note->Rotation());
    note->setStyleName(note->StyleName());
    note->setAttachmentPoint(note->AttachmentPoint());
    note->setInsertionPoint(note->InsertionPoint());
    note->setWidth(note->Width());
    endRun();
    EXPECT_EQ(history().undoCount(), steps);
    EXPECT_FALSE(doc->changedSinceSaved());
    EXPECT_EQ(doc->GetVariable(QStringLiteral("USERS5")).toText(), QStringLiteral("C:\\palette"));
    EXPECT_EQ(doc->GetVariable(QStringLiteral("USERS4")).toText(), QStringLiteral("pinmark"));
    EXPECT_EQ(texts[4]->Layer(), QStringLiteral("Walls"));
    for (std::size_t i = records; i < doc->commandRecords().size(); ++i)
        EXPECT_FALSE(doc->commandRecords()[i].changeSummary) << doc->commandRecords()[i].text.toStdString();

    texts[0]->setHeight(2.5);   // the same
    texts[1]->setHeight(5.0);   // another
    endRun();
    EXPECT_EQ(history().undoCount(), steps + 1);
    EXPECT_THAT(type(QStringLiteral("U")).toStdString(), ::testing::HasSubstr("1 text changed"));
    EXPECT_FALSE(doc->changedSinceSaved());
    type(QStringLiteral("REDO"));
    EXPECT_TRUE(doc->changedSinceSaved());
    type(QStringLiteral("U"));
    texts[2]->setTextString(QStringLiteral("two"));
    endRun();
    EXPECT_TRUE(doc->changedSinceSaved());
}

// A write of the same value on a locked layer fails as any write there does.
TEST_F(UndoHistoryTest, TheSameValueOnALockedLayerIsStillRefused) {
    const auto texts = addNumberedTexts(1);
    doc->Layers()->Item(QStringLiteral("0"))->setLock(true);
    EXPECT_THROW(texts[0]->setHeight(2.5), cad::Error);
}

}  // namespace
