// Curves and kinds the host does not model, as the host window draws them, on drawings another
// program wrote: ellipses with the axes the other way round or a mirrored plane, a hatch bounded
// by an elliptic arc, a mesh, a multiline after its style and an arc dimension by its block;
// the mesh and the multiline also where a tool moved and turned them, and the ellipse saved
// with the values it was read with. Old-style polylines with their arcs, in their own plane,
// without the frame of their spline; polygon meshes as their grid and polyface meshes as the
// shown edges of their faces.

#include "Pixels.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/view/AciColor.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HostReads.h"
#include "support/ViewDrawings.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace cad;
using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;

using viewtest::Picture;

class GeometryDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = MemoryHost::create("15.0");
        files = std::make_shared<DxfDrawingFiles>();
        host->setDrawingFiles(files);
    }
    std::shared_ptr<MemoryDocument> open(const char* name) {
        return std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(testsupport::ViewDrawing(name)));
    }
    std::shared_ptr<MemoryDocument> written(const char* name, const QByteArray& content) {
        return viewtest::openWritten(*host, folder.filePath(QString::fromLatin1(name)), content);
    }
    // Model space drawn at `scale` pixels a unit with world (x0, y0) at the lower left corner.
    static Picture draw(MemoryDocument& doc, double x0, double y0, double scale, int width, int height) {
        return Picture(doc, {width, height}, QTransform(scale, 0, 0, -scale, -x0 * scale, height + y0 * scale));
    }
    template <class T>
    static std::shared_ptr<T> first(MemoryDocument& doc, const QString& type) {
        for (const auto& e : doc.modelSpaceEntities())
            if (e->dxfType() == type) return entityAs<T>(e);
        return nullptr;
    }

    QTemporaryDir folder;
    std::shared_ptr<MemoryHost> host;
    std::shared_ptr<DxfDrawingFiles> files;
};

// A yellow quarter-open arc whose ratio is 1.0095 (major axis 25 along X, so the minor one,
// 25.24 along Y, is the longer): drawn from parameter 0 to 3/2 pi as the red one of ratio 0.99
// beside it, through its top, left and bottom, and not in its open quarter.
TEST_F(GeometryDrawingTest, AnEllipseWhoseRatioIsAboveOneIsDrawn) {
    auto doc = open("ellipse-ratio-above-one.dxf");
    ASSERT_TRUE(doc);
    const Picture p = draw(*doc, -40, -40, 4.0, 640, 320);
    const QColor yellow = view::aciColor(2), red = view::aciColor(1);
    const double b = 25.0 * 1.0095;
    EXPECT_TRUE(p.colourNear(80 + 25, 0, yellow));
    EXPECT_TRUE(p.colourNear(80, b, yellow));
    EXPECT_TRUE(p.colourNear(80 - 25, 0, yellow));
    EXPECT_TRUE(p.colourNear(80, -b, yellow));
    const double c = std::cos(std::numbers::pi / 4), s = std::sin(std::numbers::pi / 4);
    EXPECT_TRUE(p.colourNear(80 - 25 * c, b * s, yellow));
    EXPECT_FALSE(p.colourNear(80 + 25 * c, -b * s, yellow, 4));  // the open quarter
    EXPECT_TRUE(p.colourNear(0, 0.99 * 25, red));
    EXPECT_FALSE(p.colourNear(25 * c, -0.99 * 25 * s, red, 4));
}

// Its values stay as the file gave them: read, and saved again after a move.
TEST_F(GeometryDrawingTest, AnEllipseWhoseRatioIsAboveOneKeepsItsValuesThroughASave) {
    auto doc = open("ellipse-ratio-above-one.dxf");
    ASSERT_TRUE(doc);
    std::shared_ptr<Ellipse> wide;
    for (const auto& e : doc->modelSpaceEntities())
        if (auto ellipse = entityAs<Ellipse>(e); ellipse && ellipse->RadiusRatio() > 1) wide = ellipse;
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->MajorAxis(), (Point3{25, 0, 0}));
    wide->Move({0, 0, 0}, {0, 10, 0});
    const QString saved = folder.filePath(QStringLiteral("saved.dxf"));
    files->saveDrawing(saved, *doc);
    const dxf::DxfDrawing written = dxf::readDxf(saved);
    int found = 0;
    for (const auto& e : written.entities) {
        const auto* ellipse = std::get_if<dxf::DxfEllipse>(&e.geometry);
        if (!ellipse || ellipse->ratio <= 1) continue;
        ++found;
        EXPECT_EQ(ellipse->ratio, 1.0095);
        EXPECT_EQ(ellipse->center, (Point3{80, 10, 0}));
        EXPECT_EQ(ellipse->majorAxis, (Point3{25, 0, 0}));
        EXPECT_NEAR(ellipse->endParameter, 1.5 * std::numbers::pi, 1e-12);
    }
    EXPECT_EQ(found, 1);
}

// The cyan half ellipse at (300, 0), major axis 40 along X, parameters 0 to pi, lies in a plane
// seen from below (extrusion 0,0,-1): its half runs under the major axis, not over it.
TEST_F(GeometryDrawingTest, AnEllipticalArcSeenFromBelowRunsOnTheOtherSide) {
    auto doc = open("elliptical-arcs.dxf");
    ASSERT_TRUE(doc);
    const Picture p = draw(*doc, -60, -140, 2.0, 800, 360);
    const QColor cyan = view::aciColor(4);
    EXPECT_TRUE(p.colourNear(300, -20, cyan));
    EXPECT_TRUE(p.colourNear(300 + 40 * std::cos(0.5), -20 * std::sin(0.5), cyan));
    EXPECT_FALSE(p.colourNear(300, 20, cyan, 4));
    // Its members tell the same.
    std::shared_ptr<Ellipse> below;
    for (const auto& e : doc->modelSpaceEntities())
        if (auto ellipse = entityAs<Ellipse>(e); ellipse && ellipse->Normal().z < 0) below = ellipse;
    ASSERT_TRUE(below);
    const Point3 minor = below->MinorAxis();
    EXPECT_NEAR(minor.x, 0, 1e-12);
    EXPECT_NEAR(minor.y, -20, 1e-12);
    EXPECT_NEAR(below->EndPoint().x, 260, 1e-9);
}

// A solid hatch bounded by two sides, the bottom and an elliptic arc over the top whose ends
// the file gives as the angles 20 and 160 degrees from the centre (50, 20): filled up to the
// arc, also in the corners under it, and not outside the sides, where parameters taken for
// the angles would reach.
TEST_F(GeometryDrawingTest, AHatchEdgeOfAnEllipticArcEndsWhereItsAnglesPoint) {
    auto doc = open("hatch-ellipse-edge.dxf");
    ASSERT_TRUE(doc);
    const Picture p = draw(*doc, -20, -10, 5.0, 700, 300);
    const QColor green = view::aciColor(3);
    for (const auto& [x, y] : {std::pair{50.0, 10.0}, std::pair{50.0, 36.5}, std::pair{86.5, 33.0},
                               std::pair{13.5, 33.0}, std::pair{30.0, 34.0}})
        EXPECT_EQ(p.at(x, y), green) << x << "," << y;
    for (const auto& [x, y] : {std::pair{101.0, 28.5}, std::pair{-1.0, 28.5}, std::pair{95.0, 20.0},
                               std::pair{5.0, 20.0}, std::pair{50.0, 39.5}})
        EXPECT_NE(p.at(x, y), green) << x << "," << y;
}

// The yellow mesh: a square 40 wide at height 0 and one moved by (10, 10) at height 40, joined
// by four side faces. Seen from above, every edge of its faces, and nothing inside them.
TEST_F(GeometryDrawingTest, AMeshIsDrawnAsTheEdgesOfItsFaces) {
    auto doc = open("mesh-taper-mline.dxf");
    ASSERT_TRUE(doc);
    const Picture p = draw(*doc, -10, -20, 4.0, 1100, 320);
    const QColor yellow = view::aciColor(2);
    for (const auto& [x, y] : {std::pair{20.0, 0.0}, std::pair{40.0, 20.0}, std::pair{30.0, 50.0},
                               std::pair{50.0, 30.0}, std::pair{5.0, 5.0}, std::pair{45.0, 45.0},
                               std::pair{45.0, 5.0}, std::pair{5.0, 45.0}})
        EXPECT_TRUE(p.colourNear(x, y, yellow)) << x << "," << y;
    EXPECT_FALSE(p.colourNear(25, 25, yellow, 6));
}

// The multiline of style "Standard" (elements at +0.5 and -0.5, in the layer's colour) at scale
// 6, justified to its top: its element lines run along its vertices (180,0), (240,0), (240,40)
// and 6 below and right of them, white like layer 0, and not in the multiline's own cyan.
TEST_F(GeometryDrawingTest, AMultilineIsDrawnAsTheElementsOfItsStyle) {
    auto doc = open("mesh-taper-mline.dxf");
    ASSERT_TRUE(doc);
    const Picture p = draw(*doc, 160, -20, 8.0, 800, 560);
    const QColor white = view::aciColor(7), cyan = view::aciColor(4);
    for (const auto& [x, y] : {std::pair{210.0, 0.0}, std::pair{210.0, -6.0}, std::pair{240.0, 20.0},
                               std::pair{246.0, 20.0}, std::pair{243.0, -6.0}})
        EXPECT_TRUE(p.colourNear(x, y, white)) << x << "," << y;
    EXPECT_FALSE(p.colourNear(210, -3, white, 4));  // between the elements
    EXPECT_FALSE(p.colourNear(210, 0, cyan, 4));
}

// A tool's move and turn carry the mesh and the multiline along: drawn where they stand now.
TEST_F(GeometryDrawingTest, AMovedMeshAndATurnedMultilineAreDrawnWhereTheyStand) {
    auto doc = open("mesh-taper-mline.dxf");
    ASSERT_TRUE(doc);
    auto mesh = first<GenericEntity>(*doc, QStringLiteral("MESH"));
    auto mline = first<GenericEntity>(*doc, QStringLiteral("MLINE"));
    ASSERT_TRUE(mesh && mline);
    mesh->Move({0, 0, 0}, {0, -100, 0});
    mline->Rotate({180, 0, 0}, std::numbers::pi / 2);  // up from (180,0), its second element 6 right of it
    const Picture p = draw(*doc, -20, -120, 4.0, 1100, 800);
    const QColor yellow = view::aciColor(2), white = view::aciColor(7);
    EXPECT_TRUE(p.colourNear(20, -100, yellow));
    EXPECT_TRUE(p.colourNear(30, -50, yellow));
    EXPECT_FALSE(p.colourNear(20, 0, yellow, 4));
    EXPECT_TRUE(p.colourNear(180, 30, white));
    EXPECT_TRUE(p.colourNear(186, 30, white));
    EXPECT_TRUE(p.colourNear(160, 66, white));
    EXPECT_FALSE(p.colourNear(210, -6, white, 4));
}

// The arc dimension of a quarter arc of radius 40 round (450, 0) is drawn from its block: its
// dimension arc of radius 50 and its extension lines beyond the arc's ends.
TEST_F(GeometryDrawingTest, AnArcDimensionIsDrawnFromItsBlock) {
    auto doc = open("dimension-kinds.dxf");
    ASSERT_TRUE(doc);
    const Picture p = draw(*doc, 420, -20, 6.0, 600, 500);
    const QColor white = view::aciColor(7);
    const double a = 20.0 * std::numbers::pi / 180.0;
    EXPECT_TRUE(p.colourNear(450 + 50 * std::cos(a), 50 * std::sin(a), white));
    EXPECT_TRUE(p.colourNear(450 + 50 * std::sin(a), 50 * std::cos(a), white));
    EXPECT_TRUE(p.colourNear(498, 0, white));
    EXPECT_TRUE(p.colourNear(450, 48, white));
    EXPECT_FALSE(p.colourNear(450 + 45 * std::cos(a), 45 * std::sin(a), white, 3));
}

// ------------------------------------------------------------------ old-style polylines

class BulgeTable : public GeometryDrawingTest, public ::testing::WithParamInterface<const char*> {};

// The red polyline from (0,0) to (40,0) with a bulge of 1 is the half circle below its chord,
// the green closed one a rectangle from (60,0) to (100,20) with a half circle at either end:
// drawn so, and picked and zoomed to by those curves; in a file of today and in an R12 file.
TEST_P(BulgeTable, BulgesAreDrawnAsArcs) {
    auto doc = open(GetParam());
    ASSERT_TRUE(doc);
    const Picture p = draw(*doc, -10, -30, 4.0, 600, 240);
    const QColor red = view::aciColor(1), green = view::aciColor(3);
    EXPECT_TRUE(p.colourNear(20, -20, red));
    EXPECT_TRUE(p.colourNear(20 - 20 * std::cos(0.7), -20 * std::sin(0.7), red));
    EXPECT_FALSE(p.colourNear(20, 0, red, 4));  // the chord
    EXPECT_TRUE(p.colourNear(110, 10, green));
    EXPECT_TRUE(p.colourNear(50, 10, green));
    EXPECT_TRUE(p.colourNear(80, 20, green));
    EXPECT_FALSE(p.colourNear(100, 10, green, 4));
    EXPECT_FALSE(p.colourNear(60, 10, green, 4));
    std::shared_ptr<Polyline> half, pill;
    for (const auto& e : doc->modelSpaceEntities())
        if (auto polyline = entityAs<Polyline>(e); polyline && polyline->colorNumber() == 1) half = polyline;
        else if (polyline && polyline->colorNumber() == 3) pill = polyline;
    ASSERT_TRUE(half && pill);
    Point3 low, high;
    half->GetBoundingBox(low, high);
    EXPECT_NEAR(low.y, -20, 1e-9);
    EXPECT_NEAR(high.y, 0, 1e-9);
    pill->GetBoundingBox(low, high);
    EXPECT_NEAR(low.x, 50, 1e-9);
    EXPECT_NEAR(high.x, 110, 1e-9);
    EXPECT_NEAR(half->Length(), 20 * std::numbers::pi, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Files, BulgeTable,
                         ::testing::Values("polyline2d_bulge_extrusion.dxf", "polyline2d_bulge_R12.dxf"),
                         [](const auto& info) { return std::string(info.index == 0 ? "R2000" : "R12"); });

// The cyan polyline's vertices (-150,0), (-190,0), (-190,20) lie in a plane seen from below
// (extrusion 0,0,-1): it starts at the small cyan circle at (150,0) and runs right and up,
// where the blue lightweight twin below it runs, not mirrored left of the origin. A move by a
// tool carries it the way it was asked to.
TEST_F(GeometryDrawingTest, AnOldPolylineLiesInItsOwnPlane) {
    auto doc = open("polyline2d_bulge_extrusion.dxf");
    ASSERT_TRUE(doc);
    const QColor cyan = view::aciColor(4);
    Picture p = draw(*doc, -210, -70, 2.0, 880, 260);
    EXPECT_TRUE(p.colourNear(170, 0, cyan));
    EXPECT_TRUE(p.colourNear(190, 10, cyan));
    EXPECT_FALSE(p.colourNear(-170, 0, cyan, 4));
    EXPECT_FALSE(p.colourNear(-190, 10, cyan, 4));
    std::shared_ptr<Polyline> below;
    for (const auto& e : doc->modelSpaceEntities())
        if (auto polyline = entityAs<Polyline>(e); polyline && polyline->Normal().z < 0) below = polyline;
    ASSERT_TRUE(below);
    below->Move({0, 0, 0}, {10, 30, 0});
    p = draw(*doc, -210, -70, 2.0, 880, 260);
    EXPECT_TRUE(p.colourNear(170, 30, cyan));
    EXPECT_TRUE(p.colourNear(200, 40, cyan));
    EXPECT_FALSE(p.colourNear(170, 0, cyan, 4));
}

// The yellow spline-fit polyline: its curve through its fit vertices, its frame (control points
// (0,-60), (30,-30), (60,-60), (90,-30)) hidden while the drawing's SPLFRAME is off, as a new
// drawing has it, and shown where the file's header or a tool sets it.
TEST_F(GeometryDrawingTest, ASplineFitPolylineHidesItsFrameUnlessTheDrawingShowsFrames) {
    auto doc = open("polyline2d_bulge_extrusion.dxf");
    ASSERT_TRUE(doc);
    const QColor yellow = view::aciColor(2);
    Picture p = draw(*doc, -10, -70, 4.0, 440, 200);
    EXPECT_TRUE(p.colourNear(45, -45, yellow));
    EXPECT_TRUE(p.colourNear(33.33, -40, yellow));
    EXPECT_TRUE(p.colourNear(56.67, -50, yellow));
    EXPECT_FALSE(p.colourNear(30, -30, yellow, 4));
    EXPECT_FALSE(p.colourNear(60, -60, yellow, 4));
    EXPECT_FALSE(p.colourNear(15, -45, yellow, 4));
    doc->SetVariable(QStringLiteral("SPLFRAME"), std::int16_t(1));
    p = draw(*doc, -10, -70, 4.0, 440, 200);
    EXPECT_TRUE(p.colourNear(30, -30, yellow));
    EXPECT_TRUE(p.colourNear(60, -60, yellow));
    EXPECT_TRUE(p.colourNear(45, -45, yellow));

    QFile fixture(testsupport::ViewDrawing(QStringLiteral("polyline2d_bulge_extrusion.dxf")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray content = fixture.readAll();
    ASSERT_TRUE(content.contains("$SPLFRAME\n 70\n0\n"));
    content.replace("$SPLFRAME\n 70\n0\n", "$SPLFRAME\n 70\n1\n");
    auto framed = written("framed.dxf", content);
    ASSERT_TRUE(framed);
    p = draw(*framed, -10, -70, 4.0, 440, 200);
    EXPECT_TRUE(p.colourNear(30, -30, yellow));
    EXPECT_TRUE(p.colourNear(60, -60, yellow));
}

// ----------------------------------------------------------------------------------- meshes

// Two polyface triangles making the square (300,0)-(310,10) whose shared diagonal is hidden (a
// negative vertex number starts an edge not shown), a polygon mesh of 3 x 2 vertices round
// the triangle (200,0), (220,0), (210,20), two deep, closed in M, and one of 2 x 3 vertices
// round the triangle (240,0), (260,0), (250,20) at two heights, closed in N.
const QByteArray kMeshFile =
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nPOLYLINE\n  8\n0\n 62\n1\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n64\n 71\n4\n 72\n2\n"
    "  0\nVERTEX\n  8\n0\n 10\n300\n 20\n0\n 30\n0\n 70\n192\n"
    "  0\nVERTEX\n  8\n0\n 10\n310\n 20\n0\n 30\n0\n 70\n192\n"
    "  0\nVERTEX\n  8\n0\n 10\n310\n 20\n10\n 30\n0\n 70\n192\n"
    "  0\nVERTEX\n  8\n0\n 10\n300\n 20\n10\n 30\n0\n 70\n192\n"
    "  0\nVERTEX\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 70\n128\n 71\n1\n 72\n2\n 73\n-3\n"
    "  0\nVERTEX\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 70\n128\n 71\n-1\n 72\n3\n 73\n4\n"
    "  0\nSEQEND\n  8\n0\n"
    "  0\nPOLYLINE\n  8\n0\n 62\n3\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n17\n 71\n3\n 72\n2\n"
    "  0\nVERTEX\n  8\n0\n 10\n200\n 20\n0\n 30\n0\n 70\n64\n"
    "  0\nVERTEX\n  8\n0\n 10\n200\n 20\n0\n 30\n10\n 70\n64\n"
    "  0\nVERTEX\n  8\n0\n 10\n220\n 20\n0\n 30\n0\n 70\n64\n"
    "  0\nVERTEX\n  8\n0\n 10\n220\n 20\n0\n 30\n10\n 70\n64\n"
    "  0\nVERTEX\n  8\n0\n 10\n210\n 20\n20\n 30\n0\n 70\n64\n"
    "  0\nVERTEX\n  8\n0\n 10\n210\n 20\n20\n 30\n10\n 70\n64\n"
    "  0\nSEQEND\n  8\n0\n"
    "  0\nPOLYLINE\n  8\n0\n 62\n5\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n48\n 71\n2\n 72\n3\n"
    "  0\nVERTEX\n  8\n0\n 10\n240\n 20\n0\n 30\n0\n 70\n64\n"
    "  0\nVERTEX\n  8\n0\n 10\n260\n 20\n0\n 30\n0\n 70\n64\n"
    "  0\nVERTEX\n  8\n0\n 10\n250\n 20\n20\n 30\n0\n 70\n64\n"
    "  0\nVERTEX\n  8\n0\n 10\n240\n 20\n0\n 30\n10\n 70\n64\n"
    "  0\nVERTEX\n  8\n0\n 10\n260\n 20\n0\n 30\n10\n 70\n64\n"
    "  0\nVERTEX\n  8\n0\n 10\n250\n 20\n20\n 30\n10\n 70\n64\n"
    "  0\nSEQEND\n  8\n0\n  0\nENDSEC\n  0\nEOF\n";

// The cyan polygon mesh of 4 x 3 vertices, 20 apart from (80,0), is its grid, inner lines
// included, not a chain from vertex to vertex; the yellow polyface cube, seen from above, the
// square of its edges and nothing across it.
TEST_F(GeometryDrawingTest, MeshesAreDrawnAsTheirGridAndTheirFacesEdges) {
    auto doc = open("meshes.dxf");
    ASSERT_TRUE(doc);
    const Picture p = draw(*doc, -10, -10, 4.0, 680, 260);
    const QColor cyan = view::aciColor(4), yellow = view::aciColor(2);
    for (const auto& [x, y] : {std::pair{90.0, 0.0}, std::pair{110.0, 20.0}, std::pair{130.0, 40.0},
                               std::pair{100.0, 10.0}, std::pair{120.0, 30.0}, std::pair{140.0, 10.0}})
        EXPECT_TRUE(p.colourNear(x, y, cyan)) << x << "," << y;
    EXPECT_FALSE(p.colourNear(85, 30, cyan, 4));  // the chain's way back from (80,40) to (100,0)
    EXPECT_FALSE(p.colourNear(105, 30, cyan, 4));
    for (const auto& [x, y] : {std::pair{20.0, 0.0}, std::pair{40.0, 20.0}, std::pair{20.0, 40.0}, std::pair{0.0, 20.0}})
        EXPECT_TRUE(p.colourNear(x, y, yellow)) << x << "," << y;
    EXPECT_FALSE(p.colourNear(20, 20, yellow, 6));
}

// A hidden edge stays hidden though another edge of its face is shown; a mesh closed in M joins
// its last row to its first, one closed in N each row's last vertex to its first.
TEST_F(GeometryDrawingTest, HiddenFaceEdgesAndAClosedMeshAreDrawnAsTheFileSays) {
    auto doc = written("meshes-hidden-closed.dxf", kMeshFile);
    ASSERT_TRUE(doc);
    const Picture p = draw(*doc, 190, -10, 8.0, 1100, 300);
    const QColor red = view::aciColor(1), green = view::aciColor(3), blue = view::aciColor(5);
    for (const auto& [x, y] : {std::pair{305.0, 0.0}, std::pair{310.0, 5.0}, std::pair{305.0, 10.0},
                               std::pair{300.0, 5.0}})
        EXPECT_TRUE(p.colourNear(x, y, red)) << x << "," << y;
    EXPECT_FALSE(p.colourNear(305, 5, red, 4));
    EXPECT_TRUE(p.colourNear(210, 0, green));
    EXPECT_TRUE(p.colourNear(215, 10, green));
    EXPECT_TRUE(p.colourNear(205, 10, green));
    EXPECT_TRUE(p.colourNear(250, 0, blue));
    EXPECT_TRUE(p.colourNear(255, 10, blue));
    EXPECT_TRUE(p.colourNear(245, 10, blue));
    EXPECT_FALSE(p.colourNear(250, 8, blue, 4));
}

}  // namespace
