#include "platform/cad/view/Thumbnail.h"

#include "Pixels.h"

#include "platform/cad/Block.h"
#include "platform/cad/Documents.h"
#include "platform/cad/Layers.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/ui/DrawingPreview.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryHost;

int WhitePixels(const QImage& image) {
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 128) ++white;
    return white;
}

// More entities than a preview draws whole: specks in the corner 0,0 to 2000,1500.
void AddSpecks(cad::Block& space) {
    for (int i = 0; i < 1200; ++i)
        space.AddLine({(i % 40) * 50.0, (i / 40) * 50.0, 0}, {(i % 40) * 50.0 + 5, (i / 40) * 50.0 + 5, 0});
}

TEST(ThumbnailTest, SavedDrawingsCarryTheirPreviewAndOpenAgain) {
    QTemporaryDir folder;
    auto host = MemoryHost::create("15.0");
    auto files = std::make_shared<DxfDrawingFiles>();
    files->setThumbnailMaker([](const cad::memory::MemoryDocument& from, const std::vector<cad::EntityPtr>& entities) {
        return cad::view::RenderThumbnail(from, entities);
    });
    host->setDrawingFiles(files);
    auto doc = host->document(0);
    doc->ModelSpace()->AddLine({0, 0, 0}, {100, 50, 0});
    doc->ModelSpace()->AddCircle({50, 25, 0}, 20);
    auto set = doc->SelectionSets()->Add("ALL");
    set->Select(cad::SelectAll);
    const QString path = folder.filePath("sheet");
    doc->Wblock(path, set);

    const QImage preview = ui::ReadDrawingPreview(path + ".dxf");
    ASSERT_EQ(preview.size(), cad::view::ThumbnailSize);
    EXPECT_GT(WhitePixels(preview), 50);

    auto reopened = std::dynamic_pointer_cast<cad::memory::MemoryDocument>(host->Documents()->Open(path + ".dxf"));
    EXPECT_EQ(reopened->modelSpaceEntities().size(), 2U);
}

TEST(ThumbnailTest, NothingToDrawGivesNoPreview) {
    auto host = MemoryHost::create("15.0");
    EXPECT_TRUE(cad::view::RenderThumbnail(*host->document(0), {}).isNull());
}

// A drawing of more entities than a preview draws whole, most of them specks in one corner:
// what stands elsewhere must still show in the preview in its colour, the small as the pixels
// it covers, the large whole.
TEST(ThumbnailTest, ALargeDrawingsSmallThingsLeaveTheirMarksAndLargeOnesShowWhole) {
    auto host = MemoryHost::create("15.0");
    auto doc = host->document(0);
    auto space = doc->ModelSpace();
    AddSpecks(*space);
    // Corner to corner: the extents are 10000 x 7000, some 60 units a pixel.
    space->AddLine({0, 7000, 0}, {10000, 0, 0});
    // A text a quarter of a pixel high and some three pixels long: a red stroke along it.
    space->AddText("SMALL TEXT", {7000, 5000, 0}, 15)->setColor(1);
    // Four lines of letters two pixels high, three pixels apart: a green stroke for each line.
    auto note = space->AddMText({7000, 3000, 0}, 0, "First line\\PSecond line\\PThird line\\PFourth line");
    note->setHeight(120);
    note->setColor(3);
    // Within a pixel: a blue dot.
    space->AddCircle({9000, 6000, 0}, 5)->setColor(5);
    // On a layer that is off: nothing.
    doc->Layers()->Add("HIDDEN")->setLayerOn(false);
    space->AddLine({8000, 4000, 0}, {8300, 4100, 0})->setLayer("HIDDEN");

    const QImage preview = cad::view::RenderThumbnail(*doc, doc->modelSpaceEntities());
    ASSERT_EQ(preview.size(), cad::view::ThumbnailSize);
    const QTransform toPixels = viewtest::previewToPixels(doc->modelSpaceEntities(), preview.size());
    auto pixel = [&](double x, double y, int dx = 0, int dy = 0) {
        const QPointF p = toPixels.map(QPointF(x, y));
        return preview.pixelColor(static_cast<int>(std::floor(p.x())) + dx, static_cast<int>(std::floor(p.y())) + dy);
    };
    auto count = [&](QRectF area, bool (*ink)(const QColor&)) {
        int n = 0;
        const QRect pixels = toPixels.mapRect(area).toAlignedRect();
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                if (preview.rect().contains(x, y) && ink(preview.pixelColor(x, y))) ++n;
        return n;
    };
    auto red = [](const QColor& c) { return c.red() > 150 && c.green() < 80 && c.blue() < 80; };
    auto green = [](const QColor& c) { return c.green() > 150 && c.red() < 80 && c.blue() < 80; };
    auto blue = [](const QColor& c) { return c.blue() > 150 && c.red() < 80 && c.green() < 80; };

    for (const double t : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(viewtest::litNear(preview, toPixels.map(QPointF(10000 * t, 7000 * (1 - t))), 0))
            << "the long line is drawn whole";
    }
    EXPECT_GE(count(QRectF(6900, 4950, 400, 100), red), 2) << "the small text leaves a stroke along it";
    // The note's lines: rows of green with dark rows between them.
    const QRect noteBox = toPixels.mapRect(QRectF(7000, 2200, 1300, 800)).toAlignedRect();
    int greenRows = 0;
    bool previous = false;
    for (int y = noteBox.top(); y <= noteBox.bottom(); ++y) {
        bool any = false;
        for (int x = noteBox.left(); x <= noteBox.right(); ++x) any = any || green(preview.pixelColor(x, y));
        if (any && !previous) ++greenRows;
        previous = any;
    }
    EXPECT_GE(greenRows, 3) << "each line of the note is a stroke of its own";
    EXPECT_TRUE(blue(pixel(9000, 6000))) << "a circle within a pixel is a dot in its colour";
    EXPECT_EQ(count(QRectF(7900, 3900, 500, 300), [](const QColor& c) { return qGray(c.rgb()) > 40; }), 0)
        << "a layer that is off shows nothing";
    EXPECT_TRUE(viewtest::litNear(preview, toPixels.map(QPointF(1000, 1000)), 1)) << "the specks show";
}

// The pieces of a large drawing written as pixels rather than painted: each short line and
// polyline where the painter puts it, in its own colour, though its neighbours differ in layer
// and colour; one that is not visible shows nothing, though it looks like one that is; and a
// short polyline that bends is still drawn as a curve.
TEST(ThumbnailTest, ALargeDrawingsShortPiecesKeepTheirOwnPlaceAndLook) {
    auto host = MemoryHost::create("15.0");
    auto doc = host->document(0);
    auto space = doc->ModelSpace();
    AddSpecks(*space);
    // The extents 10000 x 7000: some 60 units a pixel, the pieces below a few pixels long.
    space->AddPoint({10000, 7000, 0});
    doc->Layers()->Add("GREENS")->setColor(3);
    struct Piece {
        cad::Point3 from, to;
        bool green;
    };
    std::vector<Piece> pieces;
    for (int k = 0; k < 6; ++k) {
        const double x = 5000 + k * 700.0;
        const Piece piece{{x, 6000, 0}, {x + 300, 6200, 0}, k % 2 == 1};
        auto line = space->AddLine(piece.from, piece.to);
        if (piece.green)
            line->setLayer("GREENS");
        else
            line->setColor(1);
        pieces.push_back(piece);
    }
    // Red on layer 0 as the red lines are, but not visible.
    auto hidden = space->AddLine({5000, 4000, 0}, {5300, 4200, 0});
    hidden->setColor(1);
    hidden->setVisible(false);
    // A blue triangle, closed.
    auto triangle = space->AddLightWeightPolyline({7000, 4000, 7300, 4000, 7150, 4250});
    triangle->setClosed(true);
    triangle->setColor(5);
    // A half circle below its chord of 400: its lowest point 200 below the chord, some three
    // pixels, where a straight line between its ends would leave the pixels dark.
    space->AddLightWeightPolyline({8500, 4000, 8900, 4000})->SetBulge(0, 1.0);

    const QImage preview = cad::view::RenderThumbnail(*doc, doc->modelSpaceEntities());
    ASSERT_EQ(preview.size(), cad::view::ThumbnailSize);
    const QTransform toPixels = viewtest::previewToPixels(doc->modelSpaceEntities(), preview.size());
    const viewtest::Picture painted(*doc, preview.size(), toPixels);
    // Is a pixel of the colour within one pixel of the drawing's point?
    auto near = [&](const QImage& image, double x, double y, const QColor& colour) {
        const QPointF p = toPixels.map(QPointF(x, y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q(static_cast<int>(std::floor(p.x())) + dx, static_cast<int>(std::floor(p.y())) + dy);
                if (image.rect().contains(q) && image.pixelColor(q) == colour) return true;
            }
        return false;
    };
    for (const Piece& piece : pieces)
        for (const double t : {0.0, 0.5, 1.0}) {
            const double x = piece.from.x + (piece.to.x - piece.from.x) * t;
            const double y = piece.from.y + (piece.to.y - piece.from.y) * t;
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const QColor expected = piece.green ? QColor(Qt::green) : QColor(Qt::red);
            const QColor other = piece.green ? QColor(Qt::red) : QColor(Qt::green);
            EXPECT_TRUE(near(painted.image, x, y, expected)) << "where the painter draws the line";
            EXPECT_TRUE(near(preview, x, y, expected)) << "the line's pixels in the preview";
            EXPECT_FALSE(near(preview, x, y, other)) << "in its neighbour's look";
        }
    EXPECT_FALSE(viewtest::litNear(preview, toPixels.map(QPointF(5150, 4100)), 2)) << "a line not visible";
    for (const auto& [x, y] : {std::pair{7000.0, 4000.0}, {7300.0, 4000.0}, {7150.0, 4250.0}, {7075.0, 4125.0}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_TRUE(near(preview, x, y, QColor(Qt::blue))) << "the triangle's pixels, its closing side too";
    }
    EXPECT_TRUE(viewtest::litNear(preview, toPixels.map(QPointF(8700, 3800)), 0)) << "the half circle's lowest point";
}

}  // namespace
