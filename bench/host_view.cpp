// The built-in host's window with a drawing of 1,000,000 entities open.
//
// - IdleCpuShare: the window shown and a 1 ms timer running (the palette's polling) for 10 s
//   with nothing happening, beside the same timer alone in the same process before the
//   window opened: idle_vs_empty_timer should be 1 within noise (the window draws nothing
//   while nothing changes).
// - ViewResponse: a full drawing at the extents (full_draw_ms), one step of a middle-button
//   pan (pan_ms) and one wheel notch (zoom_ms), each the event and the repaint it causes, and
//   the drawing anew once the zoom has come to rest (settled_draw_ms).
// - SheetDraw: a drawing of 100,000 entities opened from its file, drawn whole on its model tab
//   (model_draw_ms, the figure to set beside earlier builds) and on a layout tab whose one
//   viewport shows all of model space (layout_draw_ms), each the median of runs taken in turn;
//   layout_vs_model is their ratio.

#include "BenchMain.h"
#include "BenchSupport.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfWriter.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

constexpr double kIdleSeconds = 10.0;
using bench::processCpuSeconds;

// Ends the event loop after `milliseconds`. Not by quit(), which closes the windows first: the
// host's window would ask whether to save the drawing, and the run would wait on that box.
void endLoopAfter(int milliseconds) {
    QTimer::singleShot(milliseconds, qApp, [] { QCoreApplication::exit(0); });
}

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
    endLoopAfter(static_cast<int>(seconds * 1000));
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

constexpr int kSheetEntities = 100'000;

// Lines, circles, texts and points spread over the large drawing's square, as that drawing
// holds them, and a sheet whose viewport shows the whole square.
cad::dxf::DxfDrawing sheetOverSpread(int count) {
    using namespace cad::dxf;
    DxfDrawing d;
    std::mt19937 random(42);
    std::uniform_real_distribution<double> pos(0, bench::kLargeExtent), len(1, 100);
    for (int i = 0; i < count; ++i) {
        const double x = pos(random), y = pos(random);
        switch (i % 4) {
        case 0: d.entities.push_back({{}, DxfLine{{x, y, 0}, {x + len(random), y + len(random), 0}}}); break;
        case 1: d.entities.push_back({{}, DxfCircle{{x, y, 0}, len(random) / 4}}); break;
        case 2: {
            DxfText text;
            text.text = QStringLiteral("D13");
            text.insertion = {x, y, 0};
            text.height = 2.5;
            d.entities.push_back({{}, text});
            break;
        }
        default: d.entities.push_back({{}, DxfPoint{{x, y, 0}}});
        }
    }
    auto paper = [](std::vector<DxfGroup> groups) {
        DxfEntity e{{}, DxfUnknown{QStringLiteral("VIEWPORT"), std::move(groups)}};
        e.common.paperSpace = true;
        return e;
    };
    const QString half = QString::number(bench::kLargeExtent / 2), whole = QString::number(bench::kLargeExtent);
    d.entities.push_back(paper({{10, "200"},
                                {20, "150"},
                                {30, "0"},
                                {40, "420"},
                                {41, "297"},
                                {68, "1"},
                                {69, "1"},
                                {12, "200"},
                                {22, "150"},
                                {45, "297"}}));
    d.entities.push_back(paper({{10, "200"},
                                {20, "150"},
                                {30, "0"},
                                {40, "400"},
                                {41, "280"},
                                {68, "2"},
                                {69, "2"},
                                {12, half},
                                {22, half},
                                {17, "0"},
                                {27, "0"},
                                {37, "0"},
                                {45, whole}}));
    d.layouts = {DxfLayout{QStringLiteral("Model"), QStringLiteral("*Model_Space"), 0, {}, {}},
                 DxfLayout{QStringLiteral("Layout1"), QStringLiteral("*Paper_Space"), 1, {}, {}}};
    return d;
}

void SheetDraw(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath("sheet.dxf");
    {
        const std::string data = cad::dxf::writeDxfData(sheetOverSpread(kSheetEntities));
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly)) return state.SkipWithError("no file to write");
        out.write(data.data(), static_cast<qint64>(data.size()));
        if (!out.commit()) return state.SkipWithError("no file written");
    }
    auto host = cad::memory::MemoryHost::create("15.0");
    host->setDrawingFiles(std::make_shared<cad::memory::DxfDrawingFiles>());
    auto doc = std::dynamic_pointer_cast<cad::memory::MemoryDocument>(host->Documents()->Open(path));
    cad::view::DrawingView view;
    view.resize(1200, 800);
    view.setDocument(doc);
    auto drawTab = [&view](std::size_t tab) {
        view.showLayout(tab);
        view.zoomExtents();
        return bench::timed([&] { view.renderDrawing(); });
    };
    drawTab(0);
    drawTab(1);  // the block graphics and first allocations out of the figures
    for (auto _ : state) {
        const bench::Paired p = bench::paired(
            7, [&] { return drawTab(1); }, [&] { return drawTab(0); });
        state.SetIterationTime(p.figure + p.baseline);
        state.counters["layout_draw_ms"] = p.figure * 1e3;
        state.counters["model_draw_ms"] = p.baseline * 1e3;
        state.counters["layout_vs_model"] = p.ratio;
    }
}
BENCHMARK(SheetDraw)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void IdleCpuShare(benchmark::State& state) {
    auto host = bench::largeDrawing();
    for (auto _ : state) {
        const double floor = cpuShareWithTimer(kIdleSeconds);
        cad::view::HostWindow window(host);
        window.show();
        QApplication::processEvents();
        // Let the first drawing happen before the idle time is counted.
        endLoopAfter(1000);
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
