/*
 * Drives the palette's docking beside the host window on a 1920x1080 desktop double. Each
 * Timer1_Timer tick reads the host's placement and puts the palette at the host's right edge,
 * narrowing a host that leaves no room or restoring a maximised one. In those cases the palette
 * moves only on the following tick. Palette positions are compared in pixels, from its geometry in
 * twips divided by 15.
 */
#include "support/PaletteWorld.h"

#include <QCheckBox>

#include <cmath>

using testsupport::HostOptions;
using testsupport::PaletteWorld;

namespace {

using desktop::Rect;
using desktop::ShowState;
using desktop::WindowPlacement;

class Docking : public ::testing::Test {
protected:
    explicit Docking(HostOptions options = {.screen = {1920, 1080}}) : world(options) {}
    void SetUp() override {
        ASSERT_TRUE(world.load());
        // The palette is shown before any tick, so PaletteGeometry is valid from the first one.
        world.palette->show();  // its frame is known from here on
    }
    void placeHost(ShowState state, Rect rect) { world.desktop.setPlacement(world.hostWindow, {state, rect}); }
    WindowPlacement hostPlacement() { return *world.desktop.GetWindowPlacement(world.hostWindow); }
    // PaletteGeometry is in twips; dividing by 15 gives screen pixels.
    QPointF palettePixels() {
        const QRectF place = world.palette->PaletteGeometry();
        return {place.left() / 15, place.top() / 15};
    }
    int paletteWidth() { return static_cast<int>(std::lround(world.palette->PaletteGeometry().width() / 15)); }
    void tick() { world.palette->Timer1_Timer(); }

    PaletteWorld world;
};

TEST_F(Docking, ThePaletteSitsAtTheRightEdgeOfANormalHost) {
    placeHost(ShowState::Normal, {100, 50, 1100, 750});
    tick();
    EXPECT_EQ(palettePixels(), QPointF(1100, 50));
    EXPECT_EQ(hostPlacement().normalPosition, (Rect{100, 50, 1100, 750}));
    EXPECT_TRUE(world.desktop.placementChanges().empty());
}

// A host reaching x=1900 leaves too little room, so it is narrowed to 1920 minus the palette's
// width. In the same tick the palette still goes to the old edge at 1900, and it reaches the new
// edge on the next tick.
TEST_F(Docking, AHostTooWideIsNarrowedAndThePaletteReachesItsNewEdgeOnTheNextTick) {
    placeHost(ShowState::Normal, {0, 0, 1900, 800});
    tick();
    EXPECT_EQ(hostPlacement().normalPosition, (Rect{0, 0, 1920 - paletteWidth(), 800}));
    EXPECT_EQ(palettePixels(), QPointF(1900, 0));
    tick();
    EXPECT_EQ(palettePixels(), QPointF(1920 - paletteWidth(), 0));
}

// One tick makes two placement changes: first a restore to normal with the stored rectangle, then
// a resize to the free width and 1080 - 35 in height. The palette stays where it was until the
// second tick.
TEST_F(Docking, AMaximisedHostIsRestoredAndResizedAndThePaletteDocksOnTheNextTick) {
    placeHost(ShowState::Maximised, {200, 100, 900, 700});
    const QPointF before = palettePixels();
    tick();
    ASSERT_EQ(world.desktop.placementChanges().size(), 2u);
    EXPECT_EQ(world.desktop.placementChanges()[0].placement,
              (WindowPlacement{ShowState::Normal, Rect{200, 100, 900, 700}}));
    EXPECT_EQ(world.desktop.placementChanges()[1].placement,
              (WindowPlacement{ShowState::Normal, Rect{0, 0, 1920 - paletteWidth(), 1080 - 35}}));
    EXPECT_EQ(palettePixels(), before);
    tick();
    EXPECT_EQ(palettePixels(), QPointF(1920 - paletteWidth(), 0));
}

// Chk자동위치 starts checked, so a tick moves the hand-placed palette back to (1000,0). Once it is
// unchecked, the palette stays at (400,300).
TEST_F(Docking, APaletteMovedByHandGoesBackOnlyWithTheOptionOn) {
    placeHost(ShowState::Normal, {0, 0, 1000, 700});
    tick();
    world.palette->move(400, 300);
    tick();
    EXPECT_EQ(palettePixels(), QPointF(1000, 0));

    world.palette->Chk자동위치->setChecked(false);
    world.palette->move(400, 300);
    tick();
    EXPECT_EQ(palettePixels(), QPointF(400, 300));
}

// DockBesideHost hides the palette while the host is minimised and shows it again once the host is
// normal.
TEST_F(Docking, DockingCallWithAMinimisedHostHidesThePalette) {
    placeHost(ShowState::Minimised, {0, 0, 1000, 700});
    world.palette->DockBesideHost(world.hostWindow);
    EXPECT_FALSE(world.palette->isVisible());
    placeHost(ShowState::Normal, {0, 0, 1000, 700});
    world.palette->DockBesideHost(world.hostWindow);
    EXPECT_TRUE(world.palette->isVisible());
}

}  // namespace
