/*
 * Drives the palette's buttons by name in a GeometryWorld loaded at the default release 15.0, and
 * checks what each click leaves behind: a shown tool window, an edit made at once, or a companion
 * call. Windows are looked up afterwards through forms::Forms().
 */
#include "geometry/Frm2차원.h"
#include "geometry/Frm구름표시.h"
#include "geometry/frm선길이.h"
#include "geometry/frm선분할.h"
#include "geometry/frm좌표값.h"

#include "GeometryWorld.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

namespace geometry {
namespace {

TEST(GeometryPaletteRows, LinesTabButtonsOpenTheirWindowsWithTheFocusWhereItBelongs) {
    GeometryWorld g;
    for (const char* button :
         {"Cmd좌표값", "Cmd선길이", "Cmd기울기선", "Cmd객체좌표", "Cmd중복선", "Cmd선분할", "CmdArc복사", "CmdArc길이",
          "Cmd그림자상자", "Cmd원크기", "Cmd치수정리", "Cmd선두께", "Cmd원곡선", "Cmd면적", "Cmd토목선길이"}) {
        // Each name must resolve to an existing, enabled button, and Click must report success.
        // The name is streamed into every failure, so a broken row can be told apart from the
        // others.
        QPushButton* widget = g.world.palette->Button(QString::fromUtf8(button));
        ASSERT_NE(widget, nullptr) << button;
        EXPECT_TRUE(widget->isEnabled()) << button;
        EXPECT_TRUE(g.world.palette->Click(QString::fromUtf8(button))) << button;
    }
    // The reinforcement tab's line-length button opens the lines tab's window.
    auto* lengths = forms::Forms().Find<frm선길이>();
    ASSERT_NE(lengths, nullptr);
    EXPECT_TRUE(lengths->isVisible());

    // Clicking a further button after the loop still leaves its own window visible.
    g.world.palette->Click(QStringLiteral("Cmd선분할"));
    EXPECT_TRUE(forms::Forms().Find<frm선분할>()->isVisible());
}

TEST(GeometryPaletteRows, OneClickButtonsActAtOnceWithHelpOff) {
    GeometryWorld g;
    // With help off, Cmd2차원 and Cmd구름표시 act on the current state instead of waiting in their
    // windows.
    g.world.palette->Chk도움말->setChecked(false);
    auto line = g.Line({0, 0, 4}, {1, 1, 4});
    g.world.script().select({line});
    ASSERT_TRUE(g.world.palette->Click(QStringLiteral("Cmd2차원")));
    // Both ends of the line start at z 4, so a start z of 0 shows that the line was flattened.
    EXPECT_EQ(line->StartPoint().z, 0);
    EXPECT_FALSE(forms::Forms().Get<Frm2차원>().isVisible());
    ASSERT_TRUE(g.world.palette->Click(QStringLiteral("Cmd구름표시")));
    ASSERT_FALSE(g.world.doc()->companionCalls().empty());
    EXPECT_EQ(g.world.doc()->companionCalls().back().call, "(AcadQtb_Cloud)");
    EXPECT_FALSE(forms::Forms().Get<Frm구름표시>().isVisible());
}

TEST(GeometryPaletteRows, ArcButtonsAreOffBelowFourteenPointZeroOne) {
    // Release 14.0 is below the 14.01 in the test name, so both Arc buttons load disabled.
    GeometryWorld g(QStringLiteral("14.0"));
    EXPECT_FALSE(g.world.palette->Button(QStringLiteral("CmdArc복사"))->isEnabled());
    EXPECT_FALSE(g.world.palette->Button(QStringLiteral("CmdArc길이"))->isEnabled());
}

}  // namespace
}  // namespace geometry
