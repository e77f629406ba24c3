// How the host window colours, weighs and fills what it draws, looked at in the pictures it
// draws of small drawings: true colours of entities and layers, lineweights as wide as their
// weight says (and thin again when they are switched off), wipeouts that hide what lies below
// them, traces drawn as filled bands and polylines whose width tapers along a segment, their
// wide segments joined in mitred corners.

#include "Pixels.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/view/AciColor.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HostReads.h"
#include "platform/cad/view/HostWindow.h"
#include "support/ViewDrawings.h"

#include <QAction>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace cad;
using cad::memory::MemoryDocument;


bool sameColour(const QColor& a, QRgb b) { return a.rgb() == (b | 0xFF000000u); }

class DrawnStyleTest : public viewtest::DrawingFileTest {
protected:
    std::shared_ptr<MemoryDocument> fixture(const QString& name) {
        auto doc = std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(testsupport::ViewDrawing(name)));
        EXPECT_TRUE(doc) << name.toStdString();
        return doc;
    }
    std::shared_ptr<MemoryDocument> written(const QString& name, const QByteArray& content) {
        auto doc = viewtest::openWritten(*host, folder.filePath(name), content);
        EXPECT_TRUE(doc) << name.toStdString();
        return doc;
    }
    // Model space painted in drawing order without smoothing, `scale` pixels a unit, the point
    // `origin` of the drawing at the picture's centre, on black.
    QImage painted(MemoryDocument& doc, double scale, QPointF origin, QSize size = {800, 600}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::black);
        toPixels = QTransform(scale, 0, 0, -scale, size.width() / 2.0 - scale * origin.x(),
                              size.height() / 2.0 + scale * origin.y());
        view::HostReads reads(doc.host());
        QPainter painter(&image);
        view::EntityPainter entities(painter, toPixels, doc, Qt::white);
        auto space = doc.ModelSpace();
        for (int i = 0; i < space->Count(); ++i) entities.paint(*space->Item(i), false);
        return image;
    }
    QColor pixel(const QImage& image, double x, double y) const {
        const QPointF p = toPixels.map(QPointF(x, y));
        return image.pixelColor(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    }
    // Does a pixel within one of (x, y) have exactly this colour?
    bool colourNear(const QImage& image, double x, double y, QRgb rgb) const {
        const QPointF p = toPixels.map(QPointF(x, y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint at(static_cast<int>(std::floor(p.x())) + dx, static_cast<int>(std::floor(p.y())) + dy);
                if (image.rect().contains(at) && sameColour(image.pixelColor(at), rgb)) return true;
            }
        return false;
    }

    QTransform toPixels;
};

// ------------------------------------------------------------------------------ true colour

struct TrueColourCase {
    const char* what;
    double x, y;  // a point the entity covers
    QRgb rgb;
};

class TrueColourTable : public DrawnStyleTest, public ::testing::WithParamInterface<TrueColourCase> {};

// Four circles of true colours over squares hatched in the same colours (the hatches also
// carry colour 7, which must not win), and a line on a layer of a true colour.
TEST_P(TrueColourTable, EntitiesAndLayersShowTheirTrueColour) {
    const TrueColourCase c = GetParam();
    auto doc = fixture(QStringLiteral("fx_truecolor.dxf"));
    ASSERT_TRUE(doc);
    const QImage image = painted(*doc, 3.0, {100, -20});
    EXPECT_TRUE(colourNear(image, c.x, c.y, c.rgb)) << c.what << " shows " << pixel(image, c.x, c.y).name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, TrueColourTable,
    ::testing::Values(TrueColourCase{"orange circle", 25, 0, 0xFF8000}, TrueColourCase{"orange hatch", 0, -60, 0xFF8000},
                      TrueColourCase{"blue circle", 85, 0, 0x0080FF}, TrueColourCase{"blue hatch", 60, -60, 0x0080FF},
                      TrueColourCase{"green circle", 145, 0, 0x80FF80}, TrueColourCase{"green hatch", 120, -60, 0x80FF80},
                      TrueColourCase{"purple circle", 180, 25, 0xC800C8},
                      TrueColourCase{"purple hatch", 180, -60, 0xC800C8},
                      TrueColourCase{"line on the yellow layer", 100, 40, 0xFFFF00}),
    [](const auto& info) { return std::to_string(info.index); });

// A colour book's colour is the true colour stored beside its name; a reference's true colour
// passes to what its block draws ByBlock; a new colour number drops the true colour.
TEST_F(DrawnStyleTest, BookColoursByBlockTrueColoursAndNewColourNumbers) {
    const QByteArray drawing =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
        "  0\nLINE\n  8\n0\n 62\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n10\n 21\n0\n 31\n0\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nLINE\n  5\n20\n  8\n0\n 62\n5\n420\n3310344\n430\nBOOK$ENTRY\n 10\n0\n 20\n10\n 30\n0\n 11\n10\n 21\n10\n 31\n0\n"
        "  0\nINSERT\n  8\n0\n 62\n1\n420\n65280\n  2\nB\n 10\n0\n 20\n20\n 30\n0\n"
        "  0\nENDSEC\n  0\nEOF\n";
    auto doc = written(QStringLiteral("book.dxf"), drawing);
    ASSERT_TRUE(doc);
    QImage image = painted(*doc, 10.0, {5, 15});
    EXPECT_TRUE(colourNear(image, 5, 10, 0x328308));  // the book's colour, not colour 5
    EXPECT_TRUE(colourNear(image, 5, 20, 0x00FF00));  // the reference's, not colour 1

    doc->ModelSpace()->Item(0)->setColor(3);
    image = painted(*doc, 10.0, {5, 15});
    EXPECT_TRUE(colourNear(image, 5, 10, view::aciColor(3).rgb() & 0xFFFFFFu));
    // The true colour and its book name are written back while the colour stays; the new number
    // leaves neither.
    const QString saved = folder.filePath(QStringLiteral("book-saved.dxf"));
    auto kept = written(QStringLiteral("book-kept.dxf"), drawing);
    files->saveDrawing(saved, *kept);
    const QString text = QString::fromUtf8(dxf::readDxfFile(saved)).remove(QLatin1Char('\r'));
    EXPECT_TRUE(text.contains(QStringLiteral("\n420\n3310344\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n430\nBOOK$ENTRY\n")));
    files->saveDrawing(saved, *doc);
    const QString changed = QString::fromUtf8(dxf::readDxfFile(saved)).remove(QLatin1Char('\r'));
    EXPECT_FALSE(changed.contains(QStringLiteral("\n420\n3310344\n")));
    EXPECT_TRUE(changed.contains(QStringLiteral("\n420\n65280\n")));
}

// ------------------------------------------------------------------------------- lineweights

// How many pixels wide a horizontal line is where it crosses column `x` of the picture near row
// `y`: the sum of how far each pixel has gone from the background towards full `channel`.
double thicknessAt(const QImage& image, const QPointF& at, int channel, const QColor& background) {
    const int x = static_cast<int>(std::floor(at.x()));
    double width = 0.0;
    for (int y = static_cast<int>(at.y()) - 8; y <= static_cast<int>(at.y()) + 8; ++y) {
        if (!image.rect().contains(x, y)) continue;
        const QColor c = image.pixelColor(x, y);
        const int value = channel == 0 ? c.red() : c.green();
        const int base = channel == 0 ? background.red() : background.green();
        width += std::max(0, value - base) / double(255 - base);
    }
    return width;
}

struct WeightCase {
    double y;         // of the line
    double expected;  // pixels wide, lineweights shown
};

// Lines of 0, 0.13, 0.25, 0.5, 1, 1.4 and 2 mm on the model tab with lineweights shown: a pixel
// for each 0.26 mm (96 to the inch), at least one, whatever the zoom.
TEST_F(DrawnStyleTest, LineweightsShowAsWideAsTheyPrintAndThinWhenSwitchedOff) {
    auto doc = fixture(QStringLiteral("fx_lineweight.dxf"));
    ASSERT_TRUE(doc);
    view::HostWindow window(host);
    window.resize(1000, 720);
    window.show();
    view::DrawingView& view = *window.view();
    const QColor background = view.grab().toImage().pixelColor(2, 2);
    const std::vector<WeightCase> lines = {{0, 1}, {-10, 1}, {-20, 1}, {-30, 2}, {-40, 4}, {-50, 5}, {-60, 8}};
    for (double zoom : {1.0, 2.0}) {
        view.zoomExtents();
        if (zoom != 1.0) host->ZoomWindow({0, -70, 0}, {100, 10, 0});
        const QImage image = view.grab().toImage();
        for (const WeightCase& line : lines)
            EXPECT_NEAR(thicknessAt(image, view.transform().toPixels({50, line.y, 0}), 1, background), line.expected, 0.35)
                << line.y << " at zoom " << zoom;
        // The circle on layer THICK, ByLayer: 1 mm (out of the closer view).
        if (zoom == 1.0) {
            EXPECT_NEAR(thicknessAt(image, view.transform().toPixels({170, -5, 0}), 0, background), 4.0, 0.35);
        }
    }

    // View > Lineweights switches them off: every line one pixel wide; the drawing saves it.
    QAction* toggle = window.findChild<QAction*>(QStringLiteral("lineweights"));
    ASSERT_TRUE(toggle);
    toggle->trigger();
    view.zoomExtents();
    const QImage thin = view.grab().toImage();
    for (const WeightCase& line : lines)
        EXPECT_NEAR(thicknessAt(thin, view.transform().toPixels({50, line.y, 0}), 1, background), 1.0, 0.35) << line.y;
    EXPECT_EQ(doc->variables().get(QStringLiteral("LWDISPLAY")).toInt(), 0);
    const QString saved = folder.filePath(QStringLiteral("thin.dxf"));
    files->saveDrawing(saved, *doc);
    auto reopened = viewtest::openWritten(*host, folder.filePath(QStringLiteral("thin-again.dxf")), dxf::readDxfFile(saved));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->variables().get(QStringLiteral("LWDISPLAY")).toInt(), 0);
}

struct InheritedWeightCase {
    const char* what;
    const char* lineWeight;       // of the line in block B
    const char* referenceWeight;  // of the reference to B, on layer W (its weight 0.5 mm)
    double expected;              // pixels
};

class InheritedWeightTable : public DrawnStyleTest, public ::testing::WithParamInterface<InheritedWeightCase> {};

TEST_P(InheritedWeightTable, WeightsComeFromTheLineTheLayerOrTheReference) {
    const InheritedWeightCase c = GetParam();
    const QByteArray drawing =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$LWDISPLAY\n290\n1\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n"
        "  0\nLAYER\n  2\nW\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n370\n50\n  0\nENDTAB\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
        "  0\nLINE\n  8\n0\n370\n" +
        QByteArray(c.lineWeight) +
        "\n 10\n0\n 20\n0\n 30\n0\n 11\n100\n 21\n0\n 31\n0\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\nW\n370\n" +
        QByteArray(c.referenceWeight) +
        "\n  2\nB\n 10\n0\n 20\n0\n 30\n0\n  0\nENDSEC\n  0\nEOF\n";
    auto doc = written(QStringLiteral("weights.dxf"), drawing);
    ASSERT_TRUE(doc);
    view::DrawingView view;
    view.resize(400, 300);
    view.setDocument(doc);
    view.zoomExtents();
    const QImage image = view.grab().toImage();
    EXPECT_NEAR(thicknessAt(image, view.transform().toPixels({50, 0, 0}), 1, image.pixelColor(2, 2)), c.expected, 0.35)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InheritedWeightTable,
    ::testing::Values(InheritedWeightCase{"its own", "100", "200", 4}, InheritedWeightCase{"by block", "-2", "200", 8},
                      InheritedWeightCase{"by block, the reference's by layer", "-2", "-1", 2},
                      InheritedWeightCase{"by layer of the reference (layer 0 in the block)", "-1", "100", 2},
                      InheritedWeightCase{"the default", "-3", "200", 1}),
    [](const auto& info) { return std::to_string(info.index); });

// ------------------------------------------------------------------------------------ fills

// A green grid of lines 10 apart over 0..100, a wipeout over (30, 30)-(70, 70) and a red text
// on top of it: inside the wipeout only the background and the text show. A wipeout is the
// background, not a fill of any colour of its own: the grid's lines under it, away from the
// text, are the background's pixels exactly.
TEST_F(DrawnStyleTest, AWipeoutHidesWhatLiesBelowItButNotWhatIsDrawnAfterIt) {
    auto doc = fixture(QStringLiteral("fx_wipeout.dxf"));
    ASSERT_TRUE(doc);
    view::DrawingView view;
    view.resize(800, 600);
    view.setDocument(doc);
    view.zoomExtents();
    const QImage image = view.grab().toImage();
    const QColor background = image.pixelColor(2, 2);
    const view::ViewTransform& at = view.transform();
    auto green = [&](double x, double y) {
        const QPointF p = at.toPixels({x, y, 0});
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor c = image.pixelColor(int(p.x()) + dx, int(p.y()) + dy);
                if (c.green() > background.green() + 60 && c.red() < 150) return true;
            }
        return false;
    };
    auto backgroundAt = [&](double x, double y) {
        return image.pixelColor(at.toPixels({x, y, 0}).toPoint()) == background;
    };
    for (double along = 32; along <= 68; along += 4) {
        EXPECT_TRUE(backgroundAt(along, 40)) << along;
        if (along < 44 || along > 58) {  // the text stands at 49
            EXPECT_TRUE(backgroundAt(40, along)) << along;
        }
        EXPECT_FALSE(green(along, 40)) << along;  // grid lines under the wipeout
        EXPECT_FALSE(green(60, along)) << along;
        EXPECT_TRUE(green(along, 20)) << along;  // beside it
        EXPECT_TRUE(green(20, along)) << along;
    }
    int red = 0;
    for (double x = 35; x < 60; x += 0.25) {
        const QPointF p = at.toPixels({x, 49, 0});
        const QColor c = image.pixelColor(int(p.x()), int(p.y()));
        if (c.red() > 150 && c.green() < 100) ++red;
    }
    EXPECT_GT(red, 0);  // the text, drawn after it
}

// Four solids, a trace and a 3D face: the trace is a band filled from side to side, the
// face an outline.
TEST_F(DrawnStyleTest, ATraceIsAFilledBand) {
    auto doc = fixture(QStringLiteral("fx_solid.dxf"));
    ASSERT_TRUE(doc);
    const QImage image = painted(*doc, 2.0, {175, -15});
    const QRgb magenta = view::aciColor(6).rgb() & 0xFFFFFFu;
    for (const auto& [x, y] : {std::pair{12.0, -66.0}, std::pair{38.0, -74.0}, std::pair{25.0, -62.0}})
        EXPECT_TRUE(sameColour(pixel(image, x, y), magenta)) << x << "," << y;
    EXPECT_TRUE(sameColour(pixel(image, 25, 25), view::aciColor(1).rgb()));  // the first solid
    EXPECT_EQ(qGray(pixel(image, 125, -60).rgb()), 0);                         // inside the face
}

struct TaperCase {
    const char* what;
    QByteArray file;  // "" for the fixture
};

class TaperTable : public DrawnStyleTest, public ::testing::WithParamInterface<TaperCase> {};

// From (80, 0) to (140, 0) the width grows from 0 to 8, then up to (140, 40) it shrinks to 0
// again: wide where it is wide, thin where it is thin, not 4 wide all along, and with no notch
// in the corner.
TEST_P(TaperTable, AWidthThatTapersIsDrawnTapering) {
    const TaperCase c = GetParam();
    auto doc = c.file.isEmpty() ? fixture(QStringLiteral("fx_mesh_taper_mline.dxf"))
                                : written(QStringLiteral("taper.dxf"), c.file);
    ASSERT_TRUE(doc);
    const QImage image = painted(*doc, 6.0, {110, 20});
    const QRgb green = view::aciColor(3).rgb() & 0xFFFFFFu;
    auto drawn = [&](double x, double y) { return sameColour(pixel(image, x, y), green); };
    EXPECT_TRUE(drawn(135, 3.2)) << c.what;   // 3.67 either side there
    EXPECT_TRUE(drawn(135, -3.2)) << c.what;
    EXPECT_FALSE(drawn(85, 1.5)) << c.what;   // 0.33 either side there
    EXPECT_FALSE(drawn(85, -1.5)) << c.what;
    EXPECT_TRUE(drawn(143, 5)) << c.what;     // 3.5 either side
    EXPECT_FALSE(drawn(141.5, 36)) << c.what; // 0.5 either side
    // The two bands, 8 wide where they meet at (140, 0), join in a mitred corner: its outer
    // quarter is filled to where their outer edges meet, near (144.4, -4.3), and no further.
    EXPECT_TRUE(drawn(142.5, -2.5)) << c.what;
    EXPECT_TRUE(drawn(143.8, -3.8)) << c.what;
    EXPECT_FALSE(drawn(145.5, -5.5)) << c.what;
}

// A closed square of width 4: all four outer corners are filled, the one where it closes too,
// and nothing beyond them.
TEST_F(DrawnStyleTest, AClosedWidePolylineIsMitredAtEveryCorner) {
    auto doc = written(QStringLiteral("square.dxf"),
                       "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n  8\n0\n 62\n3\n 90\n4\n 70\n1\n 43\n4\n"
                       " 10\n0\n 20\n0\n 10\n20\n 20\n0\n 10\n20\n 20\n20\n 10\n0\n 20\n20\n"
                       "  0\nENDSEC\n  0\nEOF\n");
    ASSERT_TRUE(doc);
    const QImage image = painted(*doc, 10.0, {10, 10});
    const QRgb green = view::aciColor(3).rgb() & 0xFFFFFFu;
    for (const auto& [x, y] : {std::pair{-1.5, -1.5}, std::pair{21.5, -1.5}, std::pair{21.5, 21.5},
                               std::pair{-1.5, 21.5}})
        EXPECT_TRUE(sameColour(pixel(image, x, y), green)) << x << "," << y;
    EXPECT_FALSE(sameColour(pixel(image, -2.5, -2.5), green));
    EXPECT_FALSE(sameColour(pixel(image, 10, 10), green));
}

INSTANTIATE_TEST_SUITE_P(
    Polylines, TaperTable,
    ::testing::Values(
        TaperCase{"lightweight", {}},
        TaperCase{"old-style",
                  "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
                  "  0\nSECTION\n  2\nENTITIES\n  0\nPOLYLINE\n  8\n0\n 62\n3\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n0\n"
                  "  0\nVERTEX\n  8\n0\n 10\n80\n 20\n0\n 30\n0\n 40\n0\n 41\n8\n"
                  "  0\nVERTEX\n  8\n0\n 10\n140\n 20\n0\n 30\n0\n 40\n8\n 41\n0\n"
                  "  0\nVERTEX\n  8\n0\n 10\n140\n 20\n40\n 30\n0\n"
                  "  0\nSEQEND\n  8\n0\n  0\nENDSEC\n  0\nEOF\n"}),
    [](const auto& info) { return std::string(info.index == 0 ? "lightweight" : "old_style"); });

}  // namespace
