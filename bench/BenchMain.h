#pragma once

// The main of a benchmark program: the registered benchmarks run inside an application object
// of kind App (what painting, windows or timers need); without a display the offscreen
// platform stands in. And the main of one that runs at sizes of drawing.

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstring>

namespace bench {

template <class App>
int runBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Takes the option --large out of the arguments: whether it was given.
inline bool takeLargeOption(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--large") == 0) {
            for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
            --argc;
            return true;
        }
    return false;
}

// Runs `run` once for a drawing of 10,000 and one of 100,000 entities, and of 1,000,000 when
// `large`; it sets its own time.
inline int runAtSizes(const char* name, void (*run)(benchmark::State&), bool large, int argc, char** argv) {
    auto* b = benchmark::RegisterBenchmark(name, run);
    b->Arg(10'000)->Arg(100'000);
    if (large) b->Arg(1'000'000);
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
