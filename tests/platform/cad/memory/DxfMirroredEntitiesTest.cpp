// Entities whose extrusion is not +Z (blocks and arcs mirrored in 3D, common in architectural
// sheets): read in their own plane, held, drawn and reported in world terms, and written
// back in their plane with their extrusion.

#include "dxf/DxfFixtures.h"
#include "platform/cad/Cad.h"
#include "platform/cad/geometry/Ocs.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/DxfEntityMapping.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace cad;
using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;

constexpr Point3 kDown{0.0, 0.0, -1.0};

void expectNearPoint(const Point3& actual, const Point3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << "y";
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << "z";
}

// The fixture's two block references and two arcs, each pair normal first, mirrored second.
struct MirroredFixture {
    std::vector<std::shared_ptr<BlockReference>> references;
    std::vector<std::shared_ptr<Arc>> arcs;
};

MirroredFixture partsOf(const MemoryDocument& doc) {
    MirroredFixture parts;
    for (const auto& e : doc.modelSpaceEntities()) {
        if (auto reference = entityAs<BlockReference>(e)) parts.references.push_back(reference);
        if (auto arc = entityAs<Arc>(e)) parts.arcs.push_back(arc);
    }
    return parts;
}

TEST(DxfMirroredEntities, StandWhereTheirAuthorPutThem) {
    auto host = MemoryHost::create("15.0");
    DxfDrawingFiles files;
    files.read(dxftest::fixturePath("mirrored_ocs.dxf"))(*host->document(0));
    const MirroredFixture parts = partsOf(*host->document(0));
    ASSERT_EQ(parts.references.size(), 2u);
    ASSERT_EQ(parts.arcs.size(), 2u);

    const auto& normal = parts.references[0];
    const auto& mirrored = parts.references[1];
    EXPECT_EQ(normal->Normal(), (Point3{0, 0, 1}));
    EXPECT_EQ(mirrored->Normal(), kDown);
    expectNearPoint(normal->InsertionPoint(), {50, 0, 0});
    // The file's (50, 0) is in the mirrored plane: the world point is on the other side.
    expectNearPoint(mirrored->InsertionPoint(), {-50, 0, 0});
    const geometry::Box right = normal->box(), left = mirrored->box();
    ASSERT_TRUE(right.valid && left.valid);
    EXPECT_GE(right.minX, 50 - 1e-9);
    EXPECT_NEAR(left.minX, -right.maxX, 1e-9);
    EXPECT_NEAR(left.maxX, -right.minX, 1e-9);
    EXPECT_NEAR(left.minY, right.minY, 1e-9);
    EXPECT_NEAR(left.maxY, right.maxY, 1e-9);

    // The window draws a reference by its placement: the mirrored one maps the block's +X to -X.
    const std::array<double, 6> m = mirrored->placementFrom({0, 0, 0});
    EXPECT_NEAR(m[0] * 25 + m[4], -75, 1e-9);
    EXPECT_NEAR(m[3] * 40 + m[5], 40, 1e-9);

    expectNearPoint(parts.arcs[0]->Center(), {50, -30, 0});
    expectNearPoint(parts.arcs[0]->StartPoint(), {60, -30, 0});
    EXPECT_EQ(parts.arcs[1]->Normal(), kDown);
    expectNearPoint(parts.arcs[1]->Center(), {-50, -30, 0});
    expectNearPoint(parts.arcs[1]->StartPoint(), {-60, -30, 0});
    expectNearPoint(parts.arcs[1]->EndPoint(), {-50, -20, 0});
    const geometry::Box arcBox = parts.arcs[1]->shape().box();
    EXPECT_NEAR(arcBox.minX, -60, 1e-9);
    EXPECT_NEAR(arcBox.maxX, -50, 1e-9);
    EXPECT_NEAR(arcBox.minY, -30, 1e-9);
    EXPECT_NEAR(arcBox.maxY, -20, 1e-9);
}

TEST(DxfMirroredEntities, AMoveOrARecolourKeepsThemMirroredAtTheirPlace) {
    QTemporaryDir folder;
    auto host = MemoryHost::create("15.0", 2);
    DxfDrawingFiles files;
    files.read(dxftest::fixturePath("mirrored_ocs.dxf"))(*host->document(0));
    const MirroredFixture before = partsOf(*host->document(0));
    ASSERT_EQ(before.references.size(), 2u);
    ASSERT_EQ(before.arcs.size(), 2u);
    before.references[1]->Move({0, 0, 0}, {0, 10, 0});
    before.arcs[1]->setColor(1);
    const QString saved = folder.filePath(QStringLiteral("saved.dxf"));
    files.saveDrawing(saved, *host->document(0));

    files.read(saved)(*host->document(1));
    const MirroredFixture after = partsOf(*host->document(1));
    ASSERT_EQ(after.references.size(), 2u);
    ASSERT_EQ(after.arcs.size(), 2u);
    EXPECT_EQ(after.references[1]->Normal(), kDown);
    expectNearPoint(after.references[1]->InsertionPoint(), {-50, 10, 0});
    EXPECT_NEAR(after.references[1]->box().maxX, before.references[1]->box().maxX, 1e-9);
    EXPECT_EQ(after.arcs[1]->Normal(), kDown);
    EXPECT_EQ(after.arcs[1]->Color(), 1);
    expectNearPoint(after.arcs[1]->Center(), {-50, -30, 0});
    expectNearPoint(after.arcs[1]->StartPoint(), {-60, -30, 0});
    expectNearPoint(after.references[0]->InsertionPoint(), {50, 0, 0});

    // In the file both stand in their own plane, with their extrusion.
    const dxf::DxfDrawing written = dxf::readDxf(saved);
    int mirroredInFile = 0;
    for (const auto& e : written.entities) {
        if (!(e.common.normal == kDown)) continue;
        ++mirroredInFile;
        if (const auto* insert = std::get_if<dxf::DxfInsert>(&e.geometry)) expectNearPoint(insert->insertion, {50, 10, 0});
        if (const auto* arc = std::get_if<dxf::DxfArc>(&e.geometry)) expectNearPoint(arc->center, {50, -30, 0});
    }
    EXPECT_EQ(mirroredInFile, 2);
}

// Each planar kind mirrored (extrusion -Z) about x = 0: seen from above it covers the mirror
// image of what it covers unmirrored, and it goes back into the file as it came.
struct PlanarCase {
    const char* name;
    dxf::DxfGeometry geometry;
};

class DxfMirroredKind : public ::testing::TestWithParam<PlanarCase> {};

TEST_P(DxfMirroredKind, IsTheMirrorImageAndGoesBackAsItCame) {
    dxf::DxfEntity upright{{}, GetParam().geometry};
    dxf::DxfEntity mirrored = upright;
    mirrored.common.normal = kDown;
    if (auto* insert = std::get_if<dxf::DxfInsert>(&mirrored.geometry))
        for (auto& attribute : insert->attributes) attribute.common.normal = kDown;

    const EntityPtr seen = memory::entityFromDxf(upright, 1.0);
    const EntityPtr turned = memory::entityFromDxf(mirrored, 1.0);
    EXPECT_EQ(turned->dxfType(), seen->dxfType());
    EXPECT_EQ(turned->Property(QStringLiteral("Normal")).toPoint(), kDown);
    const geometry::Box a = seen->shape().box(), b = turned->shape().box();
    ASSERT_TRUE(a.valid && b.valid);
    EXPECT_NEAR(b.minX, -a.maxX, 1e-9);
    EXPECT_NEAR(b.maxX, -a.minX, 1e-9);
    EXPECT_NEAR(b.minY, a.minY, 1e-9);
    EXPECT_NEAR(b.maxY, a.maxY, 1e-9);

    dxf::DxfEntity back = memory::entityToDxf(*turned);
    EXPECT_EQ(back.common.normal, kDown);
    EXPECT_TRUE(memory::entityToDxf(*memory::entityFromDxf(back, 1.0)) == back);
    // Points in the file are the plane's own, whatever the host holds.
    std::visit(
        [&](const auto& g) {
            using T = std::decay_t<decltype(g)>;
            const auto& original = std::get<T>(mirrored.geometry);
            if constexpr (std::is_same_v<T, dxf::DxfCircle> || std::is_same_v<T, dxf::DxfArc>)
                expectNearPoint(g.center, original.center);
            else if constexpr (std::is_same_v<T, dxf::DxfText>)
                expectNearPoint(g.horizontal == 0 ? g.insertion : g.alignment,
                                original.horizontal == 0 ? original.insertion : original.alignment);
            else if constexpr (std::is_same_v<T, dxf::DxfMText> || std::is_same_v<T, dxf::DxfInsert>)
                expectNearPoint(g.insertion, original.insertion);
            else if constexpr (std::is_same_v<T, dxf::DxfSolid>)
                for (std::size_t i = 0; i < 4; ++i) expectNearPoint(g.corners[i], original.corners[i]);
            else if constexpr (std::is_same_v<T, dxf::DxfLwPolyline>)
                EXPECT_TRUE(g == original);
            else if constexpr (std::is_same_v<T, dxf::DxfHatch>)
                expectNearPoint({g.loops.at(0).vertices.at(0).x, g.loops.at(0).vertices.at(0).y, 0.0}, {10, 10, 0});
        },
        back.geometry);
}

dxf::DxfText justifiedText(Point3 at, int horizontal) {
    dxf::DxfText text;
    text.text = QStringLiteral("DOOR");
    text.insertion = text.alignment = at;
    text.height = 2.5;
    text.rotation = 0.3;
    text.horizontal = horizontal;
    return text;
}

dxf::DxfInsert insertWithAttribute() {
    dxf::DxfInsert insert;
    insert.blockName = QStringLiteral("NONE");
    insert.insertion = {30, 5, 0};
    insert.rotation = 0.5;
    dxf::DxfAttribute attribute;
    static_cast<dxf::DxfTextProperties&>(attribute) = justifiedText({32, 6, 0}, 0);
    attribute.tag = QStringLiteral("NO");
    attribute.text = QStringLiteral("D1");
    insert.attributes.push_back(attribute);
    return insert;
}

dxf::DxfMText twoLineText() {
    dxf::DxfMText text;
    text.text = QStringLiteral("A\\PB");
    text.height = 2.0;
    text.width = 20.0;
    text.attachment = 7;
    text.rotation = 0.4;
    return text;
}

dxf::DxfHatch squareHatch() {
    dxf::DxfHatch hatch;
    hatch.loops.push_back({1, {{10, 10}, {20, 10}, {20, 25, 0.4}, {10, 25}}, 0, {}});
    return hatch;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DxfMirroredKind,
    ::testing::Values(PlanarCase{"Circle", dxf::DxfCircle{{30, 5, 0}, 4}},
                      PlanarCase{"Arc", dxf::DxfArc{{30, 5, 0}, 4, 0.2, 2.0}},
                      PlanarCase{"LeftText", justifiedText({30, 5, 0}, 0)},
                      PlanarCase{"CentredText", justifiedText({30, 5, 0}, 1)},
                      PlanarCase{"MText", twoLineText()},
                      PlanarCase{"LwPolyline", dxf::DxfLwPolyline{{{10, 0}, {40, 5, 0.5}, {20, 30}}, true, 0, 0}},
                      PlanarCase{"Solid", dxf::DxfSolid{{Point3{10, 0}, {30, 2}, {12, 20}, {35, 25}}}},
                      PlanarCase{"Hatch", squareHatch()}, PlanarCase{"InsertAttribute", insertWithAttribute()}),
    [](const ::testing::TestParamInfo<PlanarCase>& info) { return std::string(info.param.name); });

// A turn about the world Z axis turns a mirrored or tilted entity with its plane: its world
// points turn by the angle, whatever its extrusion.
TEST(DxfMirroredEntities, ATurnMovesTheirWorldPointsByTheAngle) {
    for (const Point3 normal : {Point3{0, 0, -1}, Point3{1, 0, 0}, Point3{0.6, -0.3, 0.74}}) {
        SCOPED_TRACE(normal.x);
        auto arc = Arc::create({5, 7, 2}, 3, 0.4, 2.1);
        arc->setExtrusion(normal);
        const Point3 start = arc->StartPoint(), end = arc->EndPoint();
        arc->Rotate({1, 1, 0}, std::numbers::pi / 3);
        expectNearPoint(arc->StartPoint(), rotatedAbout(start, {1, 1, 0}, std::numbers::pi / 3));
        expectNearPoint(arc->EndPoint(), rotatedAbout(end, {1, 1, 0}, std::numbers::pi / 3));
        expectNearPoint(arc->Center(), rotatedAbout({5, 7, 2}, {1, 1, 0}, std::numbers::pi / 3));
    }
}

// An old-style 2D polyline in a mirrored plane, read from a file and turned through the
// automation interface: the drawing in memory (what the window draws) turns by the angle, and
// stands where the saved file, read again, puts it. The save writes the record as the file had
// it, moved: only a comparison with the drawing in memory tells a wrong turn of the entity.
TEST(DxfMirroredEntities, ATurnedOldStylePolylineStandsInMemoryWhereItsSaveDoes) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("mirrored-polyline.dxf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("  0\nSECTION\n  2\nENTITIES\n"
                   "  0\nPOLYLINE\n  5\nA1\n  8\n0\n 66\n1\n 10\n0\n 20\n0\n 30\n4\n 70\n0\n"
                   "210\n0\n220\n0\n230\n-1\n"
                   "  0\nVERTEX\n  5\nA2\n  8\n0\n 10\n-100\n 20\n0\n 30\n4\n"
                   "  0\nVERTEX\n  5\nA3\n  8\n0\n 10\n-130\n 20\n40\n 30\n4\n"
                   "  0\nVERTEX\n  5\nA4\n  8\n0\n 10\n-60\n 20\n40\n 30\n4\n"
                   "  0\nSEQEND\n  5\nA5\n  8\n0\n  0\nENDSEC\n  0\nEOF\n");
    }
    auto host = MemoryHost::create("15.0", 2);
    DxfDrawingFiles files;
    files.read(path)(*host->document(0));
    auto polylineOf = [](const MemoryDocument& doc) {
        std::shared_ptr<Polyline> found;
        for (const auto& e : doc.modelSpaceEntities())
            if (auto p = entityAs<Polyline>(e)) found = p;
        return found;
    };
    auto cornersOf = [](const Polyline& polyline) {
        std::vector<Point3> corners;
        for (const Polyline::CurveSegment& s : polyline.curveSegments()) corners.push_back(s.start);
        for (const geometry::Segment& s : polyline.shape().segments) corners.push_back(s.b);
        return corners;
    };
    const auto polyline = polylineOf(*host->document(0));
    ASSERT_TRUE(polyline);
    ASSERT_EQ(polyline->Normal(), kDown);
    const std::vector<Point3> before = cornersOf(*polyline);
    ASSERT_EQ(before.size(), 4u);
    // Seen from above the plane's x runs to the left: the file's (-100, 0) is the world's (100, 0).
    expectNearPoint(before[0], {100, 0, -4});

    const Point3 base{100, 0, 0};
    polyline->Rotate(base, std::numbers::pi / 2);
    const std::vector<Point3> turned = cornersOf(*polyline);
    ASSERT_EQ(turned.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        expectNearPoint(turned[i], rotatedAbout(before[i], base, std::numbers::pi / 2));
    }
    expectNearPoint(turned[1], {60, 30, -4});

    const QString saved = folder.filePath(QStringLiteral("saved.dxf"));
    files.saveDrawing(saved, *host->document(0));
    files.read(saved)(*host->document(1));
    const auto reread = polylineOf(*host->document(1));
    ASSERT_TRUE(reread);
    const std::vector<Point3> fromFile = cornersOf(*reread);
    ASSERT_EQ(fromFile.size(), turned.size());
    for (std::size_t i = 0; i < turned.size(); ++i) {
        SCOPED_TRACE(i);
        expectNearPoint(fromFile[i], turned[i]);
    }
}

// The arbitrary axis algorithm of the format: world Y x N near the Z axis, world Z x N else.
TEST(DxfMirroredEntities, ThePlaneOfAnExtrusionFollowsTheArbitraryAxisAlgorithm) {
    const geometry::Ocs down(kDown);
    expectNearPoint(down.xAxis(), {-1, 0, 0});
    expectNearPoint(down.yAxis(), {0, 1, 0});
    const geometry::Ocs east({1, 0, 0});
    expectNearPoint(east.xAxis(), {0, 1, 0});
    expectNearPoint(east.yAxis(), {0, 0, 1});
    const geometry::Ocs nearlyUp({0.01, 0, 1});  // below 1/64: still the world Y rule
    EXPECT_GT(nearlyUp.xAxis().x, 0.99);
    EXPECT_NEAR(nearlyUp.xAxis().y, 0.0, 1e-12);
    const Point3 p{3, -4, 5};
    expectNearPoint(east.fromWorld(east.toWorld(p)), p);
}

}  // namespace
