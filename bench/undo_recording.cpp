// What the undo history costs a change of many texts, setter by setter: each text of the drawing
// gets a new value through one setter of the automation (the contents, the height, the width
// factor, the style, the rotation, the justification, the insertion point or the alignment
// point), and the host takes the change in (its change summary written, its spatial index
// brought up to date by the next selection). run_ms is that run recorded for undo, as the
// program runs it; its baseline no_undo_ms is the same run with the history off, in the same
// turns on the same drawing; undo_vs_none is the median of the turns' ratios (goal: 1.2 or
// less). A tool run pays more besides (its pick, its window), so its own ratio is lower still.

#include "BenchMain.h"
#include "BenchSupport.h"
#include "platform/cad/TextStyles.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/UndoHistory.h"

#include <QApplication>
#include <QCoreApplication>

#include <functional>

namespace {

struct Setter {
    const char* name;
    // Writes the value of turn `flip` (0 or 1): each turn changes every text.
    std::function<void(cad::Text&, int flip)> write;
};

const std::vector<Setter>& setters() {
    static const std::vector<Setter> all{
        {"contents", [](cad::Text& t, int flip) { t.setTextString(flip ? QStringLiteral("N-1") : QStringLiteral("T")); }},
        {"height", [](cad::Text& t, int flip) { t.setHeight(flip ? 3.5 : 2.5); }},
        {"width_factor", [](cad::Text& t, int flip) { t.setScaleFactor(flip ? 0.8 : 1.0); }},
        {"style",
         [](cad::Text& t, int flip) { t.setStyleName(flip ? QStringLiteral("Narrow") : QStringLiteral("Standard")); }},
        {"rotation", [](cad::Text& t, int flip) { t.setRotation(flip ? 0.5 : 0.0); }},
        {"justification", [](cad::Text& t, int flip) { t.setHorizontalAlignment(flip ? 1 : 0); }},
        {"insertion_point",
         [](cad::Text& t, int flip) {
             const cad::Point3 p = t.InsertionPoint();
             t.setInsertionPoint({p.x + (flip ? 1 : -1), p.y, 0});
         }},
        {"alignment_point",
         [](cad::Text& t, int flip) {
             const cad::Point3 p = t.TextAlignmentPoint();
             t.setTextAlignmentPoint({p.x + (flip ? 1 : -1), p.y, 0});
         }},
    };
    return all;
}

// The two runs go through functions of their own, so that an instruction count (callgrind, on
// a machine too busy for the clocks) tells them apart: its inclusive counts of recordedRun and
// unrecordedRun give the same ratio without the noise.
[[gnu::noinline]] void recordedRun(const std::function<void()>& work) { work(); }
[[gnu::noinline]] void unrecordedRun(const std::function<void()>& work) { work(); }

void BM_UndoRecording(benchmark::State& state) {
    const Setter& setter = setters()[static_cast<std::size_t>(state.range(0))];
    const int count = static_cast<int>(state.range(1));
    auto host = cad::memory::MemoryHost::create("15.0");
    auto document = host->document(0);
    document->TextStyles()->Add(QStringLiteral("Narrow"));
    auto ms = document->ModelSpace();
    std::vector<std::shared_ptr<cad::Text>> texts;
    constexpr int kColumns = 300;
    for (int i = 0; i < count; ++i) {
        texts.push_back(ms->AddText(QStringLiteral("T"), {(i % kColumns) * 20.0, -(i / kColumns) * 10.0, 0}, 2.5));
        // The alignment point is there to write only on justified texts.
        if (setter.name == std::string_view("alignment_point")) texts.back()->setHorizontalAlignment(2);
    }
    document->changeSummary().report();
    cad::memory::HostSettings& settings = host->state()->settings;
    const int steps = settings.undoSteps;
    // Runs `write` of turn `flip` over every text, as a tool does, and the host takes it in.
    auto change = [&](int flip) {
        for (const auto& t : texts) setter.write(*t, flip);
        document->changeSummary().report();
        (void)document->modelSpace().pickAt({-100, -100, 0}, 1);
    };
    // Both runs of a turn make the same change: the texts are first given the other value, with
    // the history off and not timed. A value can cost the host more to take in than the other
    // (a turned text's box), and each run is measured on the same work.
    auto run = [&](bool recording, int flip) {
        settings.undoSteps = 0;
        change(1 - flip);
        // The event loop falls idle between two runs, as it does in the program (not timed):
        // the history makes ready then the memory its next step will take.
        QCoreApplication::processEvents();
        settings.undoSteps = recording ? steps : 0;
        const std::function<void()> work = [&] { change(flip); };
        const double seconds = bench::timed([&] { (recording ? recordedRun : unrecordedRun)(work); });
        settings.undoSteps = steps;
        return seconds;
    };
    // The first turns find the caches and the allocator cold: they count in no figure.
    run(false, 1);
    run(true, 1);
    std::vector<double> recorded, without, ratios;
    int turn = 0;
    for (auto _ : state) {
        // The turns change the texts one way, then back.
        const int flip = turn++ % 2;
        state.PauseTiming();
        without.push_back(run(false, flip));
        state.ResumeTiming();
        recorded.push_back(run(true, flip));
        ratios.push_back(recorded.back() / without.back());
    }
    if (document->undoHistory().undoCount() == 0) state.SkipWithError("the runs were not recorded for undo");
    state.SetLabel(setter.name);
    state.counters["texts"] = count;
    state.counters["run_ms"] = bench::median(recorded) * 1e3;
    state.counters["no_undo_ms"] = bench::median(without) * 1e3;
    state.counters["undo_vs_none"] = bench::median(ratios);
}

void registerSetters(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < setters().size(); ++i)
        for (const int count : {10'000, 100'000}) b->Args({static_cast<std::int64_t>(i), count});
}

BENCHMARK(BM_UndoRecording)->Apply(registerSetters)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks<QApplication>(argc, argv); }
