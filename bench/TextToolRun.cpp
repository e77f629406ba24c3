// A text tool that changes many texts: the number series renumbering every text of a drawing,
// run from its window as a user runs it (one window pick, then every text rewritten). Beside
// the figure, bare_pick_ms: the same window pick of the texts through the host and nothing
// else, which any such tool has to do at the least; run_vs_bare_pick is how many times the
// pick the whole run costs (goal: 2 or less). The pick and the run take turns, on the same
// drawing in the same state, and the ratio is the median of the turns' ratios: a machine whose
// load changes meanwhile moves both alike.
//
// The host records each run for undo, as the program runs it. Beside run_ms, the same run with
// the undo history off (no_undo_ms), made in the same turns, and undo_vs_none, how many times
// that the run with recording costs (goal: 1.2 or less).
//
// The run is timed up to the point where the host has taken in all of it: the change summary
// written and the spatial index brought up to date by the next selection. Before each run the
// texts get their old strings back (not timed), so that every run moves each text's box.

#include "BenchMain.h"
#include "BenchSupport.h"
#include "PaletteBeside.h"
#include "forms/ToolForms.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/ScriptedInput.h"
#include "platform/cad/memory/UndoHistory.h"
#include "shell/FrmTolvane.h"
#include "text/Frm글자1증가.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr double kSpacing = 10.0;

// The palette beside the built-in host, on a scripted desktop, with `count` texts in a grid
// and as many lines between them.
// The settings of the host as the program runs it.
cad::memory::HostSettings programHost() {
    cad::memory::HostSettings settings;
    settings.recordCalls = false;
    return settings;
}

struct TextDrawing : bench::PaletteBeside {
    explicit TextDrawing(int count) : PaletteBeside(programHost()) {
        palette->SetTimer1Enabled(false);

        auto ms = running->document(0)->ModelSpace();
        const int columns = 100;
        for (int i = 0; i < count; ++i) {
            const double x = (i % columns) * kSpacing, y = -(i / columns) * kSpacing;
            texts.push_back(ms->AddText(QStringLiteral("T"), {x, y, 0}, 2.5));
            ms->AddLine({x, y - 1, 0}, {x + 5, y - 1, 0});
        }
        corner2 = {columns * kSpacing, -(count / columns + 1) * kSpacing, 0};
        document().changeSummary().report();
        settle();
    }
    cad::memory::MemoryDocument& document() const { return *running->document(0); }
    // The next selection after a change: it brings the spatial index up to date.
    void settle() const { (void)document().modelSpace().pickAt({-100, -100, 0}, 1); }
    void scriptWindowPick() { running->script().window(corner1, corner2).enter(); }

    std::vector<std::shared_ptr<cad::Text>> texts;
    cad::Point3 corner1{-kSpacing, kSpacing, 0}, corner2;
};

// The texts get their old strings back and the host takes that in, unrecorded (not timed).
void restoreTexts(TextDrawing& d) {
    cad::memory::HostSettings& settings = d.running->state()->settings;
    const int steps = settings.undoSteps;
    settings.undoSteps = 0;
    for (const auto& t : d.texts) t->setTextString(QStringLiteral("T"));
    d.document().changeSummary().report();
    d.settle();
    settings.undoSteps = steps;
}

void BM_NumberSeriesRun(benchmark::State& state) {
    TextDrawing d(static_cast<int>(state.range(0)));
    auto& form = forms::Forms().Get<text::Frm글자1증가>();
    d.palette->ShowToolForm(form, d.palette->Button(QStringLiteral("Cmd글자1증가")));
    form.Txt말머리->setText(QStringLiteral("N-"));
    cad::memory::HostSettings& settings = d.running->state()->settings;
    const int steps = settings.undoSteps;
    // One run of the tool from its window pick, with the undo history on or off.
    auto timedRun = [&](bool recording) {
        restoreTexts(d);
        d.scriptWindowPick();
        settings.undoSteps = recording ? steps : 0;
        const double seconds = bench::timed([&] {
            form.Cmd확인_Click();
            d.document().changeSummary().report();
            d.settle();
        });
        settings.undoSteps = steps;
        return seconds;
    };
    // The bare pick: what the tool's own pick finds, the previous "TEMP" deleted alike.
    auto barePick = [&] {
        restoreTexts(d);
        d.scriptWindowPick();
        return bench::timed([] { benchmark::DoNotOptimize(host::SelectTextsOnScreen()->Count()); });
    };
    // The first turn finds the caches and the allocator cold, and its pick several times slower
    // than any later one: made once first, it counts in no figure.
    barePick();
    timedRun(false);
    timedRun(true);
    std::vector<double> bares, runs, without, ratios, undoRatios;
    for (auto _ : state) {
        state.PauseTiming();
        bares.push_back(barePick());
        without.push_back(timedRun(false));
        state.ResumeTiming();
        runs.push_back(timedRun(true));
        ratios.push_back(runs.back() / bares.back());
        undoRatios.push_back(runs.back() / without.back());
    }
    if (d.texts.back()->TextString() != QStringLiteral("N-%1").arg(d.texts.size()))
        state.SkipWithError("the texts were not renumbered");
    if (d.document().undoHistory().undoCount() == 0) state.SkipWithError("the runs were not recorded for undo");
    state.counters["texts"] = static_cast<double>(d.texts.size());
    state.counters["bare_pick_ms"] = bench::median(bares) * 1e3;
    state.counters["run_ms"] = bench::median(runs) * 1e3;
    state.counters["run_vs_bare_pick"] = bench::median(ratios);
    state.counters["no_undo_ms"] = bench::median(without) * 1e3;
    state.counters["undo_vs_none"] = bench::median(undoRatios);
}

BENCHMARK(BM_NumberSeriesRun)->Arg(10'000)->Arg(100'000)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks<QApplication>(argc, argv); }
