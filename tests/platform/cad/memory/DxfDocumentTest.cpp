// Drawings of the built-in host saved as DXF and read back.

#include "platform/cad/memory/DxfDocument.h"
#include "dxf/DxfTestDrawings.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfWriter.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace {

using cad::Point3;
using cad::Variant;
using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;

// Relative tolerance of 1e-9 times |a| once |a| exceeds 1, and absolute 1e-9 below that. For
// example, 3000 and 3000.000002 differ by 2e-6, which is within 3e-6, so they match. The scale
// comes from a alone.
bool near(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(a)); }

// Numbers of any numeric type compare as doubles, so a value read back as a different numeric type
// still matches. Points and double arrays compare element by element with near, and every other
// type must be exactly equal.
bool sameValue(const Variant& a, const Variant& b) {
    if (a.isNumeric() && b.isNumeric()) return near(a.toDouble(), b.toDouble());
    if (a.type() == Variant::Type::Point && b.type() == Variant::Type::Point) {
        const Point3 p = a.toPoint(), q = b.toPoint();
        return near(p.x, q.x) && near(p.y, q.y) && near(p.z, q.z);
    }
    if (a.type() == Variant::Type::DoubleArray && b.type() == Variant::Type::DoubleArray) {
        const auto x = a.toDoubles(), y = b.toDoubles();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!near(x[i], y[i])) return false;
        return true;
    }
    return a == b;
}

// Every member the inspector reads, but the handle and id a drawing gives anew.
void expectSameEntity(const cad::Entity& a, const cad::Entity& b) {
    // The ASSERTs below leave only this helper, not the calling test, so the caller goes on with
    // the next entity.
    SCOPED_TRACE(a.EntityName().toStdString());
    ASSERT_EQ(a.EntityName(), b.EntityName());
    // Properties are compared by position, so both entities must list them in the same order.
    const auto pa = a.Properties(), pb = b.Properties();
    ASSERT_EQ(pa.size(), pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i) {
        // Handle and ObjectID are skipped because a drawing gives them anew, so they differ after
        // a load.
        if (pa[i].first == QLatin1String("Handle") || pa[i].first == QLatin1String("ObjectID")) continue;
        EXPECT_EQ(pa[i].first, pb[i].first);
        EXPECT_TRUE(sameValue(pa[i].second, pb[i].second))
            << pa[i].first.toStdString() << ": " << pa[i].second.describe().toStdString() << " vs "
            << pb[i].second.describe().toStdString();
    }
    std::vector<std::int16_t> ta, tb;
    std::vector<Variant> va, vb;
    // The XData type codes must match exactly, while the values are compared with sameValue's
    // tolerance.
    a.GetXData(QString(), ta, va);
    b.GetXData(QString(), tb, vb);
    EXPECT_EQ(ta, tb);
    ASSERT_EQ(va.size(), vb.size());
    for (std::size_t i = 0; i < va.size(); ++i) EXPECT_TRUE(sameValue(va[i], vb[i]));
}

// A drawing with every class the host models, Korean texts among them.
void fill(MemoryDocument& doc) {
    auto layers = doc.Layers();
    // Korean layer and style names test that non-ASCII names survive the code-page trip of a save.
    layers->Add(QStringLiteral("철근"))->setColor(1);
    auto hidden = layers->Add(QStringLiteral("HIDDEN"));
    hidden->setLayerOn(false);
    hidden->setColor(8);
    doc.TextStyles()->Add(QStringLiteral("굴림"))->setWidth(0.8);
    // These three variables are the ones expectSameDrawing reads back.
    doc.SetVariable(QStringLiteral("DIMSCALE"), 50.0);
    doc.SetVariable(QStringLiteral("TEXTSTYLE"), QStringLiteral("굴림"));
    doc.SetVariable(QStringLiteral("CLAYER"), QStringLiteral("철근"));

    auto bubble = doc.Blocks()->Add({0, 0, 0}, QStringLiteral("BUBBLE"));
    bubble->AddCircle({0, 0, 0}, 250);
    // The attribute definition gives the block's references an attribute, whose default A1 is
    // overridden below.
    bubble->AddAttribute(200, 0, QStringLiteral("철근번호"), {0, 0, 0}, QStringLiteral("MARK"), QStringLiteral("A1"));

    auto space = doc.ModelSpace();
    space->AddText(QStringLiteral("D13 철근 L=2400"), {100, 200, 0}, 125);
    auto centred = space->AddText(QStringLiteral("N=12"), {0, 0, 0}, 100);
    centred->setHorizontalAlignment(cad::HorizontalCenter);
    centred->setVerticalAlignment(cad::VerticalMiddle);
    // For centre and middle alignment, the text is placed by its alignment point, so that point
    // must survive the round trip.
    centred->setTextAlignmentPoint({500, 500, 0});
    centred->setRotation(std::numbers::pi / 6);
    centred->setScaleFactor(0.75);
    auto mtext = space->AddMText({0, 1000, 0}, 2000, QStringLiteral("{\\H1.5;주철근}\\P배력철근 H16@200"));
    mtext->setAttachmentPoint(5);
    auto line = space->AddLine({0, 0, 0}, {3000, 0, 0});
    line->setColor(3);
    // Each XData value is paired by position with a code: an application name under 1001, then a
    // string, a real, a 16-bit integer and a point.
    line->setXData({1001, 1000, 1040, 1070, 1010}, {Variant(QStringLiteral("TOLVANE")), Variant(QStringLiteral("철근")),
                                                    Variant(2.5), Variant(std::int16_t(7)), Variant(Point3{1, 2, 3})});
    space->AddCircle({500, 500, 0}, 250)->setLayer(QStringLiteral("HIDDEN"));
    space->AddArc({0, 0, 0}, 100, 0.25, 2.5);
    auto outline = space->AddLightWeightPolyline({0, 0, 100, 0, 100, 50, 0, 50});
    outline->setClosed(true);
    // Bulge is set on segment 1 and widths on vertex 0, so per-vertex data must keep its index.
    outline->SetBulge(1, 0.5);
    outline->SetWidth(0, 2, 4);
    space->AddPolyline({0, 0, 0, 10, 0, 0, 10, 10, 5});
    space->AddPoint({7, 8, 9});
    space->AddSolid({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0});
    auto mark = space->InsertBlock({2000, 2000, 0}, QStringLiteral("BUBBLE"), 1, 1, 1, 0.5);
    // The reference's attribute takes a value unlike the definition's default, so the saved
    // attribute must carry its own text.
    mark->GetAttributes().front()->setTextString(QStringLiteral("가12"));
    space->AddEntity(cad::Hatch::create(QStringLiteral("ANSI31"), {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}));
    auto ellipse = cad::Ellipse::create({50, 50, 0}, {30, 10, 0}, 0.5);
    ellipse->setStartParameter(0.5);
    space->AddEntity(ellipse);
    auto dimension = cad::Dimension::create(cad::Dimension::Kind::Rotated, {0, 0, 0}, {2400, 0, 0}, {1200, 300, 0});
    dimension->setTextOverride(QStringLiteral("<> (철근)"));
    dimension->setTextHeight(3);
    dimension->setScaleFactor(50);
    space->AddEntity(dimension);
    space->AddEntity(cad::Dimension::create(cad::Dimension::Kind::Aligned, {0, 0, 0}, {300, 400, 0}, {100, 250, 0}));
}

// Layers and text styles are matched by name, so their order may differ. Blocks are checked
// through BUBBLE alone, and model-space entities are compared in order.
void expectSameDrawing(MemoryDocument& a, MemoryDocument& b) {
    for (const char* name : {"DIMSCALE", "TEXTSTYLE", "CLAYER"})
        EXPECT_TRUE(sameValue(a.GetVariable(QString::fromLatin1(name)), b.GetVariable(QString::fromLatin1(name))))
            << name;
    ASSERT_EQ(a.Layers()->Count(), b.Layers()->Count());
    for (int i = 0; i < a.Layers()->Count(); ++i) {
        // The layer counts were asserted equal, so finding each of a's layers by name in b also
        // proves b has no extra layer.
        auto la = a.Layers()->Item(i), lb = b.Layers()->Item(la->Name());
        EXPECT_EQ(la->Color(), lb->Color());
        EXPECT_EQ(la->LayerOn(), lb->LayerOn());
    }
    for (int i = 0; i < a.TextStyles()->Count(); ++i) {
        auto sa = a.TextStyles()->Item(i), sb = b.TextStyles()->Item(sa->Name());
        EXPECT_DOUBLE_EQ(sa->Width(), sb->Width());
    }
    auto blockA = a.Blocks()->Item(QStringLiteral("BUBBLE")), blockB = b.Blocks()->Item(QStringLiteral("BUBBLE"));
    ASSERT_EQ(blockA->Count(), blockB->Count());
    for (int i = 0; i < blockA->Count(); ++i) expectSameEntity(*blockA->Item(i), *blockB->Item(i));
    const auto ea = a.modelSpaceEntities(), eb = b.modelSpaceEntities();
    ASSERT_EQ(ea.size(), eb.size());
    for (std::size_t i = 0; i < ea.size(); ++i) expectSameEntity(*ea[i], *eb[i]);
}

TEST(DxfDocument, ADrawingSavedAndLoadedBackIsTheSameDrawing) {
    // Two documents: the first is saved, the second is loaded from that file.
    auto host = MemoryHost::create("15.0", 2);
    auto original = host->document(0);
    fill(*original);
    QTemporaryDir folder;
    // The file name is Korean too, so the path must also survive a save and a load.
    const QString path = folder.filePath(QStringLiteral("도면.dxf"));
    DxfDrawingFiles files;
    files.save(path, *original, original->modelSpaceEntities());
    // Korean travels in the bytes of the drawing's code page, as CAD programs write it.
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // At least one byte has its high bit set, and no \U+ escape appears, so the Korean text is
    // written as code-page bytes rather than escaped.
    EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; }));
    EXPECT_FALSE(bytes.contains("\\U+"));

    auto loaded = host->document(1);
    // Loading into the host's second document lets the drawings be compared side by side.
    files.load(path, *loaded);
    expectSameDrawing(*original, *loaded);
}

TEST(DxfDocument, DimensionsAreSavedWithABlockOfTheirGraphics) {
    auto host = MemoryHost::create("15.0");
    auto doc = host->document(0);
    auto dimension = cad::Dimension::create(cad::Dimension::Kind::Rotated, {0, 0, 0}, {2400, 0, 0}, {1200, 300, 0});
    dimension->setTextOverride(QStringLiteral("<> 철근"));
    doc->ModelSpace()->AddEntity(dimension);
    // saveDxfDrawing builds the DXF structure in memory without writing a file, so its blocks and
    // entities can be inspected directly.
    const cad::dxf::DxfDrawing saved = cad::memory::saveDxfDrawing(*doc, doc->modelSpaceEntities());
    ASSERT_EQ(saved.entities.size(), 1u);
    // std::get throws if the entity was not written as a dimension.
    const auto& written = std::get<cad::dxf::DxfDimension>(saved.entities[0].geometry);
    ASSERT_FALSE(written.blockName.isEmpty());
    const auto block = std::find_if(saved.blocks.begin(), saved.blocks.end(),
                                    [&](const cad::dxf::DxfBlock& b) { return b.name == written.blockName; });
    ASSERT_NE(block, saved.blocks.end());
    QStringList texts;
    int lines = 0;
    for (const auto& e : block->entities) {
        if (const auto* t = std::get_if<cad::dxf::DxfText>(&e.geometry)) texts << t->text;
        if (std::holds_alternative<cad::dxf::DxfLine>(e.geometry)) ++lines;
        // Every graphics entity has its colour set to ByBlock.
        EXPECT_EQ(e.common.color, cad::ColorByBlock);
    }
    // The <> in the override becomes the measured 2400 between (0,0) and (2400,0), and the rest of
    // the override stays as it is.
    EXPECT_THAT(texts, ::testing::ElementsAre(QStringLiteral("2400 철근")));
    // Five lines: the dimension line, two extension lines and two ticks.
    EXPECT_EQ(lines, 5);  // the dimension line, two extension lines, two ticks
}

// A file may name a block of a dimension's graphics that it does not hold: other readers drop
// such a dimension, so the save gives it a block, unchanged or not.
TEST(DxfDocument, ADimensionWhoseBlockTheFileLacksIsSavedWithOne) {
    cad::dxf::DxfDrawing drawing;
    cad::dxf::DxfDimension dimension;
    // The dimension names *D7, but drawing.blocks gets no such block.
    dimension.blockName = QStringLiteral("*D7");
    dimension.point13 = {0, 0, 0};
    dimension.point14 = {1000, 0, 0};
    dimension.point10 = {1000, 500, 0};
    dimension.textPosition = {500, 500, 0};
    drawing.entities.push_back({{}, dimension});
    QTemporaryDir folder;
    const QString original = folder.filePath(QStringLiteral("lacking.dxf"));
    cad::dxf::writeDxf(original, drawing);
    // It runs once with the dimension as read and once after a move, so both an unchanged and a
    // changed dimension are tested.
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "as read");
        auto host = MemoryHost::create("15.0");
        DxfDrawingFiles files;
        auto doc = host->document(0);
        files.load(original, *doc);
        if (moved) doc->modelSpaceEntities().front()->Move({0, 0, 0}, {0, 100, 0});
        const QString saved = folder.filePath(QStringLiteral("saved.dxf"));
        // saveDrawing takes only the document, unlike save, which is also handed the entities.
        files.saveDrawing(saved, *doc);
        const cad::dxf::DxfDrawing back = cad::dxf::readDxf(saved);
        ASSERT_EQ(back.entities.size(), 1u);
        const QString name = std::get<cad::dxf::DxfDimension>(back.entities[0].geometry).blockName;
        // It is not enough for a block of that name to exist; it must also hold graphics.
        EXPECT_TRUE(std::any_of(back.blocks.begin(), back.blocks.end(),
                                [&](const cad::dxf::DxfBlock& b) { return b.name == name && !b.entities.empty(); }))
            << name.toStdString();
    }
}

// A kind the host does not model: a spline through two points.
cad::dxf::DxfUnknown twoPointSpline() {
    // Group codes are paired with their values as strings, so a later comparison of the geometry
    // checks the file's groups exactly.
    return {QStringLiteral("SPLINE"),
            {{70, QStringLiteral("8")},
             {71, QStringLiteral("3")},
             {10, QStringLiteral("0")},
             {20, QStringLiteral("0")},
             {30, QStringLiteral("0")},
             {10, QStringLiteral("50")},
             {20, QStringLiteral("80")},
             {30, QStringLiteral("0")}}};
}

TEST(DxfDocument, WhatTheHostDoesNotModelSurvivesALoadAndASave) {
    cad::dxf::DxfDrawing drawing;
    // A layer on the DASHED linetype, which is defined next. The linetype, the style and the layer
    // all come back among the saved tables.
    drawing.layers.push_back({QStringLiteral("DASH"), 2, true, false, false, QStringLiteral("DASHED"), {}});
    drawing.linetypes.push_back({QStringLiteral("DASHED"), QStringLiteral("__ __"), {6, -3}, {}});
    drawing.textStyles.push_back(
        {QStringLiteral("KOR"), QStringLiteral("romans.shx"), QStringLiteral("whgtxt.shx"), 0, 1, 0, 0, 0, {}});
    cad::dxf::DxfEntity spline;
    spline.common.layer = QStringLiteral("DASH");
    spline.geometry = twoPointSpline();
    cad::dxf::DxfEntity oblique;
    cad::dxf::DxfText text;
    text.text = QStringLiteral("경사 글자");
    text.height = 5;
    // The oblique angle is file-only data that must survive a change of the text's height.
    text.obliqueAngle = 0.26;
    text.style = QStringLiteral("KOR");
    oblique.geometry = text;
    drawing.entities = {spline, oblique};

    auto host = MemoryHost::create("15.0");
    auto doc = host->document(0);
    // The origin collects what the load kept of the file's form, and the saves below write back
    // from it.
    cad::memory::DxfOrigin origin;
    cad::memory::loadDxfDrawing(drawing, *doc, &origin);
    const auto entities = doc->modelSpaceEntities();
    ASSERT_EQ(entities.size(), 2u);
    // A SPLINE the host does not model still becomes an entity, named AcDbSpline.
    EXPECT_EQ(entities[0]->EntityName(), QStringLiteral("AcDbSpline"));

    cad::dxf::DxfDrawing saved = cad::memory::saveDxfDrawing(*doc, entities, &origin);
    ASSERT_EQ(saved.entities.size(), 2u);
    // An unchanged entity's geometry comes back equal, group for group, to what was loaded.
    EXPECT_EQ(saved.entities[0].geometry, spline.geometry);
    EXPECT_EQ(saved.entities[1].geometry, oblique.geometry);
    EXPECT_THAT(saved.linetypes, ::testing::Contains(drawing.linetypes[0]));
    EXPECT_THAT(saved.textStyles, ::testing::Contains(drawing.textStyles[0]));
    EXPECT_THAT(saved.layers, ::testing::Contains(drawing.layers[0]));

    // A text the host changed is written as the host holds it, with what only the file knew.
    auto changed = cad::entityAs<cad::Text>(entities[1]);
    // Changing the height makes the save write this text from the host's form, merged with the
    // file-only oblique angle.
    changed->setHeight(7);
    saved = cad::memory::saveDxfDrawing(*doc, entities, &origin);
    const auto& written = std::get<cad::dxf::DxfText>(saved.entities[1].geometry);
    EXPECT_DOUBLE_EQ(written.height, 7);
    EXPECT_DOUBLE_EQ(written.obliqueAngle, 0.26);
    EXPECT_EQ(written.text, QStringLiteral("경사 글자"));
}

// The model-space entities of a DXF file, without the handles a save gives anew and with
// angles as they compare after a trip through degrees.
std::vector<cad::dxf::DxfEntity> modelSpaceOf(const QString& path) {
    // The angles are normalized so that values written in degrees and read back compare equal.
    cad::dxf::DxfDrawing drawing = cad::dxf::readDxf(path);
    dxftest::normalizeAngles(drawing);
    std::vector<cad::dxf::DxfEntity> entities;
    for (auto& e : drawing.entities) {
        // Paper-space entities are left out, so only model space is compared.
        if (e.common.paperSpace) continue;
        e.common.handle.clear();
        // Handles are cleared on the attributes inside inserts too, since a save gives those anew
        // as well.
        if (auto* insert = std::get_if<cad::dxf::DxfInsert>(&e.geometry))
            for (auto& attribute : insert->attributes) attribute.common.handle.clear();
        entities.push_back(e);
    }
    return entities;
}

// Every kind, a kind the host does not model and extended data of unusual codes go back into
// the file as they were read, as long as the host has not changed them; the one line the
// host moved goes as the host holds it. A file read once may fill several drawings: the
// first takes the entities made while reading, the others read theirs again.
TEST(DxfDocument, UnchangedEntitiesAreSavedAsReadAndChangedOnesAsHeld) {
    using cad::dxf::DxfGroup;
    cad::dxf::DxfDrawing drawing = dxftest::everyKindDrawing();
    cad::dxf::DxfEntity widget;
    widget.common.layer = QStringLiteral("0");
    // A custom entity type with groups of several codes, including a Korean string, that the host
    // must pass through unchanged.
    widget.geometry = cad::dxf::DxfUnknown{QStringLiteral("ACME_WIDGET"),
                                           {{100, QStringLiteral("AcDbAcmeWidget")},
                                            {290, QStringLiteral("1")},
                                            {91, QStringLiteral("70000")},
                                            {300, QStringLiteral("철근 D13 @200")},
                                            {10, QStringLiteral("5")},
                                            {20, QStringLiteral("6")},
                                            {30, QStringLiteral("0")}}};
    cad::dxf::DxfEntity marked{{}, cad::dxf::DxfLine{{0, 0, 0}, {3, 4, 0}}};
    // The XData opens and closes a 1002 brace group, holds a 1071 long and a 1005 handle, and is
    // expected back exactly as written.
    marked.common.xdata = {{1001, QStringLiteral("ACME")},   {1002, QStringLiteral("{")},
                           {1000, QStringLiteral("상부근")}, {1040, QStringLiteral("2.5")},
                           {1071, QStringLiteral("123456")}, {1010, QStringLiteral("1")},
                           {1020, QStringLiteral("2")},      {1030, QStringLiteral("0")},
                           {1005, QStringLiteral("0")},      {1002, QStringLiteral("}")}};
    cad::dxf::DxfEntity moved{{}, cad::dxf::DxfLine{{100, 100, 0}, {110, 100, 0}}};
    // Inserted at the front, these three sit at indices 0, 1 and 2: the widget, the marked line
    // and the line to be moved.
    drawing.entities.insert(drawing.entities.begin(), {widget, marked, moved});
    QTemporaryDir folder;
    const QString original = folder.filePath(QStringLiteral("원본.dxf"));
    cad::dxf::writeDxf(original, drawing);
    // The expectation is what a reader makes of the written file, not the in-memory structure, so
    // the two sides are compared the same way.
    const std::vector<cad::dxf::DxfEntity> expected = modelSpaceOf(original);
    ASSERT_GT(expected.size(), 3u);

    auto host = MemoryHost::create("15.0", 2);
    DxfDrawingFiles files;
    // read returns a callable that fills a drawing, and it is called once for each of the two
    // documents.
    const auto fill = files.read(original);
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d == 0 ? "first drawing" : "second drawing");
        auto doc = host->document(d);
        fill(*doc);
        const auto entities = doc->modelSpaceEntities();
        ASSERT_EQ(entities.size(), expected.size());
        EXPECT_EQ(entities[0]->dxfType(), QStringLiteral("ACME_WIDGET"));
        // Only index 2, the moved line, changes; it shifts up by 10.
        entities[2]->Move({0, 0, 0}, {0, 10, 0});

        const QString saved = folder.filePath(QStringLiteral("saved%1.dxf").arg(d));
        files.saveDrawing(saved, *doc);
        const std::vector<cad::dxf::DxfEntity> back = modelSpaceOf(saved);
        ASSERT_EQ(back.size(), expected.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            // The moved line is checked on its own after the loop.
            if (i == 2) continue;
            cad::dxf::DxfEntity want = expected[i];
            // A dimension without a block of its graphics is given one.
            auto* dimension = std::get_if<cad::dxf::DxfDimension>(&want.geometry);
            const auto* written = std::get_if<cad::dxf::DxfDimension>(&back[i].geometry);
            // When the file's dimension had no block name, the expectation takes the block name
            // and flags the save gave it; everything else must match as read.
            if (dimension && written && dimension->blockName.isEmpty()) {
                dimension->blockName = written->blockName;
                dimension->flags = written->flags;
            }
            EXPECT_TRUE(back[i] == want) << "entity " << i << " " << want.typeName().toStdString();
        }
        const auto& line = std::get<cad::dxf::DxfLine>(back[2].geometry);
        // The line from (100,100) to (110,100) moved up by 10.
        EXPECT_EQ(line.start, (Point3{100, 110, 0}));
        EXPECT_EQ(line.end, (Point3{110, 110, 0}));
    }
}

// The entities of a file's blocks are made into the host's as they are read, and only where
// their records stand in the file is kept of them: the drawing, the layers its blocks name
// without defining them (in the order they are named), the file's form of each block entity
// and a save after changes inside the blocks are all those of the file's drawing loaded whole.
TEST(DxfDocument, BlocksReadFromAFileLoadAsTheirDrawingGivenWhole) {
    using cad::dxf::DxfEntity;
    cad::dxf::DxfDrawing drawing = dxftest::everyKindDrawing();
    // Every block entity gets an explicit handle and a layer, so the two loads can be compared on
    // both.
    auto common = [](const char* handle, const char* layer) {
        cad::dxf::DxfCommon c;
        c.handle = QString::fromLatin1(handle);
        c.layer = QString::fromUtf8(layer);
        return c;
    };
    cad::dxf::DxfBlock part;
    part.name = QStringLiteral("부품");
    // The layers NAMED-1 to NAMED-4 are used only by entities, and their table records are removed
    // from the text further down.
    part.entities.push_back({common("1A0", "NAMED-1"), twoPointSpline()});
    cad::dxf::DxfDimension dimension;
    dimension.blockName = QStringLiteral("*D1");
    dimension.point10 = {0, 300, 0};
    dimension.textPosition = {750, 300, 0};
    dimension.point13 = {0, 0, 0};
    dimension.point14 = {1500, 0, 0};
    part.entities.push_back({common("1A1", "0"), dimension});
    cad::dxf::DxfInsert title;
    title.blockName = QStringLiteral("표제");
    title.insertion = {1, 2, 0};
    // Two attributes with Korean and Latin tags and fixed handles, held by an insert of a block
    // the file does not define.
    for (const auto& [tag, handle] : {std::pair{"번호", "1A3"}, std::pair{"NAME", "1A4"}}) {
        cad::dxf::DxfAttribute attribute;
        attribute.common = common(handle, "0");
        attribute.tag = QString::fromUtf8(tag);
        attribute.text = QStringLiteral("벽 7");
        attribute.height = 2.5;
        title.attributes.push_back(attribute);
    }
    part.entities.push_back({common("1A2", "0"), title});
    DxfEntity marked{common("1A5", "0"), cad::dxf::DxfLine{{0, 0, 0}, {3, 4, 0}}};
    marked.common.xdata = {{1001, QStringLiteral("ACME")}, {1000, QStringLiteral("상부근")}};
    part.entities.push_back(marked);
    cad::dxf::DxfAttributeDefinition label;
    label.common = common("1A6", "NAMED-2");
    label.tag = QStringLiteral("부품명");
    label.height = 2;
    part.attributeDefinitions.push_back(label);
    // The block is written with flags 2.
    part.flags = 2;
    cad::dxf::DxfBlock later;
    later.name = QStringLiteral("부품2");
    later.entities.push_back({common("1A7", "NAMED-4"), cad::dxf::DxfCircle{{0, 0, 0}, 5}});
    drawing.blocks.push_back(part);
    drawing.blocks.push_back(later);
    drawing.entities.push_back({common("1A8", "NAMED-3"), cad::dxf::DxfLine{{0, 0, 0}, {1, 1, 0}}});
    // The file leaves out the layers only its entities name, as some programs' files do.
    std::string text = cad::dxf::writeDxfData(drawing);
    // Each name is first found as a group 2 value, which is in its LAYER record, not in an
    // entity's group 8. The code then erases from that record's "0 LAYER" up to the next group 0,
    // so the table no longer defines the layer.
    for (const char* name : {"NAMED-1", "NAMED-2", "NAMED-3", "NAMED-4"}) {
        const std::size_t at = text.find("\n  2\n" + std::string(name) + "\n");
        ASSERT_NE(at, std::string::npos) << name;
        const std::size_t start = text.rfind("\n  0\nLAYER\n", at);
        ASSERT_NE(start, std::string::npos) << name;
        text.erase(start, text.find("\n  0\n", at + 1) - start);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("blocks.dxf"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.data(), static_cast<qint64>(text.size()));
    }

    auto host = MemoryHost::create("15.0", 2);
    MemoryDocument& streamed = *host->document(0);
    MemoryDocument& whole = *host->document(1);
    cad::memory::DxfOrigin streamedOrigin, wholeOrigin;
    // One drawing is loaded from the content read in a stream, the other from the whole
    // DxfDrawing, and the two must come out equal.
    cad::memory::loadDxfContent(*cad::memory::readDxfContent(path), streamed, &streamedOrigin);
    cad::memory::loadDxfDrawing(cad::dxf::readDxf(path), whole, &wholeOrigin);
    // The streamed load keeps nothing in held.
    EXPECT_TRUE(streamedOrigin.held.empty());

    auto layerNames = [](MemoryDocument& doc) {
        std::vector<QString> names;
        for (int i = 0; i < doc.Layers()->Count(); ++i) names.push_back(doc.Layers()->Item(i)->Name());
        return names;
    };
    EXPECT_EQ(layerNames(streamed), layerNames(whole));
    const auto named = layerNames(streamed);
    // The four layers the file does not define are the last four, in this order: NAMED-3, named by
    // the model-space line, first, then NAMED-1, NAMED-2 and NAMED-4.
    EXPECT_THAT(std::vector<QString>(named.end() - 4, named.end()),
                ::testing::ElementsAre(QStringLiteral("NAMED-3"), QStringLiteral("NAMED-1"), QStringLiteral("NAMED-2"),
                                       QStringLiteral("NAMED-4")));
    auto block = [](MemoryDocument& doc) { return doc.Blocks()->Item(QStringLiteral("부품")); };
    // Five entities: the spline, the dimension, the insert, the marked line and the attribute
    // definition.
    ASSERT_EQ(block(streamed)->Count(), 5);
    ASSERT_EQ(block(whole)->Count(), 5);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // fromFile gives the file form kept for an entity, or nothing. b is read only when a is
        // there.
        const auto a = streamedOrigin.fromFile(*block(streamed)->Item(i));
        const auto b = wholeOrigin.fromFile(*block(whole)->Item(i));
        // An entity whose host form says all its file form says keeps nothing of the file.
        if (a) {
            EXPECT_TRUE(*a == *b) << b->typeName().toStdString();
        }
        expectSameEntity(*block(streamed)->Item(i), *block(whole)->Item(i));
    }
    // The spline, which the host does not model, and the dimension must keep their file forms when
    // streamed.
    EXPECT_TRUE(streamedOrigin.fromFile(*block(streamed)->Item(0)));
    EXPECT_TRUE(streamedOrigin.fromFile(*block(streamed)->Item(1)));

    for (MemoryDocument* doc : {&streamed, &whole}) {
        // The marked line is moved, the spline's colour changed and the dimension moved, in both
        // drawings, so the saves below compare changed block entities.
        block(*doc)->Item(3)->Move({0, 0, 0}, {0, 10, 0});
        block(*doc)->Item(0)->setColor(5);
        block(*doc)->Item(1)->Move({0, 0, 0}, {5, 0, 0});
    }
    // Saving whole writes the blocks and layers too, which are compared one by one below.
    const cad::dxf::DxfDrawing a = cad::memory::saveWholeDxfDrawing(streamed, &streamedOrigin);
    const cad::dxf::DxfDrawing b = cad::memory::saveWholeDxfDrawing(whole, &wholeOrigin);
    ASSERT_EQ(a.blocks.size(), b.blocks.size());
    for (std::size_t i = 0; i < a.blocks.size(); ++i) EXPECT_TRUE(a.blocks[i] == b.blocks[i]) << i;
    EXPECT_TRUE(a.entities == b.entities);
    EXPECT_TRUE(a.layers == b.layers);
}

// Handles are how extended data, reactors and other programs refer to objects: an entity
// keeps its file's handle through every save, new entities get handles above the file's
// seed, and an erased entity's handle is never given again.
TEST(DxfDocument, EntitiesKeepTheirFileHandlesThroughSaves) {
    cad::dxf::DxfDrawing drawing;
    // A handle seed of 0x300 lies above the three line handles A0 to A2, so handles given later
    // must fall above it.
    drawing.header.handleSeed = 0x300;
    for (int i = 0; i < 3; ++i) {
        cad::dxf::DxfEntity line{{}, cad::dxf::DxfLine{{0, double(i), 0}, {5, double(i), 0}}};
        // The handles are written as uppercase hexadecimal: A0, A1 and A2.
        line.common.handle = QString::number(0xA0 + i, 16).toUpper();
        drawing.entities.push_back(line);
    }
    QTemporaryDir folder;
    const QString original = folder.filePath(QStringLiteral("handles.dxf"));
    cad::dxf::writeDxf(original, drawing);

    auto host = MemoryHost::create("15.0");
    auto files = std::make_shared<DxfDrawingFiles>();
    host->setDrawingFiles(files);
    // Opened through the host, the drawing takes the file's handles, as the next checks show.
    auto doc = std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(original));
    ASSERT_TRUE(doc);
    const auto entities = doc->modelSpaceEntities();
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(entities[1]->Handle(), QStringLiteral("A1"));
    EXPECT_EQ(doc->HandleToObject(QStringLiteral("A2")), entities[2]);

    entities[1]->Erase();
    const auto added = doc->ModelSpace()->AddLine({0, 9, 0}, {5, 9, 0});
    bool ok = false;
    // The new handle is read as hexadecimal and must be at least the file's seed of 0x300.
    EXPECT_GE(added->Handle().toULongLong(&ok, 16), 0x300u);
    EXPECT_TRUE(ok);

    auto handlesIn = [](const QString& path) {
        std::vector<QString> handles;
        for (const auto& e : cad::dxf::readDxf(path).entities) handles.push_back(e.common.handle);
        return handles;
    };
    const QString first = folder.filePath(QStringLiteral("first.dxf"));
    const QString second = folder.filePath(QStringLiteral("second.dxf"));
    files->saveDrawing(first, *doc);
    entities[0]->Move({0, 0, 0}, {1, 1, 0});
    files->saveDrawing(second, *doc);
    // The erased A1 is gone, the moved A0 keeps its handle, and the added line keeps the handle it
    // was given.
    const std::vector<QString> expected{QStringLiteral("A0"), QStringLiteral("A2"), added->Handle()};
    EXPECT_EQ(handlesIn(first), expected);
    EXPECT_EQ(handlesIn(second), expected);

    // Reopened, the save's seed keeps the erased handle and the added one from coming back.
    auto reopened = std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(second));
    ASSERT_TRUE(reopened);
    const auto another = reopened->ModelSpace()->AddLine({0, 0, 0}, {1, 0, 0});
    EXPECT_NE(another->Handle(), QStringLiteral("A1"));
    // The reopened drawing's next handle lies above the added one, so neither the erased A1 nor a
    // handle already given comes back.
    EXPECT_GT(another->Handle().toULongLong(&ok, 16), added->Handle().toULongLong(&ok, 16));
}

// A table that names its graphics block only by the block record's handle (group 342) still
// points at that block after a save, which gives the block record a new handle.
TEST(DxfDocument, ATableKnownOnlyByItsBlockRecordPointerKeepsItsBlock) {
    cad::dxf::DxfDrawing drawing;
    cad::dxf::DxfBlock graphics;
    graphics.name = QStringLiteral("*T1");
    graphics.flags = 1;
    graphics.entities.push_back({{}, cad::dxf::DxfLine{{0, 0, 0}, {10, 0, 0}}});
    drawing.blocks.push_back(graphics);
    cad::dxf::DxfEntity table;
    // Group 342 points at the block record by handle. The group 2 name is removed from the written
    // text below.
    table.geometry = cad::dxf::DxfUnknown{QStringLiteral("ACAD_TABLE"),
                                          {{100, QStringLiteral("AcDbBlockReference")},
                                           {2, QStringLiteral("*T1")},
                                           {10, QStringLiteral("5")},
                                           {20, QStringLiteral("5")},
                                           {30, QStringLiteral("0")},
                                           {100, QStringLiteral("AcDbTable")},
                                           {342, QStringLiteral("1")}}};
    drawing.entities.push_back(table);
    std::string text = cad::dxf::writeDxfData(drawing);
    // The file names the block by its record alone.
    const std::size_t at = text.find("ACAD_TABLE");
    ASSERT_NE(at, std::string::npos);
    // The search starts at ACAD_TABLE, so it is the table's own group 2 that is removed.
    const std::size_t name = text.find("  2\n*T1\n", at);
    ASSERT_NE(name, std::string::npos);
    text.erase(name, std::string("  2\n*T1\n").size());
    QTemporaryDir folder;
    const QString original = folder.filePath(QStringLiteral("table.dxf"));
    {
        QFile out(original);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.data(), static_cast<qint64>(text.size()));
    }
    auto host = MemoryHost::create("15.0");
    auto files = std::make_shared<DxfDrawingFiles>();
    host->setDrawingFiles(files);
    auto doc = std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(original));
    ASSERT_TRUE(doc);
    // The table is moved so that it is changed before the save.
    doc->modelSpaceEntities().at(0)->Move({0, 0, 0}, {1, 0, 0});
    const QString saved = folder.filePath(QStringLiteral("saved.dxf"));
    files->saveDrawing(saved, *doc);
    const auto back = cad::dxf::readDxf(saved).entities;
    ASSERT_EQ(back.size(), 1u);
    const auto& groups = std::get<cad::dxf::DxfUnknown>(back[0].geometry).groups;
    // After the save the table names *T1 again under group 2, so the save worked out the block
    // from the 342 pointer.
    EXPECT_TRUE(std::any_of(groups.begin(), groups.end(), [](const cad::dxf::DxfGroup& g) {
        return g.code == 2 && g.value == QLatin1String("*T1");
    }));
}

// A later drawing filled from a file read once reads it again: a file changed meanwhile is
// refused rather than taken for what was read.
TEST(DxfDocument, AFileChangedSinceItWasReadFillsNoMoreDrawings) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.dxf"));
    cad::dxf::writeDxf(path, dxftest::everyKindDrawing());
    auto host = MemoryHost::create("15.0", 2);
    DxfDrawingFiles files;
    // The file is read here and overwritten below, before either drawing is filled.
    const auto fill = files.read(path);
    cad::dxf::DxfDrawing other = dxftest::everyKindDrawing();
    other.entities.erase(other.entities.begin());
    cad::dxf::writeDxf(path, other);
    fill(*host->document(0));
    // The first drawing takes the entities read before the overwrite, so it has one more than the
    // rewritten file.
    EXPECT_EQ(host->document(0)->modelSpaceEntities().size(), modelSpaceOf(path).size() + 1);
    // The second fill reads the file again, finds it changed and throws, leaving that drawing
    // empty.
    EXPECT_THROW(fill(*host->document(1)), cad::Error);
    EXPECT_TRUE(host->document(1)->modelSpaceEntities().empty());
}

// Opening in place fills a drawing aside and then the open one: both come from one read, so
// a file changed between the two fills cannot leave the open drawing empty or different.
TEST(DxfDocument, AReadForTwoDrawingsFillsBothFromWhatWasRead) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.dxf"));
    cad::dxf::writeDxf(path, dxftest::everyKindDrawing());
    const std::size_t count = modelSpaceOf(path).size();
    auto host = MemoryHost::create("15.0", 2);
    DxfDrawingFiles files;
    // Asking for two fills makes both come from this one read.
    const auto fill = files.read(path, 2);
    cad::dxf::DxfDrawing other = dxftest::everyKindDrawing();
    other.entities.erase(other.entities.begin());
    cad::dxf::writeDxf(path, other);
    fill(*host->document(0));
    fill(*host->document(1));
    EXPECT_EQ(host->document(0)->modelSpaceEntities().size(), count);
    // Both drawings hold the original count, though the file lost an entity before either fill.
    EXPECT_EQ(host->document(1)->modelSpaceEntities().size(), count);
}

TEST(DxfDocument, AFileThatCannotBeReadChangesNothing) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("broken.dxf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n");
    file.close();

    auto host = MemoryHost::create("15.0");
    host->setDrawingFiles(std::make_shared<DxfDrawingFiles>());
    cad::view::HostWindow window(host);
    QString error;
    // openDrawing reports the failure through its return value and the error text.
    EXPECT_FALSE(window.openDrawing(path, &error));
    EXPECT_FALSE(error.isEmpty());
    // No drawing is added and the active drawing stays the first.
    EXPECT_EQ(host->documentCount(), 1);
    EXPECT_EQ(host->activeDocument(), host->document(0));
    // Tools that open a drawing get the host's file error.
    try {
        host->Documents()->Open(path);
        ADD_FAILURE() << "opened";
    } catch (const cad::Error& e) {
        // Opening through the host's documents throws FileError instead of returning false.
        EXPECT_EQ(e.kind(), cad::ErrorKind::FileError);
    }
    EXPECT_EQ(host->documentCount(), 1);
}

TEST(DxfDocument, TheHostWindowOpensAndSavesDrawings) {
    QTemporaryDir folder;
    auto host = MemoryHost::create("15.0");
    host->setDrawingFiles(std::make_shared<DxfDrawingFiles>());
    fill(*host->document(0));
    cad::view::HostWindow window(host);
    const QString path = folder.filePath(QStringLiteral("sample.dxf"));
    // Saving under a new path also renames the open drawing to the file's name.
    ASSERT_TRUE(window.saveDrawingAs(path));
    EXPECT_EQ(host->document(0)->Name(), QStringLiteral("sample.dxf"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("AutoCAD - [sample.dxf]"));

    // The saved file is a drawing of its own once it is another file (the same file is the
    // drawing open already).
    const QString copy = folder.filePath(QStringLiteral("copy.dxf"));
    ASSERT_TRUE(QFile::copy(path, copy));
    // A copy of the saved file opens as a second drawing and becomes the active one.
    ASSERT_TRUE(window.openDrawing(copy));
    EXPECT_EQ(host->documentCount(), 2);
    EXPECT_EQ(host->activeDocument(), host->document(1));
    EXPECT_EQ(window.drawingPath(), QFileInfo(copy).absoluteFilePath());
    expectSameDrawing(*host->document(0), *host->document(1));
    // Tools open drawings through the host too.
    const QString third = folder.filePath(QStringLiteral("third.dxf"));
    ASSERT_TRUE(QFile::copy(path, third));
    // Opening a drawing through the host's documents adds it like the window does and names it
    // after the file.
    auto opened = host->Documents()->Open(third);
    EXPECT_EQ(host->documentCount(), 3);
    EXPECT_EQ(opened->Name(), QStringLiteral("third.dxf"));
    // After refresh, the window's view and path follow the drawing the host opened.
    window.refresh();
    EXPECT_EQ(window.view()->document(), opened);
    EXPECT_EQ(window.drawingPath(), QFileInfo(third).absoluteFilePath());
}

}  // namespace
