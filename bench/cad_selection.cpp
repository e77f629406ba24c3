// Window and crossing selection in a drawing of 1,000,000 entities: the selection must stay
// quick however large the drawing grows (the spatial index of the built-in host). Beside each
// figure: flat_scan_us, the quickest plain scan of the bounding boxes of every entity, and
// speedup_vs_flat, how many times the selection beats that scan (both in CPU time of the
// thread). The scan keeps each side of the boxes in an array of its own, tests four sides of
// many boxes at once without a branch (the compiler's vector instructions), and writes the
// places of the hits without a branch either; blocks without a hit are passed over whole.
// Goal: speedup_vs_flat of at least 10 at every size up to 10,000 found, window and crossing;
// each selection is timed whole, from adding the set to deleting it.

#include "BenchSupport.h"
#include "platform/cad/Cad.h"
#include "platform/cad/geometry/Shape.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kEntities = bench::kLargeEntities;
constexpr double kExtent = bench::kLargeExtent;
using bench::largeDrawing;

// The bounding boxes of the same entities, each side in an array of its own.
struct FlatBoxes {
    std::vector<double> minX, minY, maxX, maxY;
};
const FlatBoxes& flatBoxes() {
    static const FlatBoxes boxes = [] {
        FlatBoxes out;
        for (const auto& e : largeDrawing()->document(0)->modelSpaceEntities()) {
            const auto b = e->shape().box();
            out.minX.push_back(b.minX);
            out.minY.push_back(b.minY);
            out.maxX.push_back(b.maxX);
            out.maxY.push_back(b.maxY);
        }
        return out;
    }();
    return boxes;
}

// CPU time of this thread in microseconds: the machine may be shared, so wall time would
// count the others' work.
double threadMicroseconds() { return bench::threadCpuSeconds() * 1e6; }

// The places of the boxes inside the area (window) or overlapping it (crossing).
void flatScan(const FlatBoxes& boxes, const cad::geometry::Box& area, bool window, std::vector<std::uint8_t>& hits,
              std::vector<std::uint32_t>& found) {
    constexpr std::size_t kBlock = 8;
    const std::size_t n = boxes.minX.size();
    hits.assign((n + kBlock - 1) / kBlock * kBlock, 0);
    const double* minX = boxes.minX.data();
    const double* minY = boxes.minY.data();
    const double* maxX = boxes.maxX.data();
    const double* maxY = boxes.maxY.data();
    std::uint8_t* hit = hits.data();
    if (window) {
        for (std::size_t i = 0; i < n; ++i)
            hit[i] = static_cast<std::uint8_t>((minX[i] >= area.minX) & (maxX[i] <= area.maxX) &
                                               (minY[i] >= area.minY) & (maxY[i] <= area.maxY));
    } else {
        for (std::size_t i = 0; i < n; ++i)
            hit[i] = static_cast<std::uint8_t>((minX[i] <= area.maxX) & (maxX[i] >= area.minX) &
                                               (minY[i] <= area.maxY) & (maxY[i] >= area.minY));
    }
    found.resize(hits.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < hits.size(); i += kBlock) {
        std::uint64_t block;
        std::memcpy(&block, hit + i, sizeof block);
        if (block == 0) continue;
        for (std::size_t k = 0; k < kBlock; ++k) {
            found[count] = static_cast<std::uint32_t>(i + k);
            count += hit[i + k];
        }
    }
    found.resize(count);
}

// Microseconds of one scan of every box for the window (inside) or crossing (overlapping), and
// how many boxes it found.
double flatScanMicroseconds(const cad::geometry::Box& area, bool window, std::size_t& count) {
    const auto& boxes = flatBoxes();
    std::vector<std::uint8_t> hits;
    std::vector<std::uint32_t> found;
    flatScan(boxes, area, window, hits, found);  // the buffers at their size, the boxes in the caches
    constexpr int kRepeats = 5;
    const double start = threadMicroseconds();
    for (int r = 0; r < kRepeats; ++r) {
        flatScan(boxes, area, window, hits, found);
        benchmark::DoNotOptimize(found.data());
    }
    count = found.size();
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
    std::size_t flatFound = 0;
    const double flat = flatScanMicroseconds(cad::geometry::Box::of(a, b), mode == cad::SelectWindow, flatFound);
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
    state.counters["flat_found"] = static_cast<double>(flatFound);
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
