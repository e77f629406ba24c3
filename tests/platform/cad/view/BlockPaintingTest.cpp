// Block references drawn with bounded work: a definition's graphics built once and placed, a
// block that holds itself drawn once and named on the command line, deep nests of references
// drawn and saved with their preview, references past the budget shown as their extents, and
// coordinates no screen can hold never reaching the painting engine.

#include "platform/cad/Cad.h"
#include "platform/cad/memory/CommandLine.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/BlockGraphicsCache.h"
#include "platform/cad/view/CommandLineWindow.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HostReads.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/cad/view/PixelClip.h"
#include "platform/cad/view/Thumbnail.h"
#include "platform/cad/view/ViewTransform.h"
#include "platform/ui/DrawingPreview.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace cad;
using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;
using cad::view::EntityPainter;
using cad::view::PaintCounts;

// A block "A" holding a line and four references to itself, placed once in model space.
const char* const kSelfFanout =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_949\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nA\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\nA\n"
    "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n"
    "  0\nINSERT\n  8\n0\n  2\nA\n 10\n0\n 20\n0\n 30\n0\n 41\n1\n 42\n1\n"
    "  0\nINSERT\n  8\n0\n  2\nA\n 10\n1\n 20\n0\n 30\n0\n 41\n1\n 42\n1\n"
    "  0\nINSERT\n  8\n0\n  2\nA\n 10\n2\n 20\n0\n 30\n0\n 41\n1\n 42\n1\n"
    "  0\nINSERT\n  8\n0\n  2\nA\n 10\n3\n 20\n0\n 30\n0\n 41\n1\n 42\n1\n"
    "  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\n0\n  2\nA\n 10\n0\n 20\n0\n 30\n0\n 41\n1\n 42\n1\n"
    "  0\nENDSEC\n  0\nEOF\n";

// Seven levels of ten references: block L0 holds a line, each Ln ten references to L(n-1)
// two units apart, and model space one reference to L7 (ten million lines in all).
QByteArray fanoutDepth7() {
    QByteArray dxf = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_949\n"
                     "  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n";
    auto insert = [](int level, int x) {
        return "  0\nINSERT\n  8\n0\n  2\nL" + QByteArray::number(level) + "\n 10\n" + QByteArray::number(x) +
               "\n 20\n0\n 30\n0\n 41\n1\n 42\n1\n";
    };
    for (int level = 0; level <= 7; ++level) {
        const QByteArray name = "L" + QByteArray::number(level);
        dxf += "  0\nBLOCK\n  8\n0\n  2\n" + name + "\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\n" + name + "\n";
        if (level == 0)
            dxf += "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n";
        else
            for (int i = 0; i < 10; ++i) dxf += insert(level - 1, 2 * i);
        dxf += "  0\nENDBLK\n  8\n0\n";
    }
    dxf += "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + insert(7, 0) + "  0\nENDSEC\n  0\nEOF\n";
    return dxf;
}

class BlockPaintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = std::make_shared<DxfDrawingFiles>();
        files->setThumbnailMaker([this](const MemoryDocument& from, const std::vector<EntityPtr>& entities) {
            return view::RenderThumbnail(from, entities, view::ThumbnailSize, &previewCounts);
        });
        host = MemoryHost::create("15.0");
        host->setDrawingFiles(files);
    }
    std::shared_ptr<MemoryDocument> open(const QString& name, const QByteArray& content) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        return std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(path));
    }
    // What a view of the drawing at its extents draws.
    PaintCounts paintInView(cad::view::DrawingView& view) {
        view.resize(800, 600);
        view.zoomExtents();
        view.renderDrawing();
        return view.lastPaint();
    }
    int noticesOf(const MemoryDocument& doc, const QString& block) const {
        int count = 0;
        for (const auto& record : doc.commandLine().records())
            if (record.text == EntityPainter::selfReferenceNotice(block)) ++count;
        return count;
    }

    QTemporaryDir folder;
    std::shared_ptr<DxfDrawingFiles> files;
    std::shared_ptr<MemoryHost> host;
    PaintCounts previewCounts;
};

TEST_F(BlockPaintingTest, ABlockHoldingItselfIsDrawnOnceAndNamedOnce) {
    auto doc = open("self.dxf", kSelfFanout);
    ASSERT_TRUE(doc);
    cad::view::DrawingView view;
    view.setDocument(doc);
    const PaintCounts counts = paintInView(view);
    // Shown whole: the line of A across the view.
    EXPECT_LT(view.transform().unitsPerPixel(), 0.01);
    EXPECT_EQ(counts.pieces, 1U);  // the line of A, once
    EXPECT_EQ(counts.blocksDrawn, 1U);
    EXPECT_EQ(counts.selfReferences, 4U);
    view.renderDrawing();
    files->saveDrawing(folder.filePath("self-saved.dxf"), *doc);
    EXPECT_EQ(previewCounts.pieces, 1U);
    EXPECT_EQ(noticesOf(*doc, "A"), 1);  // not again for the second drawing or the preview
    EXPECT_FALSE(ui::ReadDrawingPreview(folder.filePath("self-saved.dxf")).isNull());
}

TEST_F(BlockPaintingTest, TheHostWindowShowsABlockHoldingItselfWholeAndNamesIt) {
    const QString path = folder.filePath("self-window.dxf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kSelfFanout);
    file.close();
    cad::view::HostWindow window(host);
    window.resize(900, 700);
    ASSERT_TRUE(window.openDrawing(path));
    window.show();
    QCoreApplication::processEvents();
    window.view()->repaint();
    EXPECT_LT(window.view()->transform().unitsPerPixel(), 0.01);
    EXPECT_EQ(window.view()->lastPaint().pieces, 1U);
    window.commandLine()->refresh();
    EXPECT_TRUE(window.commandLine()->history().contains(EntityPainter::selfReferenceNotice("A")));
}

TEST_F(BlockPaintingTest, SevenLevelsOfTenReferencesDrawAndSaveWithBoundedWork) {
    auto doc = open("fanout.dxf", fanoutDepth7());
    ASSERT_TRUE(doc);
    cad::view::DrawingView view;
    view.setDocument(doc);
    const PaintCounts counts = paintInView(view);
    // The 64 places a line of L0 can land at, each drawn once, not ten million lines.
    EXPECT_EQ(counts.pieces, 64U);
    EXPECT_GT(counts.blocksRepeated, 0U);
    EXPECT_LT(counts.blocksDrawn + counts.blocksRepeated, 5'000U);
    EXPECT_EQ(counts.selfReferences, 0U);

    auto set = doc->SelectionSets()->Add("ALL");
    set->Select(SelectAll);
    doc->Wblock(folder.filePath("sheet"), set);
    EXPECT_LE(previewCounts.pieces, 64U);
    EXPECT_FALSE(ui::ReadDrawingPreview(folder.filePath("sheet.dxf")).isNull());
}

// Paints the document's model space into an image of the given size at the given window.
PaintCounts paintModelSpace(MemoryDocument& doc, QImage& image, const Point3& low, const Point3& high,
                            cad::view::BlockGraphicsCache* blocks = nullptr) {
    cad::view::ViewTransform view;
    view.setViewSize(QSizeF(image.size()));
    view.setWindow(low, high);
    image.fill(Qt::black);
    QPainter painter(&image);
    cad::view::HostReads reads(doc.host());
    EntityPainter entities(painter, view.worldToPixels(), doc, Qt::white, blocks);
    for (const EntityPtr& e : doc.modelSpace().entities()) entities.paint(*e, false);
    return entities.counts();
}

TEST_F(BlockPaintingTest, DefinitionsAreBuiltOnceAndAgainWhenTheyChange) {
    auto doc = host->document(0);
    auto unit = doc->Blocks()->Add({0, 0, 0}, "UNIT");
    unit->AddLine({0, 0, 0}, {10, 0, 0});
    auto other = doc->Blocks()->Add({0, 0, 0}, "OTHER");
    other->AddCircle({0, 0, 0}, 5);
    for (int i = 0; i < 20; ++i) doc->ModelSpace()->InsertBlock({30.0 * i, 0, 0}, "UNIT", 1, 1, 1, 0);
    doc->ModelSpace()->InsertBlock({0, 50, 0}, "OTHER", 1, 1, 1, 0);
    cad::view::BlockGraphicsCache blocks;
    QImage image(400, 200, QImage::Format_RGB32);
    const Point3 low{-10, -20, 0}, high{600, 80, 0};

    PaintCounts counts = paintModelSpace(*doc, image, low, high, &blocks);
    EXPECT_EQ(blocks.builds(), 2U);
    EXPECT_EQ(counts.blocksDrawn, 21U);
    paintModelSpace(*doc, image, low, high, &blocks);
    EXPECT_EQ(blocks.builds(), 2U);  // nothing changed: nothing built

    // A second line in one definition shows in every reference; the other is not rebuilt.
    unit->AddLine({0, 0, 0}, {0, 10, 0});
    counts = paintModelSpace(*doc, image, low, high, &blocks);
    EXPECT_EQ(blocks.builds(), 3U);
    EXPECT_EQ(counts.pieces, 20U * 2 + 1);
    // A colour changed inside the definition is drawn in the new colour.
    entityAs<Line>(unit->Item(0))->setColor(1);
    paintModelSpace(*doc, image, low, high, &blocks);
    EXPECT_EQ(blocks.builds(), 4U);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).red() > 200 && QColor(image.pixel(x, y)).green() < 80) ++red;
    EXPECT_GT(red, 20 * 5);
}

TEST_F(BlockPaintingTest, ReferencesSmallerThanAPixelAreDots) {
    auto doc = host->document(0);
    auto tiny = doc->Blocks()->Add({0, 0, 0}, "TINY");
    for (int i = 0; i < 50; ++i) tiny->AddLine({0, 0, 0}, {0.01, 0.001 * i, 0});
    for (int i = 0; i < 100; ++i) doc->ModelSpace()->InsertBlock({10.0 * i, 0, 0}, "TINY", 1, 1, 1, 0);
    QImage image(200, 100, QImage::Format_RGB32);
    const PaintCounts counts = paintModelSpace(*doc, image, {0, -10, 0}, {1000, 10, 0});
    EXPECT_EQ(counts.blocksDrawn, 0U);
    EXPECT_EQ(counts.blocksAsExtents, 100U);
    EXPECT_EQ(counts.pieces, 100U);
}

TEST_F(BlockPaintingTest, PastTheBudgetReferencesShowTheirExtents) {
    // Three levels of 100 references, each at a place of its own: a million lines of a
    // definition, more than one painting draws.
    auto doc = host->document(0);
    doc->Blocks()->Add({0, 0, 0}, "L0")->AddLine({0, 0, 0}, {1, 0.5, 0});
    auto l1 = doc->Blocks()->Add({0, 0, 0}, "L1");
    auto l2 = doc->Blocks()->Add({0, 0, 0}, "L2");
    auto l3 = doc->Blocks()->Add({0, 0, 0}, "L3");
    for (int i = 0; i < 100; ++i) {
        l1->InsertBlock({1.0 * i, 0, 0}, "L0", 1, 1, 1, 0);
        l2->InsertBlock({0, 1.0 * i, 0}, "L1", 1, 1, 1, 0);
        l3->InsertBlock({0.07 * i, 0.05 * i, 0}, "L2", 1, 1, 1, 0);
    }
    doc->ModelSpace()->InsertBlock({0, 0, 0}, "L3", 1, 1, 1, 0);
    QImage image(420, 420, QImage::Format_RGB32);
    const PaintCounts counts = paintModelSpace(*doc, image, {0, 0, 0}, {110, 110, 0});
    EXPECT_GT(counts.blocksAsExtents, 0U);
    EXPECT_LE(counts.pieces + counts.blocksDrawn, EntityPainter::kBlockWorkBudget + 3 * 100);
}

TEST_F(BlockPaintingTest, CoordinatesBeyondAnyScreenAreCutNotConverted) {
    auto doc = host->document(0);
    auto ms = doc->ModelSpace();
    ms->AddArc({0, 0, 0}, 1e38, 0, 1);
    ms->AddLine({-1e300, -1e300, 0}, {1e300, -1e300, 0});
    ms->AddLine({-1e9, -1e9, 0}, {1e9, 1e9, 0});
    ms->AddCircle({50, 50, 0}, 1e30);
    auto wide = ms->AddLightWeightPolyline({0, 0, 100, 0});
    wide->SetWidth(0, 1e200, 1e200);
    auto huge = doc->Blocks()->Add({0, 0, 0}, "HUGE");
    huge->AddLine({0, 0, 0}, {1, -1, 0});
    ms->InsertBlock({0, 0, 0}, "HUGE", 1e300, 1e300, 1, 0);
    ms->AddText("far", {1e200, 0, 0}, 1e200);
    QImage image(100, 100, QImage::Format_RGB32);
    paintModelSpace(*doc, image, {0, 0, 0}, {100, 100, 0});
    // Without the polyline as wide as the picture: the diagonal line crosses the picture and is
    // drawn there, and nothing else shows in it.
    wide->Erase();
    const PaintCounts counts = paintModelSpace(*doc, image, {0, 0, 0}, {100, 100, 0});
    EXPECT_GT(qGray(image.pixel(50, 49)) + qGray(image.pixel(50, 50)) + qGray(image.pixel(49, 50)), 128);
    EXPECT_LT(qGray(image.pixel(10, 10)), 40);
    EXPECT_LT(qGray(image.pixel(90, 90)), 40);
    EXPECT_EQ(counts.blocksDrawn, 1U);
}

TEST(PixelClipTest, SegmentsAndPolygonsAreCutToTheRectangle) {
    const QRectF box(0, 0, 10, 10);
    struct Case {
        QPointF a, b;
        bool inside;
        QPointF cutA, cutB;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {{2, 2}, {8, 8}, true, {2, 2}, {8, 8}},
        {{-1e12, 5}, {1e12, 5}, true, {0, 5}, {10, 5}},
        {{-5, -5}, {15, 15}, true, {0, 0}, {10, 10}},
        {{-5, 20}, {20, 30}, false, {}, {}},
        {{5, -1e12}, {5, 1e12}, true, {5, 0}, {5, 10}},
        {{0, 0}, {inf, 5}, false, {}, {}},
    };
    // Far beyond any screen the cut is only as exact as the doubles allow, but it stays inside.
    for (const double far : {1e38, 1e300}) {
        QPointF a(-far, 5), b(far, 7);
        if (cad::view::clipSegment(a, b, box)) {
            EXPECT_TRUE(box.contains(a) && box.contains(b)) << far;
        }
    }
    for (const Case& c : cases) {
        QPointF a = c.a, b = c.b;
        const bool kept = cad::view::clipSegment(a, b, box);
        EXPECT_EQ(kept, c.inside) << c.a.x() << "," << c.a.y();
        if (!kept || !c.inside) continue;
        EXPECT_NEAR(a.x(), c.cutA.x(), 1e-9);
        EXPECT_NEAR(a.y(), c.cutA.y(), 1e-9);
        EXPECT_NEAR(b.x(), c.cutB.x(), 1e-9);
        EXPECT_NEAR(b.y(), c.cutB.y(), 1e-9);
    }
    const QPolygonF cut = cad::view::clipPolygon(QPolygonF({{-1e9, -1e9}, {1e9, -1e9}, {0, 1e9}}), box);
    ASSERT_FALSE(cut.isEmpty());
    const QRectF around = cut.boundingRect();
    EXPECT_NEAR(around.left(), 0, 1e-6);
    EXPECT_NEAR(around.right(), 10, 1e-6);
    EXPECT_NEAR(around.bottom(), 10, 1e-6);
    for (const QPointF& p : cad::view::clipPolygon(QPolygonF({{-1e30, -1e30}, {1e30, -1e30}, {0, 1e30}}), box))
        EXPECT_TRUE(box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(p));
    EXPECT_TRUE(cad::view::clipPolygon(QPolygonF({{20, 20}, {30, 20}, {30, 30}}), box).isEmpty());
    const QPointF points[2] = {{0, 0}, {std::nan(""), 1}};
    EXPECT_FALSE(cad::view::finiteBounds(points, 2).isValid());
}

}  // namespace
