// The built-in host's window with a drawing of 1,000,000 entities open.
//
// - IdleCpuShare: the window shown and a 1 ms timer running (the palette's polling) for 10 s
//   with nothing happening, beside the same timer alone in the same process before the
//   window opened: idle_vs_empty_timer should be 1 within noise (the window draws nothing
//   while nothing changes).
// - ViewResponse: a full drawing at the extents (full_draw_ms), one step of a middle-button
//   pan (pan_ms) and one wheel notch (zoom_ms), each the event and the repaint it causes, and
//   the drawing anew once the zoom has come to rest (settled_draw_ms).

#include "BenchMain.h"
#include "BenchSupport.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double kIdleSeconds = 10.0;
using bench::processCpuSeconds;

// The process's CPU share (one core = 100) over `seconds` of the event loop with a 1 ms timer.
double cpuShareWithTimer(double seconds) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    long ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(static_cast<int>(seconds * 1000), qApp, &QCoreApplication::quit);
    QApplication::exec();
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    return 100.0 * (processCpuSeconds() - cpuBefore) / elapsed;
}

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void ViewResponse(benchmark::State& state) {
    auto host = bench::largeDrawing();
    cad::view::HostWindow window(host);
    window.show();
    QApplication::processEvents();
    cad::view::DrawingView* view = window.view();
    view->zoomExtents();
    view->repaint();
    const QPointF middle(view->width() / 2.0, view->height() / 2.0);
    auto send = [view](QEvent& event) { QCoreApplication::sendEvent(view, &event); };
    for (auto _ : state) {
        const double full = millisecondsOf([&] { view->renderDrawing(); });
        QMouseEvent press(QEvent::MouseButtonPress, middle, view->mapToGlobal(middle), Qt::MiddleButton,
                          Qt::MiddleButton, Qt::NoModifier);
        send(press);
        const QPointF moved = middle + QPointF(40, 25);
        const double pan = millisecondsOf([&] {
            QMouseEvent move(QEvent::MouseMove, moved, view->mapToGlobal(moved), Qt::NoButton, Qt::MiddleButton,
                             Qt::NoModifier);
            send(move);
            view->repaint();
        });
        QMouseEvent release(QEvent::MouseButtonRelease, moved, view->mapToGlobal(moved), Qt::MiddleButton, Qt::NoButton,
                            Qt::NoModifier);
        send(release);
        const double zoom = millisecondsOf([&] {
            QWheelEvent wheel(middle, view->mapToGlobal(middle), {}, {0, 120 * 3}, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            send(wheel);
            view->repaint();
        });
        const double settled = millisecondsOf([&] { view->renderDrawing(); });
        state.SetIterationTime((full + pan + zoom + settled) / 1e3);
        state.counters["full_draw_ms"] = full;
        state.counters["units_per_pixel"] = view->transform().unitsPerPixel();
        state.counters["pan_ms"] = pan;
        state.counters["zoom_ms"] = zoom;
        state.counters["settled_draw_ms"] = settled;
        view->zoomExtents();
    }
}
BENCHMARK(ViewResponse)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void IdleCpuShare(benchmark::State& state) {
    auto host = bench::largeDrawing();
    for (auto _ : state) {
        const double floor = cpuShareWithTimer(kIdleSeconds);
        cad::view::HostWindow window(host);
        window.show();
        QApplication::processEvents();
        // Let the first drawing happen before the idle time is counted.
        QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
        QApplication::exec();
        const double idle = cpuShareWithTimer(kIdleSeconds);
        state.SetIterationTime(kIdleSeconds);
        state.counters["empty_timer_cpu_percent"] = floor;
        state.counters["idle_cpu_percent"] = idle;
        state.counters["idle_vs_empty_timer"] = floor > 0 ? idle / floor : 0;
    }
}
BENCHMARK(IdleCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks<QApplication>(argc, argv); }
