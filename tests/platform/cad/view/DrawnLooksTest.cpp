// What the host window draws of texts, multi-line text formatting, linetypes and splines, on
// small drawings written here: the pieces each entity turns into, as the painter receives them.
// Linetypes with texts and shapes in their pattern, also on a drawing another program wrote.

#include "Pixels.h"

#include "platform/cad/Cad.h"
#include "platform/cad/entities/TextMeasure.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/AciColor.h"
#include "platform/cad/view/EntityGraphics.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HostReads.h"
#include "support/ViewDrawings.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace cad;
using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;
using cad::view::Graphics;

QByteArray drawingWith(const QByteArray& tables, const QByteArray& entities, const QByteArray& header = {}) {
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n" + header + "  0\nENDSEC\n" +
           (tables.isEmpty() ? QByteArray() : "  0\nSECTION\n  2\nTABLES\n" + tables + "  0\nENDSEC\n") +
           "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

class DrawnLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = MemoryHost::create("15.0");
        host->setDrawingFiles(std::make_shared<DxfDrawingFiles>());
    }
    std::shared_ptr<MemoryDocument> open(const QByteArray& content) {
        const QString path = folder.filePath(QStringLiteral("d%1.dxf").arg(++opened));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        return std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(path));
    }
    // The pieces of every entity in model space.
    Graphics drawn(MemoryDocument& doc) {
        view::HostReads reads(doc.host());
        Graphics g;
        auto space = doc.ModelSpace();
        for (int i = 0; i < space->Count(); ++i) view::AppendGraphics(*space->Item(i), false, doc, g);
        return g;
    }
    template <class Shape>
    static std::vector<Shape> piecesOf(const Graphics& g) {
        std::vector<Shape> out;
        for (const auto& item : g.items)
            if (const auto* s = std::get_if<Shape>(&item.shape)) out.push_back(*s);
        return out;
    }
    static void expectAt(const QPointF& got, double x, double y, double tolerance = 1e-6) {
        EXPECT_NEAR(got.x(), x, tolerance);
        EXPECT_NEAR(got.y(), y, tolerance);
    }

    QTemporaryDir folder;
    int opened = 0;
    std::shared_ptr<MemoryHost> host;
};

// ----------------------------------------------------------------------------------- texts

struct SpanCase {
    int horizontal;  // 3 aligned, 5 fit
    double height;   // of the capitals; 0: the length over the text's own width at height 1
};

class SpanningTextTable : public DrawnLooksTest, public ::testing::WithParamInterface<SpanCase> {};

// "ABCD" 2 high between (10,10) and (18,16): ten units long at 36.87 degrees, although the file
// gives no rotation. Aligned: the height that makes it ten long; fit: the height stays 2.
TEST_P(SpanningTextTable, TextBetweenTwoPointsLiesAlongThem) {
    const SpanCase c = GetParam();
    auto doc = open(drawingWith({}, "  0\nTEXT\n  8\n0\n 10\n10\n 20\n10\n 30\n0\n 40\n2\n  1\nABCD\n 50\n0\n 72\n" +
                                        QByteArray::number(c.horizontal) + "\n 11\n18\n 21\n16\n 31\n0\n"));
    ASSERT_TRUE(doc);
    const auto labels = piecesOf<view::Label>(drawn(*doc));
    ASSERT_EQ(labels.size(), 1U);
    expectAt(labels[0].lowerLeft, 10, 10);
    expectAt(labels[0].lowerRight, 18, 16);
    const double height = c.height > 0 ? c.height : 10.0 / textAdvance(u"ABCD");
    expectAt(labels[0].upperLeft, 10 - 0.6 * height, 10 + 0.8 * height);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpanningTextTable, ::testing::Values(SpanCase{3, 0.0}, SpanCase{5, 2.0}));

// ------------------------------------------------------------------ multi-line text formatting

struct DrawnLabel {
    view::Label label;
    view::Look look;
};

std::vector<DrawnLabel> labelsOf(const Graphics& g) {
    std::vector<DrawnLabel> out;
    for (const auto& item : g.items)
        if (const auto* l = std::get_if<view::Label>(&item.shape)) out.push_back({*l, g.looks[item.look]});
    return out;
}

TEST_F(DrawnLooksTest, MTextColourCodesColourTheirRunsWithinTheirBraces) {
    // Red "B" within braces, then back to the entity's own; "D" in the true colour 0x00FF80,
    // "E" in colour 3 until the end.
    auto doc = open(drawingWith({}, "  0\nMTEXT\n  8\n0\n 62\n5\n 10\n0\n 20\n10\n 30\n0\n 40\n1\n 71\n1\n"
                                    "  1\nA{\\C1;B}C\\c65408;D\\C3;E\n"));
    ASSERT_TRUE(doc);
    const auto labels = labelsOf(drawn(*doc));
    ASSERT_EQ(labels.size(), 5U);
    const QStringList texts = {"A", "B", "C", "D", "E"};
    const std::int16_t colors[] = {5, 1, 5, 5, 3};
    const std::uint32_t trueColors[] = {0, 0, 0, 0x1000000u | 0x00FF80u, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i].label.text, texts[i]);
        EXPECT_EQ(labels[i].look.color, colors[i]);
        EXPECT_EQ(labels[i].look.trueColor, trueColors[i]);
        // One after the other along the line, each as wide as the font sets it.
        expectAt(labels[i].label.lowerLeft, textAdvance(QStringView(u"ABCDE").left(i)), 9.0);
    }
}

struct StackCase {
    const char* code;
    bool bar, slanted;
};

class StackTable : public DrawnLooksTest, public ::testing::WithParamInterface<StackCase> {};

// "x\S12<sep>3;": the upper part above the lower one (side by side for "#"), both smaller
// than the line, with a bar for "/" and a slanted one for "#".
TEST_P(StackTable, StackedTextIsDrawnStacked) {
    const StackCase c = GetParam();
    auto doc = open(drawingWith({}, QByteArray("  0\nMTEXT\n  8\n0\n 10\n0\n 20\n10\n 30\n0\n 40\n1\n 71\n1\n  1\nx\\S") +
                                        c.code + ";\n"));
    ASSERT_TRUE(doc);
    const Graphics g = drawn(*doc);
    const auto labels = labelsOf(g);
    ASSERT_EQ(labels.size(), 3U);
    const view::Label &upper = labels[1].label, &lower = labels[2].label;
    EXPECT_EQ(upper.text, "12");
    EXPECT_EQ(lower.text, "3");
    const double baseline = labels[0].label.lowerLeft.y();
    EXPECT_GT(upper.lowerLeft.y(), lower.lowerLeft.y() + 0.5);
    EXPECT_GT(upper.lowerLeft.y(), baseline);
    EXPECT_LT(upper.upperLeft.y() - upper.lowerLeft.y(), 0.9);
    if (c.slanted) {
        EXPECT_GT(lower.lowerLeft.x(), upper.lowerRight.x());
    } else {
        EXPECT_LT(lower.lowerLeft.x(), upper.lowerRight.x());
    }
    const auto bars = piecesOf<view::Segment>(g);
    ASSERT_EQ(bars.size(), c.bar || c.slanted ? 1U : 0U);
    if (c.bar) {
        EXPECT_NEAR(bars[0].a.y(), bars[0].b.y(), 1e-9);
        EXPECT_LT(bars[0].a.y(), upper.lowerLeft.y());
        EXPECT_GT(bars[0].a.y(), lower.upperLeft.y());
    }
    if (c.slanted) {
        EXPECT_GT(std::abs(bars[0].b.y() - bars[0].a.y()), 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, StackTable,
                         ::testing::Values(StackCase{"12/3", true, false}, StackCase{"12#3", false, true},
                                           StackCase{"12^3", false, false}));

TEST_F(DrawnLooksTest, DimensionTextStacksItsTolerance) {
    // An aligned dimension without graphics of its own, its text "10\S+0.1^-0.2;".
    auto doc = open(drawingWith({}, "  0\nDIMENSION\n  8\n0\n 10\n10\n 20\n5\n 30\n0\n 11\n5\n 21\n5\n 31\n0\n"
                                    " 70\n1\n  1\n10\\S+0.1^-0.2;\n 13\n0\n 23\n0\n 33\n0\n 14\n10\n 24\n0\n 34\n0\n"));
    ASSERT_TRUE(doc);
    const auto labels = labelsOf(drawn(*doc));
    ASSERT_EQ(labels.size(), 3U);
    EXPECT_EQ(labels[0].label.text, "10");
    EXPECT_EQ(labels[1].label.text, "+0.1");
    EXPECT_EQ(labels[2].label.text, "-0.2");
    EXPECT_GT(labels[1].label.lowerLeft.y(), labels[2].label.upperLeft.y() - 1e-9);
    EXPECT_NEAR(labels[1].label.lowerLeft.x(), labels[2].label.lowerLeft.x(), 1e-9);
    EXPECT_NEAR(labels[1].label.lowerLeft.x(), labels[0].label.lowerRight.x(), 1e-9);
}

// -------------------------------------------------------------------------------- linetypes

// A linetype table of "DASHED" (a dash 1, a gap 0.5), "DOTTED" (a dash 1, a gap 0.5, a dot,
// a gap 0.5, written starting with a gap) and "ZIGZAG" (a dash of 0.0001, then gaps of 0.2,
// 0.4 and 0.2, a shape of a shape file standing after the first two), and layers "D" drawn
// dashed and "C" continuous.
const QByteArray kLinetypeTables =
    "  0\nTABLE\n  2\nLTYPE\n 70\n2\n"
    "  0\nLTYPE\n  2\nDASHED\n 70\n0\n  3\n__ __\n 72\n65\n 73\n2\n 40\n1.5\n 49\n1.0\n 74\n0\n 49\n-0.5\n 74\n0\n"
    "  0\nLTYPE\n  2\nDOTTED\n 70\n0\n  3\n. __\n 72\n65\n 73\n4\n 40\n2.0\n 49\n-0.5\n 74\n0\n 49\n1.0\n 74\n0\n"
    " 49\n-0.5\n 74\n0\n 49\n0.0\n 74\n0\n"
    "  0\nLTYPE\n  2\nZIGZAG\n 70\n0\n  3\n/\\/\\/\n 72\n65\n 73\n4\n 40\n0.8001\n 49\n0.0001\n 74\n0\n"
    " 49\n-0.2\n 74\n4\n 75\n1\n 46\n0.2\n 50\n0\n 44\n-0.2\n 45\n0\n"
    " 49\n-0.4\n 74\n4\n 75\n1\n 46\n0.2\n 50\n3.1416\n 44\n0.2\n 45\n0\n 49\n-0.2\n 74\n0\n"
    "  0\nENDTAB\n"
    "  0\nTABLE\n  2\nLAYER\n 70\n2\n"
    "  0\nLAYER\n  2\nD\n 70\n0\n 62\n7\n  6\nDASHED\n  0\nLAYER\n  2\nC\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n"
    "  0\nENDTAB\n";

// The runs of lit and dark pixels along one row between two columns, starting with a lit one.
std::vector<int> runsAlong(const QImage& image, int row, int from, int to) {
    std::vector<int> runs;
    bool lit = true;
    int length = 0;
    for (int x = from; x < to; ++x) {
        const bool on = qGray(image.pixel(x, row)) > 100;
        if (on == lit) {
            ++length;
        } else {
            runs.push_back(length);
            lit = on;
            length = 1;
        }
    }
    runs.push_back(length);
    return runs;
}

struct LinetypeCase {
    const char* name;
    QByteArray lineGroups;         // linetype groups of the line (or of the reference)
    QByteArray header;             // header variables
    bool inBlock;                  // the line stands in a block, its linetype ByBlock
    std::vector<int> firstRuns;    // lit, dark, lit ... from the line's start, in pixels
};

class LinetypeCases : public DrawnLooksTest, public ::testing::WithParamInterface<LinetypeCase> {};

// A line from (1,1) to (25,1) drawn at ten pixels a unit.
TEST_P(LinetypeCases, LinesShowTheirLinetypesDashes) {
    const LinetypeCase c = GetParam();
    const QByteArray line = "  0\nLINE\n  8\n" + QByteArray(c.inBlock ? "0\n  6\nBYBLOCK\n" : "") +
                            (c.inBlock ? QByteArray() : c.lineGroups) +
                            " 10\n1\n 20\n1\n 30\n0\n 11\n25\n 21\n1\n 31\n0\n";
    QByteArray content = drawingWith(kLinetypeTables, c.inBlock ? QByteArray() : line, c.header);
    if (c.inBlock) {
        const QByteArray blocks = "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
                                  "  3\nB\n" + line + "  0\nENDBLK\n  8\n0\n  0\nENDSEC\n";
        content.replace("  0\nSECTION\n  2\nENTITIES\n", blocks + "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\n" +
                                                              c.lineGroups + "  2\nB\n 10\n0\n 20\n0\n 30\n0\n");
    }
    auto doc = open(content);
    ASSERT_TRUE(doc);
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        view::HostReads reads(doc->host());
        QPainter painter(&image);
        view::EntityPainter entities(painter, QTransform(10, 0, 0, -10, 0, 30), *doc, Qt::white);
        auto space = doc->ModelSpace();
        for (int i = 0; i < space->Count(); ++i) entities.paint(*space->Item(i), false);
    }
    const std::vector<int> runs = runsAlong(image, 20, 10, 250);
    ASSERT_GE(runs.size(), c.firstRuns.size());
    for (std::size_t i = 0; i < c.firstRuns.size(); ++i) EXPECT_NEAR(runs[i], c.firstRuns[i], 1) << "run " << i;
    if (c.firstRuns.size() == 1) {
        EXPECT_EQ(runs.size(), 1U);  // solid all along
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinetypeCases,
    ::testing::Values(
        LinetypeCase{"own", "D\n  6\nDASHED\n", {}, false, {10, 5, 10, 5, 10}},
        LinetypeCase{"ByLayer", "D\n", {}, false, {10, 5, 10, 5}},
        LinetypeCase{"ContinuousLayer", "C\n", {}, false, {240}},
        LinetypeCase{"EntityScale", "D\n  6\nDASHED\n 48\n2\n", {}, false, {20, 10, 20}},
        LinetypeCase{"DrawingScale", "C\n  6\nDASHED\n", "  9\n$LTSCALE\n 40\n0.5\n", false, {5, 3, 5, 2}},
        LinetypeCase{"TooFineIsSolid", "C\n  6\nDASHED\n", "  9\n$LTSCALE\n 40\n0.2\n", false, {240}},
        // Starts with its gap: dark 5, dash 10, dark 5, a dot, dark 5, dash ...
        LinetypeCase{"DotsAndLeadingGap", "C\n  6\nDOTTED\n", {}, false, {0, 5, 10, 5, 1, 5, 10}},
        LinetypeCase{"ByBlock", "C\n  6\nDASHED\n", {}, true, {10, 5, 10, 5}},
        // The shapes' file is not at hand: the line stays drawn over the gaps they stand after.
        LinetypeCase{"ShapesKeepTheLine", "C\n  6\nZIGZAG\n", {}, false, {6, 2, 6, 2, 6}}),
    [](const ::testing::TestParamInfo<LinetypeCase>& info) { return std::string(info.param.name); });

// "GASLINE" repeats every 0.95: a dash of 0.5, a gap of 0.2 after which the text "GAS" of style
// Standard stands, 0.1 high, moved 0.1 back and 0.05 down (so from 0.6 on, centred on the
// line), and a gap of 0.25. The yellow line from (0,0) draws it at the drawing's scale, the green
// one from (0,2) at twice that: the letters stand in the gaps, in the line's colour, and the
// gap is dark up to them.
TEST_F(DrawnLooksTest, TextsOfALinetypeStandBetweenItsDashes) {
    auto doc = std::dynamic_pointer_cast<MemoryDocument>(
        host->Documents()->Open(testsupport::ViewDrawing(QStringLiteral("complex_linetype_text.dxf"))));
    ASSERT_TRUE(doc);
    const viewtest::Picture picture(*doc, {420, 340}, QTransform(100, 0, 0, -100, 10, 280));
    // Pixels of the colour, the edges of letters (blended with the black below) included.
    auto countIn = [&](double x0, double y0, double x1, double y1, const QColor& colour) {
        int count = 0;
        for (double x = x0; x <= x1; x += 0.01)
            for (double y = y0; y <= y1; y += 0.01) {
                const QColor c = picture.at(x, y);
                const double share = std::max({c.red(), c.green(), c.blue()}) / 255.0;
                count += share > 0.25 && std::abs(c.red() - share * colour.red()) < 30 &&
                                 std::abs(c.green() - share * colour.green()) < 30 &&
                                 std::abs(c.blue() - share * colour.blue()) < 30
                             ? 1
                             : 0;
            }
        return count;
    };
    const QColor yellow = view::aciColor(2), green = view::aciColor(3);
    for (int k = 0; k < 3; ++k) {
        const double start = 0.95 * k;
        EXPECT_EQ(picture.at(start + 0.25, 0), yellow) << k;
        EXPECT_GT(countIn(start + 0.62, -0.04, start + 0.88, 0.04, yellow), 20) << k;
        EXPECT_EQ(countIn(start + 0.52, -0.04, start + 0.58, 0.04, yellow), 0) << k;
        EXPECT_EQ(countIn(start + 0.62, 0.08, start + 0.88, 0.15, yellow), 0) << k;
    }
    for (int k = 0; k < 2; ++k) {
        const double start = 1.9 * k;
        EXPECT_EQ(picture.at(start + 0.5, 2), green) << k;
        EXPECT_GT(countIn(start + 1.24, 1.92, start + 1.76, 2.08, green), 40) << k;
        EXPECT_EQ(countIn(start + 1.04, 1.92, start + 1.16, 2.08, green), 0) << k;
    }
}

// -------------------------------------------------------------------------------- splines

TEST_F(DrawnLooksTest, SplineFromControlPointsIsDrawnAsItsCurve) {
    // A quadratic spline with control points (0,0) (10,10) (20,0), clamped: the curve runs from
    // (0,0) to (20,0) and reaches y = 5 in its middle. Weight 3 on the middle point pulls the
    // rational curve up to 7.5.
    for (const double weight : {1.0, 3.0}) {
        SCOPED_TRACE(weight);
        auto doc = open(drawingWith(
            {}, "  0\nSPLINE\n  8\n0\n 70\n" + QByteArray(weight != 1.0 ? "12\n" : "8\n") +
                    " 71\n2\n 72\n6\n 73\n3\n 74\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n1\n 40\n1\n 40\n1\n"
                    " 10\n0\n 20\n0\n 30\n0\n" + (weight != 1.0 ? " 41\n1\n" : "") +
                    " 10\n10\n 20\n10\n 30\n0\n" + (weight != 1.0 ? " 41\n3\n" : "") +
                    " 10\n20\n 20\n0\n 30\n0\n" + (weight != 1.0 ? " 41\n1\n" : "")));
        ASSERT_TRUE(doc);
        const auto strokes = piecesOf<view::Stroke>(drawn(*doc));
        ASSERT_EQ(strokes.size(), 1U);
        const auto& points = strokes[0].points;
        ASSERT_GT(points.size(), 8U);
        expectAt(points.front(), 0, 0);
        expectAt(points.back(), 20, 0);
        double top = 0.0;
        for (const QPointF& p : points) {
            top = std::max(top, p.y());
            // On the curve: y = 20 t (1 - t) w / (1 + 2 t (1 - t)(w - 1)) at x = 20 t (symmetric).
        }
        EXPECT_NEAR(top, weight == 1.0 ? 5.0 : 7.5, 1e-6);
        // The curve stays clear of the control polygon's corner.
        for (const QPointF& p : points) EXPECT_LT(p.y(), 9.0);
    }
}

TEST_F(DrawnLooksTest, SplineFromFitPointsGoesThroughThem) {
    auto doc = open(drawingWith({}, "  0\nSPLINE\n  8\n0\n 70\n8\n 71\n3\n 72\n0\n 73\n0\n 74\n4\n"
                                    " 11\n0\n 21\n0\n 31\n0\n 11\n10\n 21\n5\n 31\n0\n 11\n20\n 21\n0\n 31\n0\n"
                                    " 11\n30\n 21\n5\n 31\n0\n"));
    ASSERT_TRUE(doc);
    const auto strokes = piecesOf<view::Stroke>(drawn(*doc));
    ASSERT_EQ(strokes.size(), 1U);
    const auto& points = strokes[0].points;
    ASSERT_GT(points.size(), 12U);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 5.0}, {20.0, 0.0}, {30.0, 5.0}}) {
        double nearest = 1e9;
        for (const QPointF& p : points) nearest = std::min(nearest, std::hypot(p.x() - x, p.y() - y));
        EXPECT_LT(nearest, 1e-9) << x << "," << y;
    }
    // Smooth: it bends past the fit points rather than turning at them (above 5 beside (10,5)).
    double top = 0.0;
    for (const QPointF& p : points)
        if (p.x() > 5 && p.x() < 15) top = std::max(top, p.y());
    EXPECT_GT(top, 5.0);
}

TEST_F(DrawnLooksTest, AnEllipseIsOneStrokeSoItsDashesRunOn) {
    // A full ellipse and half of one: each a single closed-up run of points.
    auto doc = open(drawingWith({}, "  0\nELLIPSE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n10\n 21\n0\n 31\n0\n 40\n0.5\n"
                                    " 41\n0\n 42\n6.283185307179586\n"
                                    "  0\nELLIPSE\n  8\n0\n 10\n0\n 20\n20\n 30\n0\n 11\n10\n 21\n0\n 31\n0\n 40\n0.5\n"
                                    " 41\n0\n 42\n3.141592653589793\n"));
    ASSERT_TRUE(doc);
    const Graphics g = drawn(*doc);
    const auto strokes = piecesOf<view::Stroke>(g);
    ASSERT_EQ(strokes.size(), 2U);
    EXPECT_TRUE(piecesOf<view::Segment>(g).empty());
    expectAt(strokes[0].points.front(), 10, 0);
    expectAt(strokes[0].points.back(), 10, 0);
    expectAt(strokes[1].points.front(), 10, 20);
    expectAt(strokes[1].points.back(), -10, 20);
}

}  // namespace
