#include "geometry/DimensionTidying.h"
#include "geometry/Frm그림자상자.h"
#include "geometry/Frm원크기.h"
#include "geometry/Frm치수정리.h"
#include "geometry/ShadowBoxes.h"

#include "GeometryWorld.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace geometry {
namespace {

TEST(ShadowBoxes, CornersOfTheThreeSizeModes) {
    struct Case {
        BoxCorners box;
        cad::Point3 p1, p2;
    };
    const Case cases[] = {
        {ScaledSheetBox({100, 50, 0}, 2), {100, 50, 0}, {1782, 1238, 0}},
        {TypedSizeBox({0, 0, 0}, -100, 50), {0, 0, 0}, {-100, 50, 0}},
        {PickedBox({50, 80, 0}, {10, 20, 0}), {10, 20, 0}, {50, 80, 0}},
        {PickedBox({10, 80, 0}, {50, 20, 0}), {10, 20, 0}, {50, 80, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.box.p1, c.p1);
        EXPECT_EQ(c.box.p2, c.p2);
    }
    EXPECT_EQ(BoxVertices({{0, 0, 0}, {100, 50, 0}}),
              (std::vector<double>{0, 0, 0, 100, 0, 0, 100, 50, 0, 0, 50, 0, 0, 0, 0}));
    EXPECT_EQ(ShadowVertices({{0, 0, 0}, {100, 50, 0}}, 1.5),
              (std::vector<double>{1.5, -0.75, 0, 100.75, -0.75, 0, 100.75, 48.5, 0}));
    // A box of negative typed size gets its shadow on its true right and bottom edges.
    EXPECT_EQ(ShadowVertices(TypedSizeBox({0, 0, 0}, -100, -50), 2),
              (std::vector<double>{-98, -51, 0, 1, -51, 0, 1, -2, 0}));
}

class BoxWindowTest : public ::testing::Test {
protected:
    GeometryWorld g;
};

TEST_F(BoxWindowTest, DrawsTheBoxAndItsWideShadow) {
    g.world.palette->SetScaleText("100");
    auto& form = g.Show<Frm그림자상자>(QStringLiteral("Cmd그림자상자"));
    EXPECT_EQ(form.Txt그림자->text(), "150");
    EXPECT_FALSE(form.Txt그림자->isEnabled());
    EXPECT_FALSE(form.TxtX->isEnabled());
    form.Chk그림자->click();
    form.Txt그림자->setText("1.5");
    g.world.script().point({100, 50, 0}).point({0, 0, 0});
    form.Cmd확인_Click();
    ASSERT_EQ(g.Model().Count(), 2);
    auto box = cad::entityAs<cad::Polyline>(g.Model().Item(0));
    auto shadow = cad::entityAs<cad::Polyline>(g.Model().Item(1));
    ASSERT_TRUE(box && shadow);
    EXPECT_EQ(box->Coordinates(), (std::vector<double>{0, 0, 0, 100, 0, 0, 100, 50, 0, 0, 50, 0, 0, 0, 0}));
    double w0 = 0, w1 = 0;
    shadow->GetWidth(1, w0, w1);
    EXPECT_EQ(w0, 1.5);
    EXPECT_EQ(w1, 1.5);
    EXPECT_EQ(g.world.script().prompts(),
              QStringList({"상자가 그려질 한점을 선택하시오 : ", "상자가 그려질 다른점을 선택하시오 : "}));
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

TEST_F(BoxWindowTest, RefusesAZeroFactorAndANegativeShadow) {
    auto& form = g.Show<Frm그림자상자>(QStringLiteral("Cmd그림자상자"));
    form.Opt배율->setChecked(true);
    form.Txt배율->setText("0");
    form.Cmd확인_Click();
    EXPECT_EQ(g.world.dialogs.messages().back().text, "정확한 값을 입력하세요.");
    EXPECT_EQ(g.world.dialogs.messages().back().title, "입력 오류");
    form.Txt배율->setText("1");
    form.Chk그림자->click();
    form.Txt그림자->setText("-1");
    const auto before = g.world.dialogs.messages().size();
    form.Cmd확인_Click();
    EXPECT_EQ(g.world.dialogs.messages().size(), before + 1);
    EXPECT_EQ(g.Model().Count(), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

TEST_F(BoxWindowTest, CircleRadiusChangesEveryPickedCircleOnly) {
    g.world.palette->SetScaleText("10");
    auto& form = g.Show<Frm원크기>(QStringLiteral("Cmd원크기"));
    EXPECT_EQ(form.Txt원크기->text(), "40");
    auto a = g.Model().AddCircle({0, 0, 0}, 3);
    auto b = g.Model().AddCircle({50, 0, 0}, 12);
    auto arc = g.Model().AddArc({0, 0, 0}, 7, 0, 1);
    form.Txt원크기->setText("5mm");
    g.world.script().window({-100, -100, 0}, {100, 100, 0}).enter();
    form.Cmd확인_Click();
    EXPECT_EQ(a->Radius(), 5);
    EXPECT_EQ(b->Radius(), 5);
    EXPECT_EQ(arc->Radius(), 7);
    for (const char* bad : {"", "0", "-2"}) {
        form.Txt원크기->setText(QString::fromUtf8(bad));
        form.Cmd확인_Click();
        EXPECT_EQ(g.world.dialogs.messages().back().title, "원 반지름 입력오류");
    }
}

TEST_F(BoxWindowTest, DimensionTidyingMovesLinearDimensionLinesToThePoint) {
    auto rotated = cad::Dimension::create(cad::Dimension::Kind::Rotated, {0, 0, 0}, {100, 0, 0}, {50, 20, 0});
    auto aligned = cad::Dimension::create(cad::Dimension::Kind::Aligned, {0, 0, 0}, {0, 100, 0}, {-20, 50, 0});
    auto radial = cad::Dimension::create(cad::Dimension::Kind::Radial, {0, 0, 0}, {10, 0, 0}, {30, 0, 0});
    for (const auto& d : {rotated, aligned, radial}) {
        g.Model().AddEntity(d);
        d->setTextHeight(2);
    }
    auto& form = g.Show<Frm치수정리>(QStringLiteral("Cmd치수정리"));
    g.world.script().select({rotated, aligned, radial}).point({70, -40, 0});
    form.Cmd확인_Click();
    // The text stands on the line through the point: its middle one text height half above it.
    EXPECT_NEAR(rotated->TextPosition().y, -40 + 1, 1e-9);
    EXPECT_NEAR(rotated->TextPosition().x, 50, 1e-9);
    EXPECT_NEAR(aligned->TextPosition().x, 70 - 1, 1e-9);
    EXPECT_EQ(rotated->ExtLine1Point(), (cad::Point3{0, 0, 0}));
    EXPECT_EQ(radial->TextPosition(), (cad::Point3{30, 0, 0}));
    EXPECT_EQ(g.world.palette->Message(), "치수 2개 정리, 1개 그대로");
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

}  // namespace
}  // namespace geometry
