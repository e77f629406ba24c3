// Texts as the host window draws them, looked at in the picture: multi-line texts wrapped at
// their width and in their columns, their inline formats, texts drawn backwards, upside down
// and in vertical styles, and attribute definitions outside blocks.
//
// TEXT_SHOTS=PREFIX saves each picture looked at as PREFIX1.png, PREFIX2.png ...

#include "platform/cad/Cad.h"
#include "platform/cad/entities/MTextLayout.h"
#include "platform/cad/entities/TextMeasure.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/EntityGraphics.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HostReads.h"
#include "platform/cad/view/HostWindow.h"
#include "support/ViewDrawings.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace cad;
using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;

QByteArray textDrawingWith(const QByteArray& tables, const QByteArray& entities, const QByteArray& blocks = {}) {
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1032\n  0\nENDSEC\n" +
           (tables.isEmpty() ? QByteArray() : "  0\nSECTION\n  2\nTABLES\n" + tables + "  0\nENDSEC\n") +
           (blocks.isEmpty() ? QByteArray() : "  0\nSECTION\n  2\nBLOCKS\n" + blocks + "  0\nENDSEC\n") +
           "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

// The ink of one colour: white (7), red (1), yellow (2) or green (3), as drawn on black.
using Ink = std::function<bool(const QColor&)>;
const Ink kWhite = [](const QColor& c) { return c.red() > 110 && c.green() > 110 && c.blue() > 110; };
const Ink kYellow = [](const QColor& c) { return c.red() > 110 && c.green() > 110 && c.blue() < 60; };
const Ink kGreen = [](const QColor& c) { return c.green() > 110 && c.red() < 60 && c.blue() < 60; };
const Ink kRed = [](const QColor& c) { return c.red() > 110 && c.green() < 60 && c.blue() < 60; };
const Ink kMagenta = [](const QColor& c) { return c.red() > 110 && c.blue() > 110 && c.green() < 60; };
const Ink kCyan = [](const QColor& c) { return c.green() > 110 && c.blue() > 110 && c.red() < 60; };

// A picture of model space: the world window from (x0, y0) to (x1, y1) at `scale` pixels a unit.
struct TextPicture {
    QImage image;
    double x0 = 0, y1 = 0, scale = 1;

    QPoint pixel(double x, double y) const {
        return {static_cast<int>(std::floor((x - x0) * scale)), static_cast<int>(std::floor((y1 - y) * scale))};
    }
    // The ink's pixels inside a world rectangle, and where the outermost of them lie.
    struct Found {
        int count = 0;
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    };
    Found find(const Ink& ink, double ax, double ay, double bx, double by) const {
        Found f;
        const QPoint a = pixel(std::min(ax, bx), std::max(ay, by)), b = pixel(std::max(ax, bx), std::min(ay, by));
        for (int py = std::max(0, a.y()); py <= std::min(image.height() - 1, b.y()); ++py)
            for (int px = std::max(0, a.x()); px <= std::min(image.width() - 1, b.x()); ++px) {
                if (!ink(image.pixelColor(px, py))) continue;
                ++f.count;
                const double x = x0 + (px + 0.5) / scale, y = y1 - (py + 0.5) / scale;
                f.minX = std::min(f.minX, x), f.maxX = std::max(f.maxX, x);
                f.minY = std::min(f.minY, y), f.maxY = std::max(f.maxY, y);
            }
        return f;
    }
    int count(const Ink& ink, double ax, double ay, double bx, double by) const {
        return find(ink, ax, ay, bx, by).count;
    }
    // The share of pixel columns between x = a and x = b with ink within a pixel of height y.
    double coveredAlong(const Ink& ink, double a, double b, double y) const {
        const int from = pixel(a, y).x(), to = pixel(b, y).x(), row = pixel(a, y).y();
        int covered = 0;
        for (int px = from; px <= to; ++px) {
            bool lit = false;
            for (int dy = -1; dy <= 1; ++dy)
                if (image.rect().contains(px, row + dy) && ink(image.pixelColor(px, row + dy))) lit = true;
            covered += lit ? 1 : 0;
        }
        return to >= from ? double(covered) / (to - from + 1) : 0.0;
    }
};

class TextDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = MemoryHost::create("15.0");
        files = std::make_shared<DxfDrawingFiles>();
        host->setDrawingFiles(files);
    }
    std::shared_ptr<MemoryDocument> openFile(const QString& path) {
        return std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(path));
    }
    std::shared_ptr<MemoryDocument> open(const QByteArray& content) {
        const QString path = folder.filePath(QStringLiteral("t%1.dxf").arg(++opened));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        return openFile(path);
    }
    static TextPicture render(MemoryDocument& doc, double x0, double y0, double x1, double y1, double scale) {
        TextPicture p;
        p.x0 = x0, p.y1 = y1, p.scale = scale;
        p.image = QImage(static_cast<int>((x1 - x0) * scale), static_cast<int>((y1 - y0) * scale),
                         QImage::Format_RGB32);
        p.image.fill(Qt::black);
        view::HostReads reads(doc.host());
        QPainter painter(&p.image);
        view::EntityPainter entities(painter, QTransform(scale, 0, 0, -scale, -x0 * scale, y1 * scale), doc,
                                     Qt::white);
        auto space = doc.ModelSpace();
        for (int i = 0; i < space->Count(); ++i) entities.paint(*space->Item(i), false);
        if (qEnvironmentVariableIsSet("TEXT_SHOTS")) {
            static int shot = 0;
            p.image.save(qEnvironmentVariable("TEXT_SHOTS") + QString::number(++shot) + ".png");
        }
        return p;
    }

    QTemporaryDir folder;
    int opened = 0;
    std::shared_ptr<MemoryHost> host;
    std::shared_ptr<DxfDrawingFiles> files;
};

// A multi-line text of width 40 with its top left corner at (0, 0), height 5.
QByteArray mtextRecord(const QByteArray& text, double width = 40.0, const QByteArray& extra = {}) {
    return "  0\nMTEXT\n  5\n101\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n0\n 20\n0\n 30\n0\n 40\n5\n 41\n" +
           QByteArray::number(width) + "\n 71\n1\n  1\n" + text + "\n" + extra;
}

// ------------------------------------------------------------------------------- wrapping

struct WrapCase {
    const char* name;
    QString file;          // a fixture, or
    QByteArray drawing;    // a drawing written here
    double left, top;      // the text's top left corner
    double width;          // its reference width
    double scanRight;      // where the search for ink ends on the right (other texts beyond)
    double scanBottom;     // ... and below
    double lowestLine;     // the wrapped lines reach below this
};

class WrapTable : public TextDrawingTest, public ::testing::WithParamInterface<WrapCase> {};

// Unwrapped, each paragraph ran on as one line far past the width; wrapped, every line stays
// within it (each word fits) and the paragraph runs down several lines.
TEST_P(WrapTable, MultiLineTextIsWrappedAtItsWidth) {
    const WrapCase c = GetParam();
    auto doc = c.file.isEmpty() ? open(c.drawing) : openFile(c.file);
    ASSERT_TRUE(doc);
    const TextPicture p = render(*doc, c.left - 10, c.scanBottom - 5, c.scanRight + 10, c.top + 10, 4.0);
    const auto ink = p.find(kWhite, c.left - 10, c.scanBottom, c.scanRight, c.top + 10);
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.minX, c.left - 0.5);
    EXPECT_LE(ink.maxX, c.left + c.width + 0.5);
    EXPECT_GE(ink.maxX, c.left + c.width * 0.75);  // lines are filled to near the width
    EXPECT_LT(ink.minY, c.lowestLine);
    EXPECT_LE(ink.maxY, c.top + 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTable,
    ::testing::Values(
        // "word wrap example in a box of width forty", 5 high.
        WrapCase{"FlagsFixture", testsupport::ViewDrawing("fx_text_flags.dxf"), {}, 150, -30, 40, 260, -120, -60},
        // Three paragraphs 4 high, the first long; another text stands right of x = 110.
        WrapCase{"MTextFixture", testsupport::ViewDrawing("fx_mtext.dxf"), {}, 0, -45, 60, 110, -107, -80},
        // Hangul without spaces breaks between syllables: 10 syllables, as many to a line of 30
        // as their widths let stand on it.
        WrapCase{"Hangul", {}, textDrawingWith({}, mtextRecord("가나다라마바사아자차", 30)), 0, 0, 30, 100, -40, -8}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// A zoom to the extents frames the wrapped paragraph, tall and narrow, not the single line it
// would be unwrapped: the text fills most of the window's height and all of it is inside.
TEST_F(TextDrawingTest, ZoomToExtentsTakesTheWrappedBox) {
    const QString path = folder.filePath(QStringLiteral("wrapped.dxf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(textDrawingWith({}, mtextRecord("word wrap example in a box of width forty")));
    }
    cad::view::HostWindow window(host);
    window.resize(900, 700);
    QString error;
    ASSERT_TRUE(window.openDrawing(path, &error)) << error.toStdString();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    cad::view::DrawingView& view = *window.view();
    view.zoomExtents();
    view.repaint();
    const QImage shot = view.grab().toImage();
    int top = shot.height(), bottom = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (kWhite(shot.pixelColor(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(bottom, 0);
    EXPECT_GT(bottom - top, shot.height() * 0.6);
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, shot.height() - 1);
}

// ------------------------------------------------------------------------- inline formats

// "{\H2x;Big} {\LUnder} {\OOver} {\fArial|b1;Bold} {\W2;Wide} \Q15;Oblique" 5 high at (0, -110):
// "Big" 10 high sets the line's baseline at y = -120; the words stand one after the other as
// wide as the font sets them, "Wide" twice as wide.
TEST_F(TextDrawingTest, InlineFormatsOfTheFixtureAreDrawn) {
    auto doc = openFile(testsupport::ViewDrawing("fx_mtext.dxf"));
    ASSERT_TRUE(doc);
    const TextPicture p = render(*doc, -5, -130, 200, -100, 6.0);
    struct Span {
        double from, to;
    };
    double x = 0.0;
    const double space = textAdvance(u" ") * 5;
    auto word = [&](QStringView text, double width) {
        const Span span{x, x + textAdvance(text) * width};
        x = span.to + space;
        return span;
    };
    const Span big = word(u"Big", 10), under = word(u"Under", 5), over = word(u"Over", 5), bold = word(u"Bold", 5),
               wide = word(u"Wide", 10), oblique = word(u"Oblique", 5);
    // Twice the height: "Big" reaches up to y = -110, the plain words only to -115.
    EXPECT_GT(p.count(kWhite, big.from + 1, -113.5, big.to - 1, -110.3), 0);
    EXPECT_EQ(p.count(kWhite, under.from + 1, -113.5, under.to - 1, -111), 0);
    EXPECT_EQ(p.count(kWhite, bold.from + 1, -113.5, bold.to - 1, -111), 0);
    // An underline under "Under", none under "Bold".
    EXPECT_GT(p.coveredAlong(kWhite, under.from + 1, under.to - 1, -121), 0.9);
    EXPECT_LT(p.coveredAlong(kWhite, bold.from + 1, bold.to - 1, -121), 0.3);
    // An overline over "Over", none over "Bold".
    EXPECT_GT(p.coveredAlong(kWhite, over.from + 1, over.to - 1, -114), 0.9);
    EXPECT_LT(p.coveredAlong(kWhite, bold.from + 1, bold.to - 1, -114), 0.3);
    // "Wide" runs on to its end; the middle of the space after it is empty and "Oblique" follows.
    EXPECT_GT(p.count(kWhite, wide.to - 8, -120, wide.to - 0.5, -115), 0);
    EXPECT_EQ(p.count(kWhite, wide.to + space * 0.3, -119.5, oblique.from - space * 0.3, -115.5), 0);
    EXPECT_GT(p.count(kWhite, oblique.from, -120, oblique.from + 5, -115), 0);
}

// Slant and spacing on a text of upright strokes: "IIII" 5 high.
TEST_F(TextDrawingTest, SlantAndSpacingCodesAreDrawn) {
    auto doc = open(textDrawingWith({}, mtextRecord("IIII\\P{\\Q30;IIII}\\P{\\T2;IIII}", 0.0)));
    ASSERT_TRUE(doc);
    const TextPicture p = render(*doc, -5, -50, 60, 5, 8.0);
    // The mean x of the ink in the upper and the lower part of a line.
    auto lean = [&](double baseline, double from, double to) {
        double upper = 0, lower = 0;
        int nu = 0, nl = 0;
        const auto top = p.find(kWhite, from, baseline + 3.0, to, baseline + 4.5);
        const auto foot = p.find(kWhite, from, baseline + 0.5, to, baseline + 2.0);
        for (double y = baseline + 3.0; y <= baseline + 4.5; y += 0.125) {
            const auto row = p.find(kWhite, from, y, to, y);
            if (row.count) upper += (row.minX + row.maxX) / 2, ++nu;
        }
        for (double y = baseline + 0.5; y <= baseline + 2.0; y += 0.125) {
            const auto row = p.find(kWhite, from, y, to, y);
            if (row.count) lower += (row.minX + row.maxX) / 2, ++nl;
        }
        EXPECT_GT(top.count, 0);
        EXPECT_GT(foot.count, 0);
        return nu && nl ? upper / nu - lower / nl : 0.0;
    };
    // Lines 5/3 of 5 apart: baselines at -5, -13.33, -21.67. Upright, the strokes stand
    // straight; slanted by 30 degrees, their tops lean 2.5 x tan 30 = 1.44 to the right.
    EXPECT_NEAR(lean(-5, -2, 26), 0.0, 0.3);
    EXPECT_NEAR(lean(-13.333, -2, 26), 1.44, 0.4);
    // Spacing 2: each character takes twice its advance, so the fourth stroke stands three
    // advances further right than on the plain line.
    const auto plain = p.find(kWhite, -2, -5.5, 55, -0.5);
    const auto spaced = p.find(kWhite, -2, -22, 55, -17);
    EXPECT_NEAR(spaced.maxX - plain.maxX, 3 * textAdvance(u"I") * 5, 0.5);
}

// --------------------------------------------------------------------------------- columns

// Two static columns 30 wide with a gutter of 10, 20 high, as a file since R2018 gives them:
// each word of "AAAA BBBB CCCC DDDD EEEE" (5 high) has a line; two lines fill the first column,
// the rest goes on at the top of the second, from x = 40.
TEST_F(TextDrawingTest, ColumnsOfAMultiLineTextStandSideBySide) {
    const QByteArray embedded = "101\nEmbedded Object\n 70\n1\n 10\n1\n 20\n0\n 30\n0\n 11\n0\n 21\n0\n 31\n0\n"
                                " 40\n30\n 41\n20\n 42\n70\n 43\n20\n 71\n1\n 72\n2\n 44\n30\n 45\n10\n 73\n0\n 74\n0\n";
    auto doc = open(textDrawingWith({}, mtextRecord("AAAA BBBB CCCC DDDD EEEE", 30, " 46\n20\n" + embedded)));
    ASSERT_TRUE(doc);
    const TextPicture p = render(*doc, -5, -50, 80, 5, 6.0);
    const auto first = p.find(kWhite, -5, -50, 35, 5);
    const auto second = p.find(kWhite, 35, -50, 80, 5);
    ASSERT_GT(first.count, 0);
    ASSERT_GT(second.count, 0);
    EXPECT_GT(first.minY, -14);  // two lines: baselines at -5 and -13.3
    EXPECT_GE(second.minX, 39.5);
    EXPECT_LE(second.maxX, 70.5);
    EXPECT_GT(second.maxY, -1);  // from the top
    EXPECT_LT(second.minY, -20);  // three lines

    // Saved as it was read, its columns come back.
    const QString copy = folder.filePath(QStringLiteral("columns-copy.dxf"));
    files->saveDrawing(copy, *doc);
    const auto again = openFile(copy);
    ASSERT_TRUE(again);
    EXPECT_GT(render(*again, -5, -50, 80, 5, 6.0).count(kWhite, 35, -50, 80, 5), 0);
}

// ---------------------------------------------------------------- backwards and upside down

// The longest vertical run of ink in each pixel column of a world rectangle: where a letter's
// stem stands.
double stemX(const TextPicture& p, const Ink& ink, double ax, double ay, double bx, double by) {
    const QPoint a = p.pixel(ax, by), b = p.pixel(bx, ay);
    int best = 0, at = a.x();
    for (int px = a.x(); px <= b.x(); ++px) {
        int run = 0, longest = 0;
        for (int py = a.y(); py <= b.y(); ++py) {
            run = ink(p.image.pixelColor(px, py)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest > best) best = longest, at = px;
    }
    return p.x0 + (at + 0.5) / p.scale;
}

// The separate runs of ink along a row of a world range.
int inkRunsAlong(const TextPicture& p, const Ink& ink, double a, double b, double y) {
    int runs = 0;
    bool in = false;
    for (int px = p.pixel(a, y).x(); px <= p.pixel(b, y).x(); ++px) {
        const bool lit = ink(p.image.pixelColor(px, p.pixel(a, y).y()));
        if (lit && !in) ++runs;
        in = lit;
    }
    return runs;
}

// "NORMAL", "BACKWARDS" (71 = 2) and "UPSIDE-DOWN" (71 = 4), 10 high, each with its first point
// at x = 0 (y = 0, -30, -60): backwards runs from there to the left, mirrored, its "B" at the
// right end with its stem on the right; upside down hangs below its baseline, its "U" with its legs
// at the bottom.
TEST_F(TextDrawingTest, BackwardsAndUpsideDownTextsAreMirroredAboutTheirPoint) {
    auto doc = openFile(testsupport::ViewDrawing("fx_text_flags.dxf"));
    ASSERT_TRUE(doc);
    const TextPicture p = render(*doc, -100, -80, 130, 15, 5.0);
    EXPECT_GT(p.count(kYellow, 0.5, 0.5, 59.5, 9.5), 0);
    EXPECT_GT(p.count(kYellow, -89.5, -29.5, -0.5, -20.5), 0);
    EXPECT_EQ(p.count(kYellow, 1.0, -29.5, 95, -20.5), 0);
    EXPECT_GT(stemX(p, kYellow, -10, -29.5, 0, -20.5), -5.0);
    EXPECT_GT(p.count(kYellow, 0.5, -69.5, 109.5, -60.5), 0);
    EXPECT_EQ(p.count(kYellow, 0.5, -59.0, 109.5, -50.5), 0);
    // The "U" hangs with its two legs at the bottom (an upright one would show its curve there).
    EXPECT_EQ(inkRunsAlong(p, kYellow, 0.2, 9.8, -69.0), 2);
}

// An attribute of a block reference drawn backwards (71 = 2) stands left of its point too.
TEST_F(TextDrawingTest, BackwardsAttributeIsMirrored) {
    const QByteArray blocks = "  0\nBLOCK\n  8\n0\n  2\nB\n 70\n2\n 10\n0\n 20\n0\n 30\n0\n  3\nB\n"
                              "  0\nATTDEF\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n10\n  1\n\n  3\nP\n  2\nT\n 70\n0\n"
                              "  0\nENDBLK\n  8\n0\n";
    const QByteArray entities = "  0\nINSERT\n  8\n0\n 66\n1\n  2\nB\n 10\n0\n 20\n0\n 30\n0\n"
                                "  0\nATTRIB\n  8\n0\n 62\n2\n 10\n0\n 20\n0\n 30\n0\n 40\n10\n  1\nBACK\n  2\nT\n"
                                " 70\n0\n 71\n2\n  0\nSEQEND\n  8\n0\n";
    auto doc = open(textDrawingWith({}, entities, blocks));
    ASSERT_TRUE(doc);
    const TextPicture p = render(*doc, -50, -10, 50, 20, 5.0);
    EXPECT_GT(p.count(kYellow, -39.5, 0.5, -0.5, 9.5), 0);
    EXPECT_EQ(p.count(kYellow, 0.8, 0, 45, 12), 0);
}

// A style with the vertical flag (4): "ABCD" 10 high stands upright one character below the
// other, a character and a half apart, centred under its point; nothing to its right.
TEST_F(TextDrawingTest, TextOfAVerticalStyleRunsDownwards) {
    const QByteArray styles = "  0\nTABLE\n  2\nSTYLE\n 70\n1\n  0\nSTYLE\n  2\nV\n 70\n4\n 40\n0\n 41\n1\n 50\n0\n 71\n0\n"
                              " 42\n2.5\n  3\ntxt\n  4\n\n  0\nENDTAB\n";
    auto doc = open(textDrawingWith(styles, "  0\nTEXT\n  8\n0\n 62\n2\n 10\n0\n 20\n0\n 30\n0\n 40\n10\n  1\nABCD\n"
                                        "  7\nV\n"));
    ASSERT_TRUE(doc);
    const TextPicture p = render(*doc, -20, -70, 50, 15, 5.0);
    const auto ink = p.find(kYellow, -20, -70, 50, 15);
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.minX, -5.5);
    EXPECT_LE(ink.maxX, 5.5);
    EXPECT_LE(ink.maxY, 0.5);
    EXPECT_LT(ink.minY, -50);
    EXPECT_GE(ink.minY, -55.5);

    // Saved unchanged, the style keeps its flag.
    const QString copy = folder.filePath(QStringLiteral("vertical-copy.dxf"));
    files->saveDrawing(copy, *doc);
    bool vertical = false;
    for (const auto& style : dxf::readDxf(copy).textStyles)
        if (style.name == QLatin1String("V")) vertical = (style.flags & 4) != 0;
    EXPECT_TRUE(vertical);
}

// ------------------------------------------------------------------ attribute definitions

// In model space an attribute definition shows its tag ("TAG-IN-MODEL", 8 high, green, at
// (150, 0)), and a save writes it back as the file gave it.
TEST_F(TextDrawingTest, AttributeDefinitionInModelSpaceShowsItsTag) {
    auto doc = openFile(testsupport::ViewDrawing("fx_text_flags.dxf"));
    ASSERT_TRUE(doc);
    const TextPicture p = render(*doc, 140, -10, 260, 20, 5.0);
    const auto tag = p.find(kGreen, 140, -10, 260, 20);
    ASSERT_GT(tag.count, 0);
    EXPECT_GE(tag.minX, 149.5);
    const double end = 150 + textAdvance(u"TAG-IN-MODEL") * 8;
    EXPECT_LE(tag.maxX, end + 0.5);
    EXPECT_GT(tag.maxX, end - 2);
    EXPECT_GE(tag.minY, -0.5);
    EXPECT_LE(tag.maxY, 8.5);

    const QString copy = folder.filePath(QStringLiteral("attdef-copy.dxf"));
    files->saveDrawing(copy, *doc);
    int found = 0;
    for (const auto& entity : dxf::readDxf(copy).entities) {
        const auto* unknown = std::get_if<dxf::DxfUnknown>(&entity.geometry);
        if (!unknown || unknown->type != QLatin1String("ATTDEF")) continue;
        ++found;
        EXPECT_EQ(entity.common.color, 3);
        bool tagged = false;
        for (const auto& group : unknown->groups) tagged |= group.code == 2 && group.value == QLatin1String("TAG-IN-MODEL");
        EXPECT_TRUE(tagged);
    }
    EXPECT_EQ(found, 1);
}

// ------------------------------------------------------------------------------ widths

struct WidthCase {
    const char* name;
    QString text;
    double factor;  // width factor (group 41)
};

class WidthTable : public TextDrawingTest, public ::testing::WithParamInterface<WidthCase> {};

// A text 10 high at (0, 0) is as long as the font sets its characters, and its glyphs, drawn
// unstretched, fill that box end to end within a few per cent (the side bearings of its
// first and last letters).
TEST_P(WidthTable, OneLineTextFillsItsBox) {
    const WidthCase c = GetParam();
    auto doc = open(textDrawingWith({}, "  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n10\n 41\n" +
                                            QByteArray::number(c.factor) + "\n  1\n" + c.text.toUtf8() + "\n"));
    ASSERT_TRUE(doc);
    Point3 lo, hi;
    doc->ModelSpace()->Item(0)->GetBoundingBox(lo, hi);
    const double width = textAdvance(c.text) * 10 * c.factor;
    EXPECT_NEAR(hi.x - lo.x, width, 1e-9);
    const TextPicture p = render(*doc, -10, -10, width + 10, 20, 4.0);
    const auto ink = p.find(kWhite, -10, -10, width + 10, 20);
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.minX, -0.3);
    EXPECT_LE(ink.maxX, width + 0.3);
    EXPECT_GT(ink.maxX - ink.minX, width * 0.95);
    // Not stretched up or down: capitals a height high, ascenders a little above them.
    EXPECT_GT(ink.maxY, 9.5);
    EXPECT_LT(ink.maxY, 12.0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WidthTable,
    ::testing::Values(WidthCase{"Schedule", QStringLiteral("HD13 1.56kgf/m"), 1.0},
                      WidthCase{"Narrow", QStringLiteral("Illinois flit"), 1.0},
                      WidthCase{"Hangul", QStringLiteral("철근 배근도"), 1.0},
                      WidthCase{"WidthFactor", QStringLiteral("HD13 1.56kgf/m"), 0.7}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// A paragraph 1 high whose reference width holds four words of narrow letters but not a
// fifth: it breaks after the fourth, as the font sets them (a character a height wide would
// have broken it after the first), and a line of "W" breaks sooner than one of "i".
TEST_F(TextDrawingTest, ParagraphBreaksWhereTheFontsWidthsPutItsWords) {
    const double width = textAdvance(u"iiii iiii iiii iiii") + 0.01;
    auto lines = [&](const QString& text) {
        QStringList out;
        double baseline = 1.0;
        for (const PlacedRun& placed : layoutMText(text, 1.0, width).runs) {
            if (placed.baseline != baseline) out << QString();
            baseline = placed.baseline;
            out.back() += placed.run.text;
        }
        return out;
    };
    EXPECT_EQ(lines(QStringLiteral("iiii iiii iiii iiii iiii")),
              (QStringList{QStringLiteral("iiii iiii iiii iiii"), QStringLiteral("iiii")}));
    EXPECT_GT(lines(QStringLiteral("WWWW WWWW WWWW WWWW WWWW")).size(), 2);

    // Drawn, the first line reaches to near the width and no further.
    auto doc = open(textDrawingWith({}, mtextRecord("iiii iiii iiii iiii iiii", width * 5)));
    ASSERT_TRUE(doc);
    const TextPicture p = render(*doc, -5, -25, width * 5 + 10, 5, 6.0);
    const auto first = p.find(kWhite, -5, -5.5, width * 5 + 10, 0);
    const auto second = p.find(kWhite, -5, -14, width * 5 + 10, -9);
    EXPECT_GT(first.maxX, width * 5 * 0.9);
    EXPECT_LE(first.maxX, width * 5 + 0.3);
    EXPECT_LT(second.maxX, width * 5 * 0.3);
}

// A multi-line text's line spacing factor (group 44) takes its lines apart: at 2, the second
// line of a text 3 high stands 2 x 5/3 x 3 = 10 below the first.
TEST_F(TextDrawingTest, LineSpacingFactorSetsTheLinesDistance) {
    auto doc = open(textDrawingWith({}, "  0\nMTEXT\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n3\n 71\n1\n"
                                        " 44\n2\n  1\nAAA\\PBBB\n"));
    ASSERT_TRUE(doc);
    Point3 lo, hi;
    doc->ModelSpace()->Item(0)->GetBoundingBox(lo, hi);
    EXPECT_NEAR(hi.y - lo.y, 3 + 10, 1e-9);
    const TextPicture p = render(*doc, -5, -20, 20, 5, 8.0);
    EXPECT_GT(p.count(kWhite, 0, -13, 10, -10.2), 0);  // "BBB" from y = -13 up to -10
    EXPECT_EQ(p.count(kWhite, 0, -9.6, 10, -3.5), 0);  // nothing between the lines
}

// ----------------------------------------------------------------------- percent codes

// The fixture's texts: a TEXT and an MTEXT each with %%c50 45%%d %%p0.5 (5 high, at (0, 0) and
// hanging from (0, -10)), six %%c in magenta beside six "Ø" in red (5 high, hanging from
// (0, -25) and (60, -25)), and a diameter dimension whose text is "%%c3000".
TEST_F(TextDrawingTest, PercentCodesShowTheirSignsInEveryText) {
    auto doc = openFile(testsupport::ViewDrawing("percent_codes.dxf"));
    ASSERT_TRUE(doc);
    const TextPicture p = render(*doc, -10, -40, 120, 10, 6.0);
    // The codes read as the signs: the six drawn from codes are the six typed signs, not
    // eighteen characters of "%%c".
    const auto codes = p.find(kMagenta, -5, -35, 58, -22);
    const auto signs = p.find(kRed, 55, -35, 120, -22);
    ASSERT_GT(signs.count, 0);
    EXPECT_NEAR(codes.maxX - codes.minX, signs.maxX - signs.minX, 0.5);
    EXPECT_NEAR(codes.count, signs.count, signs.count * 0.05);
    // Both lines are as long as their signs make them: "TEXT Ø50 45° ±0.5".
    const double text = textAdvance(u"TEXT \u00D850 45\u00B0 \u00B10.5") * 5;
    const double mtext = textAdvance(u"MTEXT \u00D850 45\u00B0 \u00B10.5") * 5;
    EXPECT_NEAR(p.find(kGreen, -5, -1, 120, 6).maxX, text, 1.0);
    EXPECT_NEAR(p.find(kCyan, -5, -16, 120, -9).maxX, mtext, 1.0);
    // The dimension's text, in its block, shows the sign.
    bool signed3000 = false;
    view::HostReads reads(doc->host());
    const auto dimension = doc->Blocks()->Item(QStringLiteral("*D1"));
    for (int i = 0; i < dimension->Count(); ++i) {
        view::Graphics g;
        view::AppendGraphics(*dimension->Item(i), true, *doc, g);
        for (const auto& item : g.items)
            if (const auto* label = std::get_if<view::Label>(&item.shape))
                signed3000 = signed3000 || label->text == QStringLiteral("\u00D83000");
    }
    EXPECT_TRUE(signed3000);
}

// %%u and %%o switch an underline and an overline on and off along a single-line text:
// "%%uUNDER%%u PLAIN %%oOVER" 5 high at (0, 0) has a line under "UNDER" only and one over
// "OVER" only.
TEST_F(TextDrawingTest, UnderlineAndOverlineSwitchesOfATextAreDrawn) {
    auto doc = open(textDrawingWith(
        {}, "  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n5\n  1\n%%uUNDER%%u PLAIN %%oOVER\n"));
    ASSERT_TRUE(doc);
    const TextPicture p = render(*doc, -5, -5, 100, 12, 8.0);
    const double under = textAdvance(u"UNDER") * 5, plainFrom = textAdvance(u"UNDER ") * 5,
                 plainTo = textAdvance(u"UNDER PLAIN") * 5, overFrom = textAdvance(u"UNDER PLAIN ") * 5,
                 overTo = textAdvance(u"UNDER PLAIN OVER") * 5;
    EXPECT_GT(p.coveredAlong(kWhite, 0.3, under - 0.3, -1), 0.9);
    EXPECT_LT(p.coveredAlong(kWhite, plainFrom + 0.3, overTo - 0.3, -1), 0.2);
    EXPECT_GT(p.coveredAlong(kWhite, overFrom + 0.3, overTo - 0.3, 6), 0.9);
    EXPECT_LT(p.coveredAlong(kWhite, 0.3, plainTo - 0.3, 6), 0.2);
}

}  // namespace
