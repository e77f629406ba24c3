// What an idle palette costs. The polling timer ticks every millisecond for the whole run, so
// its tick must be cheap and the palette must not burn a core while the user is not typing.
//
// - Tick/*: one tick with the host in front (no key down) and with another window in front.
// - IdleCpuShare/*: the palette loaded against the built-in host, its Timer1 really running
//   at 1 ms in the event loop for 10 s with no key pressed; the counter cpu_share_percent is
//   the CPU time of the process over that wall time (one core = 100).
// - EmptyTimerCpuShare: a 1 ms timer doing nothing, for comparison: what the machine charges
//   for waking up a thousand times a second.

#include "BenchMain.h"
#include "BenchSupport.h"
#include "PaletteBeside.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench::processCpuSeconds;

// The palette beside the built-in host, with a window of another program to put in front.
struct Idle : bench::PaletteBeside {
    Idle() : PaletteBeside(cad::memory::HostSettings{}) {
        otherWindow = desktop.addWindow({.className = "Notepad", .title = "notes.txt"});
        desktop.setForeground(hostWindow);
    }
    desktop::Handle otherWindow = 0;
};

void Tick(benchmark::State& state) {
    Idle idle;
    idle.palette->SetTimer1Enabled(false);
    idle.desktop.setForeground(state.range(0) == 0 ? idle.hostWindow : idle.otherWindow);
    idle.palette->Timer1_Timer();  // docked once
    for (auto _ : state) idle.palette->Timer1_Timer();
}
BENCHMARK(Tick)->Arg(0)->Arg(1)->ArgNames({"other_in_front"});

// Runs the event loop for `seconds` and reports the process's CPU share over it.
void MeasureShare(benchmark::State& state, QTimer& timer, double seconds) {
    long ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    for (auto _ : state) {
        ticks = 0;
        const double cpuBefore = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QTimer::singleShot(static_cast<int>(seconds * 1000), qApp, &QCoreApplication::quit);
        QApplication::exec();
        const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        const double cpu = processCpuSeconds() - cpuBefore;
        state.SetIterationTime(elapsed);
        state.counters["cpu_share_percent"] = 100.0 * cpu / elapsed;
        state.counters["ticks_per_second"] = static_cast<double>(ticks) / elapsed;
    }
}

void IdleCpuShare(benchmark::State& state) {
    Idle idle;
    idle.desktop.setForeground(state.range(0) == 0 ? idle.hostWindow : idle.otherWindow);
    idle.palette->SetTimer1Enabled(true);
    MeasureShare(state, *idle.palette->Timer1, 10.0);
}
BENCHMARK(IdleCpuShare)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"other_in_front"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void EmptyTimerCpuShare(benchmark::State& state) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    timer.start();
    MeasureShare(state, timer, 10.0);
}
BENCHMARK(EmptyTimerCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks<QApplication>(argc, argv); }
