/*
 * Checks the twips-per-pixel factors and the conversions built on them. By default a factor comes
 * from the primary screen's logical DPI. setTwipsPerPixel fixes the factors until
 * clearTwipsPerPixel, which TearDown calls so later tests get the DPI default. Conversions round
 * to the nearest pixel on each axis, and screen size and widget geometry are read or set in twips.
 */
#include "platform/ui/Twips.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/desktop/FakeDesktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gmock/gmock.h>

namespace {

class TwipsTest : public ::testing::Test {
protected:
    void TearDown() override { ui::clearTwipsPerPixel(); }
};

TEST_F(TwipsTest, ComeFromTheScreensLogicalDpiUnlessFixed) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // 1440 twips to the inch divided by the logical dots per inch, so 96 DPI gives 15.
    EXPECT_DOUBLE_EQ(ui::TwipsPerPixelX(), 1440.0 / screen->logicalDotsPerInchX());
    ui::setTwipsPerPixel(12, 15);
    EXPECT_EQ(ui::TwipsPerPixelX(), 12);
    EXPECT_EQ(ui::TwipsPerPixelY(), 15);
    ui::clearTwipsPerPixel();
    EXPECT_DOUBLE_EQ(ui::TwipsPerPixelY(), 1440.0 / screen->logicalDotsPerInchY());
    EXPECT_THROW(ui::setTwipsPerPixel(0, 15), std::invalid_argument);
}

TEST_F(TwipsTest, ConvertBothWaysWithTheirOwnAxis) {
    // X uses 15 twips per pixel and Y uses 12, so the same twips give different pixels: 1380 gives
    // 92 in X and 115 in Y.
    ui::setTwipsPerPixel(15, 12);
    struct Case {
        double twips;
        int pixelsX;
        int pixelsY;
    };
    const Case cases[] = {
        {1380, 92, 115}, {1000, 67, 83},  // 66.67 and 83.33 round to the nearest pixel
        {7.5, 1, 1},                      // a half rounds away from zero
        {-7.5, -1, -1},  {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::toPixelsX(c.twips), c.pixelsX) << c.twips;
        EXPECT_EQ(ui::toPixelsY(c.twips), c.pixelsY) << c.twips;
    }
    // Whole pixels convert to twips and back unchanged.
    for (int pixels : {0, 1, 92, 1919}) {
        EXPECT_EQ(ui::toPixelsX(ui::toTwipsX(pixels)), pixels);
        EXPECT_EQ(ui::toPixelsY(ui::toTwipsY(pixels)), pixels);
    }
    // x 60/15 = 4, y 120/12 = 10, width 1275/15 = 85, height 255/12 = 21.25, rounded to 21.
    EXPECT_EQ(ui::toPixels(QRectF(60, 120, 1275, 255)), QRect(4, 10, 85, 21));
}

TEST_F(TwipsTest, ScreenSizeIsTheDesktopsPixelsTimesTheFactors) {
    desktop::FakeDesktop fake;
    // The fake desktop stays installed while `installed` is in scope, so ScreenWidth reads its
    // pixel size.
    desktop::ScopedDesktop installed(fake);
    fake.setScreenSize({1920, 1080});
    ui::setTwipsPerPixel(15, 15);
    // 1920 × 15 = 28800 and 1080 × 15 = 16200.
    EXPECT_EQ(ui::ScreenWidth(), 28800);
    EXPECT_EQ(ui::ScreenHeight(), 16200);
}

TEST_F(TwipsTest, ControlGeometryIsSetAndReadInTwips) {
    ui::setTwipsPerPixel(15, 15);
    QWidget parent;
    auto* child = new QWidget(&parent);
    ui::setGeometryTwips(child, QRectF(60, 9300, 1275, 135));
    // 9300/15 = 620 and 135/15 = 9. Each value divides exactly, so the twips read back unchanged.
    EXPECT_EQ(child->geometry(), QRect(4, 620, 85, 9));
    EXPECT_EQ(ui::geometryTwips(child), QRectF(60, 9300, 1275, 135));
}

}  // namespace
