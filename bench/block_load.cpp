// Opening a drawing of many small block definitions: `count` blocks of one line each, each
// inserted once in model space, read from a DXF file into the built-in host (its spatial index
// built by the first selection, as in host_load). Opening should grow in proportion to the
// drawing, so beside each figure stand:
// - half_ms and vs_half: the same drawing with half as many blocks, opened in turns with the
//   whole one; vs_half is the median of the turns' ratios (2.0 where the time grows in
//   proportion; it was 4.2 when each entity read into a definition walked every block, and
//   the load took 2.1 s at 10,000 blocks and 8.7 s at 20,000);
// - lines_ms and vs_lines: a drawing of as many lines and as many circles straight in model
//   space, without blocks, opened in the same turns: what the same number of entities costs
//   when no block is involved.
// Times are the thread's CPU time; the drawing is made and written once per size.

#include "BenchMain.h"
#include "BenchSupport.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <map>

namespace {

using namespace cad::dxf;

DxfDrawing blockDrawing(int count, bool asBlocks) {
    DxfDrawing d;
    DxfLayer layer;
    layer.name = QStringLiteral("0");
    d.layers.push_back(layer);
    DxfTextStyle standard;
    standard.name = QStringLiteral("Standard");
    standard.fontFile = QStringLiteral("txt");
    d.textStyles = {standard};
    const int columns = 100;
    for (int i = 0; i < count; ++i) {
        const double x = (i % columns) * 20.0, y = (i / columns) * 20.0;
        if (asBlocks) {
            DxfBlock block;
            block.name = QStringLiteral("B%1").arg(i);
            block.entities.push_back({{}, DxfLine{{0, 0, 0}, {10.0 + i % 7, 5, 0}}});
            d.blocks.push_back(std::move(block));
            DxfInsert ref;
            ref.blockName = QStringLiteral("B%1").arg(i);
            ref.insertion = {x, y, 0};
            d.entities.push_back({{}, ref});
        } else {
            // As many entities as the blocks' lines and references.
            d.entities.push_back({{}, DxfLine{{x, y, 0}, {x + 10.0 + i % 7, y + 5, 0}}});
            d.entities.push_back({{}, DxfCircle{{x, y, 0}, 2}});
        }
    }
    for (std::size_t i = 0; i < d.entities.size(); ++i)
        d.entities[i].common.handle = QString::number(0x100 + i, 16).toUpper();
    return d;
}

QString drawingFile(int count, bool asBlocks) {
    static QTemporaryDir folder;
    static std::map<std::pair<int, bool>, QString> files;
    QString& path = files[{count, asBlocks}];
    if (path.isEmpty()) {
        path = QDir(folder.path()).filePath(QStringLiteral("%1%2.dxf").arg(asBlocks ? "blocks" : "lines").arg(count));
        writeDxf(path, blockDrawing(count, asBlocks));
    }
    return path;
}

// Thread CPU seconds to open the file: read, entities made and put into the drawing, the index
// built by the first selection.
double openSeconds(const QString& path) {
    auto host = cad::memory::MemoryHost::create("15.0");
    auto files = std::make_shared<cad::memory::DxfDrawingFiles>();
    host->setDrawingFiles(files);
    return bench::timed([&] {
        auto document = host->addDocument(QStringLiteral("bench.dxf"));
        files->read(path)(*document);
        (void)document->modelSpace().pickAt({-100, -100, 0}, 1);
        benchmark::DoNotOptimize(document->modelSpace().liveCount());
    });
}

void BM_BlockLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const QString whole = drawingFile(count, true), half = drawingFile(count / 2, true),
                  lines = drawingFile(count, false);
    std::vector<double> halves, wholes, plain, halfRatios, lineRatios;
    for (auto _ : state) {
        halves.push_back(openSeconds(half));
        wholes.push_back(openSeconds(whole));
        plain.push_back(openSeconds(lines));
        halfRatios.push_back(wholes.back() / halves.back());
        lineRatios.push_back(wholes.back() / plain.back());
        state.SetIterationTime(wholes.back());
    }
    state.counters["blocks"] = count;
    state.counters["load_ms"] = bench::median(wholes) * 1e3;
    state.counters["half_ms"] = bench::median(halves) * 1e3;
    state.counters["vs_half"] = bench::median(halfRatios);
    state.counters["lines_ms"] = bench::median(plain) * 1e3;
    state.counters["vs_lines"] = bench::median(lineRatios);
}

BENCHMARK(BM_BlockLoad)->Arg(10'000)->Arg(20'000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks<QCoreApplication>(argc, argv); }
