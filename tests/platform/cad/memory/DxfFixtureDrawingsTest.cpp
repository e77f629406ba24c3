// Drawings other programs wrote that the built-in host once misread, mis-saved or refused
// without saying where: each opens, shows and saves as its author made it.

#include "dxf/DxfFixtures.h"
#include "dxf/DxfTestDrawings.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/cad/view/Thumbnail.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace cad;
using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryHost;

std::string savedText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// A multi-line text that carries the copy of itself R2018 programs add: its own values are
// the text's, and an edit of its content keeps them and the copy.
TEST(DxfFixtureDrawings, AMultiLineTextWithAnEmbeddedObjectKeepsItsOwnValues) {
    QTemporaryDir folder;
    auto host = MemoryHost::create("15.0", 2);
    DxfDrawingFiles files;
    files.read(dxftest::fixturePath("mtext-embedded-object.dxf"))(*host->document(0));
    std::shared_ptr<MText> text;
    for (const auto& e : host->document(0)->modelSpaceEntities())
        if (auto m = entityAs<MText>(e)) text = m;
    ASSERT_TRUE(text);
    EXPECT_EQ(text->InsertionPoint(), (Point3{25.6, 59.9, 0}));
    EXPECT_EQ(text->Height(), 2.0);
    EXPECT_EQ(text->Rotation(), 0.0);
    EXPECT_EQ(text->Width(), 40.0);
    EXPECT_EQ(text->TextString(), QStringLiteral("MTEXT WITH A COPY OF ITSELF"));

    text->setTextString(QStringLiteral("고친 글"));
    const QString saved = folder.filePath(QStringLiteral("saved.dxf"));
    files.saveDrawing(saved, *host->document(0));
    files.read(saved)(*host->document(1));
    std::shared_ptr<MText> back;
    for (const auto& e : host->document(1)->modelSpaceEntities())
        if (auto m = entityAs<MText>(e)) back = m;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TextString(), QStringLiteral("고친 글"));
    EXPECT_EQ(back->InsertionPoint(), (Point3{25.6, 59.9, 0}));
    EXPECT_EQ(back->Height(), 2.0);
    EXPECT_EQ(back->Rotation(), 0.0);
    const dxf::DxfDrawing written = dxf::readDxf(saved);
    const auto found = std::find_if(written.entities.begin(), written.entities.end(),
                                    [](const dxf::DxfEntity& e) { return std::holds_alternative<dxf::DxfMText>(e.geometry); });
    ASSERT_NE(found, written.entities.end());
    const auto& embedded = std::get<dxf::DxfMText>(found->geometry).embeddedObject;
    ASSERT_FALSE(embedded.empty());
    EXPECT_EQ(embedded.front().code, 101);
    EXPECT_EQ(embedded.front().value, QStringLiteral("Embedded Object"));
}

// An image in model space keeps its definition, and the definition knows its image through
// a reactor, as readers of the format expect.
TEST(DxfFixtureDrawings, AnImageInModelSpaceKeepsItsDefinition) {
    QTemporaryDir folder;
    auto host = MemoryHost::create("15.0");
    DxfDrawingFiles files;
    files.read(dxftest::fixturePath("image_in_model.dxf"))(*host->document(0));
    const QString saved = folder.filePath(QStringLiteral("saved.dxf"));
    host->document(0)->modelSpaceEntities().front()->setColor(3);  // a changed drawing, not a copy
    files.saveDrawing(saved, *host->document(0));

    const dxf::DxfDrawing written = dxf::readDxf(saved);
    ASSERT_EQ(written.objects.size(), 1u);
    EXPECT_EQ(written.objects[0].type, QStringLiteral("IMAGEDEF"));
    const auto groups = dxftest::groupsOf(savedText(saved));
    std::string image, definition, reactor, reactorPointer, imageInReactor;
    std::vector<std::string> definitionReactors;
    std::string type;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto& g = groups[i];
        if (g.code == 0) {
            type = g.value;
            continue;
        }
        if (type == "IMAGE" && g.code == 5) image = g.value;
        if (type == "IMAGE" && g.code == 340) definition = g.value;
        if (type == "IMAGE" && g.code == 360) reactorPointer = g.value;
        if (type == "IMAGEDEF" && g.code == 330) definitionReactors.push_back(g.value);
        if (type == "IMAGEDEF_REACTOR" && g.code == 5) reactor = g.value;
        if (type == "IMAGEDEF_REACTOR" && g.code == 330) imageInReactor = g.value;
    }
    ASSERT_FALSE(image.empty());
    ASSERT_FALSE(definition.empty());
    ASSERT_FALSE(reactor.empty());
    EXPECT_EQ(reactorPointer, reactor);
    EXPECT_EQ(imageInReactor, image);
    EXPECT_NE(std::find(definitionReactors.begin(), definitionReactors.end(), reactor), definitionReactors.end());
    // The saved file reads again with the same image definition.
    const dxf::DxfDrawing again = dxf::readDxf(saved);
    ASSERT_EQ(again.objects.size(), 1u);
    EXPECT_EQ(again.objects[0].groups, written.objects[0].groups);
}

// Every refusal of a drawing names the file and the line it stopped at.
TEST(DxfFixtureDrawings, AnAttributeDefinitionWithoutATagIsRefusedWithFileAndLine) {
    const QString path = dxftest::fixturePath("attribute-empty-tag.dxf");
    try {
        dxf::readDxf(path);
        ADD_FAILURE() << "read";
    } catch (const dxf::DxfError& error) {
        EXPECT_EQ(error.fileName(), path);
        EXPECT_EQ(error.line(), 827);
        EXPECT_TRUE(error.reason().contains(QStringLiteral("Invalid attribute tag")));
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(QStringLiteral("line 827")));
    }
    auto host = MemoryHost::create("15.0");
    host->setDrawingFiles(std::make_shared<DxfDrawingFiles>());
    try {
        host->Documents()->Open(path);
        ADD_FAILURE() << "opened";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FileError);
        EXPECT_TRUE(error.description().contains(QStringLiteral("attribute-empty-tag.dxf")));
        EXPECT_TRUE(error.description().contains(QStringLiteral("line 827")));
    }
}

// An arc as large as 1e38 is drawn, or left out, without a count beyond any integer: in the
// window close up and at its extents, and in the preview a save draws.
TEST(DxfFixtureDrawings, AnArcOfHugeRadiusIsPaintedWithoutOverflow) {
    auto host = MemoryHost::create("15.0");
    DxfDrawingFiles files;
    files.read(dxftest::fixturePath("arc-radius-1e38.dxf"))(*host->document(0));
    const auto entities = host->document(0)->modelSpaceEntities();
    ASSERT_EQ(entities.size(), 1u);
    view::HostWindow window(host);
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    host->document(0)->setView({-5, -5, 0}, {25, 25, 0});
    EXPECT_FALSE(window.view()->grab().toImage().isNull());
    window.view()->zoomExtents();
    EXPECT_FALSE(window.view()->grab().toImage().isNull());
    EXPECT_FALSE(view::RenderThumbnail(*host->document(0), entities).isNull());
}

}  // namespace
