#include "geometry/ArcTools.h"
#include "geometry/FrmArc길이.h"
#include "geometry/FrmArc복사.h"

#include "GeometryWorld.h"

#include <QComboBox>
#include <QLineEdit>

#include <gmock/gmock.h>

#include <numbers>

namespace geometry {
namespace {

constexpr double Pi = std::numbers::pi;

TEST(ArcSpan, AlongTheArcAcrossZeroAndCounterClockwiseOnCircles) {
    // An arc from 300 to 60 degrees; picks at 330 and 30 degrees lie 60 degrees apart on it.
    EXPECT_NEAR(ArcSpan(11 * Pi / 6, Pi / 6, true, 5 * Pi / 3), Pi / 3, 1e-12);
    EXPECT_NEAR(ArcSpan(Pi / 6, 11 * Pi / 6, true, 5 * Pi / 3), Pi / 3, 1e-12);
    EXPECT_NEAR(ArcSpan(0, Pi / 2, false, 0), Pi / 2, 1e-12);
    EXPECT_NEAR(ArcSpan(Pi / 2, 0, false, 0), 3 * Pi / 2, 1e-12);
    EXPECT_GE(ArcSpan(1, 1, false, 0), 0);
}

class ArcWindowTest : public ::testing::Test {
protected:
    GeometryWorld g;
};

TEST_F(ArcWindowTest, CopiesTurnedAlongTheArcAndTheObjectEndsTurnedByAll) {
    auto arc = g.Model().AddArc({0, 0, 0}, 100, 0, Pi);
    auto object = g.Line({100, 0, 0}, {110, 0, 0});
    auto& form = g.Show<FrmArc복사>(QStringLiteral("CmdArc복사"));
    form.Txt복사거리->setText("10");
    form.Txt복사반복->setText("2.5");  // two copies
    g.world.doc()->SetVariable("OSMODE", std::int16_t(2));
    g.world.script().pick(arc).select({object});
    const int before = g.Model().Count();
    form.Cmd확인_Click();
    EXPECT_EQ(g.Model().Count(), before + 2);
    auto firstCopy = cad::entityAs<cad::Line>(g.Model().Item(before));
    EXPECT_NEAR(firstCopy->StartPoint().x, 100, 1e-9);
    EXPECT_NEAR(object->StartPoint().x, 100 * std::cos(0.2), 1e-5);
    EXPECT_NEAR(object->StartPoint().y, 100 * std::sin(0.2), 1e-5);
    EXPECT_FALSE(arc->isHighlighted());
    EXPECT_EQ(g.Osmode(), 2);
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
    EXPECT_THROW(g.world.doc()->SelectionSets()->Item(QStringLiteral("SSET")), cad::Error);
}

TEST_F(ArcWindowTest, CopyInputsAreCheckedFirst) {
    auto& form = g.Show<FrmArc복사>(QStringLiteral("CmdArc복사"));
    form.Cmd확인_Click();  // distance "0"
    EXPECT_EQ(g.world.dialogs.messages().back().title, "복사거리 입력오류");
    form.Txt복사거리->setText("5");
    form.Txt복사반복->setText("0.4");
    form.Cmd확인_Click();
    EXPECT_EQ(g.world.dialogs.messages().back().title, "반복횟수 입력오류");
    EXPECT_EQ(g.world.dialogs.messages().back().icon, ui::Icon::Information);
    EXPECT_TRUE(g.world.script().requests().empty());
}

TEST_F(ArcWindowTest, ALineIsRefusedAndPickedAgainThenTheLengthIsShown) {
    auto line = g.Line({0, 0, 0}, {50, 50, 0});
    auto circle = g.Model().AddCircle({0, 0, 0}, 10);
    auto& form = g.Show<FrmArc길이>(QStringLiteral("CmdArc길이"));
    EXPECT_EQ(form.Cbo자리수->currentText(), "#,###");
    form.Cbo자리수->setCurrentIndex(4);
    g.world.script().pick(line).pick(circle).angle(0).angle(Pi / 2);
    form.Cmd확인_Click();
    const auto& messages = g.world.dialogs.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "원호만을 선택하시오.");
    EXPECT_EQ(messages[0].title, "원호 선택 오류");
    EXPECT_EQ(messages[1].text, "15.708");
    EXPECT_EQ(messages[1].title, "원호의 길이");
    EXPECT_FALSE(line->isHighlighted());
    EXPECT_FALSE(circle->isHighlighted());
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

TEST_F(ArcWindowTest, ACancelledPickEndsQuietly) {
    auto& form = g.Show<FrmArc길이>(QStringLiteral("CmdArc길이"));
    form.Cmd확인_Click();
    EXPECT_TRUE(g.world.dialogs.messages().empty());
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

}  // namespace
}  // namespace geometry

namespace geometry {
namespace {

TEST(ArcCopyFailure, KeepsTheCopiesMadeAndSaysSo) {
    GeometryWorld g;
    auto arc = g.Model().AddArc({0, 0, 0}, 100, 0, 3);
    auto object = g.Line({100, 0, 0}, {110, 0, 0});
    auto& form = g.Show<FrmArc복사>(QStringLiteral("CmdArc복사"));
    form.Txt복사거리->setText("10");
    form.Txt복사반복->setText("3");
    g.world.doc()->SetVariable("OSMODE", std::int16_t(6));
    g.world.script().pick(arc).select({object});
    g.world.host->injectFault(QStringLiteral("Rotate"), cad::ErrorKind::InvalidInput, 1);
    const int before = g.Model().Count();
    form.Cmd확인_Click();
    EXPECT_EQ(g.Model().Count(), before + 2);
    EXPECT_THAT(g.world.palette->Message().toStdString(), testing::HasSubstr("2"));
    EXPECT_EQ(g.Osmode(), 6);
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
    EXPECT_FALSE(arc->isHighlighted());
}

}  // namespace
}  // namespace geometry
