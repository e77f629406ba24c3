// A text tool that changes many texts: the number series renumbering every text of a drawing,
// run from its window as a user runs it (one window pick, then every text rewritten). Beside
// the figure, bare_pick_ms: the same window pick of the texts through the host and nothing
// else, which any such tool has to do at the least; run_vs_bare_pick is how many times the
// pick the whole run costs (goal: 2 or less).
//
// The host records each run for undo, as the program runs it. Beside run_ms, the same run with
// the undo history off (no_undo_ms), made in the same iterations, and undo_vs_none, how many
// times that the run with recording costs (goal: 1.2 or less).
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

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using bench::threadCpuSeconds;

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

double BarePickSeconds(TextDrawing& d) {
    constexpr int kRepeats = 5;
    std::vector<double> runs;
    for (int r = 0; r < kRepeats; ++r) {
        d.scriptWindowPick();
        const double start = threadCpuSeconds();
        const auto set = host::SelectTextsOnScreen();
        benchmark::DoNotOptimize(set->Count());
        runs.push_back(threadCpuSeconds() - start);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

void BM_NumberSeriesRun(benchmark::State& state) {
    TextDrawing d(static_cast<int>(state.range(0)));
    auto& form = forms::Forms().Get<text::Frm글자1증가>();
    d.palette->ShowToolForm(form, d.palette->Button(QStringLiteral("Cmd글자1증가")));
    form.Txt말머리->setText(QStringLiteral("N-"));
    const double bare = BarePickSeconds(d);
    cad::memory::HostSettings& settings = d.running->state()->settings;
    const int steps = settings.undoSteps;
    // One run: the texts get their old strings back untimed, then the tool runs timed.
    auto timedRun = [&](bool recording) {
        // The history holds the tool's runs only, so that none is dropped while timed.
        settings.undoSteps = 0;
        for (const auto& t : d.texts) t->setTextString(QStringLiteral("T"));
        d.document().changeSummary().report();
        d.settle();
        d.scriptWindowPick();
        settings.undoSteps = recording ? steps : 0;
        const double start = threadCpuSeconds();
        form.Cmd확인_Click();
        d.document().changeSummary().report();
        d.settle();
        return threadCpuSeconds() - start;
    };
    std::vector<double> runs, without;
    for (auto _ : state) {
        // Turn about, so that what the machine does meanwhile falls on both alike.
        without.push_back(timedRun(false));
        runs.push_back(timedRun(true));
    }
    settings.undoSteps = steps;
    if (d.texts.back()->TextString() != QStringLiteral("N-%1").arg(d.texts.size()))
        state.SkipWithError("the texts were not renumbered");
    if (d.document().undoHistory().undoCount() == 0) state.SkipWithError("the runs were not recorded for undo");
    std::sort(runs.begin(), runs.end());
    std::sort(without.begin(), without.end());
    const double run = runs[runs.size() / 2];
    const double none = without[without.size() / 2];
    state.counters["texts"] = static_cast<double>(d.texts.size());
    state.counters["bare_pick_ms"] = bare * 1e3;
    state.counters["run_ms"] = run * 1e3;
    state.counters["run_vs_bare_pick"] = run / bare;
    state.counters["no_undo_ms"] = none * 1e3;
    state.counters["undo_vs_none"] = run / none;
}

BENCHMARK(BM_NumberSeriesRun)->Arg(10'000)->Arg(100'000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks<QApplication>(argc, argv); }
