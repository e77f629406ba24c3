/*
 * Checks that SetTopmost picks the z-order band from its flag, takes either a widget or a desktop
 * handle, and shows a hidden widget without activating it. The fake desktop records each z-order
 * change for comparison.
 */
#include "host/Topmost.h"
#include "support/HostWorld.h"

#include <QWidget>

using testsupport::HostTest;

namespace {

using Change = desktop::FakeDesktop::TopmostChange;

TEST(SetTopmost, FlagsChooseTheBandAndAHiddenWindowIsShownWithoutActivation) {
    testsupport::HostWorld world;
    QWidget window;
    const desktop::Handle handle = world.desktop.hWnd(&window);

    // Flag 0 gives NotTopmost and -1 gives Topmost. Any other value, such as 7, gives Top, which
    // raises the window within its band.
    host::SetTopmost(&window, 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(world.desktop.isTopmost(handle));

    host::SetTopmost(handle, -1);
    EXPECT_TRUE(world.desktop.isTopmost(handle));

    host::SetTopmost(handle, 7);
    EXPECT_TRUE(world.desktop.isTopmost(handle));  // raised within its band only

    const std::vector<Change> expected{
        {handle, desktop::ZOrder::NotTopmost}, {handle, desktop::ZOrder::Topmost}, {handle, desktop::ZOrder::Top}};
    EXPECT_EQ(world.desktop.topmostChanges(), expected);
    EXPECT_TRUE(world.desktop.activations().empty());
}

}  // namespace
