// A schedule run over 5,000 and over 50,000 bar-mark bubbles: every bubble read (three window
// selections) and the railway table drawn. Reading must cost about the same per bubble however
// many bubbles the drawing holds, so each size reports reading_us_per_bubble beside its
// baseline, baseline_us_per_bubble: the three bare window selections of the same bubbles,
// without any reading or drawing. Each is the median of three runs, in CPU time of the thread.

#include "BenchSupport.h"

#include "schedule/DetailReading.h"
#include "schedule/RailwaySchedule.h"

#include "host/BarMarkBubble.h"
#include "host/HostState.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <vector>

namespace {

constexpr double R = 200;

struct Drawing {
    std::shared_ptr<cad::memory::MemoryHost> host;
    std::vector<cad::EntityPtr> bubbles;
};

// Bubbles in a grid, each with its mark, underline and three detail texts.
Drawing MakeDrawing(int bubbles) {
    Drawing d;
    d.host = cad::memory::MemoryHost::create("15.0");
    auto doc = d.host->document(0);
    host::AcadApp() = d.host;
    host::AcadDoc() = doc;
    auto ms = doc->ModelSpace();
    for (int i = 0; i < bubbles; ++i) {
        const double x = (i % 50) * 25 * R, y = -(i / 50) * 4 * R;
        d.bubbles.push_back(ms->AddCircle({x, y, 0}, R));
        ms->AddText(QStringLiteral("M%1").arg(i), {x - 100, y - 40, 0}, 80);
        ms->AddLine({x - R, y - R, 0}, {x + 10 * R, y - R, 0});
        ms->AddText(QStringLiteral("D%1").arg(13 + 3 * (i % 7)), {x + 1.5 * R, y - 0.9 * R, 0}, 60);
        ms->AddText(QStringLiteral("L=%1").arg(1000 + i), {x + 4 * R, y - 0.9 * R, 0}, 60);
        ms->AddText(QStringLiteral("N=%1").arg(1 + i % 20), {x + 7 * R, y - 0.9 * R, 0}, 60);
    }
    return d;
}

double BaselineSeconds(const Drawing& d) {
    auto sets = d.host->document(0)->SelectionSets();
    auto set = sets->Add("BASE");
    const double start = bench::threadCpuSeconds();
    for (const auto& bubble : d.bubbles) {
        const host::PlanPoint c = host::CentreOf(bubble);
        const host::Window2 m = host::MarkWindow(c, R);
        set->Select(cad::SelectCrossing, host::AtZeroZ(m.first), host::AtZeroZ(m.second));
        set->Select(cad::SelectCrossing, {c.x, c.y, 0}, {c.x, c.y - 1.2 * R, 0});
        set->Select(cad::SelectCrossing, {c.x + R, c.y + R, 0}, {c.x + 10 * R, c.y - 1.8 * R, 0});
        set->Clear();
    }
    set->Delete();
    return bench::threadCpuSeconds() - start;
}

void BM_ScheduleRun(benchmark::State& state) {
    const int bubbles = static_cast<int>(state.range(0));
    std::vector<double> baselineSeconds, readingSeconds;
    for (auto _ : state) {
        state.PauseTiming();
        Drawing d = MakeDrawing(bubbles);
        baselineSeconds.push_back(BaselineSeconds(d));
        schedule::CellTextStyle cell;
        schedule::ScheduleRun run;
        run.cell = &cell;
        run.radius = R;
        run.unit = static_cast<float>(R / 4);
        run.origin = {0, 10000, 0};
        auto sets = d.host->document(0)->SelectionSets();
        const schedule::ReadingSets reading{sets->Add("m"), sets->Add("d"), sets->Add("u")};
        state.ResumeTiming();

        const double start = bench::threadCpuSeconds();
        for (const auto& bubble : d.bubbles) run.records.push_back(schedule::ReadScheduleBubble(run, bubble, reading));
        readingSeconds.push_back(bench::threadCpuSeconds() - start);
        schedule::DrawRailwaySchedule(run, {400, 40, 40});

        state.PauseTiming();
        host::ResetHost();
        d = {};
        state.ResumeTiming();
    }
    state.counters["baseline_selections_ms"] = bench::median(baselineSeconds) * 1000;
    state.counters["reading_ms"] = bench::median(readingSeconds) * 1000;
    state.counters["baseline_us_per_bubble"] = bench::median(baselineSeconds) * 1e6 / bubbles;
    state.counters["reading_us_per_bubble"] = bench::median(readingSeconds) * 1e6 / bubbles;
    state.counters["bubbles"] = bubbles;
}

BENCHMARK(BM_ScheduleRun)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
