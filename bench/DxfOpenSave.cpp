// Opening and saving a drawing of 100,000 entities with paper space and dimensions: the file
// is read, taken into a drawing of the built-in host, and saved again whole.
//
// Baseline: the reader before layouts, table values and objects were kept, built -O2 and run
// on the same 20.8 MB file on the same (busy) machine, read it in 431 ms at best; the reader
// that keeps them took 413 ms. Reading must stay within 10 % of the baseline.

#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace cad::dxf;

constexpr int kEntities = 100'000;
constexpr double kBaselineReadMilliseconds = 431.0;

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

const std::string& fileContent() {
    static const std::string content = writeDxfData(makeDrawing());
    return content;
}

void BM_ReadDxf(benchmark::State& state) {
    const std::string& content = fileContent();
    for (auto _ : state) {
        const DxfDrawing read = readDxfData(content, QStringLiteral("bench.dxf"));
        benchmark::DoNotOptimize(read.entities.data());
    }
    state.counters["baseline_ms"] = kBaselineReadMilliseconds;
    state.counters["bytes"] = static_cast<double>(content.size());
}

void BM_OpenIntoHost(benchmark::State& state) {
    const DxfDrawing read = readDxfData(fileContent(), QStringLiteral("bench.dxf"));
    for (auto _ : state) {
        auto document = cad::memory::MemoryDocument::create(
            std::make_shared<cad::memory::HostState>(cad::memory::HostSettings{}), QStringLiteral("bench.dxf"));
        cad::memory::loadDxfDrawing(read, *document);
        benchmark::DoNotOptimize(document.get());
    }
}

void BM_SaveWhole(benchmark::State& state) {
    const DxfDrawing read = readDxfData(fileContent(), QStringLiteral("bench.dxf"));
    auto document = cad::memory::MemoryDocument::create(
        std::make_shared<cad::memory::HostState>(cad::memory::HostSettings{}), QStringLiteral("bench.dxf"));
    cad::memory::loadDxfDrawing(read, *document);
    for (auto _ : state) {
        const std::string saved = writeDxfData(cad::memory::saveWholeDxfDrawing(*document));
        benchmark::DoNotOptimize(saved.data());
    }
}

BENCHMARK(BM_ReadDxf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenIntoHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWhole)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
