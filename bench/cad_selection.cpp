// Window and crossing selection in a drawing of 1,000,000 entities: the selection must stay
// quick however large the drawing grows (the spatial index of the built-in host).

#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kEntities = 1'000'000;
constexpr double kExtent = 100'000.0;  // drawing units square

// One drawing for every benchmark: lines, circles and texts spread evenly, a few long lines.
std::shared_ptr<cad::memory::MemoryHost> drawing() {
    static std::shared_ptr<cad::memory::MemoryHost> host = [] {
        auto h = cad::memory::MemoryHost::create("15.0");
        auto ms = h->document(0)->ModelSpace();
        std::mt19937 random(42);
        std::uniform_real_distribution<double> pos(0, kExtent), len(1, 100);
        for (int i = 0; i < kEntities; ++i) {
            const double x = pos(random), y = pos(random);
            switch (i % 4) {
            case 0: ms->AddLine({x, y, 0}, {x + len(random), y + len(random), 0}); break;
            case 1: ms->AddCircle({x, y, 0}, len(random) / 4); break;
            case 2: ms->AddText("D13", {x, y, 0}, 2.5); break;
            default:
                if (i % 1000 == 3)
                    ms->AddLine({x, y, 0}, {x - 5000, y + 5000, 0});
                else
                    ms->AddPoint({x, y, 0});
            }
        }
        return h;
    }();
    return host;
}

// A square window holding about `expected` entities in a drawing of uniform density.
void runSelection(benchmark::State& state, int mode, bool textFilter) {
    auto doc = drawing()->document(0);
    const double side = kExtent * std::sqrt(static_cast<double>(state.range(0)) / kEntities);
    const cad::Point3 a{kExtent / 2, kExtent / 2, 0}, b{kExtent / 2 + side, kExtent / 2 + side, 0};
    const cad::FilterCodes codes = textFilter ? cad::FilterCodes{-4, 0, 0, -4} : cad::FilterCodes{};
    const cad::FilterValues values =
        textFilter ? cad::FilterValues{"<OR", "TEXT", "MTEXT", "OR>"} : cad::FilterValues{};
    int found = 0;
    for (auto _ : state) {
        auto set = doc->SelectionSets()->Add("BENCH");
        set->Select(mode, a, b, codes, values);
        found = set->Count();
        set->Delete();
        benchmark::DoNotOptimize(found);
    }
    state.counters["selected"] = found;
}

void BM_WindowSelection(benchmark::State& state) { runSelection(state, cad::SelectWindow, false); }
void BM_CrossingSelection(benchmark::State& state) { runSelection(state, cad::SelectCrossing, false); }
void BM_CrossingSelectionTexts(benchmark::State& state) { runSelection(state, cad::SelectCrossing, true); }

BENCHMARK(BM_WindowSelection)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingSelection)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingSelectionTexts)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
