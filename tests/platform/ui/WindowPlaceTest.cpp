#include "platform/ui/WindowPlace.h"

#include "platform/ui/Twips.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct KeptCase {
    const char* what;
    QRect outer;
    QRect expected;
};

class KeptInsideTest : public ::testing::TestWithParam<KeptCase> {};

// A work area of 1600 x 960 below a 40-pixel panel.
const QRect kArea(0, 40, 1600, 960);

TEST_P(KeptInsideTest, AWindowStandsWholeOnTheWorkArea) {
    EXPECT_EQ(ui::keptInside(GetParam().outer, kArea), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, KeptInsideTest,
    ::testing::Values(KeptCase{"inside", QRect(100, 100, 300, 200), QRect(100, 100, 300, 200)},
                      KeptCase{"above the top", QRect(100, 24, 300, 200), QRect(100, 40, 300, 200)},
                      KeptCase{"beyond the right", QRect(1500, 100, 300, 200), QRect(1300, 100, 300, 200)},
                      KeptCase{"below the bottom", QRect(100, 900, 300, 200), QRect(100, 800, 300, 200)},
                      KeptCase{"left of the screen", QRect(-50, 100, 300, 200), QRect(0, 100, 300, 200)},
                      KeptCase{"taller than the area", QRect(100, 0, 300, 2000), QRect(100, 40, 300, 960)}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(KeptInside, NoAreaKeepsThePlace) { EXPECT_EQ(ui::keptInside(QRect(-5, -5, 10, 10), QRect()), QRect(-5, -5, 10, 10)); }

// A window manager framing a window may move it on its way (its own placement, a client
// position read before the frame's size): a place worked out from the window then, as a
// resize handler changing the height does, must not take that passing state for the place.
TEST(PlaceWindow, AWindowBeingPlacedReportsItsPlaceNotWhereTheWindowManagerHasItNow) {
    // Without a frame yet: the place is held until the frame comes.
    QWidget window(nullptr, Qt::FramelessWindowHint);
    const QRect place(300, 120, 400, 250);
    ui::placeWindow(&window, place);
    window.show();
    window.move(310, 96);
    EXPECT_EQ(ui::outerGeometry(&window), place);
    EXPECT_EQ(ui::toPixels(ui::geometryTwips(&window)), place);

    const QRect taller(300, 120, 400, 300);
    ui::placeWindow(&window, taller);
    EXPECT_EQ(ui::outerGeometry(&window), taller);
}

TEST(PlaceWindow, AHiddenWindowReportsWhereItIs) {
    QWidget window;
    ui::placeWindow(&window, QRect(300, 120, 400, 250));
    window.move(20, 30);
    EXPECT_EQ(ui::outerGeometry(&window).topLeft(), QPoint(20, 30));
}

}  // namespace
