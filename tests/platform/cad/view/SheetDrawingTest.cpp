// A sheet drawn as its author drew it: a layout tab shows its viewports as frames and leaves
// out what cannot be placed, a view at the extents is filled by what is drawn, what is smaller
// than a pixel still shows, and an array reference shows at each of its places.

#include "Pixels.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/CommandLine.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/MemoryLayers.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfWriter.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HostReads.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/cad/view/ViewTransform.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace {

using namespace cad;
using namespace cad::dxf;
using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;
using cad::view::EntityPainter;
using cad::view::PaintCounts;

DxfEntity lineEntity(const Point3& a, const Point3& b, bool paper = false) {
    DxfEntity e{{}, DxfLine{a, b}};
    e.common.paperSpace = paper;
    return e;
}

DxfEntity unknownEntity(const QString& type, std::vector<DxfGroup> groups, bool paper) {
    DxfEntity e{{}, DxfUnknown{type, std::move(groups)}};
    e.common.paperSpace = paper;
    return e;
}

// A paper-space viewport: its frame centred at (x, y) on the sheet, looking at a place far off
// in model space, as every real one does.
DxfEntity sheetViewport(int id, double x, double y, double width, double height) {
    return unknownEntity(QStringLiteral("VIEWPORT"),
                         {{10, QString::number(x)},
                          {20, QString::number(y)},
                          {30, "0"},
                          {40, QString::number(width)},
                          {41, QString::number(height)},
                          {68, "1"},
                          {69, QString::number(id)},
                          {12, "5000"},
                          {22, "5000"},
                          {13, "0"},
                          {23, "0"},
                          {17, "1000000"},
                          {27, "1000000"},
                          {37, "0"},
                          {45, "50"}},
                         true);
}

class SheetDrawingTest : public viewtest::DrawingFileTest {
protected:
    // Paints the space into a black picture showing the window from `low` to `high`.
    static PaintCounts paint(MemoryDocument& doc, const memory::EntityContainer& space, QImage& image,
                             const Point3& low, const Point3& high, cad::view::ViewTransform& view) {
        view.setViewSize(QSizeF(image.size()));
        view.setWindow(low, high);
        image.fill(Qt::black);
        QPainter painter(&image);
        cad::view::HostReads reads(doc.host());
        EntityPainter entities(painter, view.worldToPixels(), doc, Qt::white);
        for (const EntityPtr& e : space.entities()) entities.paint(*e, false);
        return entities.counts();
    }
};

// A sheet of 400 by 300 with a viewport frame, the sheet's own viewport and a kind the host
// does not know whose second point lies far away.
DxfDrawing sheetDrawing() {
    DxfDrawing d;
    d.entities.push_back(lineEntity({0, 0, 0}, {1, 1, 0}));
    d.entities.push_back(lineEntity({0, 0, 0}, {400, 0, 0}, true));
    d.entities.push_back(lineEntity({0, 300, 0}, {400, 300, 0}, true));
    d.entities.push_back(sheetViewport(1, 210, 148.5, 420, 297));
    d.entities.push_back(sheetViewport(2, 200, 150, 200, 100));
    d.entities.push_back(unknownEntity(
        QStringLiteral("MYSTERY"), {{10, "0"}, {20, "0"}, {30, "0"}, {11, "900000"}, {21, "900000"}, {31, "0"}}, true));
    d.layouts = {DxfLayout{QStringLiteral("Model"), QStringLiteral("*Model_Space"), 0, {}, {}},
                 DxfLayout{QStringLiteral("Sheet"), QStringLiteral("*Paper_Space"), 1, {}, {}}};
    return d;
}

TEST_F(SheetDrawingTest, ALayoutTabShowsItsSheetWithViewportFramesAndNoStrayLines) {
    auto doc = open("sheet.dxf", sheetDrawing());
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->layouts().size(), 2u);
    // Every entity read is in the layout, the ones not drawn too.
    EXPECT_EQ(doc->layouts()[1].space->liveCount(), 5u);

    cad::view::DrawingView view;
    view.resize(800, 600);
    view.setDocument(doc);
    view.showLayout(1);
    // The first view of the tab is the sheet, not a speck.
    const Point3 low = view.transform().lowerLeft(), high = view.transform().upperRight();
    EXPECT_GT(low.x, -50.0);
    EXPECT_GT(low.y, -100.0);
    EXPECT_LT(high.x, 450.0);
    EXPECT_LT(high.y, 400.0);

    QImage image(800, 600, QImage::Format_RGB32);
    cad::view::ViewTransform at;
    paint(*doc, *doc->layouts()[1].space, image, {-20, -20, 0}, {420, 320, 0}, at);
    // The frame of viewport 2: (100, 100) to (300, 200).
    for (const Point3& p : {Point3{150, 200, 0}, Point3{300, 125, 0}, Point3{250, 100, 0}, Point3{100, 175, 0}})
        EXPECT_TRUE(viewtest::litNear(image, at.toPixels(p))) << p.x << "," << p.y;
    // Nothing runs off to the far point of the unknown kind or the views' centres.
    for (const Point3& p : {Point3{250, 250, 0}, Point3{350, 150, 0}, Point3{50, 50, 0}})
        EXPECT_FALSE(viewtest::litNear(image, at.toPixels(p), 2)) << p.x << "," << p.y;
    // The sheet's own viewport has no frame drawn on it.
    EXPECT_FALSE(viewtest::litNear(image, at.toPixels({420, 148.5, 0}), 2));
    EXPECT_FALSE(viewtest::litNear(image, at.toPixels({0, 148.5, 0}), 2));
}

TEST_F(SheetDrawingTest, TheLayoutTabOfTheHostWindowOpensOnTheWholeSheet) {
    const QString path = folder.filePath("sheet-window.dxf");
    ASSERT_TRUE(viewtest::writeFile(path, QByteArray::fromStdString(writeDxfData(sheetDrawing()))));
    cad::view::HostWindow window(host);
    window.resize(900, 700);
    ASSERT_TRUE(window.openDrawing(path));
    window.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(window.layoutTabs()->count(), 2);
    window.layoutTabs()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    window.view()->repaint();
    // The sheet, 400 units wide, fills most of the view's width.
    const double shown = window.view()->transform().toPixels(400.0);
    EXPECT_GT(shown, 0.6 * window.view()->width());
    EXPECT_LT(shown, window.view()->width());
    if (!qEnvironmentVariableIsEmpty("SHEET_SHOTS")) window.grab().save(qEnvironmentVariable("SHEET_SHOTS"));
}

TEST_F(SheetDrawingTest, ZoomExtentsFitsWhatIsDrawn) {
    auto doc = host->document(0);
    doc->ModelSpace()->AddLine({0, 0, 0}, {100, 50, 0});
    // Far away, but not drawn: on a layer switched off, on a frozen one, invisible.
    auto off = doc->Layers()->Add("OFF");
    off->setLayerOn(false);
    auto frozen = doc->Layers()->Add("FROZEN");
    frozen->setFreeze(true);
    doc->ModelSpace()->AddLine({1e6, 1e6, 0}, {1e6 + 1, 1e6, 0})->setLayer("OFF");
    doc->ModelSpace()->AddLine({-1e6, 1e6, 0}, {-1e6 + 1, 1e6, 0})->setLayer("FROZEN");
    doc->ModelSpace()->AddLine({0, -1e6, 0}, {1, -1e6, 0})->setVisible(false);

    cad::view::DrawingView view;
    view.resize(800, 600);
    view.setDocument(doc);
    view.zoomExtents();
    // The line fills the width with a margin of a twentieth on each side.
    EXPECT_NEAR(view.transform().unitsPerPixel(), 110.0 / 800.0, 1e-6);
    EXPECT_NEAR(view.transform().center().x, 50.0, 1e-6);
    EXPECT_NEAR(view.transform().center().y, 25.0, 1e-6);
}

// A coastline of short lines, each shorter than a pixel at the extents.
struct Coastline {
    int lines;
    const char* name;
};

class CoastlineTable : public SheetDrawingTest, public ::testing::WithParamInterface<Coastline> {};

TEST_P(CoastlineTable, LinesShorterThanAPixelAllShow) {
    auto doc = host->document(0);
    const int n = GetParam().lines;
    const double radius = 0.1 * n;
    auto at = [&](int i) {
        const double a = 2 * std::numbers::pi * i / n;
        return Point3{radius * std::cos(a), radius * std::sin(a), 0.0};
    };
    for (int i = 0; i < n; ++i) doc->ModelSpace()->AddLine(at(i), at(i + 1));

    cad::view::DrawingView view;
    view.resize(400, 300);
    view.setDocument(doc);
    view.zoomExtents();
    ASSERT_LT(2 * std::numbers::pi * radius / n, view.transform().unitsPerPixel());
    const QImage image = view.grab().toImage();
    // The whole outline: every pixel it passes through is lit.
    int missing = 0;
    for (int i = 0; i < 720; ++i) {
        const double a = 2 * std::numbers::pi * i / 720;
        const QPointF p = view.transform().toPixels({radius * std::cos(a), radius * std::sin(a), 0.0});
        // Within two pixels: each dot stands on the middle of its pixel.
        if (!viewtest::litNear(image, p, 2)) ++missing;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_GE(view.lastPaint().pieces, static_cast<std::size_t>(n));
}

INSTANTIATE_TEST_SUITE_P(Sizes, CoastlineTable,
                         ::testing::Values(Coastline{2'000, "few"}, Coastline{10'052, "past_the_detail_limit"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Block B: a line one unit long and an attribute; placed in 3 columns 10 apart and 2 rows 20
// apart, turned by `degrees`.
DxfDrawing arrayDrawing(double degrees) {
    DxfDrawing d;
    DxfBlock block;
    block.name = QStringLiteral("B");
    block.flags = 2;
    block.entities.push_back(lineEntity({0, 0, 0}, {1, 0, 0}));
    DxfAttributeDefinition definition;
    definition.tag = QStringLiteral("NO");
    definition.insertion = {0, 2, 0};
    definition.height = 1.0;
    block.attributeDefinitions.push_back(definition);
    d.blocks.push_back(block);
    DxfInsert insert;
    insert.blockName = QStringLiteral("B");
    insert.rotation = degrees * std::numbers::pi / 180.0;
    insert.columns = 3;
    insert.rows = 2;
    insert.columnSpacing = 10;
    insert.rowSpacing = 20;
    DxfAttribute attribute;
    attribute.tag = QStringLiteral("NO");
    attribute.text = QStringLiteral("A1");
    attribute.insertion = {std::cos(insert.rotation + std::numbers::pi / 2) * 2,
                           std::sin(insert.rotation + std::numbers::pi / 2) * 2, 0};
    attribute.rotation = insert.rotation;
    insert.attributes.push_back(attribute);
    d.entities.push_back(DxfEntity{{}, insert});
    return d;
}

class ArrayTable : public SheetDrawingTest, public ::testing::WithParamInterface<double> {};

TEST_P(ArrayTable, AnArrayReferenceShowsAtEveryPlaceWithItsAttributes) {
    const double degrees = GetParam();
    auto doc = open("array.dxf", arrayDrawing(degrees));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->modelSpace().liveCount(), 1u);
    const double turn = degrees * std::numbers::pi / 180.0;
    const Point3 u{std::cos(turn), std::sin(turn), 0}, v{-std::sin(turn), std::cos(turn), 0};

    QImage image(600, 600, QImage::Format_RGB32);
    cad::view::ViewTransform at;
    const PaintCounts counts = paint(*doc, doc->modelSpace(), image, {-30, -30, 0}, {30, 30, 0}, at);
    EXPECT_EQ(counts.blocksDrawn, 6u);
    EXPECT_EQ(counts.pieces, 12u);  // a line and an attribute at each place
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            const Point3 place = u * (10.0 * column) + v * (20.0 * row);
            EXPECT_TRUE(viewtest::litNear(image, at.toPixels(place + u * 0.5))) << column << "," << row;
            // The attribute's text stands above each line.
            bool text = false;
            for (double s = 0.2; s < 1.6 && !text; s += 0.2)
                text = viewtest::litNear(image, at.toPixels(place + v * 2.5 + u * s));
            EXPECT_TRUE(text) << column << "," << row;
        }

    // The extents hold the whole array, and a save keeps it an array.
    const geometry::Box box = doc->modelSpace().entities().front()->box();
    for (const Point3& corner : {u * 21.0, v * 20.0 + u * 20.0})
        EXPECT_TRUE(box.minX <= corner.x + 1e-9 && corner.x - 1e-9 <= box.maxX && box.minY <= corner.y + 1e-9 &&
                    corner.y - 1e-9 <= box.maxY);
    const QString copy = folder.filePath("array-saved.dxf");
    files->saveDrawing(copy, *doc);
    const DxfDrawing saved = readDxf(copy);
    ASSERT_EQ(saved.entities.size(), 1u);
    const auto& insert = std::get<DxfInsert>(saved.entities[0].geometry);
    EXPECT_EQ(insert.columns, 3);
    EXPECT_EQ(insert.rows, 2);
    EXPECT_DOUBLE_EQ(insert.columnSpacing, 10.0);
    EXPECT_DOUBLE_EQ(insert.rowSpacing, 20.0);
}

INSTANTIATE_TEST_SUITE_P(Turns, ArrayTable, ::testing::Values(0.0, 90.0, 30.0));

// A line, a circle, a polyline and a dimension with its graphics block, all under handle 2A,
// as small tools write them.
const char* const kSharedHandles =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n"
    "  0\nBLOCK\n  5\n2A\n  8\n0\n  2\n*D1\n 70\n1\n 10\n0\n 20\n0\n 30\n0\n  3\n*D1\n"
    "  0\nLINE\n  5\n2A\n  8\n0\n 10\n0\n 20\n-20\n 30\n0\n 11\n40\n 21\n-20\n 31\n0\n"
    "  0\nTEXT\n  5\n2A\n  8\n0\n 10\n15\n 20\n-19\n 30\n0\n 40\n3\n  1\n40\n"
    "  0\nENDBLK\n  5\n2A\n  8\n0\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n2A\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n40\n 21\n0\n 31\n0\n"
    "  0\nCIRCLE\n  5\n2A\n  8\n0\n 10\n20\n 20\n20\n 30\n0\n 40\n5\n"
    "  0\nLWPOLYLINE\n  5\n2A\n  8\n0\n 90\n3\n 70\n0\n 10\n0\n 20\n40\n 10\n40\n 20\n40\n 10\n40\n 20\n30\n"
    "  0\nDIMENSION\n  5\n2A\n  8\n0\n  2\n*D1\n 10\n40\n 20\n-20\n 30\n0\n 11\n20\n 21\n-19\n 31\n0\n 70\n32\n"
    " 13\n0\n 23\n0\n 33\n0\n 14\n40\n 24\n0\n 34\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";

TEST_F(SheetDrawingTest, EntitiesSharingAHandleAreAllDrawnUnderHandlesOfTheirOwn) {
    auto doc = viewtest::openWritten(*host, folder.filePath("shared.dxf"), kSharedHandles);
    ASSERT_TRUE(doc);
    const std::vector<EntityPtr> entities = doc->modelSpace().entities();
    ASSERT_EQ(entities.size(), 4u);
    std::set<QString> handles;
    for (const auto& e : entities) handles.insert(e->handleText());
    EXPECT_EQ(handles.size(), 4u);
    for (const auto& e : entities) EXPECT_EQ(doc->HandleToObject(e->handleText()), e);

    QImage image(400, 400, QImage::Format_RGB32);
    cad::view::ViewTransform at;
    const PaintCounts counts = paint(*doc, doc->modelSpace(), image, {-5, -30, 0}, {45, 45, 0}, at);
    EXPECT_EQ(counts.blocksDrawn, 1u);
    for (const Point3& p : {Point3{20, 0, 0}, Point3{25, 20, 0}, Point3{20, 40, 0}, Point3{40, 35, 0},
                            Point3{20, -20, 0}})
        EXPECT_TRUE(viewtest::litNear(image, at.toPixels(p))) << p.x << "," << p.y;
    // The dimension's value.
    bool value = false;
    for (double x = 15; x < 21 && !value; x += 0.25) value = viewtest::litNear(image, at.toPixels({x, -17.5, 0}), 0);
    EXPECT_TRUE(value);

    // Six entities under one handle: five shared it with an earlier one.
    int notices = 0;
    for (const auto& record : doc->commandLine().records())
        if (record.text == cad::memory::sharedHandlesNotice(5)) ++notices;
    EXPECT_EQ(notices, 1);
}

}  // namespace
