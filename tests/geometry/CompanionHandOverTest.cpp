/*
 * Drives the geometry tool windows through their OK buttons and checks what each one hands to the
 * companion routine: the call text and the user variables recorded on the document with it. The
 * fixture's helpers read only the last recorded call, so each check after a click looks at that
 * click's hand-over. Other cases cover empty input boxes, a variable write that fails part way,
 * and a host release below 15, where the call is typed into the host and no record comes from
 * SendCommand.
 */
#include "geometry/Frm구름표시.h"
#include "geometry/Frm면적.h"
#include "geometry/frm선두께.h"
#include "geometry/frm선연결.h"
#include "geometry/frm원곡선.h"

#include "GeometryWorld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gmock/gmock.h>

namespace geometry {
namespace {

// Each test gets a fresh GeometryWorld through g, so calls recorded in one test never reach
// another.
class HandOverTest : public ::testing::Test {
protected:
    // Returns the named variable stored with the latest companion call. When no call was recorded,
    // it reports a failure and gives an empty Variant instead of reading from the empty list.
    cad::Variant Sent(const char* variable) {
        const auto& calls = g.world.doc()->companionCalls();
        EXPECT_FALSE(calls.empty());
        return calls.empty() ? cad::Variant() : calls.back().variables.at(QString::fromUtf8(variable));
    }
    // Gives an empty string when nothing was sent, so a comparison fails instead of the test
    // crashing.
    QString LastCall() {
        const auto& calls = g.world.doc()->companionCalls();
        return calls.empty() ? QString() : calls.back().call;
    }
    GeometryWorld g;
};

TEST_F(HandOverTest, EachWindowSendsItsCallWithItsVariables) {
    auto& width = g.Show<frm선두께>(QStringLiteral("Cmd선두께"));
    width.Cmd확인_Click();
    EXPECT_EQ(LastCall(), "(AcadQtb_PW)");
    // The width box is left as loaded, and the value handed over for it is 0.0.
    EXPECT_EQ(Sent("USERR1").toDouble(), 0.0);
    // The window hides itself once the call is handed over.
    EXPECT_FALSE(width.isVisible());

    auto& join = g.Show<frm선연결>(QStringLiteral("Cmd선연결"));
    join.Cmd확인_Click();
    EXPECT_EQ(LastCall(), "(AcadQtb_Pj)");

    auto& curve = g.Show<frm원곡선>(QStringLiteral("Cmd원곡선"));
    // The digits combo starts on "0.00". The value handed over is the combo's index, not its text:
    // index 0 sends 0.0 and index 4 sends 4.0.
    EXPECT_EQ(curve.Cbo자리수->currentText(), "0.00");
    curve.Txt글자크기->setText("3.5");
    curve.Cbo자리수->setCurrentIndex(0);
    curve.Cmd확인_Click();
    EXPECT_EQ(LastCall(), "(AcadQtb_TL)");
    EXPECT_EQ(Sent("USERR1").toDouble(), 3.5);
    EXPECT_EQ(Sent("USERR2").toDouble(), 0.0);
    curve.Cbo자리수->setCurrentIndex(4);
    curve.Cmd확인_Click();
    EXPECT_EQ(Sent("USERR2").toDouble(), 4.0);

    auto& area = g.Show<Frm면적>(QStringLiteral("Cmd면적"));
    EXPECT_EQ(area.Cbo자리수->currentText(), "0.00");
    area.Txt글자크기->setText("2");
    area.Cbo자리수->setCurrentIndex(3);
    // The checked box goes over as 1.0 in USERR3, and the header and trailer texts go over as
    // strings.
    area.Chk단위환산->setChecked(true);
    area.Txt머리글->setText("면적 = ");
    area.Txt꼬리글->setText("m²");
    area.Cmd확인_Click();
    EXPECT_EQ(LastCall(), "(AcadQtb_Aa)");
    EXPECT_EQ(Sent("USERR2").toDouble(), 3.0);
    EXPECT_EQ(Sent("USERR3").toDouble(), 1.0);
    EXPECT_EQ(Sent("USERS1").toText(), "면적 = ");
    EXPECT_EQ(Sent("USERS2").toText(), "m²");
    // The palette timer is running again after the hand-over.
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

TEST_F(HandOverTest, TheCloudRunsAtOnceWithHelpOffAndSuspendsSnapsOnlyAroundTheCall) {
    // OSMODE is set to a non-default value, so a restored setting can be told apart from a reset
    // one.
    g.world.doc()->SetVariable("OSMODE", std::int16_t(4));
    forms::Forms().Get<Frm구름표시>().Cmd확인_Click();  // what the one-click button runs with help off
    EXPECT_EQ(LastCall(), "(AcadQtb_Cloud)");
    EXPECT_FALSE(forms::Forms().Get<Frm구름표시>().isVisible());
    // The snap setting after the run equals the one set before it.
    EXPECT_EQ(g.Osmode(), 4);
}

TEST_F(HandOverTest, EmptyBoxesAreRefusedAndNothingIsSent) {
    struct Case {
        forms::ToolForm* form;
        QLineEdit* box;
        const char* title;
        const char* text;
    };
    auto& width = g.Show<frm선두께>(QStringLiteral("Cmd선두께"));
    auto& curve = g.Show<frm원곡선>(QStringLiteral("Cmd원곡선"));
    auto& area = g.Show<Frm면적>(QStringLiteral("Cmd면적"));
    // Each case clears one required box and clicks OK. The title and the text, trailing spaces
    // included, must match the message exactly.
    for (const Case& c : {Case{&width, width.Txt선두께, "선두께 입력오류", "선두께를 입력하시오.    "},
                          Case{&curve, curve.Txt글자크기, "글자크기 입력오류", "글자크기를 입력하시오.    "},
                          Case{&area, area.Txt글자크기, "글자크기 입력오류", "글자크기을 입력하시오.    "}}) {
        c.box->clear();
        c.form->Cmd확인_Click();
        EXPECT_EQ(g.world.dialogs.messages().back().title, c.title);
        EXPECT_EQ(g.world.dialogs.messages().back().text, c.text);
    }
    // None of the three windows got as far as the hand-over, so no call was recorded at all.
    EXPECT_TRUE(g.world.doc()->companionCalls().empty());
}

TEST_F(HandOverTest, AFailedVariableWriteSendsNothingAndTurnsTheTimerBackOn) {
    auto& area = g.Show<Frm면적>(QStringLiteral("Cmd면적"));
    area.Txt머리글->setText("A");
    g.world.doc()->SetVariable("USERS4", QStringLiteral("loaded"));
    // The third write (UserR3) fails: UserR1 and UserR2 were written before it, in order.
    g.world.host->injectFault(QStringLiteral("SetVariable"), cad::ErrorKind::InvalidInput, 2);
    area.Cmd확인_Click();
    EXPECT_TRUE(g.world.doc()->companionCalls().empty());
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
    // The digits combo was left on "0.00", index 2, so USERR2 holds 2.0. That write came before
    // the failing one and is not rolled back.
    EXPECT_EQ(g.world.doc()->GetVariable("USERR2").toDouble(), 2.0);
    // The header "A" is written after the failing write, so USERS1 keeps its empty value.
    EXPECT_EQ(g.world.doc()->GetVariable("USERS1").toText(), "");
    // The failure is reported on the palette.
    EXPECT_FALSE(g.world.palette->Message().isEmpty());
}

}  // namespace
}  // namespace geometry

namespace geometry {
namespace {

TEST(HandOverRelease, BelowFifteenTheCallIsTypedIntoTheHost) {
    // A release below 15 takes the path where the call is typed into the host.
    GeometryWorld g(QStringLiteral("14.01"));
    g.world.doc()->SetVariable("USERS4", QStringLiteral("loaded"));
    auto& width = g.Show<frm선두께>(QStringLiteral("Cmd선두께"));
    width.Txt선두께->setText("0.7");
    width.Cmd확인_Click();
    // Pumps the desktop's pending events so the typed call reaches the host before the checks run.
    g.world.desktop.pump();
    ASSERT_EQ(g.world.doc()->companionCalls().size(), 1u);
    EXPECT_EQ(g.world.doc()->companionCalls()[0].call, "(AcadQtb_PW)");
    EXPECT_EQ(g.world.doc()->companionCalls()[0].variables.at("USERR1").toDouble(), 0.7);
    // No command record may come from SendCommand.
    for (const auto& record : g.world.doc()->commandRecords())
        EXPECT_NE(record.source, cad::memory::CommandRecord::Source::SendCommand);
}

}  // namespace
}  // namespace geometry
