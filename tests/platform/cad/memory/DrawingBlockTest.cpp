// Drawing files inserted into a drawing of the built-in host as blocks.

#include "platform/cad/memory/DrawingBlock.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numbers>

namespace {

using cad::Point3;
using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryHost;

// Each test gets a fresh host with DXF drawing files set and a temporary folder for the files it
// writes; SetUp stops the test if the folder could not be made.
class DrawingBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The inserts below name a file path, and the host reads that file through the drawing
        // files set here.
        host->setDrawingFiles(std::make_shared<DxfDrawingFiles>());
    }

    // A drawing with a line on its own layer, a text in its own style and a reference to a
    // nested block, written by the host's own writer.
    QString writeFixture(const QString& name) {
        // A separate host writes the file. The WALLS layer, the ROMANS style and the BOLT block
        // then exist only in the file, so the test drawing can get them only through the insert.
        auto source = MemoryHost::create("15.0");
        auto doc = source->document(0);
        doc->Layers()->Add(QStringLiteral("WALLS"))->setColor(3);
        doc->TextStyles()->Add(QStringLiteral("ROMANS"))->setWidth(0.8);
        doc->Blocks()->Add({0, 0, 0}, QStringLiteral("BOLT"))->AddCircle({0, 0, 0}, 2);
        auto space = doc->ModelSpace();
        space->AddLine({0, 0, 0}, {10, 0, 0})->setLayer(QStringLiteral("WALLS"));
        auto text = space->AddText(QStringLiteral("PLAN"), {0, 5, 0}, 2.5);
        text->setStyleName(QStringLiteral("ROMANS"));
        space->InsertBlock({5, 5, 0}, QStringLiteral("BOLT"), 1, 1, 1, 0);
        const QString path = QDir(folder.path()).filePath(name);
        // Only the model-space entities are passed, yet the checks after the insert find WALLS,
        // ROMANS and BOLT, so the save also writes the tables and blocks those entities name.
        DxfDrawingFiles().save(path, *doc, doc->modelSpaceEntities());
        return path;
    }

    std::shared_ptr<MemoryHost> host = MemoryHost::create("15.0");
    QTemporaryDir folder;
};

TEST_F(DrawingBlockTest, ADrawingFileGoesInAsABlockAtThePoint) {
    // Both the plain name and the one full of spaces, brackets and punctuation must give the block
    // the file's complete base name, for example "my plan (A);^%{x}~+[1]".
    for (const QString& name : {QStringLiteral("plan.dxf"), QStringLiteral("my plan (A);^%{x}~+[1].dxf")}) {
        SCOPED_TRACE(name.toStdString());
        // A new host for each name means the layer, style and block checks can only pass through
        // this round's insert, not through definitions left by the round before.
        host = MemoryHost::create("15.0");
        host->setDrawingFiles(std::make_shared<DxfDrawingFiles>());
        const QString path = writeFixture(name);
        auto doc = host->document(0);
        auto ref = doc->ModelSpace()->InsertBlock({100, 50, 0}, path, 2, 3, 1, std::numbers::pi / 2);

        const QString blockName = QFileInfo(path).completeBaseName();
        EXPECT_EQ(ref->Name(), blockName);
        EXPECT_EQ(ref->InsertionPoint().x, 100);
        EXPECT_EQ(ref->InsertionPoint().y, 50);
        EXPECT_EQ(ref->XScaleFactor(), 2);
        EXPECT_EQ(ref->YScaleFactor(), 3);
        EXPECT_DOUBLE_EQ(ref->Rotation(), std::numbers::pi / 2);
        // Only the reference lands in model space; the file's entities go into the block.
        EXPECT_EQ(doc->modelSpaceEntities().size(), 1U);

        auto block = doc->Blocks()->Item(blockName);
        // Three entities: the line, the text and the reference to BOLT.
        ASSERT_EQ(block->Count(), 3);
        EXPECT_EQ(block->Item(0)->Layer(), "WALLS");
        EXPECT_EQ(doc->Layers()->Item(QStringLiteral("WALLS"))->Color(), 3);
        EXPECT_DOUBLE_EQ(doc->TextStyles()->Item(QStringLiteral("ROMANS"))->Width(), 0.8);
        EXPECT_EQ(doc->Blocks()->Item(QStringLiteral("BOLT"))->Count(), 1);

        // The line from (0,0) to (10,0), scaled by 2 and turned a quarter, runs up from the point.
        Point3 low, high;
        ref->GetBoundingBox(low, high);
        // With a quarter turn, local y points to world -x. The text (y 5, height 2.5) reaches
        // local y 7.5, past the circle's 7, and times the y scale 3 that gives 100 - 22.5 = 77.5.
        EXPECT_NEAR(low.x, 100 - 3 * 7.5, 1e-6);  // the text and circle reach left of the line
        EXPECT_NEAR(high.y, 50 + 2 * 10, 1e-6);

        // A second insert of the same file takes the block already made.
        const int blocks = doc->Blocks()->Count();
        // The block count and the block's three entities stay as they were, so the second insert
        // reads nothing into the drawing.
        doc->ModelSpace()->InsertBlock({0, 0, 0}, path, 1, 1, 1, 0);
        EXPECT_EQ(doc->Blocks()->Count(), blocks);
        EXPECT_EQ(doc->Blocks()->Item(blockName)->Count(), 3);
    }
}

TEST_F(DrawingBlockTest, AMissingOrUnreadableFileFailsAndChangesNothing) {
    const QString broken = QDir(folder.path()).filePath(QStringLiteral("broken.dxf"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The value under group code 10 is not a number, so the read fails after a LINE has already
    // begun.
    file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n");
    file.close();
    auto doc = host->document(0);
    doc->ModelSpace()->AddLine({0, 0, 0}, {1, 1, 0});
    // These counts are checked after each failed insert to show the failure left no part of the
    // file behind.
    const int blocks = doc->Blocks()->Count(), layers = doc->Layers()->Count();
    for (const QString& path : {QDir(folder.path()).filePath(QStringLiteral("missing.dxf")), broken}) {
        SCOPED_TRACE(path.toStdString());
        try {
            doc->ModelSpace()->InsertBlock({0, 0, 0}, path, 1, 1, 1, 0);
            ADD_FAILURE() << "inserted";
        } catch (const cad::Error& e) {
            // A missing file and a malformed file both end in the same FileError.
            EXPECT_EQ(e.kind(), cad::ErrorKind::FileError);
        }
        EXPECT_EQ(doc->Blocks()->Count(), blocks);
        EXPECT_EQ(doc->Layers()->Count(), layers);
        EXPECT_EQ(doc->modelSpaceEntities().size(), 1U);
    }
}

TEST_F(DrawingBlockTest, ABlockOfTheDrawingWinsOverAFileOfTheSameName) {
    auto doc = host->document(0);
    doc->Blocks()->Add({0, 0, 0}, QStringLiteral("MARK"))->AddCircle({0, 0, 0}, 1);
    // A name that is already a block in the drawing is not a file. A name ending in .DXF counts as
    // a file whatever its case. A bare unknown name is not a file, so its insert is looked up as a
    // block and fails with KeyNotFound.
    EXPECT_FALSE(cad::memory::namesDrawingFile(*doc, QStringLiteral("MARK")));
    EXPECT_TRUE(cad::memory::namesDrawingFile(*doc, QStringLiteral("other.DXF")));
    EXPECT_FALSE(cad::memory::namesDrawingFile(*doc, QStringLiteral("NOSUCHBLOCK")));
    try {
        doc->ModelSpace()->InsertBlock({0, 0, 0}, QStringLiteral("NOSUCHBLOCK"), 1, 1, 1, 0);
        ADD_FAILURE() << "inserted";
    } catch (const cad::Error& e) {
        EXPECT_EQ(e.kind(), cad::ErrorKind::KeyNotFound);
    }
}

}  // namespace
