// The drawing browser's preview of one cell, of a 47 MB drawing.
//
// - PreviewCell/dxf: the preview of a DXF file of 47 MB whose thumbnail section (a picture of
//   180 x 130) ends it; PreviewCell/dxf_without: the same file without one (the cell stays
//   empty); PreviewCell/dwg: a DWG file of 47 MB with its preview section after the header.
//   Beside each, the time to open the file and read its first KB (first_kb_ms), and the bytes
//   the preview read (bytes_read) against the file's size (file_bytes).

#include "BenchMain.h"
#include "platform/ui/DrawingPreview.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

constexpr qint64 kFileBytes = 47LL * 1024 * 1024;

double msOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A file that counts what is read from it.
class CountingFile : public QFile {
public:
    using QFile::QFile;
    qint64 bytesRead = 0;

protected:
    qint64 readData(char* data, qint64 size) override {
        const qint64 n = QFile::readData(data, size);
        if (n > 0) bytesRead += n;
        return n;
    }
};

QByteArray pictureDib() {
    QImage picture(180, 130, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return ui::DibFromImage(picture);
}

void writeDxf(const QString& path, bool withThumbnail) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("  0\nSECTION\n  2\nENTITIES\n");
    const QByteArray line = "  0\nLINE\n  5\n1F\n  8\nWALL\n 10\n1234.5\n 20\n678.25\n 11\n1300.0\n 21\n700.5\n";
    QByteArray chunk;
    while (chunk.size() < 1024 * 1024) chunk += line;
    while (file.size() < kFileBytes) file.write(chunk);
    file.write("  0\nENDSEC\n");
    if (withThumbnail) {
        const QByteArray hex = pictureDib().toHex().toUpper();
        file.write("  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n" + QByteArray::number(hex.size() / 2) + "\n");
        for (qsizetype i = 0; i < hex.size(); i += 254) file.write("310\n" + hex.mid(i, 254) + "\n");
        file.write("  0\nENDSEC\n");
    }
    file.write("  0\nEOF\n");
}

void put32(QByteArray& bytes, quint32 v) {
    char raw[4];
    qToLittleEndian<quint32>(v, raw);
    bytes.append(raw, 4);
}

void writeDwg(const QString& path) {
    QByteArray head("AC1018");
    head.append(QByteArray(0x0D - head.size(), '\0'));
    const quint32 address = 0x100;
    put32(head, address);
    head.append(QByteArray(address - head.size(), '\0'));
    head.append(QByteArray::fromHex("1F256D07D43628289D57CA3F9D44102B"));
    const QByteArray dib = pictureDib();
    const quint32 data = address + 16 + 4 + 1 + 9;
    put32(head, 1 + 9 + static_cast<quint32>(dib.size()));
    head.append(char(1));
    head.append(char(2));
    put32(head, data);
    put32(head, static_cast<quint32>(dib.size()));
    head.append(dib);
    head.append(QByteArray::fromHex("E0DA92F82BC9D7D762A835C062BBEFD4"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(head);
    const QByteArray chunk(1024 * 1024, '\x5A');
    while (file.size() < kFileBytes) file.write(chunk);
}

void PreviewCell(benchmark::State& state, const char* kind) {
    QTemporaryDir folder;
    const QString name(kind);
    const QString path = folder.filePath(name == QLatin1String("dwg") ? "drawing.dwg" : "drawing.dxf");
    if (name == QLatin1String("dwg"))
        writeDwg(path);
    else
        writeDxf(path, name == QLatin1String("dxf"));
    for (auto _ : state) {
        qint64 bytesRead = 0;
        bool shown = false;
        const double preview = msOf([&] {
            CountingFile file(path);
            file.open(QIODevice::ReadOnly);
            try {
                shown = !(name == QLatin1String("dwg") ? ui::ReadDwgPreview(file) : ui::ReadDxfThumbnail(file)).isNull();
            } catch (const ui::PreviewError&) {
                shown = false;
            }
            bytesRead = file.bytesRead;
        });
        const double firstKb = msOf([&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(file.read(1024));
        });
        state.SetIterationTime(preview / 1e3);
        state.counters["preview_ms"] = preview;
        state.counters["first_kb_ms"] = firstKb;
        state.counters["bytes_read"] = static_cast<double>(bytesRead);
        state.counters["file_bytes"] = static_cast<double>(QFile(path).size());
        state.counters["shown"] = shown ? 1 : 0;
    }
}
BENCHMARK_CAPTURE(PreviewCell, dxf, "dxf")->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewCell, dxf_without, "dxf_without")->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewCell, dwg, "dwg")->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks<QGuiApplication>(argc, argv); }
