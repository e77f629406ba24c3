// The order a drawing's author set for drawing its entities (its draw order table), read from
// the file and followed by the host window: fills put below their boundary lines stay below.

#include "Pixels.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/cad/view/Thumbnail.h"
#include "support/ViewDrawings.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace cad;

bool isRed(const QColor& c) { return c.red() > 150 && c.green() < 80 && c.blue() < 80; }
bool isWhite(const QColor& c) { return c.red() > 150 && c.green() > 150 && c.blue() > 150; }
bool isGreen(const QColor& c) { return c.green() > 150 && c.red() < 80 && c.blue() < 80; }

class DrawOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = memory::MemoryHost::create("15.0");
        host->setDrawingFiles(std::make_shared<memory::DxfDrawingFiles>());
    }
    // The drawing in the host's window, zoomed to its extents.
    void show(const QString& path) {
        window = std::make_unique<view::HostWindow>(host);
        window->resize(900, 700);
        QString error;
        ASSERT_TRUE(window->openDrawing(path, &error)) << error.toStdString();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->view()->zoomExtents();
        shoot();
    }
    // The window's drawing as it shows now.
    void shoot() {
        window->view()->repaint();
        shot = window->view()->grab().toImage();
        toPixels = window->view()->transform().worldToPixels();
    }
    // How many pixels within one of the world point pass the test.
    int near(double x, double y, bool (*ink)(const QColor&)) const {
        const QPointF at = toPixels.map(QPointF(x, y)) * shot.devicePixelRatio();
        int found = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p(static_cast<int>(std::floor(at.x())) + dx, static_cast<int>(std::floor(at.y())) + dy);
                if (shot.rect().contains(p) && ink(shot.pixelColor(p))) ++found;
            }
        return found;
    }

    std::shared_ptr<memory::MemoryHost> host;
    std::unique_ptr<view::HostWindow> window;
    QImage shot;
    QTransform toPixels;
    QTemporaryDir folder;
};

// The fixture: a white frame (0, 0)-(100, 60) and its diagonal, then a red solid fill of the
// frame, which the table puts below them (sort handle 10 against F0).
TEST_F(DrawOrderTest, TheTableOfTheFileIsRead) {
    const dxf::DxfDrawing drawing = dxf::readDxf(testsupport::ViewDrawing("sortents_draw_order.dxf"));
    ASSERT_EQ(drawing.drawOrders.size(), 1U);
    const dxf::DxfDrawOrder& order = drawing.drawOrders.front();
    EXPECT_EQ(order.blockName.toUpper(), QStringLiteral("*MODEL_SPACE"));
    ASSERT_EQ(order.sortHandles.size(), 6U);
    EXPECT_EQ(order.sortHandles[0], (std::pair<QString, QString>{QStringLiteral("8F"), QStringLiteral("10")}));
    EXPECT_EQ(order.sortHandles[1], (std::pair<QString, QString>{QStringLiteral("8A"), QStringLiteral("F0")}));
}

TEST_F(DrawOrderTest, FillTheTablePutsBelowItsBoundaryStaysBelowIt) {
    show(testsupport::ViewDrawing("sortents_draw_order.dxf"));
    // The lines over the fill: the diagonal and the frame's edges show white, not red.
    for (const QPointF& p : {QPointF(25, 15), QPointF(50, 30), QPointF(75, 45), QPointF(50, 0), QPointF(100, 30)}) {
        SCOPED_TRACE(testing::Message() << p.x() << ", " << p.y());
        EXPECT_GT(near(p.x(), p.y(), isWhite), 0);
    }
    // Away from the lines the fill shows.
    EXPECT_EQ(near(50, 10, isRed), 9);
    EXPECT_EQ(near(30, 45, isRed), 9);
}

// An entity added to the drawing comes after everything the table ordered: a green line drawn
// across the red fill shows over it.
TEST_F(DrawOrderTest, EntityAddedLaterIsDrawnOverTheTablesFill) {
    show(testsupport::ViewDrawing("sortents_draw_order.dxf"));
    const EntityPtr line = host->ActiveDocument()->ModelSpace()->AddLine({5, 10, 0}, {95, 10, 0});
    line->setColor(3);
    shoot();
    for (const double x : {20.0, 50.0, 80.0}) {
        SCOPED_TRACE(x);
        EXPECT_GT(near(x, 10, isGreen), 0) << "the line lies under the fill";
    }
    EXPECT_EQ(near(30, 45, isRed), 9);
}

// The preview a save writes follows the table too: where the diagonal crosses the fill, the
// line's white shows (a fill drawn over it would leave pure red).
TEST_F(DrawOrderTest, PreviewFollowsTheTable) {
    auto doc = std::dynamic_pointer_cast<memory::MemoryDocument>(
        host->Documents()->Open(testsupport::ViewDrawing("sortents_draw_order.dxf")));
    ASSERT_TRUE(doc);
    const QImage preview = view::RenderThumbnail(*doc, doc->modelSpaceEntities(), QSize(400, 300));
    ASSERT_FALSE(preview.isNull());
    shot = preview;
    toPixels = viewtest::previewToPixels(doc->modelSpaceEntities(), preview.size());
    int whiteOnTheDiagonal = 0;
    for (const double x : {20.0, 40.0, 60.0, 80.0}) whiteOnTheDiagonal += near(x, x * 0.6, isWhite) > 0 ? 1 : 0;
    EXPECT_EQ(whiteOnTheDiagonal, 4);
    EXPECT_EQ(near(50, 10, isRed), 9);
}

// A block's own table orders its entities wherever it is referenced: the red solid the block
// holds after its white line is drawn below it.
TEST_F(DrawOrderTest, BlockDrawsItsEntitiesInItsOwnOrder) {
    const QByteArray drawing =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1032\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n1\n 70\n2\n"
        "  0\nBLOCK_RECORD\n  5\nA1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n  2\n*Model_Space\n"
        "  0\nBLOCK_RECORD\n  5\nA2\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n  2\nFILLED\n"
        "  0\nENDTAB\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nBLOCKS\n"
        "  0\nBLOCK\n  5\nB1\n330\nA2\n  8\n0\n  2\nFILLED\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\nFILLED\n"
        "  0\nLINE\n  5\nB3\n330\nA2\n  8\n0\n 62\n7\n 10\n0\n 20\n5\n 30\n0\n 11\n10\n 21\n5\n 31\n0\n"
        "  0\nSOLID\n  5\nB4\n330\nA2\n  8\n0\n 62\n1\n 10\n0\n 20\n0\n 30\n0\n 11\n10\n 21\n0\n 31\n0\n"
        " 12\n0\n 22\n10\n 32\n0\n 13\n10\n 23\n10\n 33\n0\n"
        "  0\nENDBLK\n  5\nB2\n330\nA2\n  8\n0\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  5\nC1\n  8\n0\n  2\nFILLED\n 10\n0\n 20\n0\n 30\n0\n"
        "  0\nENDSEC\n"
        "  0\nSECTION\n  2\nOBJECTS\n"
        "  0\nSORTENTSTABLE\n  5\nD2\n330\nD1\n100\nAcDbSortentsTable\n330\nA2\n331\nB4\n  5\nB0\n331\nB3\n  5\nB5\n"
        "  0\nENDSEC\n  0\nEOF\n";
    const QString path = folder.filePath(QStringLiteral("block-order.dxf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(drawing);
    }
    show(path);
    EXPECT_GT(near(5, 5, isWhite), 0);
    EXPECT_EQ(near(5, 2, isRed), 9);
}

}  // namespace
