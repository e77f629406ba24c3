// The save a user gets for a drawing file another program wrote, opened in the built-in host
// as the program opens it (ProgramOpen.h), and what the open and the save take in time and
// memory, at 10,000 and 100,000 entities (--large adds 1,000,000: about ten minutes).
//
// The drawing: texts (a quarter of them Korean), MTEXT notes (every other one some 500
// characters long, stored in pieces), lines, polylines, inserts of a block with two
// attributes, rotated dimensions with their graphics blocks, and a title block on each of two
// paper layouts (Layout1, Layout2). The project's writer makes it, and it is then put into
// the form programs of release 2018 write: $ACADVER AC1032, every record with its handle,
// texts in UTF-8 rather than \U+ escapes, long MTEXT contents cut every 250 characters.
// Set OPENED_FILE_SAVE_FILES to a folder to keep the files there (and take them from there
// when they exist), so that another build can open the very same files.
//
// Times are CPU seconds of the process, every figure in a process of its own (a fresh one for
// the open, a child for each save); each figure and its baseline take turns, three runs (two
// at 1,000,000 entities), and each ratio is the median of the runs' ratios.
// - open_ms beside bare_parse_ms (dxflib parsing the file with callbacks that keep nothing):
//   the file to a drawing with its spatial index built, in a freshly started program;
// - open_peak_vs_file: the memory the open added at its peak, over the file's size;
// - save_ms beside write_ms: the plain save of the opened drawing (DxfDrawingFiles::
//   saveDrawing, preview included) beside one plain write of the saved bytes from memory
//   (temporary file and rename, as the save writes: what saving costs at the least);
//   preview_ms: the preview every save draws, drawn once more alone, and file_save_vs_write:
//   the save less that preview beside the write;
// - save_peak_vs_file: the memory the save added at its peak beyond the opened drawing, over
//   the file's size (the child has drawn one text in the host's font before, as the program's
//   window has when a drawing is saved: starting the font system is no part of it);
//   saved_MB: the saved file's size;
// - rewritten_save_ms and rewritten_vs_save: the save after every TEXT and MTEXT of every
//   layout was given new contents through the automation interface (setTextString, as the
//   prefix tool does; one tool run), beside the plain save.
// The goals stand in the first line of the output.
//
// The open at another build, such as 136518c (before the save kept the file's records), which
// the open should be no slower than: copy BenchMain.h, BenchSupport.h, ProgramOpen.h and this
// file into its bench/ (only public entry points are used), add OpenedFileSave to its
// platform_benchmarks, build bench_OpenedFileSave there (Release) and set
// OPENED_FILE_SAVE_REFERENCE to that program. open_reference_ms is its open of the same file,
// taking turns with this one's, and open_vs_reference their ratio. (At 136518c an open grows
// with the square of the drawing's blocks: some 20 s at 100,000 entities, far too long at
// 1,000,000.) `<program> --open FILE` prints one open's CPU seconds and peak bytes.

#include "BenchMain.h"
#include "BenchSupport.h"
#include "ProgramOpen.h"
#include "platform/cad/Block.h"
#include "platform/cad/Blocks.h"
#include "platform/cad/Document.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfWriter.h"
#include "platform/cad/view/TextPainter.h"
#include "platform/desktop/WholeFileWrite.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace cad::dxf;

// ---------------------------------------------------------------------------- the drawing

const QString kNote = QStringLiteral(
    "{\\fgulim|b0|i0|c129;\\H1.2x;일반 사항 %1}\\P"
    "1. 철근의 피복 두께는 특기가 없는 한 기초 75 mm, 벽체 40 mm, 슬래브 20 mm로 한다.\\P"
    "2. 콘크리트의 설계기준강도는 fck = 24 MPa, 철근은 SD400 (D16 이하)과 SD500 (D19 이상)을 쓴다.\\P"
    "3. Lap splices of bars D%2 and larger shall be staggered by 600 mm; see detail %1 on sheet S-%3.\\P"
    "4. 이음 길이는 인장 이음 B급으로 하며, 표기가 없는 개구부 주위에는 D13 보강근 2개를 양방향으로 둔다.\\P"
    "5. {\\C1;시공 전} 현장 치수를 확인하고, 도면과 다른 곳은 감리자와 협의하여 정한다.\\P"
    "6. All dimensions are in millimetres unless noted otherwise; do not scale from this drawing.");

// A dimension's graphics, as the program that drew it left them: the dimension line, the two
// extension lines, the two arrows and the measured text.
DxfBlock dimensionBlock(const QString& name, double x, double y) {
    DxfBlock block;
    block.name = name;
    block.flags = 1;
    auto add = [&](DxfGeometry geometry) {
        DxfEntity entity{{}, std::move(geometry)};
        entity.common.layer = QStringLiteral("치수");
        block.entities.push_back(std::move(entity));
    };
    add(DxfLine{{x, y + 500, 0}, {x + 1000, y + 500, 0}});
    add(DxfLine{{x, y + 10, 0}, {x, y + 520, 0}});
    add(DxfLine{{x + 1000, y + 10, 0}, {x + 1000, y + 520, 0}});
    add(DxfSolid{{cad::Point3{x, y + 500, 0}, {x + 25, y + 508, 0}, {x + 25, y + 492, 0}, {x + 25, y + 492, 0}}});
    add(DxfSolid{{cad::Point3{x + 1000, y + 500, 0}, {x + 975, y + 508, 0}, {x + 975, y + 492, 0}, {x + 975, y + 492, 0}}});
    DxfMText text;
    text.text = QStringLiteral("1000");
    text.insertion = {x + 500, y + 520, 0};
    text.height = 25;
    text.attachment = 8;
    add(text);
    return block;
}

DxfBlock markBlock() {
    DxfBlock block;
    block.name = QStringLiteral("MARK");
    block.flags = 2;
    block.entities.push_back({{}, DxfCircle{{0, 0, 0}, 200}});
    block.entities.push_back({{}, DxfLine{{-200, 0, 0}, {200, 0, 0}}});
    int row = 0;
    for (const char* tag : {"NO", "DIA"}) {
        DxfAttributeDefinition definition;
        definition.tag = QString::fromLatin1(tag);
        definition.prompt = definition.tag + QStringLiteral("?");
        definition.insertion = definition.alignment = cad::Point3{0.0, row++ ? -100.0 : 100.0, 0.0};
        definition.height = 100;
        definition.horizontal = 1;
        definition.vertical = 2;
        block.attributeDefinitions.push_back(definition);
    }
    return block;
}

DxfBlock frameBlock() {
    DxfBlock block;
    block.name = QStringLiteral("A1-FRAME");
    block.flags = 2;
    const cad::Point3 corners[] = {{0, 0, 0}, {841, 0, 0}, {841, 594, 0}, {0, 594, 0}};
    for (int i = 0; i < 4; ++i) block.entities.push_back({{}, DxfLine{corners[i], corners[(i + 1) % 4]}});
    block.entities.push_back({{}, DxfLine{{731, 10, 0}, {831, 10, 0}}});
    for (const char* tag : {"TITLE", "SHEET"}) {
        DxfAttributeDefinition definition;
        definition.tag = QString::fromLatin1(tag);
        definition.insertion = {741, tag[0] == 'T' ? 40.0 : 15.0, 0};
        definition.height = 5;
        block.attributeDefinitions.push_back(definition);
    }
    return block;
}

DxfAttribute attribute(const QString& tag, const QString& text, const cad::Point3& at, double height) {
    DxfAttribute a;
    a.tag = tag;
    a.text = text;
    a.insertion = a.alignment = at;
    a.height = height;
    a.horizontal = 1;
    a.vertical = 2;
    return a;
}

DxfDrawing makeDrawing(int count) {
    DxfDrawing d;
    // Its Korean is written as \U+ escapes, which asRelease2018 turns into UTF-8.
    d.header.codePage = QStringLiteral("ANSI_1252");
    for (const char* name : {"0", "철근", "치수", "문자", "도곽"}) {
        DxfLayer layer;
        layer.name = QString::fromUtf8(name);
        d.layers.push_back(layer);
    }
    DxfTextStyle standard;
    standard.name = QStringLiteral("Standard");
    standard.fontFile = QStringLiteral("txt");
    DxfTextStyle korean;
    korean.name = QStringLiteral("한글");
    korean.fontFile = QStringLiteral("romans.shx");
    korean.bigFontFile = QStringLiteral("whgtxt.shx");
    d.textStyles = {standard, korean};
    DxfTableEntry dimensionStyle{QStringLiteral("ISO-25"), 0, {{40, QStringLiteral("1.0")}, {140, QStringLiteral("25")}}};
    d.tables.push_back({QStringLiteral("DIMSTYLE"), {dimensionStyle}});
    d.layouts = {{QStringLiteral("Model"), QStringLiteral("*Model_Space"), 0, {}, {}},
                 {QStringLiteral("Layout1"), QStringLiteral("*Paper_Space"), 1, {}, {}},
                 {QStringLiteral("Layout2"), QStringLiteral("*Paper_Space0"), 2, {}, {}}};
    d.blocks = {markBlock(), frameBlock()};

    int handle = 0x400;
    auto next = [&] { return QString::number(handle++, 16).toUpper(); };
    const double extent = 100.0 * std::sqrt(static_cast<double>(count)) * 10;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(0, extent), length(100, 3000);
    const int paperEach = count / 100;
    d.entities.reserve(static_cast<std::size_t>(count - paperEach));
    for (int i = 0; i < count - 2 * paperEach; ++i) {
        const double x = position(random), y = position(random);
        DxfEntity e{{}, DxfLine{{x, y, 0}, {x + length(random), y + length(random), 0}}};
        e.common.handle = next();
        e.common.layer = QStringLiteral("철근");
        switch (i % 20) {
        case 6:
        case 7:
        case 8: {
            DxfLwPolyline polyline;
            for (int k = 0; k < 5; ++k) polyline.vertices.push_back({x + k * 300.0, y + (k % 2) * 200.0});
            polyline.closed = i % 20 == 8;
            e.geometry = polyline;
            break;
        }
        case 9:
        case 10:
        case 11:
        case 12: {
            DxfText text;
            text.insertion = {x, y, 0};
            text.height = 100;
            if (i % 20 == 9) {
                text.style = QStringLiteral("한글");
                text.text = QStringLiteral("상부근 D13@%1").arg(100 + i % 300);
            } else {
                text.text = QStringLiteral("D%1@%2").arg(10 + i % 22).arg(i);
            }
            e.common.layer = QStringLiteral("문자");
            e.geometry = text;
            break;
        }
        case 13:
        case 14: {
            DxfMText note;
            note.insertion = {x, y, 0};
            note.height = 100;
            note.width = 8000;
            note.style = QStringLiteral("한글");
            note.text = i % 20 == 13 ? kNote.arg(i).arg(16 + i % 10).arg(100 + i % 900)
                                     : QStringLiteral("L=%1\\PN=%2").arg(1000 + i % 5000).arg(2 + i % 40);
            e.common.layer = QStringLiteral("문자");
            e.geometry = note;
            break;
        }
        case 15:
        case 16:
        case 17: {
            DxfInsert mark;
            mark.blockName = QStringLiteral("MARK");
            mark.insertion = {x, y, 0};
            mark.attributes = {attribute(QStringLiteral("NO"), QString::number(1 + i % 97), {x, y + 100, 0}, 100),
                               attribute(QStringLiteral("DIA"), QStringLiteral("D%1").arg(10 + i % 22),
                                         {x, y - 100, 0}, 100)};
            e.geometry = mark;
            break;
        }
        case 18: {
            DxfDimension dimension;
            dimension.blockName = QStringLiteral("*D%1").arg(d.blocks.size());
            dimension.style = QStringLiteral("ISO-25");
            dimension.hasMeasurement = true;
            dimension.measurement = 1000;
            dimension.point13 = {x, y, 0};
            dimension.point14 = {x + 1000, y, 0};
            dimension.point10 = {x + 1000, y + 500, 0};
            dimension.textPosition = {x + 500, y + 520, 0};
            e.common.layer = QStringLiteral("치수");
            e.geometry = dimension;
            d.blocks.push_back(dimensionBlock(dimension.blockName, x, y));
            break;
        }
        default: break;  // lines
        }
        d.entities.push_back(std::move(e));
    }
    // Each layout: its frame with title and sheet number, the rest a table of texts and lines.
    for (int sheet = 0; sheet < 2; ++sheet) {
        std::vector<DxfEntity>& into = sheet == 0 ? d.entities : d.layouts[2].entities;
        DxfInsert frame;
        frame.blockName = QStringLiteral("A1-FRAME");
        frame.attributes = {attribute(QStringLiteral("TITLE"), QStringLiteral("기초 배근도 %1").arg(sheet + 1), {741, 40, 0}, 5),
                            attribute(QStringLiteral("SHEET"), QStringLiteral("S-10%1").arg(sheet + 1), {741, 15, 0}, 5)};
        for (int i = 0; i < paperEach; ++i) {
            const double x = 20 + (i % 40) * 20.0, y = 20 + (i / 40 % 50) * 10.0;
            DxfEntity e{{}, DxfLine{{x, y, 0}, {x + 20, y, 0}}};
            if (i == 0)
                e.geometry = frame;
            else if (i % 2 == 1) {
                DxfText text;
                text.insertion = {x + 1, y + 2, 0};
                text.height = 3;
                text.text = i % 4 == 1 ? QStringLiteral("D13@%1").arg(i) : QStringLiteral("표제 %1").arg(i);
                e.geometry = text;
            }
            e.common.handle = next();
            e.common.layer = QStringLiteral("도곽");
            e.common.paperSpace = true;
            into.push_back(std::move(e));
        }
    }
    return d;
}

// ---------------------------------------------------------------------------- release 2018

// `value` with every \U+XXXX escape the project's writer made turned into its UTF-8 bytes.
std::string unescaped(const std::string& value) {
    std::string result;
    result.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value.compare(i, 3, "\\U+") == 0 && i + 7 <= value.size()) {
            const QString hex = QString::fromLatin1(value.data() + i + 3, 4);
            bool ok = false;
            const char16_t unit = static_cast<char16_t>(hex.toUInt(&ok, 16));
            if (ok) {
                result += QString(QChar(unit)).toUtf8().toStdString();
                i += 6;
                continue;
            }
        }
        result += value[i];
    }
    return result;
}

// Pieces of at most 250 characters (not bytes), as other writers cut MTEXT contents.
std::vector<std::string> cutByCharacters(const std::string& utf8) {
    std::vector<std::string> pieces(1);
    int characters = 0;
    for (char c : utf8) {
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts && characters == 250) {
            pieces.emplace_back();
            characters = 0;
        }
        characters += starts;
        pieces.back() += c;
    }
    return pieces;
}

// The file the project's writer made (R2000, escapes) as programs of release 2018 write it,
// in the code page of a Korean one.
std::string asRelease2018(const std::string& r2000) {
    std::string out;
    out.reserve(r2000.size());
    std::size_t at = 0;
    auto nextLine = [&](std::string& line) {
        if (at >= r2000.size()) return false;
        const std::size_t end = std::min(r2000.find('\n', at), r2000.size());
        line.assign(r2000, at, end - at);
        at = end + 1;
        return true;
    };
    std::string codeLine, value, variable, kind, contents;
    auto put = [&](const std::string& code, const std::string& v) { out += code + '\n' + v + '\n'; };
    while (nextLine(codeLine) && nextLine(value)) {
        const int code = std::atoi(codeLine.c_str());
        if (code == 0) {
            kind = value;
            variable.clear();
        }
        if (code == 9) variable = value;
        if (code == 1 && variable == "$ACADVER") {
            put(codeLine, "AC1032");
            continue;
        }
        // The code page of the program that wrote it, a Korean one.
        if (code == 3 && variable == "$DWGCODEPAGE") {
            put(codeLine, "ANSI_949");
            continue;
        }
        if (kind == "MTEXT" && (code == 3 || code == 1)) {
            contents += unescaped(value);
            if (code == 3) continue;
            const std::vector<std::string> pieces = cutByCharacters(contents);
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i) put("  3", pieces[i]);
            put(codeLine, pieces.back());
            contents.clear();
            continue;
        }
        put(codeLine, unescaped(value));
    }
    return out;
}

// The file of `count` entities, written once per run (or kept, see the head comment).
QString drawingFile(int count) {
    static QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("OPENED_FILE_SAVE_FILES");
    const QString folder = kept.isEmpty() ? temporary.path() : kept;
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("opened%1.dxf").arg(count));
    if (!QFileInfo::exists(path)) {
        std::ofstream(path.toStdString(), std::ios::binary) << asRelease2018(writeDxfData(makeDrawing(count)));
    }
    return path;
}

// ---------------------------------------------------------------------------- the measures

struct Open {
    double seconds = 0;
    double peakBytes = 0;
};

// `--open FILE`: one open in this program, its CPU seconds and peak bytes printed.
[[noreturn]] void openHere(const QString& path) {
    const auto files = bench::programDrawingFiles();
    const long before = bench::restartPeak();
    const double start = bench::processCpuSeconds();
    const auto host = bench::openAsProgram(files, path);
    const double seconds = bench::processCpuSeconds() - start;
    std::printf("%.6f %.0f\n", seconds, bench::peakBytesSince(before));
    std::fflush(stdout);
    // The drawing goes with the process: its teardown is no part of any figure.
    _exit(0);
}

// One open of `path` by `program` started afresh.
Open openInFreshProgram(const QString& program, const QString& path) {
    QProcess process;
    process.start(program, {QStringLiteral("--open"), path});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s --open failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    Open open;
    std::istringstream(process.readAllStandardOutput().toStdString()) >> open.seconds >> open.peakBytes;
    return open;
}

struct Save {
    double seconds = 0;
    double peakBytes = 0;  // beyond the opened drawing
    double writeSeconds = 0;
    double savedBytes = 0;
    double texts = 0;  // rewritten before the save
    double previewSeconds = 0;  // the preview drawn once more, alone: part of the save
};

// Every TEXT and MTEXT of every layout given new contents, as the prefix tool gives them, in
// one tool run; how many.
int rewriteEveryText(cad::memory::MemoryHost& host) {
    int rewritten = 0;
    const auto blocks = host.document(0)->Blocks();
    for (int b = 0; b < blocks->Count(); ++b) {
        const auto block = blocks->Item(b);
        if (!block->IsLayout()) continue;
        for (int i = 0, n = block->Count(); i < n; ++i) {
            const cad::EntityPtr entity = block->Item(i);
            if (const auto text = std::dynamic_pointer_cast<cad::Text>(entity)) {
                text->setTextString(QStringLiteral("A-") + text->TextString());
                ++rewritten;
            } else if (const auto note = std::dynamic_pointer_cast<cad::MText>(entity)) {
                note->setTextString(QStringLiteral("A-") + note->TextString());
                ++rewritten;
            }
        }
    }
    host.runEnded();
    return rewritten;
}

// The program's window has drawn texts in the host's font by the time a drawing is saved: one
// drawn here, so that starting the font system is no part of what the save takes.
void drawOneText() {
    QImage image(64, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    cad::view::drawTextInBox(painter, QStringLiteral("D13@200 철근"), {0, 14}, {60, 14}, {0, 2});
}

// In a child: the file opened, then (after every text was rewritten, when asked) saved; for
// the plain save, then one plain write of the saved bytes.
Save saveInChild(const QString& path, bool rewrite) {
    return bench::inChild<Save>([&] {
        const auto files = bench::programDrawingFiles();
        const auto host = bench::openAsProgram(files, path);
        Save save;
        if (rewrite) save.texts = rewriteEveryText(*host);
        drawOneText();
        const QString saved = path + QStringLiteral(".saved.dxf");
        const long opened = bench::restartPeak();
        const double start = bench::processCpuSeconds();
        files->saveDrawing(saved, *host->document(0));
        save.seconds = bench::processCpuSeconds() - start;
        {
            const double previewStart = bench::processCpuSeconds();
            (void)cad::view::RenderThumbnail(*host->document(0), host->document(0)->layouts().front().space->liveEntities());
            save.previewSeconds = bench::processCpuSeconds() - previewStart;
        }
        save.peakBytes = bench::peakBytesSince(opened);
        QFile file(saved);
        QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        save.savedBytes = static_cast<double>(bytes.size());
        QFile::remove(saved);
        if (!rewrite) {
            const QString written = path + QStringLiteral(".written.dxf");
            const double writeStart = bench::processCpuSeconds();
            const QString failure = desktop::SaveWholeFile(written, bytes);
            save.writeSeconds = bench::processCpuSeconds() - writeStart;
            if (!failure.isEmpty()) std::fprintf(stderr, "plain write failed: %s\n", qPrintable(failure));
            QFile::remove(written);
        }
        return save;
    });
}

double ratio(double figure, double baseline) { return baseline > 0 ? figure / baseline : 0; }

void OpenedFileSave(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const QString path = drawingFile(count);
    const double fileBytes = static_cast<double>(QFileInfo(path).size());
    const QString self = QCoreApplication::applicationFilePath();
    const QString reference = qEnvironmentVariable("OPENED_FILE_SAVE_REFERENCE");
    const int runs = count >= 1'000'000 ? 2 : 3;
    std::vector<double> bare, open, openPeak, old, save, write, savePeak, saved, rewritten, texts, preview, file;
    std::vector<double> openVsBare, openVsOld, saveVsWrite, rewrittenVsSave;
    for (auto _ : state) {
        for (int run = 0; run < runs; ++run) {
            bare.push_back(bench::bareParseSecondsInChild(path.toStdString()));
            const Open here = openInFreshProgram(self, path);
            open.push_back(here.seconds);
            openPeak.push_back(here.peakBytes);
            openVsBare.push_back(ratio(here.seconds, bare.back()));
            if (!reference.isEmpty()) {
                old.push_back(openInFreshProgram(reference, path).seconds);
                openVsOld.push_back(ratio(here.seconds, old.back()));
            }
            const Save plain = saveInChild(path, false);
            save.push_back(plain.seconds);
            write.push_back(plain.writeSeconds);
            savePeak.push_back(plain.peakBytes);
            saved.push_back(plain.savedBytes);
            saveVsWrite.push_back(ratio(plain.seconds, plain.writeSeconds));
            preview.push_back(plain.previewSeconds);
            file.push_back(ratio(plain.seconds - plain.previewSeconds, plain.writeSeconds));
            const Save afterTool = saveInChild(path, true);
            rewritten.push_back(afterTool.seconds);
            texts.push_back(afterTool.texts);
            rewrittenVsSave.push_back(ratio(afterTool.seconds, plain.seconds));
        }
        state.SetIterationTime(bench::median(save));
    }
    using bench::median;
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["bare_parse_ms"] = median(bare) * 1e3;
    state.counters["open_ms"] = median(open) * 1e3;
    state.counters["open_vs_bare_parse"] = median(openVsBare);
    if (!reference.isEmpty()) {
        state.counters["open_reference_ms"] = median(old) * 1e3;
        state.counters["open_vs_reference"] = median(openVsOld);
    }
    state.counters["open_peak_vs_file"] = median(openPeak) / fileBytes;
    state.counters["write_ms"] = median(write) * 1e3;
    state.counters["save_ms"] = median(save) * 1e3;
    state.counters["save_vs_write"] = median(saveVsWrite);
    // The preview every save draws, timed alone, and the save without it beside the write.
    state.counters["preview_ms"] = median(preview) * 1e3;
    state.counters["file_save_vs_write"] = median(file);
    state.counters["save_peak_vs_file"] = median(savePeak) / fileBytes;
    state.counters["saved_MB"] = median(saved) / 1e6;
    state.counters["texts"] = median(texts);
    state.counters["rewritten_save_ms"] = median(rewritten) * 1e3;
    state.counters["rewritten_vs_save"] = median(rewrittenVsSave);
}

}  // namespace

int main(int argc, char** argv) {
    // The preview of a saved drawing is painted: that needs the GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0) openHere(QString::fromLocal8Bit(argv[2]));
    const bool large = bench::takeLargeOption(argc, argv);
    std::printf("goals: save_vs_write <= 2, save_peak_vs_file <= 1, open_vs_reference <= 1 (at 136518c), "
                "open_peak_vs_file <= 4, rewritten_vs_save <= 1.5\n");
    std::fflush(stdout);
    return bench::runAtSizes("OpenedFileSave", OpenedFileSave, large, argc, argv);
}
