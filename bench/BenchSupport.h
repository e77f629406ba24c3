#pragma once

// What several benchmark programs share: a drawing of a million entities in the built-in host
// and the CPU clocks that figures on a shared machine are taken with.

#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <ctime>
#include <memory>
#include <random>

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

}  // namespace bench
