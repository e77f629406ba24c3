// Drawings of other programs that hold what the host would not make itself: a layer named by
// a blank, and the extra paper-space blocks of a release 12 drawing. Each opens as other
// readers open it, and a save keeps it so.

#include "platform/cad/Block.h"
#include "platform/cad/Cad.h"
#include "platform/cad/Error.h"
#include "platform/cad/Layers.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/MemoryLayers.h"
#include "platform/cad/memory/dxf/DxfReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;

class DxfOtherWritersTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = MemoryHost::create("15.0");
        host->setDrawingFiles(files);
    }
    // The test drawing `name`, copied aside and opened in the host.
    std::shared_ptr<MemoryDocument> open(const QString& name) {
        const QString path = folder.filePath(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QStringLiteral(QT_TESTCASE_SOURCEDIR "/platform/cad/memory/dxf/drawings/") + name, path));
        return openPath(path);
    }
    std::shared_ptr<MemoryDocument> openPath(const QString& path) {
        return std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(path));
    }
    QString save(MemoryDocument& document, const QString& name) {
        const QString path = folder.filePath(name);
        files->saveDrawing(path, document);
        return path;
    }
    static QStringList layoutNames(const MemoryDocument& document) {
        QStringList names;
        for (const auto& layout : document.layouts()) names << layout.name;
        return names;
    }

    QTemporaryDir folder;
    std::shared_ptr<DxfDrawingFiles> files = std::make_shared<DxfDrawingFiles>();
    std::shared_ptr<MemoryHost> host;
};

TEST_F(DxfOtherWritersTest, ALayerNamedByABlankOpensAndIsSavedWithItsName) {
    for (const QString& path :
         {QStringLiteral("layer-name-space.dxf"), QStringLiteral("saved-layer-name-space.dxf")}) {
        SCOPED_TRACE(path.toStdString());
        // The fixture, then the host's own save of it.
        const auto document = path.startsWith(QLatin1String("saved")) ? openPath(folder.filePath(path)) : open(path);
        const auto entities = document->modelSpaceEntities();
        ASSERT_EQ(entities.size(), 1u);
        EXPECT_EQ(entities[0]->Layer(), QStringLiteral(" "));
        ASSERT_NE(document->layerTable().find(QStringLiteral(" ")), nullptr);
        if (!path.startsWith(QLatin1String("saved"))) save(*document, QStringLiteral("saved-layer-name-space.dxf"));
    }
    const cad::dxf::DxfDrawing saved = cad::dxf::readDxf(folder.filePath(QStringLiteral("saved-layer-name-space.dxf")));
    EXPECT_TRUE(std::any_of(saved.layers.begin(), saved.layers.end(),
                            [](const cad::dxf::DxfLayer& layer) { return layer.name == QLatin1String(" "); }));
    // A caller still cannot make such a layer.
    EXPECT_THROW(host->activeDocument()->Layers()->Add(QStringLiteral(" ")), cad::Error);
}

// Release 12 has one paper space: the blocks *Paper_Space0, *Paper_Space1 ... that a later
// drawing's other layouts leave in it are plain blocks, not layouts, and stay blocks.
TEST_F(DxfOtherWritersTest, ARelease12DrawingsExtraPaperSpaceBlocksStayBlocks) {
    auto document = open(QStringLiteral("release12-paper-space-blocks.dxf"));
    auto expectAsRead = [](MemoryDocument& d) {
        EXPECT_EQ(layoutNames(d), (QStringList{QStringLiteral("Model"), QStringLiteral("Layout1")}));
        EXPECT_EQ(d.layouts()[1].space->Count(), 1);  // the text "PAPER"
        for (const auto& [name, count] : {std::pair{"*Paper_Space0", 2}, std::pair{"*Paper_Space1", 1}}) {
            cad::memory::EntityContainer* block = d.blockTable().find(QString::fromLatin1(name));
            ASSERT_NE(block, nullptr) << name;
            EXPECT_FALSE(block->IsLayout()) << name;
            EXPECT_EQ(block->Count(), count) << name;
        }
    };
    expectAsRead(*document);
    const QString saved = save(*document, QStringLiteral("saved.dxf"));
    // Saved as the release 12 file it is.
    EXPECT_EQ(cad::dxf::readDxf(saved).header.acadVersion, QStringLiteral("AC1009"));
    expectAsRead(*openPath(saved));

    // A layout added to it has no place in a release 12 file: the save says so and writes
    // nothing, rather than writing the drawing in another release.
    document->addLayout(QStringLiteral("Sheet 2")).AddLine({0, 0, 0}, {5, 5, 0});
    EXPECT_THROW(save(*document, QStringLiteral("with-layout.dxf")), cad::Error);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("with-layout.dxf"))));
}

}  // namespace
