// Window and crossing selection in a drawing of 1,000,000 entities: the selection must stay
// quick however large the drawing grows (the spatial index of the built-in host). Beside each
// figure: flat_scan_us, the quickest plain scan of the bounding boxes of every entity we know,
// and speedup_vs_flat, how many times the selection beats that scan (the median of the turns'
// ratios; the scan and the selection take turns, in CPU time of the thread).
// The scan keeps each side of the boxes in an array of floats of its own (half the memory of
// doubles to read), rounded outwards, tests eight boxes at once without a branch (this file is
// compiled for the machine it runs on, -O3 -march=native, the host's library is not), and writes
// the places of the hits without a branch either; blocks without a hit are passed over whole.
// Its answer is exact: a box the floats cannot tell (within a float's step of the area's
// border) is tested again with its doubles, and the answer is checked against a scan in doubles.
// Goal: speedup_vs_flat of at least 10 at every size up to 10,000 found, window and crossing;
// each selection is timed whole, from adding the set to deleting it.

#include "BenchSupport.h"
#include "platform/cad/Cad.h"
#include "platform/cad/geometry/Shape.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr int kEntities = bench::kLargeEntities;
constexpr double kExtent = bench::kLargeExtent;
using bench::largeDrawing;

// The bounding boxes of the same entities, each side in an array of its own: as doubles, and as
// floats rounded outwards (the float box holds the double one).
struct FlatBoxes {
    std::vector<double> minX, minY, maxX, maxY;
    std::vector<float> lowX, lowY, highX, highY;
};

float floatBelow(double v) {
    float f = static_cast<float>(v);
    return static_cast<double>(f) > v ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}
float floatAbove(double v) {
    float f = static_cast<float>(v);
    return static_cast<double>(f) < v ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

const FlatBoxes& flatBoxes() {
    static const FlatBoxes boxes = [] {
        FlatBoxes out;
        for (const auto& e : largeDrawing()->document(0)->modelSpaceEntities()) {
            const auto b = e->shape().box();
            out.minX.push_back(b.minX);
            out.minY.push_back(b.minY);
            out.maxX.push_back(b.maxX);
            out.maxY.push_back(b.maxY);
            out.lowX.push_back(floatBelow(b.minX));
            out.lowY.push_back(floatBelow(b.minY));
            out.highX.push_back(floatAbove(b.maxX));
            out.highY.push_back(floatAbove(b.maxY));
        }
        return out;
    }();
    return boxes;
}

// CPU time of this thread in microseconds: the machine may be shared, so wall time would
// count the others' work.
double threadMicroseconds() { return bench::threadCpuSeconds() * 1e6; }

// The test in doubles: the box inside the area (window) or overlapping it (crossing).
bool boxTaken(const FlatBoxes& boxes, std::size_t i, const cad::geometry::Box& area, bool window) {
    if (window)
        return boxes.minX[i] >= area.minX && boxes.maxX[i] <= area.maxX && boxes.minY[i] >= area.minY &&
               boxes.maxY[i] <= area.maxY;
    return boxes.minX[i] <= area.maxX && boxes.maxX[i] >= area.minX && boxes.minY[i] <= area.maxY &&
           boxes.maxY[i] >= area.minY;
}

// The places of the boxes inside the area (window) or overlapping it (crossing), from the
// floats: each box gets bit 1 where it may be taken and bit 2 where it surely is; those with
// bit 1 alone are tested again in doubles.
// Returns how many were found, their places first in `found`.
std::size_t flatScan(const FlatBoxes& boxes, const cad::geometry::Box& area, bool window,
                     std::vector<std::uint8_t>& hits, std::vector<std::uint32_t>& found) {
    constexpr std::size_t kBlock = 8;
    const std::size_t n = boxes.lowX.size();
    // Every box's byte is written below: only the ones after the last box are zeroed.
    hits.resize((n + kBlock - 1) / kBlock * kBlock);
    std::fill(hits.begin() + static_cast<std::ptrdiff_t>(n), hits.end(), std::uint8_t{0});
    const float* lowX = boxes.lowX.data();
    const float* lowY = boxes.lowY.data();
    const float* highX = boxes.highX.data();
    const float* highY = boxes.highY.data();
    std::uint8_t* hit = hits.data();
    // The area's sides as floats a step outside (what may be taken) and a step inside.
    const float outMinX = floatBelow(area.minX), outMinY = floatBelow(area.minY);
    const float outMaxX = floatAbove(area.maxX), outMaxY = floatAbove(area.maxY);
    const float inMinX = floatAbove(area.minX), inMinY = floatAbove(area.minY);
    const float inMaxX = floatBelow(area.maxX), inMaxY = floatBelow(area.maxY);
    if (window) {
        // low <= min and max <= high: inside the wider area may be taken, inside the narrower is.
        for (std::size_t i = 0; i < n; ++i) {
            const int may = (lowX[i] >= outMinX) & (highX[i] <= outMaxX) & (lowY[i] >= outMinY) & (highY[i] <= outMaxY);
            const int sure = (lowX[i] >= inMinX) & (highX[i] <= inMaxX) & (lowY[i] >= inMinY) & (highY[i] <= inMaxY);
            hit[i] = static_cast<std::uint8_t>(may | (sure << 1));
        }
    } else {
        // min < next float above low, max > next float below high: strictly across the
        // narrower area, a box surely overlaps.
        for (std::size_t i = 0; i < n; ++i) {
            const int may = (lowX[i] <= outMaxX) & (highX[i] >= outMinX) & (lowY[i] <= outMaxY) & (highY[i] >= outMinY);
            const int sure = (lowX[i] < inMaxX) & (highX[i] > inMinX) & (lowY[i] < inMaxY) & (highY[i] > inMinY);
            hit[i] = static_cast<std::uint8_t>(may | (sure << 1));
        }
    }
    // Room for every place: a place is written before it is known to be a hit.
    if (found.size() < hits.size()) found.resize(hits.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < hits.size(); i += kBlock) {
        std::uint64_t block;
        std::memcpy(&block, hit + i, sizeof block);
        if (block == 0) continue;
        for (std::size_t k = 0; k < kBlock; ++k) {
            const std::uint8_t h = hit[i + k];
            found[count] = static_cast<std::uint32_t>(i + k);
            count += h == 1 ? boxTaken(boxes, i + k, area, window) : h >> 1;
        }
    }
    return count;
}

// How many boxes the plain test in doubles takes: what the scan must find.
std::size_t doubleCount(const FlatBoxes& boxes, const cad::geometry::Box& area, bool window) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < boxes.minX.size(); ++i) count += boxTaken(boxes, i, area, window);
    return count;
}

// A square window holding about `expected` entities in a drawing of uniform density.
void runSelection(benchmark::State& state, int mode, bool textFilter) {
    auto doc = largeDrawing()->document(0);
    const double side = kExtent * std::sqrt(static_cast<double>(state.range(0)) / kEntities);
    const cad::Point3 a{kExtent / 2, kExtent / 2, 0}, b{kExtent / 2 + side, kExtent / 2 + side, 0};
    const cad::FilterCodes codes = textFilter ? cad::FilterCodes{-4, 0, 0, -4} : cad::FilterCodes{};
    const cad::FilterValues values =
        textFilter ? cad::FilterValues{"<OR", "TEXT", "MTEXT", "OR>"} : cad::FilterValues{};
    const auto area = cad::geometry::Box::of(a, b);
    const bool window = mode == cad::SelectWindow;
    const FlatBoxes& boxes = flatBoxes();
    std::vector<std::uint8_t> hits;
    std::vector<std::uint32_t> flatFound;
    // The first scan sizes the buffers; the first selection builds the index: neither is
    // what is measured.
    std::size_t flatCount = flatScan(boxes, area, window, hits, flatFound);
    if (flatCount != doubleCount(boxes, area, window)) state.SkipWithError("the float scan is not exact");
    auto select = [&] {
        auto set = doc->SelectionSets()->Add("BENCH");
        set->Select(mode, a, b, codes, values);
        const int found = set->Count();
        set->Delete();
        return found;
    };
    select();
    int found = 0;
    std::vector<double> scans, selections, ratios;
    for (auto _ : state) {
        double start = threadMicroseconds();
        flatCount = flatScan(boxes, area, window, hits, flatFound);
        benchmark::DoNotOptimize(flatFound.data());
        scans.push_back(threadMicroseconds() - start);
        start = threadMicroseconds();
        found = select();
        benchmark::DoNotOptimize(found);
        selections.push_back(threadMicroseconds() - start);
        ratios.push_back(scans.back() / selections.back());
    }
    state.counters["selected"] = found;
    state.counters["selection_us"] = bench::median(selections);
    state.counters["flat_found"] = static_cast<double>(flatCount);
    state.counters["flat_scan_us"] = bench::median(scans);
    state.counters["speedup_vs_flat"] = bench::median(ratios);
}

void BM_WindowSelection(benchmark::State& state) { runSelection(state, cad::SelectWindow, false); }
void BM_CrossingSelection(benchmark::State& state) { runSelection(state, cad::SelectCrossing, false); }
void BM_CrossingSelectionTexts(benchmark::State& state) { runSelection(state, cad::SelectCrossing, true); }

BENCHMARK(BM_WindowSelection)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(201)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingSelection)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(201)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingSelectionTexts)->Arg(1000)->Iterations(201)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
