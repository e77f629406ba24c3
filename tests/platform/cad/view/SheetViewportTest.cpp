// What a layout tab shows through its viewports: model space at the viewport's scale, where its
// view centre, target and twist put it, cut at the frame; nothing through a viewport switched
// off. A table is drawn from its block. A save keeps both as they were read.

#include "Pixels.h"

#include "platform/cad/Cad.h"
#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfWriter.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HostReads.h"
#include "platform/cad/view/SheetViewports.h"
#include "platform/cad/view/ViewTransform.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace cad;
using namespace cad::dxf;
using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;

DxfEntity modelLine(const Point3& a, const Point3& b) { return DxfEntity{{}, DxfLine{a, b}}; }

DxfEntity paperEntity(const QString& type, std::vector<DxfGroup> groups) {
    DxfEntity e{{}, DxfUnknown{type, std::move(groups)}};
    e.common.paperSpace = true;
    return e;
}

struct ViewportValues {
    double status = 1;
    double twistDegrees = 0;
    Point3 direction{0, 0, 1};
    std::vector<QString> frozen = {};  // layers frozen in the viewport
};

// A viewport framed from (100, 100) to (300, 200) on the sheet, looking at model point
// (5000, 5000) at 1:50: its 100 units of height show 5000 of model space.
DxfEntity viewportAt150(const ViewportValues& v) {
    auto n = [](double x) { return QString::number(x, 'g', 17); };
    std::vector<DxfGroup> frozen;
    // By name: the writer points them at the layers.
    for (const QString& layer : v.frozen) frozen.push_back({331, layer});
    DxfEntity e = paperEntity(QStringLiteral("VIEWPORT"), {{100, "AcDbViewport"},
                                                           {10, "200"},
                                                           {20, "150"},
                                                           {30, "0"},
                                                           {40, "200"},
                                                           {41, "100"},
                                                           {68, n(v.status)},
                                                           {69, "2"},
                                                           {12, "0"},
                                                           {22, "0"},
                                                           {16, n(v.direction.x)},
                                                           {26, n(v.direction.y)},
                                                           {36, n(v.direction.z)},
                                                           {17, "5000"},
                                                           {27, "5000"},
                                                           {37, "0"},
                                                           {45, "5000"},
                                                           {51, n(v.twistDegrees)},
                                                           {90, "32864"}});
    auto& groups = std::get<DxfUnknown>(e.geometry).groups;
    groups.insert(groups.end(), frozen.begin(), frozen.end());
    return e;
}

// The sheet's own viewport, which shows nothing itself.
DxfEntity sheetOwnViewport() {
    return paperEntity(QStringLiteral("VIEWPORT"), {{10, "210"},
                                                    {20, "148.5"},
                                                    {30, "0"},
                                                    {40, "420"},
                                                    {41, "297"},
                                                    {68, "1"},
                                                    {69, "1"},
                                                    {12, "210"},
                                                    {22, "148.5"},
                                                    {45, "297"}});
}

// Model space: a line from the view's target eastwards far past the frame, a line far off
// that no viewport shows, and a line on layer ROOF running north from the target.
DxfDrawing planWithViewport(const ViewportValues& v) {
    DxfDrawing d;
    DxfLayer roofLayer;
    roofLayer.name = QStringLiteral("ROOF");
    d.layers.push_back(roofLayer);
    d.entities.push_back(modelLine({5000, 5000, 0}, {20000, 5000, 0}));
    DxfEntity roof = modelLine({5000, 5000, 0}, {5000, 7000, 0});
    roof.common.layer = QStringLiteral("ROOF");
    d.entities.push_back(roof);
    d.entities.push_back(modelLine({-90000, -90000, 0}, {-80000, -90000, 0}));
    d.entities.push_back(sheetOwnViewport());
    d.entities.push_back(viewportAt150(v));
    // The sheet's edge, so that the tab opens on the whole sheet.
    DxfEntity edge{{}, DxfLine{{0, 0, 0}, {400, 300, 0}}};
    edge.common.paperSpace = true;
    edge.common.layer = QStringLiteral("EDGE");
    d.entities.push_back(edge);
    d.layouts = {DxfLayout{QStringLiteral("Model"), QStringLiteral("*Model_Space"), 0, {}, {}},
                 DxfLayout{QStringLiteral("Layout1"), QStringLiteral("*Paper_Space"), 1, {}, {}}};
    return d;
}

class SheetViewportTest : public viewtest::DrawingFileTest {
protected:
    // The layout tab as the window draws it, and where sheet points land on it.
    QImage layoutTab(const std::shared_ptr<MemoryDocument>& doc, cad::view::ViewTransform& at) {
        view.resize(800, 600);
        view.setDocument(doc);
        view.showLayout(1);
        at = view.transform();
        return view.grab().toImage();
    }

    cad::view::DrawingView view;
};

TEST_F(SheetViewportTest, AViewportAtOneToFiftyShowsModelSpaceInPlaceAndCutAtItsFrame) {
    auto doc = open("vp.dxf", planWithViewport({}));
    ASSERT_TRUE(doc);
    cad::view::ViewTransform at;
    const QImage image = layoutTab(doc, at);
    // The model line starts at the frame's centre (the target) and runs east at 1:50: 50 model
    // units a sheet unit, so it reaches the frame's right edge at x 300 and is cut there.
    for (double x : {205.0, 250.0, 295.0}) EXPECT_TRUE(viewtest::litNear(image, at.toPixels({x, 150, 0}))) << x;
    for (double x : {315.0, 350.0, 395.0}) EXPECT_FALSE(viewtest::litNear(image, at.toPixels({x, 150, 0}), 2)) << x;
    // West of the target nothing.
    EXPECT_FALSE(viewtest::litNear(image, at.toPixels({150, 150, 0}), 2));
    EXPECT_GT(view.lastPaint().pieces, 0u);
}

TEST_F(SheetViewportTest, ALayerFrozenInAViewportIsLeftOutThereAndKeptOnSave) {
    auto doc = open("vp-frozen.dxf", planWithViewport({.frozen = {QStringLiteral("Roof")}}));
    ASSERT_TRUE(doc);
    cad::view::ViewTransform at;
    QImage image = layoutTab(doc, at);
    EXPECT_TRUE(viewtest::litNear(image, at.toPixels({250, 150, 0})));
    EXPECT_FALSE(viewtest::litNear(image, at.toPixels({200, 170, 0}), 2));
    // Thawed there, it shows: 2000 north of the target is 40 up the sheet.
    auto thawed = open("vp-thawed.dxf", planWithViewport({}));
    image = layoutTab(thawed, at);
    EXPECT_TRUE(viewtest::litNear(image, at.toPixels({200, 170, 0})));

    // The saved viewport points at the saved file's own ROOF layer.
    const QString copy = folder.filePath("vp-frozen-saved.dxf");
    files->saveDrawing(copy, *doc);
    const QString text = QString::fromUtf8(readDxfFile(copy)).remove('\r');
    QString handle;
    for (qsizetype found = text.indexOf(QStringLiteral("\nVIEWPORT\n")); found >= 0 && handle.isEmpty();
         found = text.indexOf(QStringLiteral("\nVIEWPORT\n"), found + 1)) {
        const QString record = text.mid(found, text.indexOf(QStringLiteral("\n  0\n"), found) - found);
        const qsizetype frozenAt = record.indexOf(QStringLiteral("\n331\n"));
        if (frozenAt >= 0) handle = record.mid(frozenAt + 5).section('\n', 0, 0).trimmed();
    }
    ASSERT_FALSE(handle.isEmpty());
    const qsizetype layer = text.indexOf(QStringLiteral("LAYER\n  5\n%1\n").arg(handle));
    ASSERT_GE(layer, 0) << handle.toStdString();
    EXPECT_TRUE(text.mid(layer, 300).contains(QStringLiteral("\n  2\nROOF\n")));
}

TEST_F(SheetViewportTest, AViewportSwitchedOffShowsNothingOfModelSpace) {
    auto doc = open("vp-off.dxf", planWithViewport({.status = 0}));
    ASSERT_TRUE(doc);
    cad::view::ViewTransform at;
    const QImage image = layoutTab(doc, at);
    for (double x : {205.0, 250.0, 295.0}) EXPECT_FALSE(viewtest::litNear(image, at.toPixels({x, 150, 0}), 2)) << x;
    // Its frame stays, as the sheet's own entity.
    EXPECT_TRUE(viewtest::litNear(image, at.toPixels({200, 100, 0})));
}

TEST_F(SheetViewportTest, ATwistedViewTurnsModelSpaceOnTheSheet) {
    auto doc = open("vp-twist.dxf", planWithViewport({.twistDegrees = 90}));
    ASSERT_TRUE(doc);
    cad::view::ViewTransform at;
    const QImage image = layoutTab(doc, at);
    // Turned a quarter counter-clockwise: the line runs up from the frame's centre to its top.
    for (double y : {160.0, 180.0, 195.0}) EXPECT_TRUE(viewtest::litNear(image, at.toPixels({200, y, 0}))) << y;
    for (double x : {230.0, 280.0}) EXPECT_FALSE(viewtest::litNear(image, at.toPixels({x, 150, 0}), 2)) << x;
}

struct SheetLinetypeCase {
    int psltscale;
    bool dashed;
};

class SheetLinetypeTable : public SheetViewportTest, public ::testing::WithParamInterface<SheetLinetypeCase> {};

// The model line east of the target, dashed 10 and 5: with PSLTSCALE set its dashes are 10
// sheet units long in the 1:50 viewport, as on the sheet itself; without it they are 10 model
// units long, a fiftieth of that on the sheet, too fine to show as dashes.
TEST_P(SheetLinetypeTable, DashesInAViewportFollowPsltscale) {
    const SheetLinetypeCase c = GetParam();
    DxfDrawing drawing = planWithViewport({});
    drawing.linetypes.push_back(DxfLinetype{QStringLiteral("DASHED"), QString(), {10.0, -5.0}, {}});
    drawing.entities[0].common.linetype = QStringLiteral("DASHED");
    drawing.header.others.push_back({QStringLiteral("$PSLTSCALE"), {{70, QString::number(c.psltscale)}}});
    auto doc = open(QStringLiteral("vp-dashed-%1.dxf").arg(c.psltscale), drawing);
    ASSERT_TRUE(doc);
    cad::view::ViewTransform at;
    const QImage image = layoutTab(doc, at);
    int gaps = 0;
    const double from = at.toPixels({202, 150, 0}).x(), to = at.toPixels({298, 150, 0}).x();
    for (double x = from; x <= to; x += 1.0)
        if (!viewtest::litNear(image, {x, at.toPixels({200, 150, 0}).y()})) ++gaps;
    if (c.dashed)
        EXPECT_GT(gaps, 10);
    else
        EXPECT_EQ(gaps, 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, SheetLinetypeTable,
                         ::testing::Values(SheetLinetypeCase{0, false}, SheetLinetypeCase{1, true}),
                         [](const auto& info) { return "PSLTSCALE_" + std::to_string(info.param.psltscale); });

TEST_F(SheetViewportTest, AViewFromTheSideShowsItsFrameOnly) {
    auto doc = open("vp-side.dxf", planWithViewport({.direction = {1, 0, 0}}));
    ASSERT_TRUE(doc);
    cad::view::ViewTransform at;
    const QImage image = layoutTab(doc, at);
    EXPECT_FALSE(viewtest::litNear(image, at.toPixels({250, 150, 0}), 2));
    EXPECT_TRUE(viewtest::litNear(image, at.toPixels({200, 200, 0})));
}

// Where model points land on the sheet, for the values a viewport may hold.
struct Mapping {
    const char* name;
    ViewportView view;
    Point3 model;
    QPointF sheet;
};

class ViewportMappingTable : public ::testing::TestWithParam<Mapping> {};

ViewportView viewOf(double viewCenterX, double viewCenterY, double twistDegrees, Point3 target) {
    ViewportView v;
    v.center = {200, 150, 0};
    v.width = 200;
    v.height = 100;
    v.viewCenter = {viewCenterX, viewCenterY, 0};
    v.viewHeight = 5000;
    v.twist = twistDegrees * std::numbers::pi / 180.0;
    v.target = target;
    v.id = 2;
    return v;
}

TEST_P(ViewportMappingTable, ModelPointsLandWhereTheViewPutsThem) {
    const Mapping& m = GetParam();
    const auto window = cad::view::viewportWindowOf(m.view);
    ASSERT_TRUE(window);
    const QPointF got = window->modelToSheet.map(QPointF(m.model.x, m.model.y));
    EXPECT_NEAR(got.x(), m.sheet.x(), 1e-9);
    EXPECT_NEAR(got.y(), m.sheet.y(), 1e-9);
    EXPECT_EQ(window->frame, QRectF(100, 100, 200, 100));
}

INSTANTIATE_TEST_SUITE_P(Views, ViewportMappingTable,
                         ::testing::Values(
                             // The view centre is counted from the target.
                             Mapping{"view_centre_at_origin", viewOf(0, 0, 0, {}), {1000, 500, 0}, {220, 160}},
                             Mapping{"view_centre_moved", viewOf(1000, 500, 0, {}), {1000, 500, 0}, {200, 150}},
                             Mapping{"target_moved", viewOf(0, 0, 0, {5000, 5000, 0}), {6000, 5000, 0}, {220, 150}},
                             Mapping{"both", viewOf(-1000, 0, 0, {5000, 5000, 0}), {5000, 5000, 0}, {220, 150}},
                             // A twist turns the model counter-clockwise about the target.
                             Mapping{"twist_90", viewOf(0, 0, 90, {5000, 5000, 0}), {6000, 5000, 0}, {200, 170}},
                             Mapping{"twist_30",
                                     viewOf(0, 0, 30, {}),
                                     {1000, 0, 0},
                                     {200 + 20 * std::cos(std::numbers::pi / 6),
                                      150 + 20 * std::sin(std::numbers::pi / 6)}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewportWindowTest, ViewportsThatShowNothingHaveNoWindow) {
    ViewportView on = viewOf(0, 0, 0, {});
    EXPECT_TRUE(cad::view::viewportWindowOf(on));
    ViewportView off = on;
    off.status = 0;
    ViewportView own = on;
    own.id = 1;
    ViewportView flat = on;
    flat.viewHeight = 0;
    ViewportView side = on;
    side.direction = {0, -1, 1};
    ViewportView below = on;
    below.direction = {0, 0, -1};
    ViewportView broken = on;
    broken.twist = std::nan("");
    for (const ViewportView& v : {off, own, flat, side, below, broken}) EXPECT_FALSE(cad::view::viewportWindowOf(v));
}

// A table whose graphics block "*T1" holds its outline, 100 wide and 20 high below its
// insertion point, placed at (1000, 500) and turned to run up the Y axis.
DxfDrawing tableDrawing() {
    DxfDrawing d;
    DxfBlock block;
    block.name = QStringLiteral("*T1");
    block.flags = 1;
    block.entities.push_back(modelLine({0, 0, 0}, {100, 0, 0}));
    block.entities.push_back(modelLine({0, -20, 0}, {100, -20, 0}));
    d.blocks.push_back(block);
    DxfEntity table{{},
                    DxfUnknown{QStringLiteral("ACAD_TABLE"),
                               {{100, "AcDbEntity"},
                                {8, "0"},
                                {100, "AcDbBlockReference"},
                                {2, "*T1"},
                                {10, "1000"},
                                {20, "500"},
                                {30, "0"},
                                {100, "AcDbTable"},
                                {280, "0"},
                                {342, "1F"},
                                {11, "0"},
                                {21, "1"},
                                {31, "0"},
                                {91, "1"},
                                {92, "1"},
                                {141, "20"},
                                {142, "100"},
                                {171, "1"},
                                {1, "합계"}}}};
    d.entities.push_back(table);
    return d;
}

TEST_F(SheetViewportTest, ATableIsDrawnFromItsBlockWhereItStands) {
    auto doc = open("table.dxf", tableDrawing());
    ASSERT_TRUE(doc);
    auto table = doc->modelSpace().entities().front();
    ASSERT_EQ(table->dxfType(), QStringLiteral("ACAD_TABLE"));
    // Its extents are its block's where it stands: 20 wide to the west, 100 up.
    const geometry::Box box = table->box();
    EXPECT_NEAR(box.minX, 1000, 1e-9);
    EXPECT_NEAR(box.maxX, 1020, 1e-9);
    EXPECT_NEAR(box.minY, 500, 1e-9);
    EXPECT_NEAR(box.maxY, 600, 1e-9);

    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::black);
    cad::view::ViewTransform at;
    at.setViewSize(QSizeF(image.size()));
    at.setWindow({950, 450, 0}, {1070, 650, 0});
    {
        QPainter painter(&image);
        cad::view::HostReads reads(doc->host());
        cad::view::EntityPainter entities(painter, at.worldToPixels(), *doc, Qt::white);
        entities.paint(*table, false);
        EXPECT_EQ(entities.counts().blocksDrawn, 1u);
    }
    // The block's two lines run up at x 1000 and x 1020.
    for (double y : {510.0, 550.0, 590.0}) {
        EXPECT_TRUE(viewtest::litNear(image, at.toPixels({1000, y, 0}))) << y;
        EXPECT_TRUE(viewtest::litNear(image, at.toPixels({1020, y, 0}))) << y;
        EXPECT_FALSE(viewtest::litNear(image, at.toPixels({1010, y, 0}), 2)) << y;
    }
    EXPECT_FALSE(viewtest::litNear(image, at.toPixels({1050, 500, 0}), 2));
}

TEST_F(SheetViewportTest, ATableWithoutItsBlockNameIsDrawnFromTheBlockItsRecordPointerNames) {
    // Written with its name, which the writer follows with the pointer, then the name cut out.
    QByteArray data = QByteArray::fromStdString(writeDxfData(tableDrawing()));
    const qsizetype table = data.indexOf("ACAD_TABLE");
    ASSERT_GE(table, 0);
    const QByteArray eol = data.contains("\r\n") ? "\r\n" : "\n";
    const QByteArray name = "\n  2" + eol + "*T1" + eol;
    const qsizetype at = data.indexOf(name, table);
    ASSERT_GT(at, table);
    data.remove(at, name.size() - 1);
    auto doc = viewtest::openWritten(*host, folder.filePath("table-unnamed.dxf"), data);
    ASSERT_TRUE(doc);
    const geometry::Box box = doc->modelSpace().entities().front()->box();
    EXPECT_NEAR(box.maxX, 1020, 1e-9);
    EXPECT_NEAR(box.maxY, 600, 1e-9);
}

// The groups of the one entity of a kind in a saved file, without handles and owners.
std::vector<DxfGroup> savedGroups(const DxfDrawing& saved, const QString& type) {
    std::vector<const DxfEntity*> found;
    for (const DxfEntity& e : saved.entities)
        if (e.typeName() == type) found.push_back(&e);
    for (const DxfLayout& layout : saved.layouts)
        for (const DxfEntity& e : layout.entities)
            if (e.typeName() == type) found.push_back(&e);
    EXPECT_EQ(found.size(), 1u) << type.toStdString();
    if (found.size() != 1) return {};
    std::vector<DxfGroup> groups;
    for (const DxfGroup& g : std::get<DxfUnknown>(found.front()->geometry).groups)
        if (g.code != 5 && g.code != 330 && g.code != 342) groups.push_back(g);
    return groups;
}

TEST_F(SheetViewportTest, ASaveKeepsViewportsAndTablesAsRead) {
    auto doc = open("both.dxf", [] {
        DxfDrawing d = planWithViewport({.twistDegrees = 30});
        const DxfDrawing t = tableDrawing();
        d.blocks = t.blocks;
        d.entities.push_back(t.entities.front());
        return d;
    }());
    ASSERT_TRUE(doc);
    const DxfDrawing before = readDxf(folder.filePath("both.dxf"));
    const QString copy = folder.filePath("both-saved.dxf");
    files->saveDrawing(copy, *doc);
    const DxfDrawing saved = readDxf(copy);

    EXPECT_EQ(savedGroups(saved, "ACAD_TABLE"), savedGroups(before, "ACAD_TABLE"));
    // The table's block stays, and its pointer finds that block's record in the saved file.
    const auto block = std::find_if(saved.blocks.begin(), saved.blocks.end(),
                                    [](const DxfBlock& b) { return b.name == QLatin1String("*T1"); });
    ASSERT_NE(block, saved.blocks.end());
    EXPECT_EQ(block->entities.size(), 2u);
    const QByteArray text = readDxfFile(copy);
    QString pointer;
    for (const DxfEntity& e : saved.entities)
        if (e.typeName() == QLatin1String("ACAD_TABLE"))
            for (const DxfGroup& g : std::get<DxfUnknown>(e.geometry).groups)
                if (g.code == 342) pointer = g.value.trimmed();
    ASSERT_FALSE(pointer.isEmpty());
    const QString blockRecord = QStringLiteral("BLOCK_RECORD\n  5\n%1\n").arg(pointer);
    const QString normalised = QString::fromUtf8(text).remove('\r');
    const qsizetype at = normalised.indexOf(blockRecord);
    ASSERT_GE(at, 0);
    EXPECT_TRUE(normalised.mid(at, 200).contains(QStringLiteral("\n  2\n*T1\n")));

    // The viewports keep every value they were read with.
    std::vector<std::vector<DxfGroup>> viewportsBefore, viewportsAfter;
    for (const DxfDrawing* d : {&before, &saved}) {
        auto& into = d == &before ? viewportsBefore : viewportsAfter;
        for (const DxfEntity& e : d->entities)
            if (e.typeName() == QLatin1String("VIEWPORT")) {
                std::vector<DxfGroup> groups;
                for (const DxfGroup& g : std::get<DxfUnknown>(e.geometry).groups)
                    if (g.code != 5 && g.code != 330) groups.push_back(g);
                into.push_back(groups);
            }
    }
    EXPECT_EQ(viewportsAfter, viewportsBefore);
    ASSERT_EQ(viewportsAfter.size(), 2u);
}

}  // namespace
