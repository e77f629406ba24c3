#include "platform/cad/view/Thumbnail.h"

#include "platform/cad/Block.h"
#include "platform/cad/Documents.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/ui/DrawingPreview.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryHost;

int WhitePixels(const QImage& image) {
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 128) ++white;
    return white;
}

TEST(ThumbnailTest, SavedDrawingsCarryTheirPreviewAndOpenAgain) {
    QTemporaryDir folder;
    auto host = MemoryHost::create("15.0");
    auto files = std::make_shared<DxfDrawingFiles>();
    files->setThumbnailMaker([](const cad::memory::MemoryDocument& from, const std::vector<cad::EntityPtr>& entities) {
        return cad::view::RenderThumbnail(from, entities);
    });
    host->setDrawingFiles(files);
    auto doc = host->document(0);
    doc->ModelSpace()->AddLine({0, 0, 0}, {100, 50, 0});
    doc->ModelSpace()->AddCircle({50, 25, 0}, 20);
    auto set = doc->SelectionSets()->Add("ALL");
    set->Select(cad::SelectAll);
    const QString path = folder.filePath("sheet");
    doc->Wblock(path, set);

    const QImage preview = ui::ReadDrawingPreview(path + ".dxf");
    ASSERT_EQ(preview.size(), cad::view::ThumbnailSize);
    EXPECT_GT(WhitePixels(preview), 50);

    auto reopened = std::dynamic_pointer_cast<cad::memory::MemoryDocument>(host->Documents()->Open(path + ".dxf"));
    EXPECT_EQ(reopened->modelSpaceEntities().size(), 2U);
}

TEST(ThumbnailTest, NothingToDrawGivesNoPreview) {
    auto host = MemoryHost::create("15.0");
    EXPECT_TRUE(cad::view::RenderThumbnail(*host->document(0), {}).isNull());
}

}  // namespace
