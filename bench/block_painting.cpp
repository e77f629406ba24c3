// Block references in the built-in host's window and in the previews written on save.
//
// - BlockFrame/<drawing>: one frame of the window (1200 x 800 pixels, at the drawing's
//   extents) drawn anew, beside the same window drawing as many plain lines as the frame drew
//   pieces (baseline_lines_ms). Drawings: a block that holds four references to itself; seven
//   levels of ten references (ten million lines); and three levels of a hundred references
//   each at a place of its own (a million distinct lines, more than a frame draws: the frame
//   stops at the budget and shows the rest as extents). preview_ms is the preview a save
//   writes of the same drawing, open_ms the opening of the file and save_ms a whole save with
//   its preview.

#include "BenchMain.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/Thumbnail.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

double msOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

QByteArray insertGroups(const QByteArray& block, double x, double y) {
    return "  0\nINSERT\n  8\n0\n  2\n" + block + "\n 10\n" + QByteArray::number(x) + "\n 20\n" +
           QByteArray::number(y) + "\n 30\n0\n 41\n1\n 42\n1\n";
}

QByteArray blockGroups(const QByteArray& name, const QByteArray& content) {
    return "  0\nBLOCK\n  8\n0\n  2\n" + name + "\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\n" + name + "\n" + content +
           "  0\nENDBLK\n  8\n0\n";
}

const QByteArray kLine = "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n";

QByteArray drawingOf(const QByteArray& blocks, const QByteArray& entities) {
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n" + blocks +
           "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

QByteArray selfFanout() {
    QByteArray content = kLine;
    for (int i = 0; i < 4; ++i) content += insertGroups("A", i, 0);
    return drawingOf(blockGroups("A", content), insertGroups("A", 0, 0));
}

QByteArray fanout10Depth7() {
    QByteArray blocks = blockGroups("L0", kLine);
    for (int level = 1; level <= 7; ++level) {
        QByteArray content;
        for (int i = 0; i < 10; ++i) content += insertGroups("L" + QByteArray::number(level - 1), 2 * i, 0);
        blocks += blockGroups("L" + QByteArray::number(level), content);
    }
    return drawingOf(blocks, insertGroups("L7", 0, 0));
}

QByteArray distinctMillion() {
    QByteArray l1, l2, l3;
    for (int i = 0; i < 100; ++i) {
        l1 += insertGroups("L0", 1.0 * i, 0);
        l2 += insertGroups("L1", 0, 1.0 * i);
        l3 += insertGroups("L2", 0.07 * i, 0.05 * i);
    }
    return drawingOf(blockGroups("L0", kLine) + blockGroups("L1", l1) + blockGroups("L2", l2) + blockGroups("L3", l3),
                     insertGroups("L3", 0, 0));
}

void BlockFrame(benchmark::State& state, const std::function<QByteArray()>& drawing) {
    QTemporaryDir folder;
    const QString path = folder.filePath("drawing.dxf");
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(drawing());
    }
    auto host = cad::memory::MemoryHost::create("15.0");
    auto files = std::make_shared<cad::memory::DxfDrawingFiles>();
    files->setThumbnailMaker([](const cad::memory::MemoryDocument& from, const std::vector<cad::EntityPtr>& entities) {
        return cad::view::RenderThumbnail(from, entities);
    });
    host->setDrawingFiles(files);
    std::shared_ptr<cad::memory::MemoryDocument> doc;
    const double open =
        msOf([&] { doc = std::dynamic_pointer_cast<cad::memory::MemoryDocument>(host->Documents()->Open(path)); });
    cad::view::DrawingView view;
    view.setDocument(doc);
    view.resize(1200, 800);
    view.zoomExtents();
    view.renderDrawing();
    const std::size_t pieces = view.lastPaint().pieces;

    // The baseline: as many plain lines of the same size in model space, at the same scale.
    auto plainHost = cad::memory::MemoryHost::create("15.0");
    auto plainDoc = plainHost->document(0);
    for (std::size_t i = 0; i < pieces; ++i) {
        const double x = static_cast<double>(i % 100), y = static_cast<double>(i / 100 % 100);
        plainDoc->ModelSpace()->AddLine({x, y, 0}, {x + 1, y + 1, 0});
    }
    cad::view::DrawingView plainView;
    plainView.setDocument(plainDoc);
    plainView.resize(1200, 800);
    plainView.zoomExtents();

    for (auto _ : state) {
        const double frame = msOf([&] { view.renderDrawing(); });
        const double baseline = msOf([&] { plainView.renderDrawing(); });
        const double preview =
            msOf([&] { cad::view::RenderThumbnail(*doc, doc->modelSpace().entities()); });
        const double save = msOf([&] { files->saveDrawing(folder.filePath("saved.dxf"), *doc); });
        state.SetIterationTime(frame / 1e3);
        state.counters["open_ms"] = open;
        state.counters["save_ms"] = save;
        state.counters["frame_ms"] = frame;
        state.counters["baseline_lines_ms"] = baseline;
        state.counters["preview_ms"] = preview;
        state.counters["pieces"] = static_cast<double>(view.lastPaint().pieces);
        state.counters["blocks_drawn"] = static_cast<double>(view.lastPaint().blocksDrawn);
        state.counters["blocks_as_extents"] = static_cast<double>(view.lastPaint().blocksAsExtents);
    }
}
BENCHMARK_CAPTURE(BlockFrame, self_fanout, selfFanout)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BlockFrame, fanout10_depth7, fanout10Depth7)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BlockFrame, distinct_million, distinctMillion)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks<QApplication>(argc, argv); }
