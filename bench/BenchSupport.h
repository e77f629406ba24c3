#pragma once

// What several benchmark programs share: a drawing of a million entities in the built-in host,
// the CPU clocks that figures on a shared machine are taken with, the median of repeated runs,
// a bare dxflib parse to set reading figures beside, a run in a fresh process (what
// opening a drawing costs a user who starts the program on it) and the memory it takes.

#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace bench {

constexpr int kLargeEntities = 1'000'000;
constexpr double kLargeExtent = 100'000.0;  // drawing units square

// One drawing per program: lines, circles, texts and points spread evenly, a few long lines.
inline std::shared_ptr<cad::memory::MemoryHost> largeDrawing() {
    static std::shared_ptr<cad::memory::MemoryHost> host = [] {
        auto h = cad::memory::MemoryHost::create("15.0");
        auto ms = h->document(0)->ModelSpace();
        std::mt19937 random(42);
        std::uniform_real_distribution<double> pos(0, kLargeExtent), len(1, 100);
        for (int i = 0; i < kLargeEntities; ++i) {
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

inline double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
// CPU time of the whole process, and of the calling thread alone.
inline double processCpuSeconds() { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }
inline double threadCpuSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

// CPU seconds of the calling thread for one call of `work`.
template <class Work>
double timed(Work&& work) {
    const double start = threadCpuSeconds();
    work();
    return threadCpuSeconds() - start;
}

// The middle of repeated measures (the upper one of the two middle ones for an even count): one
// run that other work on the machine disturbed does not move it.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// A figure and its baseline measured in the same run, `runs` times each and taking turns, so
// that both meet the same load of the machine. Each callable does one run and returns its
// seconds (so that it may leave its own setting up and tearing down out). `ratio` is the median
// of the runs' figure/baseline ratios.
struct Paired {
    double figure = 0, baseline = 0, ratio = 0;
};
template <class Figure, class Baseline>
Paired paired(int runs, Figure&& figure, Baseline&& baseline) {
    std::vector<double> figures, baselines, ratios;
    for (int run = 0; run < runs; ++run) {
        baselines.push_back(baseline());
        figures.push_back(figure());
        ratios.push_back(baselines.back() > 0 ? figures.back() / baselines.back() : 0);
    }
    return {median(figures), median(baselines), median(ratios)};
}

// CPU seconds of the calling thread for dxflib to parse the file with callbacks that keep
// nothing: what reading the file at all costs.
inline double bareParseSeconds(const std::string& path) {
    class Ignore : public DL_CreationAdapter {};
    const double start = threadCpuSeconds();
    DL_Dxf dxf;
    Ignore callbacks;
    dxf.in(path, &callbacks);
    return threadCpuSeconds() - start;
}

// Runs `work` in a child process of its own and returns what it returned (plain data, handed
// back through a pipe): its memory and CPU time are its own, and it meets the allocator and
// the caches as a freshly started program does.
template <class Result, class Work>
Result inChild(Work&& work) {
    static_assert(std::is_trivially_copyable_v<Result>);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // What the parent freed would otherwise be taken again unseen by the measure.
        malloc_trim(0);
        const Result result = work();
        [[maybe_unused]] const auto written = write(pipeEnds[1], &result, sizeof result);
        _exit(0);
    }
    close(pipeEnds[1]);
    Result result{};
    [[maybe_unused]] const auto got = read(pipeEnds[0], &result, sizeof result);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return result;
}

// CPU seconds of a bare parse of the file in a fresh process.
inline double bareParseSecondsInChild(const std::string& path) {
    return inChild<double>([&] {
        const double start = processCpuSeconds();
        (void)bareParseSeconds(path);
        return processCpuSeconds() - start;
    });
}

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); 0 when missing.
inline long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::stol(line.substr(n + 1));
    return 0;
}

// The memory the process holds now, in kB; its peak is counted again from here.
inline long restartPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusKb("VmRSS:");
}

// The bytes the process took at its peak beyond the `rssBeforeKb` it held (see restartPeak).
inline double peakBytesSince(long rssBeforeKb) {
    return static_cast<double>(statusKb("VmHWM:") - rssBeforeKb) * 1024.0;
}

}  // namespace bench
