/*
 * Checks the host helpers that add a single-line text with its middle on a given point, aligned
 * centre, right or left. Each case adds one text through the connected host and finds it at the
 * next model-space index. It then compares the text's bounding box with the point.
 */
#include "host/AlignedText.h"
#include "host/HostLink.h"
#include "platform/cad/Cad.h"
#include "support/HostWorld.h"

#include <gmock/gmock.h>

#include <functional>

using testsupport::HostTest;

namespace {

class AlignedText : public HostTest {
protected:
    // Each test needs the host connection first; a failed connection stops the test.
    void SetUp() override { ASSERT_TRUE(host::ConnectToHost()); }
};

TEST_F(AlignedText, PutsTheTextsMiddlePointOnThePoint) {
    struct Case {
        std::function<void(const QString&, const cad::Point3&, float)> add;
        std::int16_t horizontal;
        double expectedX;  // of the box edge or centre that lies on the point
        int edge;          // -1 left edge, 0 centre, 1 right edge
    };
    const cad::Point3 at{100, 50, 0};
    const std::vector<Case> cases{
        {host::AddTextMiddleCenter, cad::HorizontalCenter, at.x, 0},
        {host::AddTextMiddleRight, cad::HorizontalRight, at.x, 1},
        {host::AddTextMiddleLeft, cad::HorizontalLeft, at.x, -1},
    };
    for (const Case& c : cases) {
        const int before = world.doc()->ModelSpace()->Count();
        c.add("1,250", at, 2.5f);
        ASSERT_EQ(world.doc()->ModelSpace()->Count(), before + 1);
        auto text = cad::entityAs<cad::Text>(world.doc()->ModelSpace()->Item(before));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->TextString(), "1,250");
        EXPECT_EQ(text->Height(), 2.5);
        EXPECT_EQ(text->HorizontalAlignment(), c.horizontal);
        EXPECT_EQ(text->VerticalAlignment(), cad::VerticalMiddle);
        cad::Point3 low, high;
        text->GetBoundingBox(low, high);
        // Vertical middle alignment puts the box's mid-height exactly on y 50.
        EXPECT_DOUBLE_EQ((low.y + high.y) / 2, at.y);
        // Picks the part of the box that the alignment pins to the point: the left edge for left,
        // the right edge for right, and the centre otherwise.
        const double x = c.edge < 0 ? low.x : c.edge > 0 ? high.x : (low.x + high.x) / 2;
        EXPECT_DOUBLE_EQ(x, c.expectedX);
    }
}

TEST_F(AlignedText, ARefusedHeightReachesTheCaller) {
    // A zero height is refused by the host, and the error is passed on to the caller.
    EXPECT_THROW(host::AddTextMiddleCenter("A", {0, 0, 0}, 0.0f), cad::Error);
}

}  // namespace
