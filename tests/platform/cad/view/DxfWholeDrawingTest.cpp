// A whole drawing of the built-in host through a file: every layout comes back, the drawing
// knows its file, the file is read once, and what cannot be saved is named first.

#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfWriter.h"
#include "platform/cad/view/HostWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace cad;
using namespace cad::dxf;
using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;

void writeFile(const QString& path, const std::string& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content.data(), static_cast<qint64>(content.size()));
}

DxfEntity textAt(const QString& text, double x, bool paper) {
    DxfText t;
    t.text = text;
    t.insertion = {x, 0.0, 0.0};
    DxfEntity e{{}, t};
    e.common.paperSpace = paper;
    return e;
}

// Model space, the active layout and a second one, and a nameless linetype.
DxfDrawing layoutDrawing() {
    DxfDrawing d;
    d.entities.push_back(textAt(QStringLiteral("모형"), 0, false));
    d.entities.push_back(textAt(QStringLiteral("표제"), 1, true));
    DxfLayout model{QStringLiteral("Model"), QStringLiteral("*Model_Space"), 0, {}, {}};
    DxfLayout first{QStringLiteral("평면도"), QStringLiteral("*Paper_Space"), 1, {}, {}};
    DxfLayout second{QStringLiteral("단면도"), QStringLiteral("*Paper_Space0"), 2, {}, {}};
    second.entities.push_back(textAt(QStringLiteral("단면"), 2, true));
    d.layouts = {model, first, second};
    DxfLinetype nameless;
    nameless.description = QStringLiteral("__ __");
    nameless.pattern = {2.0, -1.0};
    d.linetypes.push_back(nameless);
    return d;
}

std::vector<QString> textsOf(const cad::memory::EntityContainer& space) {
    std::vector<QString> texts;
    for (const auto& e : space.entities())
        if (auto text = entityAs<Text>(e)) texts.push_back(text->TextString());
    return texts;
}

// Counts the reads of the files it hands on.
class CountingFiles : public DxfDrawingFiles {
public:
    std::function<void(MemoryDocument&)> read(const QString& path, int drawings) override {
        ++reads;
        return DxfDrawingFiles::read(path, drawings);
    }
    int reads = 0;
};

class DxfWholeDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = std::make_shared<CountingFiles>();
        host = MemoryHost::create("15.0");
        host->setDrawingFiles(files);
        path = folder.filePath(QStringLiteral("layouts.dxf"));
        // An XRECORD of its own in the OBJECTS section, which the host does not keep.
        std::string content = writeDxfData(layoutDrawing());
        content.insert(content.rfind("  0\nENDSEC\n  0\nEOF"),
                       "  0\nXRECORD\n  5\nFFFF\n100\nAcDbXrecord\n  1\nnote\n");
        writeFile(path, content);
    }
    QTemporaryDir folder;
    std::shared_ptr<CountingFiles> files;
    std::shared_ptr<MemoryHost> host;
    QString path;
};

TEST_F(DxfWholeDrawingTest, EveryLayoutSurvivesOpenAndSave) {
    auto document = std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(path));
    ASSERT_TRUE(document);
    const auto& layouts = document->layouts();
    ASSERT_EQ(layouts.size(), 3u);
    EXPECT_EQ(layouts[1].name, QStringLiteral("평면도"));
    EXPECT_EQ(layouts[2].name, QStringLiteral("단면도"));
    EXPECT_EQ(textsOf(*layouts[1].space), std::vector<QString>{QStringLiteral("표제")});
    EXPECT_EQ(textsOf(*layouts[2].space), std::vector<QString>{QStringLiteral("단면")});

    const QString copy = folder.filePath(QStringLiteral("copy.dxf"));
    files->saveDrawing(copy, *document);
    const DxfDrawing saved = readDxf(copy);
    ASSERT_EQ(saved.layouts.size(), 3u);
    EXPECT_EQ(saved.layouts[2].name, QStringLiteral("단면도"));
    ASSERT_EQ(saved.layouts[2].entities.size(), 1u);
    EXPECT_EQ(std::get<DxfText>(saved.layouts[2].entities[0].geometry).text, QStringLiteral("단면"));
    int paper = 0;
    for (const auto& e : saved.entities) paper += e.common.paperSpace ? 1 : 0;
    EXPECT_EQ(paper, 1);
    // The nameless linetype is still there.
    EXPECT_TRUE(std::any_of(saved.linetypes.begin(), saved.linetypes.end(), [](const DxfLinetype& l) {
        return l.name.isEmpty() && l.description == QStringLiteral("__ __");
    }));
}

TEST_F(DxfWholeDrawingTest, OpeningReadsTheFileOnceAndTheDrawingKnowsIt) {
    auto document = std::dynamic_pointer_cast<MemoryDocument>(host->document(0));
    document->Open(path);
    EXPECT_EQ(files->reads, 1);
    EXPECT_EQ(document->filePath(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(textsOf(document->modelSpace()), std::vector<QString>{QStringLiteral("모형")});

    const QString other = folder.filePath(QStringLiteral("other.dxf"));
    files->saveDrawing(other, *document);
    EXPECT_EQ(document->filePath(), QFileInfo(other).absoluteFilePath());
}

// A drawing read from a file is saved as that file: what the host does not model (an XRECORD)
// is written back, and nothing is named as lost. A target that cannot be written fails.
TEST_F(DxfWholeDrawingTest, ADrawingReadFromAFileLosesNothingWhenSaved) {
    auto document = std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(path));
    const QString folderAsFile = folder.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken")));
    EXPECT_THROW(files->saveDrawing(folderAsFile, *document), cad::Error);

    const QString saved = folder.filePath(QStringLiteral("ok.dxf"));
    EXPECT_TRUE(files->saveDrawing(saved, *document).empty());
    EXPECT_TRUE(cad::dxf::readDxfFile(saved).contains("XRECORD"));
}

TEST_F(DxfWholeDrawingTest, ADrawingOpenAlreadyBecomesActiveInsteadOfOpeningTwice) {
    const auto first = host->Documents()->Open(path);
    host->addDocument();
    // By another name for the same file: still the drawing that is open.
    const QString sameFile = folder.path() + QStringLiteral("/./layouts.dxf");
    EXPECT_EQ(host->Documents()->Open(sameFile), first);
    EXPECT_EQ(host->activeDocument(), first);
    EXPECT_EQ(host->documentCount(), 3);
    EXPECT_EQ(files->reads, 1);

    cad::view::HostWindow window(host);
    host->addDocument();
    QString error;
    EXPECT_TRUE(window.openDrawing(path, &error)) << error.toStdString();
    EXPECT_EQ(host->activeDocument(), first);
    EXPECT_EQ(host->documentCount(), 4);
    EXPECT_EQ(files->reads, 1);
    EXPECT_EQ(first->GetVariable(QStringLiteral("DWGNAME")).toText(), QStringLiteral("layouts.dxf"));
}

TEST_F(DxfWholeDrawingTest, RunningSnapsComeFromTheDrawingAndAreSavedWithIt) {
    // A drawing without them snaps as a new drawing does.
    auto document = std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(path));
    EXPECT_EQ(document->GetVariable(QStringLiteral("OSMODE")).toInt(), 4133);
    // ... and is saved as it came.
    const QString plain = folder.filePath(QStringLiteral("plain.dxf"));
    files->saveDrawing(plain, *document);
    for (const auto& variable : readDxf(plain).header.others) EXPECT_NE(variable.name, QStringLiteral("$OSMODE"));

    DxfDrawing own = layoutDrawing();
    own.header.others.push_back({QStringLiteral("$OSMODE"), {{70, QStringLiteral("    35")}}});
    const QString ownPath = folder.filePath(QStringLiteral("own.dxf"));
    writeFile(ownPath, writeDxfData(own));
    auto opened = std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(ownPath));
    EXPECT_EQ(opened->GetVariable(QStringLiteral("OSMODE")).toInt(), 35);

    // The value set by the user is what the saved file holds, once.
    opened->SetVariable(QStringLiteral("OSMODE"), std::int16_t(16384 | 3));
    const QString copy = folder.filePath(QStringLiteral("copy.dxf"));
    files->saveDrawing(copy, *opened);
    const DxfDrawing saved = readDxf(copy);
    int found = 0;
    for (const auto& variable : saved.header.others)
        if (variable.name == QLatin1String("$OSMODE")) {
            ++found;
            ASSERT_EQ(variable.groups.size(), 1u);
            EXPECT_EQ(variable.groups[0].code, 70);
            EXPECT_EQ(variable.groups[0].value.trimmed(), QStringLiteral("16387"));
        }
    EXPECT_EQ(found, 1);
}

}  // namespace
