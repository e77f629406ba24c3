// Loading and saving a DXF drawing of 100,000 entities (lines, texts, circles; a quarter of
// the texts Korean), the size of a large drawing the built-in host opens.

#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace cad::dxf;

constexpr int kEntities = 100'000;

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

void BM_WriteDxfData(benchmark::State& state) {
    const DxfDrawing& source = drawing();  // built before the clock runs
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string content = writeDxfData(source);
        bytes = content.size();
        benchmark::DoNotOptimize(content.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kEntities), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReadDxfData(benchmark::State& state) {
    const std::string content = writeDxfData(drawing());
    for (auto _ : state) {
        const DxfDrawing loaded = readDxfData(content, QStringLiteral("bench.dxf"));
        benchmark::DoNotOptimize(loaded.entities.data());
    }
    state.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kEntities), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SaveDxfFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.dxf"));
    const DxfDrawing& source = drawing();
    for (auto _ : state) writeDxf(path, source);
    state.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kEntities), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LoadDxfFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.dxf"));
    writeDxf(path, drawing());
    for (auto _ : state) {
        const DxfDrawing loaded = readDxf(path);
        benchmark::DoNotOptimize(loaded.entities.data());
    }
    state.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kEntities), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_WriteDxfData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxfData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDxfFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDxfFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
