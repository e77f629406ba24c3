// Opening and saving a drawing of 100,000 entities with paper space and dimensions the way the
// program does it: the drawing file opened into the built-in host through its drawing files
// (Documents.Open) up to its first selection (the spatial index built), and saved whole again
// with its preview, as the host window saves it. Beside both, in the same run: bare_parse_ms, a
// bare dxflib parse of the same file with callbacks that keep nothing. The open and its bare
// parse each run in a fresh process, as a user who starts the program on a drawing meets them
// (and as host_load measures its loads); a parse in a process that has parsed before finds its
// memory ready and costs less. The save runs in this process on a drawing opened here. Each
// figure is the median of five runs, the three taking turns; open_vs_bare_parse and
// save_vs_bare_parse are the medians of the runs' ratios.

#include "BenchMain.h"
#include "BenchSupport.h"
#include "ProgramOpen.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace cad::dxf;

constexpr int kEntities = 100'000;
constexpr int kRuns = 5;

// Lines, Korean texts, circles and dimensions in model space; a title block of lines and
// texts on each of two paper-space layouts.
DxfDrawing makeDrawing() {
    DxfDrawing d;
    for (const QString& name : {QStringLiteral("0"), QStringLiteral("철근"), QStringLiteral("치수")}) {
        DxfLayer layer;
        layer.name = name;
        d.layers.push_back(layer);
    }
    DxfTableEntry style{QStringLiteral("ISO-25"), 0, {{40, QStringLiteral("100.0")}, {140, QStringLiteral("2.5")}}};
    d.tables.push_back({QStringLiteral("DIMSTYLE"), {style}});
    d.layouts = {{QStringLiteral("Model"), QStringLiteral("*Model_Space"), 0, {}, {}},
                 {QStringLiteral("평면도"), QStringLiteral("*Paper_Space"), 1, {}, {}},
                 {QStringLiteral("단면도"), QStringLiteral("*Paper_Space0"), 2, {}, {}}};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(0, 100'000), length(1, 100);
    int handle = 0x100;
    auto next = [&] { return QString::number(handle++, 16).toUpper(); };
    const int paperEach = kEntities / 50;
    for (int i = 0; i < kEntities - 2 * paperEach; ++i) {
        const double x = position(random), y = position(random);
        DxfEntity entity{{}, DxfLine{{x, y, 0}, {x + length(random), y + length(random), 0}}};
        entity.common.handle = next();
        switch (i % 4) {
        case 0: entity.common.layer = QStringLiteral("철근"); break;
        case 1: {
            DxfText text;
            text.insertion = {x, y, 0};
            text.height = 2.5;
            text.text = i % 8 == 1 ? QStringLiteral("D13@200 상부근") : QStringLiteral("D13@%1").arg(i);
            entity.geometry = text;
            break;
        }
        case 2: entity.geometry = DxfCircle{{x, y, 0}, length(random) / 4}; break;
        default: {
            DxfDimension dimension;
            dimension.style = QStringLiteral("ISO-25");
            dimension.point13 = {x, y, 0};
            dimension.point14 = {x + 1000, y, 0};
            dimension.point10 = {x + 1000, y + 500, 0};
            dimension.textPosition = {x + 500, y + 500, 0};
            entity.common.layer = QStringLiteral("치수");
            entity.geometry = dimension;
            break;
        }
        }
        d.entities.push_back(std::move(entity));
    }
    for (int sheet = 0; sheet < 2; ++sheet) {
        for (int i = 0; i < paperEach; ++i) {
            const double x = i % 400, y = i / 400;
            DxfEntity entity{{}, DxfLine{{x, y, 0}, {x + 1, y, 0}}};
            if (i % 2 == 1) {
                DxfText text;
                text.insertion = {x, y, 0};
                text.text = QStringLiteral("표제 %1").arg(i);
                entity.geometry = text;
            }
            entity.common.handle = next();
            entity.common.paperSpace = true;
            if (sheet == 0)
                d.entities.push_back(std::move(entity));
            else
                d.layouts[2].entities.push_back(std::move(entity));
        }
    }
    return d;
}

void BM_OpenSave(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("bench.dxf"));
    const QString saved = QDir(folder.path()).filePath(QStringLiteral("saved.dxf"));
    writeDxf(path, makeDrawing());
    const auto files = bench::programDrawingFiles();
    auto openHost = [&] { return bench::openAsProgram(files, path); };
    std::vector<double> bare, open, save, openRatio, saveRatio;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            bare.push_back(bench::bareParseSecondsInChild(path.toStdString()));
            open.push_back(bench::inChild<double>([&] {
                // The drawing is let go of only after the clock has stopped.
                const double start = bench::processCpuSeconds();
                const auto opened = openHost();
                return bench::processCpuSeconds() - start;
            }));
            auto host = openHost();
            auto document = host->document(0);
            const double start = bench::threadCpuSeconds();
            files->saveDrawing(saved, *document);
            save.push_back(bench::threadCpuSeconds() - start);
            openRatio.push_back(open.back() / bare.back());
            saveRatio.push_back(save.back() / bare.back());
            QFile::remove(saved);
        }
    }
    state.counters["bare_parse_ms"] = bench::median(bare) * 1e3;
    state.counters["open_ms"] = bench::median(open) * 1e3;
    state.counters["save_ms"] = bench::median(save) * 1e3;
    state.counters["open_vs_bare_parse"] = bench::median(openRatio);
    state.counters["save_vs_bare_parse"] = bench::median(saveRatio);
    state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}

BENCHMARK(BM_OpenSave)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The preview of a saved drawing is painted: that needs the GUI application.
int main(int argc, char** argv) { return bench::runBenchmarks<QGuiApplication>(argc, argv); }
