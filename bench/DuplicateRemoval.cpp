// Duplicate removal over 30,000 lines and 30,000 circles of which 10 % are duplicates: the
// indexed finder against the pairwise scan, both filling a selection set and reading every
// object through the host interface (set item, typed cast, end points or centre) on each run.
// Target: the indexed finder at least 100 times faster than the pairwise scan at 30,000.
// BM_SelectLines/N shows what filling the set costs on its own.
//
// The pairwise scan is the baseline and is measured in the same benchmark as the indexed
// finder: five runs of each, taking turns. indexed_ms and pairwise_ms are the medians of the
// runs, speedup the median of the runs' pairwise/indexed ratios. BM_Lines/N and BM_Circles/N
// with the host's reads, BM_FinderOnlyLines/30000 the finders alone.

#include "BenchSupport.h"
#include "geometry/DuplicateFinder.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

// One drawing per size: n lines and n circles (radius 5), every tenth a copy of an earlier one.
std::shared_ptr<cad::memory::MemoryHost> drawing(int n) {
    static std::map<int, std::shared_ptr<cad::memory::MemoryHost>> hosts;
    auto& host = hosts[n];
    if (host) return host;
    host = cad::memory::MemoryHost::create("15.0");
    auto ms = host->document(0)->ModelSpace();
    std::mt19937 random(42);
    std::uniform_real_distribution<double> pos(0, 100'000), len(1, 100);
    std::vector<std::pair<cad::Point3, cad::Point3>> lines;
    std::vector<cad::Point3> centres;
    for (int i = 0; i < n; ++i) {
        if (i % 10 == 9) {
            const auto& line = lines[random() % lines.size()];
            ms->AddLine(line.first, line.second);
            ms->AddCircle(centres[random() % centres.size()], 5);
            continue;
        }
        const cad::Point3 a{pos(random), pos(random), 0};
        lines.emplace_back(a, cad::Point3{a.x + len(random), a.y + len(random), 0});
        ms->AddLine(lines.back().first, lines.back().second);
        centres.push_back({pos(random), pos(random), 0});
        ms->AddCircle(centres.back(), 5);
    }
    return host;
}

cad::SelectionSetPtr select(const std::shared_ptr<cad::memory::MemoryHost>& host, const char* type) {
    auto doc = host->document(0);
    try {
        doc->SelectionSets()->Item("BENCH")->Delete();
    } catch (const cad::Error&) {}
    auto set = doc->SelectionSets()->Add("BENCH");
    set->Select(cad::SelectAll, {}, {}, {0}, {QString::fromUtf8(type)});
    return set;
}

std::vector<geometry::LineEnds> readLines(const cad::SelectionSetPtr& set) {
    const int count = set->Count();
    std::vector<geometry::LineEnds> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto line = cad::entityAs<cad::Line>(set->Item(i));
        lines.push_back({line->StartPoint(), line->EndPoint()});
    }
    return lines;
}

std::vector<cad::Point3> readCentres(const cad::SelectionSetPtr& set) {
    const int count = set->Count();
    std::vector<cad::Point3> centres;
    centres.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) centres.push_back(cad::entityAs<cad::Circle>(set->Item(i))->Center());
    return centres;
}

long long erasedCount(const std::vector<bool>& erased) { return std::count(erased.begin(), erased.end(), true); }

void BM_SelectLines(benchmark::State& state) {
    auto host = drawing(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(select(host, "LINE")->Count());
}

constexpr int kRuns = 5;  // odd: the median speedup is one run's

// Runs both finders (each a callable returning its erased count) in turns and reports them.
template <class Indexed, class Pairwise>
void compare(benchmark::State& state, Indexed&& indexed, Pairwise&& pairwise) {
    long long erasedIndexed = 0, erasedPairwise = 0;
    for (auto _ : state) {
        const bench::Paired p = bench::paired(
            kRuns, [&] { return bench::timed([&] { erasedIndexed = indexed(); }); },
            [&] { return bench::timed([&] { erasedPairwise = pairwise(); }); });
        state.counters["indexed_ms"] = p.figure * 1e3;
        state.counters["pairwise_ms"] = p.baseline * 1e3;
        state.counters["speedup"] = p.ratio > 0 ? 1 / p.ratio : 0;
    }
    state.counters["erased"] = static_cast<double>(erasedIndexed);
    state.counters["erased_pairwise"] = static_cast<double>(erasedPairwise);
}

void BM_Lines(benchmark::State& state) {
    auto host = drawing(static_cast<int>(state.range(0)));
    compare(
        state, [&] { return erasedCount(geometry::FindDuplicateLines(readLines(select(host, "LINE")))); },
        [&] { return erasedCount(geometry::ScanDuplicateLinesPairwise(readLines(select(host, "LINE")))); });
}

void BM_Circles(benchmark::State& state) {
    auto host = drawing(static_cast<int>(state.range(0)));
    compare(
        state, [&] { return erasedCount(geometry::FindDuplicateCircles(readCentres(select(host, "CIRCLE")), 0)); },
        [&] { return erasedCount(geometry::ScanDuplicateCirclesPairwise(readCentres(select(host, "CIRCLE")), 0)); });
}

// The finders alone, on the objects read once beforehand.
void BM_FinderOnlyLines(benchmark::State& state) {
    const auto lines = readLines(select(drawing(static_cast<int>(state.range(0))), "LINE"));
    compare(
        state, [&] { return erasedCount(geometry::FindDuplicateLines(lines)); },
        [&] { return erasedCount(geometry::ScanDuplicateLinesPairwise(lines)); });
}

BENCHMARK(BM_Lines)->Arg(3'000)->Arg(30'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Circles)->Arg(3'000)->Arg(30'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinderOnlyLines)->Arg(30'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectLines)->Arg(30'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
