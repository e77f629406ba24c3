// Window and crossing selection in a drawing of 1,000,000 entities: the selection must stay
// quick however large the drawing grows (the spatial index of the built-in host). Beside each
// figure: flat_scan_us, the quickest plain scan of every entity's bounding box we know, and
// speedup_vs_flat, how many times the selection beats that scan (the median of the turns'
// ratios; the scan and the selection take turns, in CPU time of the thread).
// The scan keeps each side of the boxes in an array of floats of its own (half the memory of
// doubles to read), rounded outwards, and tests eight boxes at once with AVX2 where the
// processor has it (only the scan's own function is built for AVX2, chosen when the program
// runs); a block of eight without a box that may be taken costs one test. Its answer is the
// selection's own, and checked against it: a box the floats cannot tell (within a float's step
// of the area's border) is tested again with its doubles, and at a crossing's border the
// entity's geometry decides, as it does in the selection.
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
#include <limits>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

constexpr int kEntities = bench::kLargeEntities;
constexpr double kExtent = bench::kLargeExtent;
using bench::largeDrawing;

// The bounding boxes of the same entities, each side in an array of its own: as doubles, and as
// floats rounded outwards (the float box holds the double one). The entities themselves too, for the crossing's look at the geometry of those at its border,
// and which of them are texts, for the filter.
struct FlatBoxes {
    std::vector<double> minX, minY, maxX, maxY;
    std::vector<float> lowX, lowY, highX, highY;
    std::vector<cad::EntityPtr> entities;
    std::vector<bool> text;
    std::vector<std::uint8_t> textBlocks;  // bit k of byte b: the entity at 8 b + k is a text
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
            const auto b = e->box();
            out.entities.push_back(e);
            const QString name = e->EntityName();
            out.text.push_back(name == QLatin1String("AcDbText") || name == QLatin1String("AcDbMText"));
            out.minX.push_back(b.minX);
            out.minY.push_back(b.minY);
            out.maxX.push_back(b.maxX);
            out.maxY.push_back(b.maxY);
            out.lowX.push_back(floatBelow(b.minX));
            out.lowY.push_back(floatBelow(b.minY));
            out.highX.push_back(floatAbove(b.maxX));
            out.highY.push_back(floatAbove(b.maxY));
        }
        out.textBlocks.assign((out.text.size() + 7) / 8, 0);
        for (std::size_t i = 0; i < out.text.size(); ++i)
            if (out.text[i]) out.textBlocks[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
        return out;
    }();
    return boxes;
}

// CPU time of this thread in microseconds: the machine may be shared, so wall time would
// count the others' work.
double threadMicroseconds() { return bench::threadCpuSeconds() * 1e6; }

// What the scan is asked: the area, window or crossing, and texts alone or everything.
struct Query {
    cad::geometry::Box area;
    bool window;
    bool textsOnly;
};

// The test in doubles: the box inside the area, or for a crossing the entity's geometry touching
// it (the same rules as the selection's), and a text where texts alone are asked for.
bool taken(const FlatBoxes& boxes, std::size_t i, const Query& q) {
    if (q.textsOnly && !boxes.text[i]) return false;
    const auto& a = q.area;
    if (boxes.minX[i] >= a.minX && boxes.maxX[i] <= a.maxX && boxes.minY[i] >= a.minY && boxes.maxY[i] <= a.maxY)
        return true;
    if (q.window) return false;
    return boxes.minX[i] <= a.maxX && boxes.maxX[i] >= a.minX && boxes.minY[i] <= a.maxY && boxes.maxY[i] >= a.minY &&
           cad::geometry::touchesWindow(boxes.entities[i]->shape(), a);
}

// The area's sides as floats, a step outside it and a step inside. The boxes are rounded
// outwards: a box inside the wider area may lie inside the area, one inside the narrower surely
// does; a box overlapping the wider area may touch it.
struct FloatArea {
    float outMinX, outMinY, outMaxX, outMaxY, inMinX, inMinY, inMaxX, inMaxY;
    explicit FloatArea(const cad::geometry::Box& area)
        : outMinX(floatBelow(area.minX)), outMinY(floatBelow(area.minY)), outMaxX(floatAbove(area.maxX)),
          outMaxY(floatAbove(area.maxY)), inMinX(floatAbove(area.minX)), inMinY(floatAbove(area.minY)),
          inMaxX(floatBelow(area.maxX)), inMaxY(floatBelow(area.maxY)) {}
};

// Writes the places of a block of eight boxes from `first`: bit k of `may` says box first + k
// may be taken, of `sure` that it surely is; the others that may be are tested in doubles.
inline std::size_t takeBlock(const FlatBoxes& boxes, const Query& q, std::size_t first, unsigned may, unsigned sure,
                             std::uint32_t* found, std::size_t count) {
    if (q.textsOnly) {
        may &= boxes.textBlocks[first / 8];
        sure &= may;
    }
    for (unsigned bits = may; bits != 0; bits &= bits - 1) {
        const unsigned k = static_cast<unsigned>(__builtin_ctz(bits));
        found[count] = static_cast<std::uint32_t>(first + k);
        count += (sure >> k & 1u) != 0 || taken(boxes, first + k, q);
    }
    return count;
}

// One box at a time: the boxes after the last block of eight, and every box on a machine
// without AVX2.
std::size_t scanPlain(const FlatBoxes& boxes, const Query& q, std::size_t first, std::uint32_t* found,
                      std::size_t count) {
    const FloatArea f(q.area);
    for (std::size_t i = first; i < boxes.lowX.size(); ++i) {
        const float lx = boxes.lowX[i], ly = boxes.lowY[i], hx = boxes.highX[i], hy = boxes.highY[i];
        const bool may = q.window ? lx >= f.outMinX && hx <= f.outMaxX && ly >= f.outMinY && hy <= f.outMaxY
                                  : lx <= f.outMaxX && hx >= f.outMinX && ly <= f.outMaxY && hy >= f.outMinY;
        if (!may || (q.textsOnly && !boxes.text[i])) continue;
        const bool sure = lx >= f.inMinX && hx <= f.inMaxX && ly >= f.inMinY && hy <= f.inMaxY;
        found[count] = static_cast<std::uint32_t>(i);
        count += sure || taken(boxes, i, q);
    }
    return count;
}

#if defined(__x86_64__) || defined(__i386__)
// The four sides' tests of eight boxes, one bit per box where all four hold.
__attribute__((target("avx2"), always_inline)) inline unsigned bits(__m256 a, __m256 b, __m256 c, __m256 d) {
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_and_ps(_mm256_and_ps(a, b), _mm256_and_ps(c, d))));
}

// Eight boxes at once with AVX2; a block without a box that may be taken is passed over after
// one test. Only this function is built for AVX2 (neither the rest of the program nor the
// host's library is), and it runs only where the processor has it.
__attribute__((target("avx2"))) std::size_t scanAvx2(const FlatBoxes& boxes, const Query& q, std::uint32_t* found) {
    const FloatArea f(q.area);
    const std::size_t whole = boxes.lowX.size() / 8 * 8;
    const float* lowX = boxes.lowX.data();
    const float* lowY = boxes.lowY.data();
    const float* highX = boxes.highX.data();
    const float* highY = boxes.highY.data();
    const __m256 outMinX = _mm256_set1_ps(f.outMinX), outMinY = _mm256_set1_ps(f.outMinY);
    const __m256 outMaxX = _mm256_set1_ps(f.outMaxX), outMaxY = _mm256_set1_ps(f.outMaxY);
    const __m256 inMinX = _mm256_set1_ps(f.inMinX), inMinY = _mm256_set1_ps(f.inMinY);
    const __m256 inMaxX = _mm256_set1_ps(f.inMaxX), inMaxY = _mm256_set1_ps(f.inMaxY);
    std::size_t count = 0;
    for (std::size_t i = 0; i < whole; i += 8) {
        const __m256 lx = _mm256_loadu_ps(lowX + i), ly = _mm256_loadu_ps(lowY + i);
        const __m256 hx = _mm256_loadu_ps(highX + i), hy = _mm256_loadu_ps(highY + i);
        const unsigned may =
            q.window ? bits(_mm256_cmp_ps(lx, outMinX, _CMP_GE_OQ), _mm256_cmp_ps(hx, outMaxX, _CMP_LE_OQ),
                            _mm256_cmp_ps(ly, outMinY, _CMP_GE_OQ), _mm256_cmp_ps(hy, outMaxY, _CMP_LE_OQ))
                     : bits(_mm256_cmp_ps(lx, outMaxX, _CMP_LE_OQ), _mm256_cmp_ps(hx, outMinX, _CMP_GE_OQ),
                            _mm256_cmp_ps(ly, outMaxY, _CMP_LE_OQ), _mm256_cmp_ps(hy, outMinY, _CMP_GE_OQ));
        if (may == 0) continue;
        const unsigned sure = bits(_mm256_cmp_ps(lx, inMinX, _CMP_GE_OQ), _mm256_cmp_ps(hx, inMaxX, _CMP_LE_OQ),
                                   _mm256_cmp_ps(ly, inMinY, _CMP_GE_OQ), _mm256_cmp_ps(hy, inMaxY, _CMP_LE_OQ));
        count = takeBlock(boxes, q, i, may, sure, found, count);
    }
    return scanPlain(boxes, q, whole, found, count);
}
#endif

// The places of the entities the query takes, found from the float boxes; those the floats
// cannot tell are tested again in doubles. Returns how many were found, their places first in
// `found`, in drawing order.
std::size_t flatScan(const FlatBoxes& boxes, const Query& q, std::vector<std::uint32_t>& found) {
    // Room for every place: a place is written before it is known to be taken.
    found.resize(boxes.lowX.size());
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return scanAvx2(boxes, q, found.data());
#endif
    return scanPlain(boxes, q, 0, found.data(), 0);
}

// A square window holding about `expected` entities in a drawing of uniform density.
void runSelection(benchmark::State& state, int mode, bool textFilter) {
    auto doc = largeDrawing()->document(0);
    const double side = kExtent * std::sqrt(static_cast<double>(state.range(0)) / kEntities);
    const cad::Point3 a{kExtent / 2, kExtent / 2, 0}, b{kExtent / 2 + side, kExtent / 2 + side, 0};
    const cad::FilterCodes codes = textFilter ? cad::FilterCodes{-4, 0, 0, -4} : cad::FilterCodes{};
    const cad::FilterValues values =
        textFilter ? cad::FilterValues{"<OR", "TEXT", "MTEXT", "OR>"} : cad::FilterValues{};
    const Query query{cad::geometry::Box::of(a, b), mode == cad::SelectWindow, textFilter};
    const FlatBoxes& boxes = flatBoxes();
    std::vector<std::uint32_t> flatFound;
    // The first scan sizes the buffers; the first selection builds the index: neither is
    // what is measured. Both must take the same entities.
    std::size_t flatCount = flatScan(boxes, query, flatFound);
    {
        auto set = doc->SelectionSets()->Add("BENCH");
        set->Select(mode, a, b, codes, values);
        std::vector<const cad::Entity*> selected, scanned;
        for (int i = 0; i < set->Count(); ++i) selected.push_back(set->Item(i).get());
        set->Delete();
        for (std::size_t i = 0; i < flatCount; ++i) scanned.push_back(boxes.entities[flatFound[i]].get());
        std::sort(selected.begin(), selected.end());
        std::sort(scanned.begin(), scanned.end());
        if (selected != scanned) state.SkipWithError("the scan and the selection took different entities");
    }
    auto select = [&] {
        auto set = doc->SelectionSets()->Add("BENCH");
        set->Select(mode, a, b, codes, values);
        const int found = set->Count();
        set->Delete();
        return found;
    };
    int found = 0;
    std::vector<double> scans, selections, ratios;
    for (auto _ : state) {
        double start = threadMicroseconds();
        flatCount = flatScan(boxes, query, flatFound);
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
