// What the host window draws as the drawing's author set it: point objects in the drawing's
// point style, linetype dashes as long along slanted lines and round circles as along level
// ones, capitals standing on the baseline as tall as the text's height, the extents of a
// dimension and a multiline by what they draw, and the widths of a polyline on a tilted plane.

#include "Pixels.h"

#include "platform/cad/Cad.h"
#include "platform/cad/entities/Dimension.h"
#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/entities/TextMeasure.h"
#include "platform/cad/geometry/Ocs.h"
#include "platform/cad/view/AciColor.h"
#include "platform/cad/view/DashPattern.h"
#include "support/ViewDrawings.h"

#include <QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using namespace cad;
using cad::memory::MemoryDocument;
using viewtest::Picture;

class AsAuthoredTest : public viewtest::DrawingFileTest {
protected:
    std::shared_ptr<MemoryDocument> fixture(const char* name) {
        auto doc = std::dynamic_pointer_cast<MemoryDocument>(
            host->Documents()->Open(testsupport::ViewDrawing(QString::fromLatin1(name))));
        EXPECT_TRUE(doc) << name;
        return doc;
    }
    std::shared_ptr<MemoryDocument> written(const QByteArray& header, const QByteArray& entities) {
        const QByteArray content = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n" + header +
                                   "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
        return viewtest::openWritten(*host, folder.filePath(QStringLiteral("d%1.dxf").arg(++count)), content);
    }
    template <class T>
    static std::shared_ptr<T> first(MemoryDocument& doc) {
        for (const auto& e : doc.modelSpaceEntities())
            if (auto found = std::dynamic_pointer_cast<T>(e)) return found;
        return nullptr;
    }
    // Model space at `scale` pixels a unit, the world point (x0, y0) at the lower left corner.
    static Picture draw(MemoryDocument& doc, double x0, double y0, double scale, int width, int height) {
        return Picture(doc, {width, height}, QTransform(scale, 0, 0, -scale, -x0 * scale, height + y0 * scale));
    }
    int count = 0;
};

// ---------------------------------------------------------------------------------- points

struct PointCase {
    const char* name;
    int mode;
    double size;
    std::vector<QPointF> lit;   // pixels from the point (right, down) that show the figure
    std::vector<QPointF> dark;  // and pixels that stay dark
};

class PointStyleTable : public AsAuthoredTest, public ::testing::WithParamInterface<PointCase> {};

// One point at (20, 20), drawn at 10 pixels a unit on a picture 400 high: a size of 2 units is
// 20 pixels across, as is the share of the view a size of 0 gives (5 %); -10 is 10 % of it.
TEST_P(PointStyleTable, APointIsDrawnInTheDrawingsPointStyle) {
    const PointCase c = GetParam();
    auto doc = written("  9\n$PDMODE\n 70\n" + QByteArray::number(c.mode) + "\n  9\n$PDSIZE\n 40\n" +
                           QByteArray::number(c.size) + "\n",
                       "  0\nPOINT\n  8\n0\n 10\n20\n 20\n20\n 30\n0\n");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetVariable(QStringLiteral("PDMODE")).toInt(), c.mode);
    EXPECT_DOUBLE_EQ(doc->GetVariable(QStringLiteral("PDSIZE")).toDouble(), c.size);
    const Picture p = draw(*doc, 0, 0, 10.0, 400, 400);
    const QPointF at = p.toPixels.map(QPointF(20, 20));
    for (const QPointF& d : c.lit) EXPECT_TRUE(viewtest::litNear(p.image, at + d)) << d.x() << "," << d.y();
    for (const QPointF& d : c.dark) EXPECT_FALSE(viewtest::litNear(p.image, at + d)) << d.x() << "," << d.y();
}

INSTANTIATE_TEST_SUITE_P(
    Styles, PointStyleTable,
    ::testing::Values(
        // A dot: nothing of a cross round it.
        PointCase{"Dot", 0, 2.0, {{0, 0}}, {{4, 0}, {0, 4}, {-4, 0}, {8, 0}}},
        PointCase{"Nothing", 1, 2.0, {}, {{0, 0}, {5, 0}, {0, 5}, {5, 5}}},
        PointCase{"Cross", 2, 2.0, {{8, 0}, {-8, 0}, {0, 8}, {0, -8}}, {{6, 6}, {13, 0}, {0, 13}}},
        PointCase{"X", 3, 2.0, {{6, 6}, {-6, -6}, {6, -6}, {-6, 6}}, {{8, 0}, {0, 8}, {13, 13}}},
        // A tick up from the point, half the size.
        PointCase{"Tick", 4, 2.0, {{0, -8}}, {{0, 5}, {5, 0}, {0, -13}}},
        PointCase{"CrossInACircle", 34, 2.0, {{7.07, 7.07}, {-7.07, 7.07}, {8, 0}}, {{10, 10}, {13, 0}}},
        PointCase{"NothingInASquare", 65, 2.0, {{10, 10}, {-10, 4}, {4, -10}}, {{0, 0}, {5, 0}, {13, 13}}},
        PointCase{"ShareOfTheView", 2, 0.0, {{9, 0}, {0, -9}}, {{13, 0}, {0, 13}}},
        PointCase{"GivenShareOfTheView", 2, -10.0, {{19, 0}, {0, 19}}, {{24, 0}, {0, 24}}}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

// The file's own point style: five red points as an x in a circle 2 units across ($PDMODE 35),
// and as dots where the header says 0, with no cross round them.
TEST_F(AsAuthoredTest, PointsTakeTheStyleTheirFileGives) {
    const QColor red = view::aciColor(1);
    {
        auto doc = fixture("points_pdmode35.dxf");
        ASSERT_TRUE(doc);
        const Picture p = draw(*doc, 0, 0, 20.0, 1200, 500);
        for (double x : {10.0, 20.0, 30.0, 40.0, 50.0}) {
            SCOPED_TRACE(x);
            EXPECT_TRUE(p.colourNear(x + 0.6, 10.6, red, 1));    // on the x
            EXPECT_TRUE(p.colourNear(x, 11.0, red, 1));          // on the circle
            EXPECT_FALSE(p.colourNear(x + 0.6, 10.0, red, 2));   // no cross
            EXPECT_FALSE(p.colourNear(x + 1.5, 11.5, red, 3));   // nothing beyond
        }
    }
    auto doc = fixture("points_pdmode0.dxf");
    ASSERT_TRUE(doc);
    const Picture p = draw(*doc, 0, 0, 20.0, 1200, 500);
    for (double x : {10.0, 20.0, 30.0, 40.0, 50.0}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(p.colourNear(x, 10.0, red, 1));
        for (const auto& [dx, dy] : {std::pair{0.2, 0.0}, {-0.2, 0.0}, {0.0, 0.2}, {0.0, -0.2}})
            EXPECT_FALSE(p.colourNear(x + dx, 10.0 + dy, red, 1)) << dx << "," << dy;
    }
}

// ---------------------------------------------------------------------------------- dashes

// Where each dash starts, in pixels along a path.
std::vector<double> dashStarts(const std::vector<QPointF>& path, const std::vector<std::vector<QPointF>>& dashes) {
    std::vector<double> starts;
    for (const auto& dash : dashes) {
        double travelled = 0.0;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const QPointF a = path[i], b = path[i + 1], d = dash.front() - a;
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            const double along = (d.x() * (b.x() - a.x()) + d.y() * (b.y() - a.y())) / length;
            const double off = std::abs(d.x() * (b.y() - a.y()) - d.y() * (b.x() - a.x())) / length;
            if (off < 1e-6 && along >= -1e-6 && along <= length + 1e-6) {
                starts.push_back(travelled + along);
                break;
            }
            travelled += length;
        }
    }
    return starts;
}

// Dashes 10 long with gaps of 5: they start every 15 along a level line and a slanted one
// alike, run round a corner of the path, and keep their count from the path's start where
// only a part of it is in the picture.
TEST(DashesAlongTest, DashesAreCutAlongTheLengthOfEachLine) {
    const QVector<double> pattern{10.0, 5.0};
    const QRectF everywhere(-1000, -1000, 2000, 2000);
    const double diagonal = 150.0 / std::numbers::sqrt2;
    for (const std::vector<QPointF>& path :
         {std::vector<QPointF>{{0, 0}, {150, 0}}, std::vector<QPointF>{{0, 0}, {diagonal, diagonal}}}) {
        const auto dashes = view::dashesAlong(path, pattern, 0.0, everywhere);
        ASSERT_EQ(dashes.size(), 10U);
        const std::vector<double> starts = dashStarts(path, dashes);
        ASSERT_EQ(starts.size(), 10U);
        for (std::size_t k = 0; k < starts.size(); ++k) EXPECT_NEAR(starts[k], 15.0 * k, 1e-9) << k;
        for (const auto& dash : dashes)
            EXPECT_NEAR(std::hypot(dash.back().x() - dash.front().x(), dash.back().y() - dash.front().y()), 10.0, 1e-9);
    }
    // A corner at 20: the second dash runs from 15 to 25 through it, a run of three points.
    const std::vector<QPointF> bent{{0, 0}, {0, 20}, {30, 20}};
    const auto round = view::dashesAlong(bent, pattern, 0.0, everywhere);
    ASSERT_EQ(round.size(), 4U);
    EXPECT_EQ(round[1], (std::vector<QPointF>{{0, 15}, {0, 20}, {5, 20}}));
    EXPECT_EQ(round[3], (std::vector<QPointF>{{25, 20}, {30, 20}}));
    // Started 4 into the pattern, its dashes start at 11, 26, 41 ...; seen from x = 105 on, the
    // first one shows from there to its end at 111, the others whole, the last cut at 300.
    const std::vector<QPointF> line{{0, 0}, {300, 0}};
    const auto seen = view::dashesAlong(line, pattern, 4.0, QRectF(105, -10, 1000, 20));
    ASSERT_EQ(seen.size(), 14U);
    EXPECT_NEAR(seen.front().front().x(), 105.0, 1e-9);
    EXPECT_NEAR(seen.front().back().x(), 111.0, 1e-9);
    for (std::size_t k = 1; k < seen.size(); ++k) EXPECT_NEAR(seen[k].front().x(), 11.0 + 15.0 * (6 + k), 1e-9) << k;
    EXPECT_NEAR(seen.back().back().x(), 300.0, 1e-9);
}

// The drawing's lines of linetype D10G5 (dashes 10, gaps 5): red level from (0,0), yellow at
// 45 degrees from (0,20), and a cyan circle of radius 40 round (200,60) starting at its right.
// Along each, a dash's middle is lit and a gap's middle is dark, every 15 units.
TEST_F(AsAuthoredTest, DashesRepeatAlongSlantedLinesAndCircles) {
    auto doc = fixture("dashes_slanted.dxf");
    ASSERT_TRUE(doc);
    const Picture p = draw(*doc, -10, -10, 4.0, 1100, 600);
    auto dashAt = [&](QPointF at, const QColor& colour) { return p.colourNear(at.x(), at.y(), colour, 1); };
    const QColor red = view::aciColor(1), yellow = view::aciColor(2), cyan = view::aciColor(4);
    const QPointF slant(std::numbers::sqrt2 / 2, std::numbers::sqrt2 / 2);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const double dash = 15.0 * k + 5.0, gap = 15.0 * k + 12.5;
        EXPECT_TRUE(dashAt(QPointF(dash, 0), red));
        EXPECT_FALSE(dashAt(QPointF(gap, 0), red));
        EXPECT_TRUE(dashAt(QPointF(0, 20) + slant * dash, yellow));
        EXPECT_FALSE(dashAt(QPointF(0, 20) + slant * gap, yellow));
    }
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        auto onCircle = [](double along) {
            return QPointF(200 + 40 * std::cos(along / 40), 60 + 40 * std::sin(along / 40));
        };
        EXPECT_TRUE(dashAt(onCircle(15.0 * k + 5.0), cyan));
        EXPECT_FALSE(dashAt(onCircle(15.0 * k + 12.5), cyan));
    }
}

// ---------------------------------------------------------------------------------- texts

// "HHEEXX 1234", 20 high at (0,0) between red lines at 0 and 20: its capitals fill the space
// between the lines, neither hanging below the lower one nor short of the upper one.
TEST_F(AsAuthoredTest, CapitalsStandOnTheBaselineAsTallAsTheTextHeight) {
    auto doc = fixture("text_cap_height.dxf");
    ASSERT_TRUE(doc);
    const double scale = 8.0;
    const Picture p = draw(*doc, -10, -10, scale, 1800, 320);
    // The rows where the white of "HHEEXX" shows.
    const double right = textAdvance(u"HHEEXX") * 20.0;
    int top = p.image.height(), bottom = -1;
    const QPointF from = p.toPixels.map(QPointF(0.5, 0)), to = p.toPixels.map(QPointF(right - 0.5, 0));
    for (int y = 0; y < p.image.height(); ++y)
        for (int x = static_cast<int>(from.x()); x < static_cast<int>(to.x()); ++x) {
            const QColor c = p.image.pixelColor(x, y);
            if (std::min({c.red(), c.green(), c.blue()}) > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    const double baseline = p.toPixels.map(QPointF(0, 0)).y(), capLine = p.toPixels.map(QPointF(0, 20)).y();
    // A hang of 6 % of the height would be ten pixels here.
    EXPECT_NEAR(bottom + 0.5, baseline, 1.5);
    EXPECT_NEAR(top + 0.5, capLine, 1.5);
}

// ------------------------------------------------------------------------------- extents

// A lone diameter dimension: its extents are those of its block, the text and the line to it
// included (past x = 60), not of its points alone (x up to 50.9).
TEST_F(AsAuthoredTest, ADimensionsExtentsAreThoseOfItsGraphics) {
    auto doc = fixture("dimension_extents.dxf");
    ASSERT_TRUE(doc);
    auto dimension = first<Dimension>(*doc);
    ASSERT_TRUE(dimension);
    const geometry::Box box = dimension->box();
    ASSERT_TRUE(box.valid);
    EXPECT_GT(box.maxX, 60.6);
    EXPECT_GT(box.maxY, -42.4);
    EXPECT_LE(box.minX, 30.0);
    EXPECT_LE(box.minY, -60.0);
    // Once a tool changes it, the block is no longer its graphics: its points again.
    dimension->Move({0, 0, 0}, {10, 0, 0});
    EXPECT_LT(dimension->box().maxX, 61.0);
}

// The multiline of mesh-taper-mline.dxf runs along (180,0), (240,0), (240,40), its second
// element 6 below and right of that: the extents take both elements in.
TEST_F(AsAuthoredTest, AMultilinesExtentsTakeItsElementsIn) {
    auto doc = fixture("mesh-taper-mline.dxf");
    ASSERT_TRUE(doc);
    std::shared_ptr<GenericEntity> mline;
    for (const auto& e : doc->modelSpaceEntities())
        if (e->dxfType() == QLatin1String("MLINE")) mline = std::dynamic_pointer_cast<GenericEntity>(e);
    ASSERT_TRUE(mline);
    const geometry::Box box = mline->box();
    EXPECT_NEAR(box.minX, 180.0, 1e-6);
    EXPECT_NEAR(box.minY, -6.0, 1e-6);
    EXPECT_NEAR(box.maxX, 246.0, 1e-6);
    EXPECT_NEAR(box.maxY, 40.0, 1e-6);
}

// ------------------------------------------------------------------ wide polylines

// A polyline 3 wide on a tilted plane: a half circle round (15,0) of its plane from (0,0) to
// (30,0), then straight on to (30,30). Seen from above, its band covers points 1.2 off its
// middle line on both sides, along the arc as along the straight part, and no more than its
// width.
TEST_F(AsAuthoredTest, AWidePolylineWithArcsOnATiltedPlaneKeepsItsWidths) {
    auto doc = fixture("wide_arc_tilted.dxf");
    ASSERT_TRUE(doc);
    const geometry::Ocs plane({0.021, 0.324, 0.946});
    // Its plane's X axis points nearly along world -X, its Y axis nearly along world -Y.
    const Picture p = draw(*doc, -40, -35, 10.0, 500, 600);
    const QColor blue = view::aciColor(5);
    auto shown = [&](double x, double y) {
        const Point3 w = plane.toWorld({x, y, 0.0});
        return p.colourNear(w.x, w.y, blue, 0);
    };
    for (const double angle : {200.0, 240.0, 270.0, 300.0, 330.0}) {
        SCOPED_TRACE(angle);
        const double a = angle * std::numbers::pi / 180.0;
        for (const double r : {13.8, 15.0, 16.2}) EXPECT_TRUE(shown(15 + r * std::cos(a), r * std::sin(a))) << r;
        for (const double r : {12.5, 17.5}) EXPECT_FALSE(shown(15 + r * std::cos(a), r * std::sin(a))) << r;
    }
    for (const double x : {28.8, 30.0, 31.2}) EXPECT_TRUE(shown(x, 15.0)) << x;
    for (const double x : {27.5, 32.5}) EXPECT_FALSE(shown(x, 15.0)) << x;
}

}  // namespace
