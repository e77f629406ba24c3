// A repaint of the built-in host's window (1600 x 1000 pixels) of a drawing of 100,000
// entities of which a quarter are hatches: squares with a square hole, hatched ANSI31 (one
// family of 45 degree lines) or with a dashed two-family pattern, the rest lines and circles.
//
// - Repaint: at the drawing's extents (patterns far finer than a pixel: light fills) and zoomed
//   in ten times (the patterns' lines drawn, some hundred hatches in view).
//   pattern_ms draws the hatches with their pattern, outline_ms the same drawing whose hatches
//   carry no pattern lines: pattern_vs_outline is their ratio, at each zoom. Built from an
//   earlier tree (which draws every pattern hatch as its outer boundary), pattern_ms is the
//   figure to compare.

#include "BenchMain.h"
#include "PaintSupport.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/DrawingView.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

QByteArray g(double v) { return QByteArray::number(v, 'g', 10); }

QByteArray squareLoop(double x, double y, double side, int flags) {
    QByteArray r = " 92\n" + g(flags | 2) + "\n 72\n0\n 73\n1\n 93\n4\n";
    for (const auto& [px, py] : {std::pair{x, y}, std::pair{x + side, y}, std::pair{x + side, y + side},
                                 std::pair{x, y + side}})
        r += " 10\n" + g(px) + "\n 20\n" + g(py) + "\n";
    return r + " 97\n0\n";
}

// A hatch of the place at x, y; without `pattern` its pattern lines are left out.
QByteArray hatchAt(double x, double y, bool dashed, bool pattern) {
    QByteArray r = "  0\nHATCH\n  8\nH\n100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n0\n210\n0\n220\n0\n230\n1\n  2\n" +
                   QByteArray(dashed ? "ANSI33" : "ANSI31") + "\n 70\n0\n 71\n0\n 91\n2\n" +
                   squareLoop(x, y, 24, 1) + squareLoop(x + 8, y + 8, 8, 0) + " 75\n0\n 76\n1\n 52\n0\n 41\n1\n 77\n0\n";
    if (!pattern) return r + " 78\n0\n 98\n0\n";
    // As a file carries them: offsets turned with the lines, in drawing units.
    const double s = 3.175 / std::sqrt(2.0);
    if (!dashed)
        return r + " 78\n1\n 53\n45\n 43\n0\n 44\n0\n 45\n" + g(-s) + "\n 46\n" + g(s) + "\n 79\n0\n 98\n0\n";
    return r + " 78\n2\n 53\n45\n 43\n0\n 44\n0\n 45\n" + g(-2 * s) + "\n 46\n" + g(2 * s) + "\n 79\n0\n" +
           " 53\n45\n 43\n" + g(s) + "\n 44\n0\n 45\n" + g(-2 * s) + "\n 46\n" + g(2 * s) +
           "\n 79\n2\n 49\n3.175\n 49\n-1.5875\n 98\n0\n";
}

QByteArray hatchedDrawing(bool pattern) {
    QByteArray dxf = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
                     "  0\nSECTION\n  2\nENTITIES\n";
    constexpr int kSide = 317;  // 100,489 places on a grid 30 units apart
    int count = 0;
    for (int i = 0; i < kSide && count < 100'000; ++i) {
        for (int j = 0; j < kSide && count < 100'000; ++j, ++count) {
            const double x = i * 30.0, y = j * 30.0;
            switch (count % 8) {
            case 0:
            case 4: dxf += hatchAt(x, y, count % 8 == 4, pattern); break;
            case 1:
                dxf += "  0\nCIRCLE\n  8\nA\n 10\n" + g(x + 12) + "\n 20\n" + g(y + 12) + "\n 30\n0\n 40\n12\n";
                break;
            default:
                dxf += "  0\nLINE\n  8\nA\n 10\n" + g(x) + "\n 20\n" + g(y) + "\n 30\n0\n 11\n" + g(x + 28) +
                       "\n 21\n" + g(y + (count % 7) * 4) + "\n 31\n0\n";
            }
        }
    }
    return dxf + "  0\nENDSEC\n  0\nEOF\n";
}

void Repaint(benchmark::State& state) {
    QTemporaryDir folder;
    auto host = cad::memory::MemoryHost::create("15.0");
    host->setDrawingFiles(std::make_shared<cad::memory::DxfDrawingFiles>());
    auto patterned = bench::openedDrawing(*host, folder.filePath("pattern.dxf"), hatchedDrawing(true));
    auto outlined = bench::openedDrawing(*host, folder.filePath("outline.dxf"), hatchedDrawing(false));
    if (!patterned || !outlined) {
        state.SkipWithError("the drawings did not open");
        return;
    }
    cad::view::DrawingView patternView, outlineView;
    for (auto [view, doc] : {std::pair{&patternView, patterned}, std::pair{&outlineView, outlined}}) {
        view->setDocument(doc);
        view->resize(1600, 1000);
        view->zoomExtents();
        view->renderDrawing();
    }
    // A tenth of the extents' width, about the middle of the drawing.
    auto zoomIn = [](cad::memory::MemoryDocument& doc) { doc.setView({4300, 4500, 0}, {5250, 5100, 0}); };
    for (auto _ : state) {
        patternView.zoomExtents();
        outlineView.zoomExtents();
        const double outline = bench::wallMs([&] { outlineView.renderDrawing(); });
        const double pattern = bench::wallMs([&] { patternView.renderDrawing(); });
        zoomIn(*patterned);
        zoomIn(*outlined);
        const double outlineNear = bench::wallMs([&] { outlineView.renderDrawing(); });
        const double patternNear = bench::wallMs([&] { patternView.renderDrawing(); });
        state.SetIterationTime((pattern + patternNear) / 1e3);
        state.counters["outline_ms"] = outline;
        state.counters["pattern_ms"] = pattern;
        state.counters["pattern_vs_outline"] = outline > 0 ? pattern / outline : 0;
        state.counters["zoomed_outline_ms"] = outlineNear;
        state.counters["zoomed_pattern_ms"] = patternNear;
        state.counters["zoomed_pattern_vs_outline"] = outlineNear > 0 ? patternNear / outlineNear : 0;
    }
}
BENCHMARK(Repaint)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks<QApplication>(argc, argv); }
