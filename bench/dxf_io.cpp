// Loading and saving a DXF drawing of 100,000 entities (lines, texts, circles; a quarter of
// the texts Korean), the size of a large drawing the built-in host opens, each beside a bare
// baseline measured in the same run: bare_parse_ms, dxflib's parse of the same file with
// callbacks that keep nothing (for the reads); floor_write_ms, the finished bytes written to a
// file in one piece (for the host's save of the same drawing into a file, BM_SaveDxfFile: what
// writing the bytes alone costs). Each figure and its baseline are the medians of five runs
// taking turns; vs_bare is the median of the runs' ratios.
// dxflib's writer is no baseline for the save: it hands the system every few lines (some
// 700,000 calls for 20 MB), so its time is the system's, not its writer's.

#include "BenchSupport.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>

namespace {

using namespace cad::dxf;

constexpr int kEntities = 100'000;
constexpr int kRuns = 5;

const DxfDrawing& drawing() {
    static const DxfDrawing d = [] {
        DxfDrawing result;
        for (const QString& name : {QStringLiteral("0"), QStringLiteral("철근"), QStringLiteral("TEXT")}) {
            DxfLayer layer;
            layer.name = name;
            result.layers.push_back(layer);
        }
        DxfTextStyle standard;
        standard.name = QStringLiteral("Standard");
        standard.fontFile = QStringLiteral("txt");
        result.textStyles = {standard};
        std::mt19937 random(7);
        std::uniform_real_distribution<double> position(0, 100'000), length(1, 100);
        for (int i = 0; i < kEntities; ++i) {
            const double x = position(random), y = position(random);
            DxfEntity entity{{}, DxfLine{}};
            entity.common.handle = QString::number(0x100 + i, 16).toUpper();
            switch (i % 3) {
            case 0:
                entity.common.layer = QStringLiteral("철근");
                entity.geometry = DxfLine{{x, y, 0}, {x + length(random), y + length(random), 0}};
                break;
            case 1: {
                DxfText text;
                text.insertion = {x, y, 0};
                text.height = 2.5;
                text.text = i % 4 == 1 ? QStringLiteral("D13@200 상부근") : QStringLiteral("D13@%1").arg(i);
                entity.common.layer = QStringLiteral("TEXT");
                entity.geometry = text;
                break;
            }
            default: entity.geometry = DxfCircle{{x, y, 0}, length(random) / 4}; break;
            }
            result.entities.push_back(std::move(entity));
        }
        return result;
    }();
    return d;
}

void report(benchmark::State& state, const bench::Paired& p, const char* baselineName) {
    state.counters["figure_ms"] = p.figure * 1e3;
    state.counters[baselineName] = p.baseline * 1e3;
    state.counters["vs_bare"] = p.ratio;
    state.counters["entities/s"] = static_cast<double>(kEntities) / p.figure;
}

using bench::timed;

void BM_ReadDxfData(benchmark::State& state) {
    const std::string content = writeDxfData(drawing());
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.dxf"));
    std::ofstream(path.toStdString(), std::ios::binary) << content;
    for (auto _ : state) {
        report(state,
               bench::paired(
                   kRuns,
                   [&] {
                       return timed([&] {
                           const DxfDrawing loaded = readDxfData(content, QStringLiteral("bench.dxf"));
                           benchmark::DoNotOptimize(loaded.entities.data());
                       });
                   },
                   [&] { return bench::bareParseSeconds(path.toStdString()); }),
               "bare_parse_ms");
    }
}

void BM_SaveDxfFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.dxf"));
    const std::string barePath = QDir(dir.path()).filePath(QStringLiteral("bare.dxf")).toStdString();
    const DxfDrawing& source = drawing();
    const std::string content = writeDxfData(source);
    for (auto _ : state) {
        report(state,
               bench::paired(
                   kRuns, [&] { return timed([&] { writeDxf(path, source); }); },
                   [&] {
                       return timed([&] {
                           std::ofstream out(barePath, std::ios::binary);
                           out.write(content.data(), static_cast<std::streamsize>(content.size()));
                       });
                   }),
               "floor_write_ms");
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

void BM_LoadDxfFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.dxf"));
    writeDxf(path, drawing());
    for (auto _ : state) {
        report(state,
               bench::paired(
                   kRuns,
                   [&] {
                       return timed([&] {
                           const DxfDrawing loaded = readDxf(path);
                           benchmark::DoNotOptimize(loaded.entities.data());
                       });
                   },
                   [&] { return bench::bareParseSeconds(path.toStdString()); }),
               "bare_parse_ms");
    }
}

BENCHMARK(BM_ReadDxfData)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDxfFile)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDxfFile)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
