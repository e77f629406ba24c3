// Opening and saving a large drawing in the built-in host, against a bare dxflib parse of the
// same file (callbacks that do nothing): the host's load should cost little more than reading
// the file at all, and its memory should stay a small multiple of the file's size.
//
// The drawings are made here (lines, circles, texts, multi-line texts, polylines, inserts
// with attributes, a tenth of the texts Korean) and written as DXF into a temporary folder.
// Each load runs in a child process, so that its peak memory is its own. Times are the
// child's CPU time, which other work on a shared machine disturbs less than the clock, the
// least of three runs (two at 1,000,000 entities).
// - load_ms, bare_parse_ms and load_vs_bare_parse: the time of the host's load (file to
//   drawing with its spatial index built) beside the bare parse, each in a fresh process: the
//   headline figure of opening a drawing (DxfOpenSave measures its open the same way);
// - peak_mem_vs_file: the memory the load added at its peak (before the save), over the
//   file's size;
// - save_ms: writing the loaded drawing back (unchanged entities as they were read), as the
//   host window's "Save As" does;
// - save_peak_mem_vs_file: the memory the save added at its peak, over the saved file's size
//   (saved_file_MB), beside the figure of the save that held the drawing's DXF form and the
//   file's text whole (save_peak_baseline: 8.5 at 100,000 entities);
// - of_which_read_ms: the part of the load that reads the file and makes its entities (the
//   rest puts them into the drawing and builds the index).
// By default 10,000 and 100,000 entities; --large adds 1,000,000 (about a minute).
// First line: the size in bytes of one entity object of each common kind, most of the memory
// a large drawing holds.

#include "BenchMain.h"
#include "BenchSupport.h"
#include "platform/cad/entities/Attribute.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/Circle.h"
#include "platform/cad/entities/LWPolyline.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

using namespace cad::dxf;

cad::dxf::DxfDrawing makeDrawing(int count) {
    DxfDrawing d;
    for (const QString& name : {QStringLiteral("0"), QStringLiteral("철근"), QStringLiteral("TEXT")}) {
        DxfLayer layer;
        layer.name = name;
        d.layers.push_back(layer);
    }
    DxfTextStyle standard;
    standard.name = QStringLiteral("Standard");
    standard.fontFile = QStringLiteral("txt");
    d.textStyles = {standard};
    DxfBlock bubble;
    bubble.name = QStringLiteral("MARK");
    bubble.flags = 2;
    bubble.entities.push_back({{}, DxfCircle{{0, 0, 0}, 5}});
    DxfAttributeDefinition tag;
    tag.tag = QStringLiteral("NO");
    tag.prompt = QStringLiteral("?");
    tag.defaultValue = QStringLiteral("A1");
    tag.height = 2.5;
    bubble.attributeDefinitions.push_back(tag);
    d.blocks.push_back(bubble);

    const double extent = 100.0 * std::sqrt(static_cast<double>(count));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(0, extent), length(1, 100);
    d.entities.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double x = position(random), y = position(random);
        DxfEntity e{{}, DxfLine{}};
        e.common.layer = i % 2 ? QStringLiteral("철근") : QStringLiteral("TEXT");
        switch (i % 6) {
        case 0: e.geometry = DxfLine{{x, y, 0}, {x + length(random), y + length(random), 0}}; break;
        case 1: e.geometry = DxfCircle{{x, y, 0}, length(random) / 4}; break;
        case 2: {
            DxfText t;
            t.insertion = {x, y, 0};
            t.height = 2.5;
            t.text = i % 10 == 2 ? QStringLiteral("D13@200 상부근") : QStringLiteral("D13@%1").arg(i);
            e.geometry = t;
            break;
        }
        case 3: {
            DxfMText m;
            m.insertion = {x, y, 0};
            m.height = 2.5;
            m.width = 40;
            m.text = QStringLiteral("L=%1\\PN=12").arg(i);
            e.geometry = m;
            break;
        }
        case 4: {
            DxfLwPolyline p;
            for (int k = 0; k < 4; ++k) p.vertices.push_back({x + k * 3.0, y + (k % 2) * 2.0});
            e.geometry = p;
            break;
        }
        default: {
            DxfInsert ref;
            ref.blockName = QStringLiteral("MARK");
            ref.insertion = {x, y, 0};
            DxfAttribute a;
            a.tag = QStringLiteral("NO");
            a.text = QStringLiteral("A%1").arg(i % 97);
            a.insertion = {x, y, 0};
            a.height = 2.5;
            ref.attributes.push_back(a);
            e.geometry = ref;
            break;
        }
        }
        e.common.handle = QString::number(0x100 + i, 16).toUpper();
        d.entities.push_back(std::move(e));
    }
    return d;
}

// The file of `count` entities, written once per run.
QString drawingFile(int count) {
    static QTemporaryDir folder;
    static std::map<int, QString> files;
    auto& path = files[count];
    if (path.isEmpty()) {
        path = QDir(folder.path()).filePath(QStringLiteral("bench%1.dxf").arg(count));
        writeDxf(path, makeDrawing(count));
    }
    return path;
}

struct Measured {
    double seconds = 0;
    double peakBytes = 0;  // added at the peak, over what the process held before
    double saveSeconds = 0;
    double readSeconds = 0;  // of the load: the file read into its DXF form
    double savePeakBytes = 0;  // added at the peak of the save, over what the loaded drawing held
    double savedBytes = 0;
};

// The save's peak figure before the save was streamed, at 100,000 entities.
constexpr double kSavePeakBaseline = 8.5;

// Runs `work` in a child process and returns what it measured; `work` is given the memory
// the process held before it.
template <class Work>
Measured inChild(Work work) {
    return bench::inChild<Measured>([&] { return work(bench::statusKb("VmRSS:")); });
}

class Ignore : public DL_CreationAdapter {};

double secondsSince(double cpuStart) { return bench::processCpuSeconds() - cpuStart; }

void HostLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const QString path = drawingFile(count);
    const double fileBytes = static_cast<double>(QFileInfo(path).size());
    // Each figure is the least of a few runs, bare parse and load taking turns: on a shared
    // machine the least is the one that other work disturbed least.
    const int runs = count >= 1'000'000 ? 2 : 3;
    Measured bare, load;
    auto least = [](Measured& best, const Measured& m, bool first) {
        if (first) {
            best = m;
            return;
        }
        best.seconds = std::min(best.seconds, m.seconds);
        best.peakBytes = std::max(best.peakBytes, m.peakBytes);
        best.saveSeconds = std::min(best.saveSeconds, m.saveSeconds);
        best.readSeconds = std::min(best.readSeconds, m.readSeconds);
        best.savePeakBytes = std::max(best.savePeakBytes, m.savePeakBytes);
    };
    auto bareParse = [&](long) {
        const double start = bench::processCpuSeconds();
        DL_Dxf dxf;
        Ignore callbacks;
        dxf.in(path.toStdString(), &callbacks);
        return Measured{secondsSince(start)};
    };
    auto hostLoad = [&](long before) {
        auto host = cad::memory::MemoryHost::create("15.0");
        auto files = std::make_shared<cad::memory::DxfDrawingFiles>();
        host->setDrawingFiles(files);
        const double start = bench::processCpuSeconds();
        auto document = host->addDocument(QStringLiteral("bench.dxf"));
        Measured m;
        {
            const auto fill = files->read(path);
            m.readSeconds = secondsSince(start);
            fill(*document);
        }
        // The first selection needs the index: part of opening the drawing.
        (void)document->modelSpace().inArea(cad::geometry::Box::of({0, 0, 0}, {1, 1, 0}),
                                            cad::memory::EntityContainer::AreaRule::BoxOverlaps);
        m.seconds = secondsSince(start);
        m.peakBytes = bench::peakBytesSince(before);
        const QString out = path + QStringLiteral(".out.dxf");
        const long loaded = bench::restartPeak();
        const double saveStart = bench::processCpuSeconds();
        files->saveDrawing(out, *document);
        m.saveSeconds = secondsSince(saveStart);
        m.savePeakBytes = bench::peakBytesSince(loaded);
        m.savedBytes = static_cast<double>(QFileInfo(out).size());
        QFile::remove(out);
        return m;
    };
    for (auto _ : state) {
        for (int run = 0; run < runs; ++run) {
            least(bare, inChild(bareParse), run == 0);
            least(load, inChild(hostLoad), run == 0);
        }
        state.SetIterationTime(load.seconds);
    }
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["bare_parse_ms"] = bare.seconds * 1e3;
    state.counters["load_ms"] = load.seconds * 1e3;
    state.counters["load_vs_bare_parse"] = bare.seconds > 0 ? load.seconds / bare.seconds : 0;
    state.counters["peak_mem_vs_file"] = load.peakBytes / fileBytes;
    state.counters["save_ms"] = load.saveSeconds * 1e3;
    state.counters["saved_file_MB"] = load.savedBytes / 1e6;
    state.counters["save_peak_MB"] = load.savePeakBytes / 1e6;
    state.counters["save_peak_vs_file"] = load.savedBytes > 0 ? load.savePeakBytes / load.savedBytes : 0;
    state.counters["save_peak_baseline"] = kSavePeakBaseline;
    state.counters["of_which_read_ms"] = load.readSeconds * 1e3;
}

}  // namespace

int main(int argc, char** argv) {
    const bool large = bench::takeLargeOption(argc, argv);
    std::printf("sizeof: Entity %zu, Line %zu, Circle %zu, Text %zu, MText %zu, LWPolyline %zu, "
                "BlockReference %zu, Attribute %zu\n",
                sizeof(cad::Entity), sizeof(cad::Line), sizeof(cad::Circle), sizeof(cad::Text), sizeof(cad::MText),
                sizeof(cad::LWPolyline), sizeof(cad::BlockReference), sizeof(cad::Attribute));
    std::fflush(stdout);
    return bench::runAtSizes("HostLoad", HostLoad, large, argc, argv);
}
