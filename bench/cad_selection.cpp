// Window and crossing selection in a drawing of 1,000,000 entities: the selection must stay
// quick however large the drawing grows (the spatial index of the built-in host). Beside each
// figure: flat_scan_us, the time to test the bounding box of every entity kept in one flat
// array, and speedup_vs_flat, how many times the selection beats that scan (both in CPU time
// of the thread). Goal: speedup_vs_flat of at least 10 at every size, window and crossing;
// each selection is timed whole, from adding the set to deleting it.

#include "BenchSupport.h"
#include "platform/cad/Cad.h"
#include "platform/cad/geometry/Shape.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntities = bench::kLargeEntities;
constexpr double kExtent = bench::kLargeExtent;
using bench::largeDrawing;

// The bounding boxes of the same entities in one array, for the flat scan.
struct FlatBox {
    double minX, minY, maxX, maxY;
};
const std::vector<FlatBox>& flatBoxes() {
    static const std::vector<FlatBox> boxes = [] {
        std::vector<FlatBox> out;
        for (const auto& e : largeDrawing()->document(0)->modelSpaceEntities()) {
            const auto b = e->shape().box();
            out.push_back({b.minX, b.minY, b.maxX, b.maxY});
        }
        return out;
    }();
    return boxes;
}

// CPU time of this thread in microseconds: the machine may be shared, so wall time would
// count the others' work.
double threadMicroseconds() { return bench::threadCpuSeconds() * 1e6; }

// Microseconds of one scan of every box for the window (inside) or crossing (overlapping).
double flatScanMicroseconds(const cad::geometry::Box& area, bool window) {
    const auto& boxes = flatBoxes();
    std::vector<std::uint32_t> found;
    constexpr int kRepeats = 5;
    const double start = threadMicroseconds();
    for (int r = 0; r < kRepeats; ++r) {
        found.clear();
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            const FlatBox& b = boxes[i];
            const bool hit =
                window ? b.minX >= area.minX && b.maxX <= area.maxX && b.minY >= area.minY && b.maxY <= area.maxY
                       : b.minX <= area.maxX && b.maxX >= area.minX && b.minY <= area.maxY && b.maxY >= area.minY;
            if (hit) found.push_back(i);
        }
        benchmark::DoNotOptimize(found.data());
    }
    return (threadMicroseconds() - start) / kRepeats;
}

// A square window holding about `expected` entities in a drawing of uniform density.
void runSelection(benchmark::State& state, int mode, bool textFilter) {
    auto doc = largeDrawing()->document(0);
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
    const double start = threadMicroseconds();
    for (auto _ : state) {
        auto set = doc->SelectionSets()->Add("BENCH");
        set->Select(mode, a, b, codes, values);
        found = set->Count();
        set->Delete();
        benchmark::DoNotOptimize(found);
    }
    const double each = (threadMicroseconds() - start) / static_cast<double>(state.iterations());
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
