// A repaint of the built-in host's window (1600 x 1000 pixels, at the drawing's extents) of a
// drawing of 100,000 entities: lines, circles, fit texts and splines on two layers.
//
// - Repaint: continuous_ms draws the drawing with every layer continuous, dashed_ms the same
//   entities with one layer of two drawn dashed and the other dash-dotted, at a linetype scale
//   that gives dashes of a few pixels; dashed_vs_continuous is their ratio. Built from an
//   earlier tree (which draws every linetype solid), continuous_ms is the figure to compare.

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

QByteArray n(double v) { return QByteArray::number(v, 'g', 10); }

// The drawing; `dashed` gives layer "A" a dashed and layer "B" a dash-dotted linetype.
QByteArray linetypeDrawing(bool dashed) {
    QByteArray dxf = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$LTSCALE\n 40\n60\n  0\nENDSEC\n"
                     "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n 70\n2\n"
                     "  0\nLTYPE\n  2\nDASHED\n 70\n0\n  3\n__ __\n 72\n65\n 73\n2\n 40\n1.5\n 49\n1.0\n 74\n0\n 49\n-0.5\n 74\n0\n"
                     "  0\nLTYPE\n  2\nDASHDOT\n 70\n0\n  3\n__ . __\n 72\n65\n 73\n4\n 40\n2.0\n 49\n1.0\n 74\n0\n"
                     " 49\n-0.5\n 74\n0\n 49\n0.0\n 74\n0\n 49\n-0.5\n 74\n0\n  0\nENDTAB\n"
                     "  0\nTABLE\n  2\nLAYER\n 70\n2\n";
    dxf += "  0\nLAYER\n  2\nA\n 70\n0\n 62\n3\n  6\n" + QByteArray(dashed ? "DASHED" : "CONTINUOUS") + "\n";
    dxf += "  0\nLAYER\n  2\nB\n 70\n0\n 62\n4\n  6\n" + QByteArray(dashed ? "DASHDOT" : "CONTINUOUS") + "\n";
    dxf += "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    constexpr int kSide = 317;  // 100,489 places on a grid 30 units apart
    int count = 0;
    for (int i = 0; i < kSide && count < 100'000; ++i) {
        for (int j = 0; j < kSide && count < 100'000; ++j, ++count) {
            const double x = i * 30.0, y = j * 30.0;
            const QByteArray layer = (count % 2) ? "A" : "B";
            switch (count % 20) {
            case 0:  // a circle
                dxf += "  0\nCIRCLE\n  8\n" + layer + "\n 10\n" + n(x) + "\n 20\n" + n(y) + "\n 30\n0\n 40\n12\n";
                break;
            case 1:  // a fit text
                dxf += "  0\nTEXT\n  8\n" + layer + "\n 10\n" + n(x) + "\n 20\n" + n(y) + "\n 30\n0\n 40\n4\n  1\nGRID\n"
                       " 72\n5\n 11\n" + n(x + 25) + "\n 21\n" + n(y + 5) + "\n 31\n0\n";
                break;
            case 2:  // a cubic spline
                dxf += "  0\nSPLINE\n  8\n" + layer + "\n 70\n8\n 71\n3\n 72\n8\n 73\n4\n 74\n0\n"
                       " 40\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n1\n 40\n1\n 40\n1\n 40\n1\n"
                       " 10\n" + n(x) + "\n 20\n" + n(y) + "\n 30\n0\n 10\n" + n(x + 8) + "\n 20\n" + n(y + 20) +
                       "\n 30\n0\n 10\n" + n(x + 16) + "\n 20\n" + n(y - 10) + "\n 30\n0\n 10\n" + n(x + 25) +
                       "\n 20\n" + n(y + 5) + "\n 30\n0\n";
                break;
            default:  // a line across its place
                dxf += "  0\nLINE\n  8\n" + layer + "\n 10\n" + n(x) + "\n 20\n" + n(y) + "\n 30\n0\n 11\n" + n(x + 28) +
                       "\n 21\n" + n(y + (count % 7) * 4) + "\n 31\n0\n";
            }
        }
    }
    dxf += "  0\nENDSEC\n  0\nEOF\n";
    return dxf;
}

void Repaint(benchmark::State& state) {
    QTemporaryDir folder;
    auto host = cad::memory::MemoryHost::create("15.0");
    host->setDrawingFiles(std::make_shared<cad::memory::DxfDrawingFiles>());
    auto continuous = bench::openedDrawing(*host, folder.filePath("continuous.dxf"), linetypeDrawing(false));
    auto dashed = bench::openedDrawing(*host, folder.filePath("dashed.dxf"), linetypeDrawing(true));
    if (!continuous || !dashed) {
        state.SkipWithError("the drawings did not open");
        return;
    }
    cad::view::DrawingView continuousView, dashedView;
    for (auto [view, doc] : {std::pair{&continuousView, continuous}, std::pair{&dashedView, dashed}}) {
        view->setDocument(doc);
        view->resize(1600, 1000);
        view->zoomExtents();
        view->renderDrawing();
    }
    for (auto _ : state) {
        const double plain = bench::wallMs([&] { continuousView.renderDrawing(); });
        const double withDashes = bench::wallMs([&] { dashedView.renderDrawing(); });
        state.SetIterationTime(withDashes / 1e3);
        state.counters["continuous_ms"] = plain;
        state.counters["dashed_ms"] = withDashes;
        state.counters["dashed_vs_continuous"] = plain > 0 ? withDashes / plain : 0;
        state.counters["pixels_per_unit"] = 1.0 / dashedView.transform().unitsPerPixel();
    }
}
BENCHMARK(Repaint)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks<QApplication>(argc, argv); }
