// Hatches as the host window draws them, on small drawings written here: the pattern lines the
// file defines clipped to the boundary, solid fills with their holes and islands by the hatch's
// style, and the pattern kept through a save.

#include "Pixels.h"

#include "platform/cad/Cad.h"
#include "platform/cad/geometry/HatchFill.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/view/AciColor.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HostReads.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace {

using namespace cad;
using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;

QByteArray num(double v) { return QByteArray::number(v, 'g', 12); }

struct PatternLineText {
    double angle;  // degrees
    double baseX, baseY, offsetX, offsetY;
    std::vector<double> dashes;
};

using LoopText = std::vector<std::pair<double, double>>;

// A HATCH record with polyline loops (the first external) and the pattern lines given.
QByteArray hatchRecord(const QByteArray& pattern, const std::vector<LoopText>& loops, int style,
                       const std::vector<PatternLineText>& lines, double angle = 0.0, double scale = 1.0,
                       const QByteArray& extra = {}, int innerLoopFlags = 2) {
    const bool solid = pattern == "SOLID";
    QByteArray r = "  0\nHATCH\n  8\n0\n 62\n1\n100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n0\n210\n0\n220\n0\n230\n1\n  2\n" +
                   pattern + "\n 70\n" + (solid ? "1" : "0") + "\n 71\n0\n 91\n" + num(double(loops.size())) + "\n";
    for (std::size_t i = 0; i < loops.size(); ++i) {
        r += " 92\n" + num(i == 0 ? 3 : innerLoopFlags) + "\n 72\n0\n 73\n1\n 93\n" + num(double(loops[i].size())) + "\n";
        for (const auto& [x, y] : loops[i]) r += " 10\n" + num(x) + "\n 20\n" + num(y) + "\n";
        r += " 97\n0\n";
    }
    r += " 75\n" + num(style) + "\n 76\n1\n";
    if (!solid) {
        r += " 52\n" + num(angle) + "\n 41\n" + num(scale) + "\n 77\n0\n 78\n" + num(double(lines.size())) + "\n";
        for (const auto& l : lines) {
            r += " 53\n" + num(l.angle) + "\n 43\n" + num(l.baseX) + "\n 44\n" + num(l.baseY) + "\n 45\n" +
                 num(l.offsetX) + "\n 46\n" + num(l.offsetY) + "\n 79\n" + num(double(l.dashes.size())) + "\n";
            for (double d : l.dashes) r += " 49\n" + num(d) + "\n";
        }
    }
    return r + extra + " 98\n0\n";
}

QByteArray drawingOf(const QByteArray& entities) {
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n" +
           entities + "  0\nENDSEC\n  0\nEOF\n";
}

LoopText square(double x0, double y0, double side) {
    return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

// ANSI31 as a file carries it at scale 1/sqrt(2) * 2: lines y - x = 2k.
const PatternLineText kDiagonal{45.0, 0.0, 0.0, -1.0, 1.0, {}};

class HatchDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = MemoryHost::create("15.0");
        files = std::make_shared<DxfDrawingFiles>();
        host->setDrawingFiles(files);
    }
    std::shared_ptr<MemoryDocument> open(const QByteArray& content) {
        const QString path = folder.filePath(QStringLiteral("h%1.dxf").arg(++opened));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        return std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(path));
    }
    // The drawing at `pixelsPerUnit`, world (0,0) at the image's lower left corner.
    QImage render(MemoryDocument& doc, double pixelsPerUnit, int size = 200) {
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(Qt::black);
        view::HostReads reads(doc.host());
        QPainter painter(&image);
        view::EntityPainter entities(painter, transformAt(pixelsPerUnit, size), doc, Qt::white);
        auto space = doc.ModelSpace();
        for (int i = 0; i < space->Count(); ++i) entities.paint(*space->Item(i), false);
        return image;
    }
    static QTransform transformAt(double pixelsPerUnit, int size) {
        return QTransform(pixelsPerUnit, 0, 0, -pixelsPerUnit, 0, size);
    }
    // The colour where a world point lands.
    static QColor at(const QImage& image, double pixelsPerUnit, double x, double y) {
        const QPointF p = transformAt(pixelsPerUnit, image.height()).map(QPointF(x, y));
        return image.pixelColor(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    }
    static bool lit(const QColor& c) { return qGray(c.rgb()) > 20; }
    // Lit at the point or a pixel beside it (where a one-pixel line falls is a matter of rounding).
    static bool litNear(const QImage& image, double pixelsPerUnit, double x, double y) {
        const QPointF p = transformAt(pixelsPerUnit, image.height()).map(QPointF(x, y));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QPoint q(static_cast<int>(std::floor(p.x())) + dx, static_cast<int>(std::floor(p.y())) + dy);
                if (image.rect().contains(q) && lit(image.pixelColor(q))) return true;
            }
        return false;
    }

    QTemporaryDir folder;
    int opened = 0;
    std::shared_ptr<MemoryHost> host;
    std::shared_ptr<DxfDrawingFiles> files;
};

// --------------------------------------------------------------------- pattern geometry

// A 45 degree family through a 10 x 10 square: each line y - x = 2k that crosses the square
// is one piece from edge to edge of it, none outside.
TEST(HatchFillTest, ADiagonalFamilyIsCutToTheSquare) {
    geometry::LineFamily family;
    family.direction = {std::sqrt(0.5), std::sqrt(0.5), 0};
    family.offset = {-1, 1, 0};
    const geometry::PointLoop side10{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    const geometry::LoopList loops{&side10};
    geometry::Box window;
    window.add(-100, -100);
    window.add(100, 100);
    std::vector<geometry::Segment> pieces;
    ASSERT_TRUE(geometry::clipFamily(loops, family, window, false, 1000, pieces));
    EXPECT_NEAR(geometry::familySpacing(family), std::sqrt(2.0), 1e-12);
    ASSERT_EQ(pieces.size(), 9u);  // k = -4 ... 4; the corners' lines k = -5, 5 touch only
    std::set<long> lines;
    for (const auto& piece : pieces) {
        for (const Point3& end : {piece.a, piece.b}) {
            EXPECT_GE(end.x, -1e-9);
            EXPECT_LE(end.x, 10 + 1e-9);
            EXPECT_GE(end.y, -1e-9);
            EXPECT_LE(end.y, 10 + 1e-9);
            // On the square's edge.
            const double edge = std::min({end.x, end.y, 10 - end.x, 10 - end.y});
            EXPECT_NEAR(edge, 0.0, 1e-9);
        }
        const double k = (piece.a.y - piece.a.x) / 2.0;
        EXPECT_NEAR(k, std::round(k), 1e-9);
        EXPECT_NEAR((piece.b.y - piece.b.x) / 2.0, k, 1e-9);
        lines.insert(std::lround(k));
    }
    EXPECT_EQ(lines.size(), 9u);
}

// Dashes start again at each line's origin: 2 drawn, 1 gap, a dot, 1 gap (period 4), on
// horizontal lines one unit apart whose origins step 1 along the line.
TEST(HatchFillTest, DashesRunFromEachLinesOrigin) {
    geometry::LineFamily family;
    family.offset = {1, 1, 0};
    family.dashes = {2, -1, 0, -1};
    const geometry::PointLoop band{{0, -0.5, 0}, {8, -0.5, 0}, {8, 1.5, 0}, {0, 1.5, 0}};
    const geometry::LoopList loops{&band};
    geometry::Box window;
    window.add(0, -1);
    window.add(8, 2);
    std::vector<geometry::Segment> pieces;
    ASSERT_TRUE(geometry::clipFamily(loops, family, window, false, 1000, pieces));
    std::vector<std::pair<double, double>> line0, line1;
    for (const auto& p : pieces) (p.a.y == 0 ? line0 : line1).emplace_back(p.a.x, p.b.x);
    using Runs = std::vector<std::pair<double, double>>;
    EXPECT_EQ(line0, (Runs{{0, 2}, {3, 3}, {4, 6}, {7, 7}}));
    // Line 1 starts at x = 1: a dot at 0 from the repetition before, dashes from 1.
    EXPECT_EQ(line1, (Runs{{0, 0}, {1, 3}, {4, 4}, {5, 7}, {8, 8}}));
    std::vector<geometry::Segment> solid;
    ASSERT_TRUE(geometry::clipFamily(loops, family, window, true, 1000, solid));
    EXPECT_EQ(solid.size(), 2u);
    std::vector<geometry::Segment> few;
    EXPECT_FALSE(geometry::clipFamily(loops, family, window, false, 5, few));
    EXPECT_TRUE(few.empty());
}

// ----------------------------------------------------------------------- drawn pixels

// The diagonal family at ten pixels a unit: lit on its lines inside the square, dark between
// them and on the same lines outside.
TEST_F(HatchDrawingTest, PatternLinesAreDrawnInsideTheBoundary) {
    auto doc = open(drawingOf(hatchRecord("ANSI31", {square(2, 2, 10)}, 0, {kDiagonal})));
    ASSERT_TRUE(doc);
    const QImage image = render(*doc, 10.0);
    EXPECT_TRUE(litNear(image, 10, 7.0, 7.0));     // y - x = 0
    EXPECT_TRUE(litNear(image, 10, 9.0, 5.0));     // y - x = -4
    EXPECT_FALSE(litNear(image, 10, 7.5, 6.5));    // halfway between two lines
    EXPECT_FALSE(litNear(image, 10, 14.0, 14.0));  // on a line, outside
    EXPECT_FALSE(litNear(image, 10, 1.0, 1.0));
}

// A pattern the file scaled by 2 and turned by 30 degrees: its lines at 75 degrees, 2 * sqrt 2
// apart, as its definition says, whatever its 41 and 52 groups say.
TEST_F(HatchDrawingTest, ScaleAndAngleComeFromTheDefinition) {
    const double a = 75.0 * std::numbers::pi / 180.0;
    const double spacing = 2.0 * std::sqrt(2.0);
    const PatternLineText turned{75.0, 0, 0, -std::sin(a) * spacing, std::cos(a) * spacing, {}};
    auto doc = open(drawingOf(hatchRecord("ANSI31", {square(0, 0, 18)}, 0, {turned}, 30.0, 2.0)));
    ASSERT_TRUE(doc);
    const QImage image = render(*doc, 10.0);
    // Points on the lines (at the line's direction from a point k spacings across) and halfway.
    for (int k = 0; k <= 3; ++k) {
        const double across = -k * spacing;
        const double bx = -std::sin(a) * across, by = std::cos(a) * across;
        for (double along : {6.0, 10.0, 14.0}) {
            const double x = bx + std::cos(a) * along, y = by + std::sin(a) * along;
            if (x < 0.5 || y < 0.5 || x > 17.5 || y > 17.5) continue;
            EXPECT_TRUE(litNear(image, 10, x, y)) << k << " " << along;
            const double mx = x - std::sin(a) * spacing / 2, my = y + std::cos(a) * spacing / 2;
            if (mx > 0.5 && my > 0.5 && mx < 17.5 && my < 17.5) {
                EXPECT_FALSE(litNear(image, 10, mx, my)) << k << " " << along;
            }
        }
    }
}

// Holes and islands by the hatch's style: an outer square, a hole in it, an island in the hole.
// The inner loops' flags as the file gives them: polyline (2), or polyline and outermost (18),
// which makes the island take part in the "outer" style however deep it lies.
struct StyleCase {
    const char* name;
    int style;
    bool holeFilled;
    bool islandFilled;
    int innerLoopFlags = 2;
};

class HatchStyleCases : public HatchDrawingTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(HatchStyleCases, SolidFillFollowsTheLoopsNesting) {
    const StyleCase c = GetParam();
    auto doc = open(drawingOf(
        hatchRecord("SOLID", {square(0, 0, 18), square(4, 4, 10), square(7, 7, 4)}, c.style, {}, 0.0, 1.0, {},
                    c.innerLoopFlags)));
    ASSERT_TRUE(doc);
    const QImage image = render(*doc, 10.0);
    const QColor red = view::aciColor(1);
    EXPECT_EQ(at(image, 10, 2, 2), red);                              // the ring
    EXPECT_EQ(at(image, 10, 5.5, 9) == red, c.holeFilled);           // the hole
    EXPECT_EQ(at(image, 10, 9, 9) == red, c.islandFilled);           // the island
    EXPECT_FALSE(lit(at(image, 10, 19, 19)));                         // outside
}

INSTANTIATE_TEST_SUITE_P(Styles, HatchStyleCases,
                         ::testing::Values(StyleCase{"Normal", 0, false, true}, StyleCase{"Outer", 1, false, false},
                                           StyleCase{"Ignore", 2, true, true},
                                           StyleCase{"OuterWithLoopsMarkedOutermost", 1, false, true, 18},
                                           StyleCase{"IgnoreWithLoopsMarkedOutermost", 2, true, true, 18}),
                         [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

// Holes given as edge paths, a whole circle and a whole ellipse (half as high as wide), stay
// empty up to their curves.
TEST_F(HatchDrawingTest, HolesGivenAsCurvedEdgesStayEmpty) {
    QByteArray record = hatchRecord("SOLID", {square(0, 0, 18)}, 0, {});
    record.replace(" 91\n1\n", " 91\n3\n");
    record.replace(" 75\n0\n",
                   " 92\n0\n 93\n1\n 72\n2\n 10\n5\n 20\n9\n 40\n3\n 50\n0\n 51\n360\n 73\n1\n 97\n0\n"
                   " 92\n0\n 93\n1\n 72\n3\n 10\n13\n 20\n9\n 11\n3\n 21\n0\n 40\n0.5\n 50\n0\n 51\n360\n"
                   " 73\n1\n 97\n0\n 75\n0\n");
    auto doc = open(drawingOf(record));
    ASSERT_TRUE(doc);
    const QImage image = render(*doc, 10.0);
    const QColor red = view::aciColor(1);
    EXPECT_FALSE(lit(at(image, 10, 5, 9)));
    EXPECT_FALSE(lit(at(image, 10, 5, 11.6)));  // inside the circle near its top
    EXPECT_EQ(at(image, 10, 5, 12.5), red);
    EXPECT_FALSE(lit(at(image, 10, 13, 10.2)));  // inside the ellipse
    EXPECT_EQ(at(image, 10, 13, 11), red);
    EXPECT_FALSE(lit(at(image, 10, 15.7, 9)));
    EXPECT_EQ(at(image, 10, 16.5, 9), red);
}

// The same nesting cuts the pattern: no line in the hole.
TEST_F(HatchDrawingTest, PatternLinesLeaveTheHoleEmpty) {
    auto doc = open(drawingOf(hatchRecord("ANSI31", {square(0, 0, 18), square(4, 4, 10)}, 0, {kDiagonal})));
    ASSERT_TRUE(doc);
    const QImage image = render(*doc, 10.0);
    EXPECT_TRUE(litNear(image, 10, 2, 2));    // y - x = 0 in the ring
    EXPECT_FALSE(litNear(image, 10, 9, 9));   // y - x = 0 in the hole
    EXPECT_TRUE(litNear(image, 10, 16, 16));  // and in the ring again
}

// Lines that would lie closer than a few pixels give a light fill: coloured, but less than the
// hatch's full colour, all over the area and not outside it.
TEST_F(HatchDrawingTest, ADensePatternIsALightFill) {
    const PatternLineText fine{45.0, 0, 0, -0.01, 0.01, {}};
    auto doc = open(drawingOf(hatchRecord("ANSI31", {square(0, 0, 18)}, 0, {fine})));
    ASSERT_TRUE(doc);
    const QImage image = render(*doc, 10.0);
    for (const auto& [x, y] : {std::pair{5.0, 5.0}, std::pair{12.3, 4.1}}) {
        const QColor c = at(image, 10, x, y);
        EXPECT_GT(c.red(), 40);
        EXPECT_LT(c.red(), 200);
    }
    EXPECT_FALSE(lit(at(image, 10, 19, 19)));
}

// A drawing another program wrote: an ANSI31 wall section whose bar holes are arc edges, each
// bar a solid circle, and a solid square with a hole and an island in it.
TEST_F(HatchDrawingTest, SectionsWrittenByAnotherProgramAreDrawnAsHatched) {
    auto doc = std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(
        QStringLiteral(TOLVANE_SOURCE_DIR "/tests/platform/cad/view/drawings/hatched-sections.dxf")));
    ASSERT_TRUE(doc);
    const viewtest::Picture picture(*doc, {800, 520}, QTransform(0.5, 0, 0, -0.5, 160, 310));
    auto pixel = [&](double x, double y) { return picture.at(x, y); };
    auto litAround = [&](double x, double y) {
        const QPointF p = picture.toPixels.map(QPointF(x, y));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (lit(picture.image.pixelColor(static_cast<int>(p.x()) + dx, static_cast<int>(p.y()) + dy)))
                    return true;
        return false;
    };
    EXPECT_EQ(pixel(520, 120), view::aciColor(5));  // the solid ring
    EXPECT_FALSE(lit(pixel(565, 250)));              // its hole
    EXPECT_EQ(pixel(650, 250), view::aciColor(5));  // the island in the hole
    EXPECT_EQ(pixel(60, 60), view::aciColor(1));    // a bar in its hole of the wall
    // ANSI31 at scale 10: lines y - x = 44.9 k through the wall, none between them.
    EXPECT_TRUE(litAround(150, 150));
    EXPECT_TRUE(litAround(150 + 22.45, 150 - 22.45));
    EXPECT_FALSE(litAround(150 + 11.2, 150 - 11.2));
}

// Hatches of a few pixels still show: a solid one in its colour, a patterned one lightly.
TEST_F(HatchDrawingTest, HatchesOfAFewPixelsShowAsFilledSpots) {
    auto doc = open(drawingOf(hatchRecord("SOLID", {square(2, 2, 0.3)}, 0, {}) +
                              hatchRecord("ANSI31", {square(5, 5, 0.3)}, 0, {kDiagonal})));
    ASSERT_TRUE(doc);
    const QImage image = render(*doc, 10.0);
    EXPECT_EQ(at(image, 10, 2.15, 2.15), view::aciColor(1));
    const QColor light = at(image, 10, 5.15, 5.15);
    EXPECT_GT(light.red(), 40);
    EXPECT_LT(light.red(), 200);
}

// ---------------------------------------------------------------------- file round trip

// The pattern groups, every loop and the style are written back as read.
TEST_F(HatchDrawingTest, PatternGroupsSurviveASave) {
    const PatternLineText dashed{45.0, 1.5, 0.25, -2.5, 2.5, {3.0, -1.5, 0.0, -1.5}};
    const PatternLineText second{135.0, 0.0, 0.0, -2.5, -2.5, {}};
    auto doc = open(drawingOf(
        hatchRecord("ANSI32", {square(0, 0, 18), square(4, 4, 10)}, 1, {dashed, second}, 30.0, 2.5)));
    ASSERT_TRUE(doc);
    const QString copy = folder.filePath(QStringLiteral("copy.dxf"));
    files->saveDrawing(copy, *doc);
    const dxf::DxfDrawing saved = dxf::readDxf(copy);
    ASSERT_EQ(saved.entities.size(), 1u);
    const auto& h = std::get<dxf::DxfHatch>(saved.entities[0].geometry);
    EXPECT_EQ(h.patternName, QStringLiteral("ANSI32"));
    EXPECT_EQ(h.style, 1);
    EXPECT_EQ(h.patternType, 1);
    EXPECT_NEAR(h.patternAngle, std::numbers::pi / 6, 1e-12);
    EXPECT_DOUBLE_EQ(h.patternScale, 2.5);
    EXPECT_FALSE(h.patternDouble);
    ASSERT_EQ(h.patternLines.size(), 2u);
    EXPECT_NEAR(h.patternLines[0].angle, std::numbers::pi / 4, 1e-12);
    EXPECT_EQ(h.patternLines[0].base, Point3(1.5, 0.25, 0));
    EXPECT_EQ(h.patternLines[0].offset, Point3(-2.5, 2.5, 0));
    EXPECT_EQ(h.patternLines[0].dashes, (std::vector<double>{3.0, -1.5, 0.0, -1.5}));
    EXPECT_EQ(h.patternLines[1].offset, Point3(-2.5, -2.5, 0));
    EXPECT_TRUE(h.patternLines[1].dashes.empty());
    ASSERT_EQ(h.loops.size(), 2u);
    EXPECT_EQ(h.loops[0].flags & 1, 1);
    ASSERT_EQ(h.loops[1].vertices.size(), 4u);
    EXPECT_EQ(h.loops[1].vertices[2].x, 14.0);
}

// Moved and turned, the pattern goes with the boundary.
TEST_F(HatchDrawingTest, ThePatternMovesAndTurnsWithTheHatch) {
    auto doc = open(drawingOf(hatchRecord("ANSI31", {square(0, 0, 10)}, 0, {kDiagonal})));
    ASSERT_TRUE(doc);
    auto hatch = entityAs<Hatch>(doc->ModelSpace()->Item(0));
    ASSERT_TRUE(hatch);
    hatch->Move({0, 0, 0}, {5, 0, 0});
    hatch->Rotate({5, 0, 0}, std::numbers::pi / 2);
    const auto families = hatch->lineFamilies();
    ASSERT_EQ(families.size(), 1u);
    EXPECT_NEAR(families[0].origin.x, 5, 1e-9);
    EXPECT_NEAR(families[0].origin.y, 0, 1e-9);
    // The 45 degree lines now run at 135 degrees, their offset turned with them.
    EXPECT_NEAR(families[0].direction.x, -std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(families[0].direction.y, std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(families[0].offset.x, -1, 1e-9);
    EXPECT_NEAR(families[0].offset.y, -1, 1e-9);
}

// A mirrored hatch (extrusion -Z) keeps its pattern in its own plane: 45 degrees there run
// at 135 degrees in the world, along its mirrored boundary.
TEST_F(HatchDrawingTest, AMirroredHatchsPatternIsMirroredWithIt) {
    QByteArray record = hatchRecord("ANSI31", {square(0, 0, 10)}, 0, {kDiagonal});
    record.replace("230\n1\n", "230\n-1\n");
    auto doc = open(drawingOf(record));
    ASSERT_TRUE(doc);
    auto hatch = entityAs<Hatch>(doc->ModelSpace()->Item(0));
    ASSERT_TRUE(hatch);
    EXPECT_NEAR(hatch->boundary().at(1).x, -10, 1e-9);
    const auto families = hatch->lineFamilies();
    ASSERT_EQ(families.size(), 1u);
    EXPECT_NEAR(families[0].direction.x, -std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(families[0].direction.y, std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(families[0].offset.x, 1, 1e-9);
    EXPECT_NEAR(families[0].offset.y, 1, 1e-9);
}

// A spline edge of a boundary is its curve, not its control polygon: the quadratic through
// (0,0), (5,10), (10,0) peaks at y = 5.
TEST_F(HatchDrawingTest, SplineEdgesAreDrawnAsTheirCurve) {
    const QByteArray edges =
        "  0\nHATCH\n  8\n0\n100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n0\n  2\nSOLID\n 70\n1\n 71\n0\n 91\n1\n"
        " 92\n1\n 93\n2\n"
        " 72\n4\n 94\n2\n 73\n0\n 74\n0\n 95\n6\n 96\n3\n 40\n0\n 40\n0\n 40\n0\n 40\n1\n 40\n1\n 40\n1\n"
        " 10\n0\n 20\n0\n 10\n5\n 20\n10\n 10\n10\n 20\n0\n"
        " 72\n1\n 10\n10\n 20\n0\n 11\n0\n 21\n0\n 97\n0\n 75\n0\n 76\n1\n 98\n0\n";
    auto doc = open(drawingOf(edges));
    ASSERT_TRUE(doc);
    auto hatch = entityAs<Hatch>(doc->ModelSpace()->Item(0));
    ASSERT_TRUE(hatch);
    double top = 0;
    for (const Point3& p : hatch->boundary()) top = std::max(top, p.y);
    EXPECT_NEAR(top, 5.0, 0.05);
    const QImage image = render(*doc, 10.0);
    EXPECT_TRUE(lit(at(image, 10, 5, 4)));
    EXPECT_FALSE(lit(at(image, 10, 5, 6)));
}

}  // namespace
