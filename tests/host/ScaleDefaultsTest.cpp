#include "host/ScaleDefaults.h"
#include "support/HostWorld.h"

#include <QLineEdit>

using testsupport::RecordingPaletteLink;

namespace {

TEST(DefaultTextHeight, AnEmptyBoxGetsTheScaleTimesTheFactor) {
    RecordingPaletteLink palette;
    struct Case {
        QString scale;
        QString box;
        double factor;
        QString expected;
    };
    const std::vector<Case> cases{
        {"100", "", 2.5, "250"},  {"50", "", 8, "400"},
        {"0.3", "", 1.5, "0.45"}, {"100", "7", 2.5, "7"},  // a box that holds text keeps it
        {"", "", 2.5, "0"},                                // no drawing attached yet: the scale counts as 0
        {"1:100", "", 4, "4"},                             // the leading number of the box
    };
    for (const Case& c : cases) {
        palette.scale = c.scale;
        QLineEdit box(c.box);
        host::DefaultTextHeight(&box, c.factor);
        EXPECT_EQ(box.text(), c.expected) << c.scale.toStdString() << " x " << c.factor;
    }
}

TEST(DefaultTextHeight, WithoutAPaletteTheScaleIsZero) {
    QLineEdit box;
    host::DefaultTextHeight(&box);
    EXPECT_EQ(box.text(), "0");
}

}  // namespace
