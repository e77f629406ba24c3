// Window and crossing selection in a drawing of 1,000,000 entities: the selection must stay
// quick however large the drawing grows (the spatial index of the built-in host). Beside each
// figure: flat_scan_us, the time to test the bounding box of every entity kept in one flat
// array, and speedup_vs_flat, how many times the selection beats that scan.

#include "platform/cad/Cad.h"
#include "platform/cad/geometry/Shape.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <benchmark/benchmark.h>

#include <chrono>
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

// The bounding boxes of the same entities in one array, for the flat scan.
const std::vector<cad::geometry::Box>& flatBoxes() {
    static const std::vector<cad::geometry::Box> boxes = [] {
        std::vector<cad::geometry::Box> out;
        for (const auto& e : drawing()->document(0)->modelSpaceEntities()) out.push_back(e->shape().box());
        return out;
    }();
    return boxes;
}

// Microseconds of one scan of every box for the window (inside) or crossing (overlapping).
double flatScanMicroseconds(const cad::geometry::Box& area, bool window) {
    const auto& boxes = flatBoxes();
    std::vector<std::uint32_t> found;
    constexpr int kRepeats = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < kRepeats; ++r) {
        found.clear();
        for (std::uint32_t i = 0; i < boxes.size(); ++i)
            if (window ? area.contains(boxes[i]) : area.overlaps(boxes[i])) found.push_back(i);
        benchmark::DoNotOptimize(found.data());
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kRepeats;
}

// A square window holding about `expected` entities in a drawing of uniform density.
void runSelection(benchmark::State& state, int mode, bool textFilter) {
    auto doc = drawing()->document(0);
    const double side = kExtent * std::sqrt(static_cast<double>(state.range(0)) / kEntities);
    const cad::Point3 a{kExtent / 2, kExtent / 2, 0}, b{kExtent / 2 + side, kExtent / 2 + side, 0};
    const cad::FilterCodes codes = textFilter ? cad::FilterCodes{-4, 0, 0, -4} : cad::FilterCodes{};
    const cad::FilterValues values =
        textFilter ? cad::FilterValues{"<OR", "TEXT", "MTEXT", "OR>"} : cad::FilterValues{};
    const double flat = flatScanMicroseconds(cad::geometry::Box::of(a, b), mode == cad::SelectWindow);
    int found = 0;
    // The first selection builds the index; it is not what is measured.
    {
        auto set = doc->SelectionSets()->Add("WARM");
        set->Select(mode, a, b, codes, values);
        set->Delete();
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto set = doc->SelectionSets()->Add("BENCH");
        set->Select(mode, a, b, codes, values);
        found = set->Count();
        set->Delete();
        benchmark::DoNotOptimize(found);
    }
    const double each = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    state.counters["selected"] = found;
    state.counters["flat_scan_us"] = flat;
    state.counters["speedup_vs_flat"] = flat / each;
}

void BM_WindowSelection(benchmark::State& state) { runSelection(state, cad::SelectWindow, false); }
void BM_CrossingSelection(benchmark::State& state) { runSelection(state, cad::SelectCrossing, false); }
void BM_CrossingSelectionTexts(benchmark::State& state) { runSelection(state, cad::SelectCrossing, true); }

BENCHMARK(BM_WindowSelection)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingSelection)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingSelectionTexts)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
