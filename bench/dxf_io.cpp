// Loading and saving a DXF drawing of 100,000 entities (lines, texts, circles; a quarter of
// the texts Korean), the size of a large drawing the built-in host opens, each beside a bare
// baseline measured in the same run: bare_parse_ms, dxflib's parse of the same file with
// callbacks that keep nothing (for the reads); bare_write_ms, dxflib's writer putting out the
// same entities with the same layers into a file, each text converted to bytes on the way
// (for the host's save of the same drawing into a file, which converts its texts too);
// floor_write_ms, the finished bytes written to a file in one piece (for the same save: what
// writing the bytes alone costs). Each figure and its baseline are the medians of five runs
// taking turns; vs_bare is the median of the runs' ratios.

#include "BenchSupport.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dxflib/dl_writer_ascii.h>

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

// dxflib's writer with the same layers and entities: a header, the layers' table and the
// entities.
void writeBare(const std::string& path, const DxfDrawing& source) {
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> out(dxf.out(path.c_str(), DL_Codes::AC1015));
    dxf.writeHeader(*out);
    out->sectionEnd();
    out->sectionTables();
    out->tableLayers(static_cast<int>(source.layers.size()));
    for (const DxfLayer& layer : source.layers)
        dxf.writeLayer(*out, DL_LayerData(layer.name.toStdString(), 0),
                       DL_Attributes(std::string(), 7, 0, "CONTINUOUS", 1.0));
    out->tableEnd();
    out->sectionEnd();
    out->sectionEntities();
    for (const DxfEntity& e : source.entities) {
        const DL_Attributes attributes(e.common.layer.toStdString(), 256, 0, "BYLAYER", 1.0);
        if (const auto* line = std::get_if<DxfLine>(&e.geometry)) {
            dxf.writeLine(*out,
                          DL_LineData(line->start.x, line->start.y, line->start.z, line->end.x, line->end.y,
                                      line->end.z),
                          attributes);
        } else if (const auto* text = std::get_if<DxfText>(&e.geometry)) {
            dxf.writeText(*out,
                          DL_TextData(text->insertion.x, text->insertion.y, text->insertion.z, 0, 0, 0,
                                      text->height, 1.0, 0, 0, 0, text->text.toStdString(), "Standard", 0),
                          attributes);
        } else if (const auto* circle = std::get_if<DxfCircle>(&e.geometry)) {
            dxf.writeCircle(*out, DL_CircleData(circle->center.x, circle->center.y, circle->center.z, circle->radius),
                            attributes);
        }
    }
    out->sectionEnd();
    out->dxfEOF();
    out->close();
}

void report(benchmark::State& state, const bench::Paired& p, const char* baselineName) {
    state.counters["figure_ms"] = p.figure * 1e3;
    state.counters[baselineName] = p.baseline * 1e3;
    state.counters["vs_bare"] = p.ratio;
    state.counters["entities/s"] = static_cast<double>(kEntities) / p.figure;
}

using bench::timed;

void BM_WriteDxfFile(benchmark::State& state) {
    const DxfDrawing& source = drawing();  // built before the clock runs
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.dxf"));
    const std::string barePath = QDir(dir.path()).filePath(QStringLiteral("bare.dxf")).toStdString();
    for (auto _ : state) {
        report(state,
               bench::paired(
                   kRuns, [&] { return timed([&] { writeDxf(path, source); }); },
                   [&] { return timed([&] { writeBare(barePath, source); }); }),
               "bare_write_ms");
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
    state.counters["bare_bytes"] = static_cast<double>(QFileInfo(QString::fromStdString(barePath)).size());
}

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

BENCHMARK(BM_WriteDxfFile)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxfData)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDxfFile)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDxfFile)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
