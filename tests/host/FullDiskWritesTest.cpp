// Every writer of the program's files, on a disk that fills up while it writes: the old file
// stays as it was, nothing is left beside it, and the failure comes back to be reported.

#include "host/Cp949File.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfWriter.h"
#include "platform/excel/CsvFile.h"
#include "platform/excel/Worksheet.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace {

// A writer of one kind of file, for content of about `size` bytes. It returns the failure
// text its callers show the user, empty when it reported none.
struct Writer {
    const char* name;
    QString fileName;
    std::function<QString(const QString& path, int size)> write;
};

QString SettingsLines(const QString& path, int size) {
    try {
        host::WriteCp949Lines(path, QStringList(size / 20 + 1, QStringLiteral("즐겨찾기 c:\\dwg")));
    } catch (const host::FileError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

QString WorkbookCsv(const QString& path, int size) {
    excel::Worksheet sheet(QStringLiteral("Sheet1"));
    for (int r = 1; r <= size / 24 + 1; ++r) {
        sheet.setValue(r, 1, QStringLiteral("H-300x300x10x15"));
        sheet.setValue(r, 2, r);
    }
    try {
        excel::writeCsv(path, sheet);
    } catch (const excel::CsvError& e) {
        return e.message();
    }
    return {};
}

cad::dxf::DxfDrawing DrawingOf(int size) {
    cad::dxf::DxfDrawing drawing;
    for (int i = 0; i < size / 160; ++i) {
        cad::dxf::DxfLayer layer;
        layer.name = QStringLiteral("LAYER-%1").arg(i);
        drawing.layers.push_back(layer);
    }
    return drawing;
}

QString Drawing(const QString& path, int size) {
    try {
        cad::dxf::writeDxf(path, DrawingOf(size));
    } catch (const cad::dxf::DxfError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

// A drawing file of about `size` bytes to open, made once in the test's own process (a writer
// under a file size limit could not make it).
QString SourceDrawing(int size) {
    static QTemporaryDir folder;
    static std::map<int, QString> made;
    if (const auto found = made.find(size); found != made.end()) return found->second;
    const QString path = folder.filePath(QStringLiteral("source%1.dxf").arg(size));
    cad::dxf::writeDxf(path, DrawingOf(size));
    return made[size] = path;
}

// A drawing read from a file and saved as that file with the host's changes put in.
QString DrawingReadFromAFile(const QString& path, int size) {
    auto host = cad::memory::MemoryHost::create("15.0");
    auto files = std::make_shared<cad::memory::DxfDrawingFiles>();
    host->setDrawingFiles(files);
    auto document = std::dynamic_pointer_cast<cad::memory::MemoryDocument>(host->Documents()->Open(SourceDrawing(size)));
    if (!document) return QStringLiteral("the drawing did not open");
    document->ModelSpace()->AddLine({0, 0, 0}, {1, 1, 0});
    try {
        files->saveDrawing(path, *document);
    } catch (const cad::dxf::DxfError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

QByteArray ContentOf(const std::function<QString(const QString&, int)>& write, int size) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("measure"));
    EXPECT_TRUE(write(path, size).isEmpty());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(FullDisk, AFailedWriteKeepsTheOldFileAndIsReported) {
    const Writer writers[] = {
        {"settings file", QStringLiteral("FileControl.ini"), SettingsLines},
        {"workbook CSV", QStringLiteral("sheet.csv"), WorkbookCsv},
        {"drawing", QStringLiteral("plan.dxf"), Drawing},
        {"drawing read from a file", QStringLiteral("plan.dxf"), DrawingReadFromAFile},
    };
    for (const int size : {600, 40'000}) SourceDrawing(size);
    // Content small enough to wait in a write buffer until the file is committed, and content
    // that goes out while it is written.
    for (const Writer& writer : writers) {
        for (const int size : {600, 40'000}) {
            const QByteArray content = ContentOf(writer.write, size);
            ASSERT_FALSE(content.isEmpty());
            // Room for none of it, for all but its last byte, and (to hold the test itself
            // true) for all of it.
            for (const qsizetype room : {qsizetype{0}, content.size() - 1, content.size()}) {
                SCOPED_TRACE(testing::Message() << writer.name << ", " << content.size() << " bytes, room for " << room);
                QTemporaryDir dir;
                const QString path = dir.filePath(writer.fileName);
                const QByteArray old = "the file as it was\r\n";
                {
                    QFile file(path);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write(old);
                }
                const support::LimitedRun run =
                    support::RunWithFileSizeLimit(room, [&] { return writer.write(path, size); });
                ASSERT_TRUE(run.ended);
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                          QStringList{writer.fileName});
                if (room == content.size()) {
                    EXPECT_EQ(run.failure, QString());
                    EXPECT_EQ(Bytes(path), content);
                    continue;
                }
                EXPECT_TRUE(run.failure.contains(path)) << run.failure.toStdString();
                EXPECT_TRUE(run.failure.contains(QStringLiteral("File too large"))) << run.failure.toStdString();
                EXPECT_EQ(Bytes(path), old);
            }
        }
    }
}

}  // namespace
