/*
 * Checks the slope-line tools: pure functions that place a line's end from a slope, label it and
 * read a slope back, and the Frm기울기선 window that uses them. Cmd확인 draws through two scripted
 * picks. Cmd알아보기 reads a picked line and shows the result in a system-modal box. A skew factor
 * derived from an angle corrects both the computed end and the drawn label.
 */
#include "geometry/SlopeLines.h"
#include "geometry/Frm기울기선.h"

#include "GeometryWorld.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <cmath>

namespace geometry {
namespace {

TEST(SlopeEndPoint, RatioComputesTheRunPercentTheRiseTowardsTheSecondPick) {
    struct Case {
        SlopeMode mode;
        double value;
        cad::Point3 p1, p2, end;
    };
    // The rise is the second pick's y offset from the first. In ratio mode the run is ratio × rise
    // toward the second pick's side, so 1.5 × 10 = 15. In percent mode the run is the x offset and
    // the rise is percent × run / 100, carrying the second pick's sign, so 2% of 100 = 2. In the
    // first case z comes from the first pick, not the second.
    const Case cases[] = {
        {SlopeMode::Ratio, 1.5, {0, 0, 1}, {5, 10, 0}, {15, 10, 1}},
        {SlopeMode::Ratio, 1.5, {0, 0, 0}, {-5, -10, 0}, {-15, -10, 0}},  // to the left
        {SlopeMode::Percent, 2, {0, 0, 0}, {100, 30, 0}, {100, 2, 0}},
        {SlopeMode::Percent, 2, {0, 0, 0}, {100, -30, 0}, {100, -2, 0}},  // going down
    };
    for (const Case& c : cases) {
        const cad::Point3 e = SlopeEndPoint(c.mode, c.value, c.p1, c.p2, 1);
        EXPECT_NEAR(e.x, c.end.x, 1e-12);
        EXPECT_NEAR(e.y, c.end.y, 1e-12);
        EXPECT_EQ(e.z, c.end.z);
    }
    // SkewFactor(30) lies just above 0.5, and SkewFactor(0) is exactly 1.
    const double f = SkewFactor(30);
    EXPECT_GT(f, 0.5);
    EXPECT_NEAR(f, 0.5, 1e-9);
    EXPECT_EQ(SkewFactor(0), 1.0);
    // The factor divides the ratio run, 1.5 × 10 / 0.5 = 30, and multiplies the percent rise, 2 ×
    // 0.5 = 1.
    EXPECT_NEAR(SlopeEndPoint(SlopeMode::Ratio, 1.5, {0, 0, 0}, {1, 10, 0}, f).x, 30, 1e-6);
    EXPECT_NEAR(SlopeEndPoint(SlopeMode::Percent, 2, {0, 0, 0}, {100, 1, 0}, f).y, 1, 1e-6);
}

TEST(SlopeDrawLabel, TypedTextWithoutSkewCorrectedPatternWithSkew) {
    // Without skew the typed text is used as it stands. With skew, the corrected values 3 and 1
    // are written with a trailing point.
    EXPECT_EQ(SlopeDrawLabel(SlopeMode::Ratio, "1.5", 1.5, 0, 1), "1:1.5");
    EXPECT_EQ(SlopeDrawLabel(SlopeMode::Ratio, "1.5", 1.5, 30, SkewFactor(30)), "1:3.");
    EXPECT_EQ(SlopeDrawLabel(SlopeMode::Percent, "2", 2, 0, 1), "2%");
    EXPECT_EQ(SlopeDrawLabel(SlopeMode::Percent, "2", 2, 30, SkewFactor(30)), "1.%");
}

TEST(SlopeLabelPlacement, AboveTheMiddleReadingLeftToRightAndNeverDividingByZero) {
    const auto falling = SlopeLabelPlacement({0, 10, 2}, {20, 0, 0}, 3);
    ASSERT_TRUE(falling);
    // From (0,10,2) to (20,0,0) the label sits at the midpoint (10,5), raised by 2 for height 3,
    // and takes the first point's z. Its rotation is negative because the line falls.
    EXPECT_EQ(falling->at, (cad::Point3{10, 5 + 2, 2}));
    EXPECT_LT(falling->rotation, 0);
    const auto backwards = SlopeLabelPlacement({20, 0, 0}, {0, 10, 0}, 3);
    // Swapping the ends gives the same rotation, so the label reads left to right either way.
    EXPECT_NEAR(backwards->rotation, falling->rotation, 1e-7);
    const auto vertical = SlopeLabelPlacement({0, 0, 0}, {0, 10, 0}, 3);
    ASSERT_TRUE(vertical);
    EXPECT_NEAR(vertical->rotation, 3.14159265358979 / 2, 1e-6);
    // Coincident ends give no placement rather than dividing by a zero length.
    EXPECT_FALSE(SlopeLabelPlacement({1, 1, 0}, {1, 1, 0}, 3));
}

TEST(ReadSlope, GivesBothReadingsAndNothingForAxisParallelLines) {
    const auto reading = ReadSlope({0, 0, 0}, {15, 10, 0});
    ASSERT_TRUE(reading);
    // For (0,0)-(15,10) the ratio is run over rise, 15 / 10 = 1.5, and the percent is rise over
    // run, 10 / 15 × 100 ≈ 66.667.
    EXPECT_FLOAT_EQ(reading->ratio, 1.5f);
    EXPECT_FLOAT_EQ(reading->percent, 66.666664f);
    EXPECT_EQ(SlopeReadLabel(*reading, SlopeMode::Ratio), "1 : 1.5");
    EXPECT_EQ(SlopeReadLabel(*reading, SlopeMode::Percent), "66.667 %");
    EXPECT_EQ(SlopeReadMessage(*reading), "선택하신 선의 기울기는   \n\n     ①  1 : 1.5\n\n     ②  66.667 %");
    // Horizontal and vertical lines give no reading.
    EXPECT_FALSE(ReadSlope({0, 0, 0}, {10, 0, 0}));
    EXPECT_FALSE(ReadSlope({0, 0, 0}, {0, 10, 0}));
}

class SlopeWindowTest : public ::testing::Test {
protected:
    Frm기울기선& Form() { return g.Show<Frm기울기선>(QStringLiteral("Cmd기울기선")); }
    // Searches from the newest entity backward, so the label texts added after the line are
    // skipped.
    std::shared_ptr<cad::Line> LastLine() {
        for (int i = g.Model().Count() - 1; i >= 0; --i)
            if (auto line = cad::entityAs<cad::Line>(g.Model().Item(i))) return line;
        return nullptr;
    }
    GeometryWorld g;
};

TEST_F(SlopeWindowTest, DrawsTheLineAndItsLabelAndReadsItBack) {
    auto& form = Form();
    // The height box stays disabled until Chk글자표시 is ticked.
    EXPECT_FALSE(form.Txt글자크기->isEnabled());
    form.Chk글자표시->click();
    EXPECT_TRUE(form.Txt글자크기->isEnabled());
    form.Txt글자크기->setText("3");
    g.world.doc()->SetVariable("OSMODE", std::int16_t(1));
    g.world.script().point({0, 0, 0}).point({2, 10, 0});
    form.Cmd확인_Click();
    auto line = LastLine();
    ASSERT_TRUE(line);
    // The default ratio 1.5 with picks (0,0) and (2,10) gives a rise of 10 and a run of 15.
    EXPECT_EQ(line->EndPoint(), (cad::Point3{15, 10, 0}));
    auto label = g.Texts().at(0);
    EXPECT_EQ(label->TextString(), "1:1.5");
    EXPECT_EQ(label->HorizontalAlignment(), cad::HorizontalCenter);
    EXPECT_EQ(label->VerticalAlignment(), cad::VerticalBottom);
    // The label is aligned centre-bottom at the midpoint (7.5, 5), lifted to y 7 for height 3, and
    // turned by atan(10/15).
    EXPECT_EQ(label->TextAlignmentPoint(), (cad::Point3{7.5, 7, 0}));
    EXPECT_NEAR(label->Rotation(), std::atan(10.0 / 15), 1e-6);
    EXPECT_EQ(g.world.script().prompts(), QStringList({"1st Point : ", "2nd Point : "}));
    // OSMODE was set to 1 before drawing and is 1 again afterwards.
    EXPECT_EQ(g.Osmode(), 1);

    form.Chk글자표시->click();
    g.world.script().pick(line);
    form.Cmd알아보기_Click();
    const auto& box = g.world.dialogs.messages().back();
    EXPECT_EQ(box.title, "기울기 표시");
    EXPECT_EQ(box.modality, ui::Modality::System);
    EXPECT_THAT(box.text.toStdString(), testing::HasSubstr("1 : 1.5"));
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

TEST_F(SlopeWindowTest, ReadActionIsSilentOnAxisParallelLinesAndOtherObjects) {
    auto flat = g.Line({0, 0, 0}, {10, 0, 0});
    auto circle = g.Model().AddCircle({50, 50, 0}, 5);
    auto& form = Form();
    const auto before = g.world.dialogs.messages().size();
    g.world.script().pick(flat);
    form.Cmd알아보기_Click();
    g.world.script().pick(circle);
    form.Cmd알아보기_Click();
    // Neither the horizontal line nor the circle adds a message.
    EXPECT_EQ(g.world.dialogs.messages().size(), before);
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

TEST_F(SlopeWindowTest, EmptySlopeOfTheChosenModeIsRefused) {
    auto& form = Form();
    // Only the selected mode's box is checked: clearing Txt구배1 blocks the ratio mode.
    form.Txt구배1->clear();
    form.Cmd확인_Click();
    EXPECT_EQ(g.world.dialogs.messages().back().title, "기울기 입력오류");
    EXPECT_EQ(g.world.dialogs.messages().back().text, "기울기를 입력하시오.    ");
    form.Opt구배2->setChecked(true);
    g.world.script().point({0, 0, 0}).point({100, 10, 0});
    form.Cmd확인_Click();  // the other mode's empty box does not matter
    ASSERT_TRUE(LastLine());
    // The percent box's default of 2, from (0,0) toward (100,10), gives the end (100,2).
    EXPECT_EQ(LastLine()->EndPoint(), (cad::Point3{100, 2, 0}));
}

TEST(SlopeRelease, FourteenReadsTheLastLineOfASelectionAndLeavesTheSet) {
    GeometryWorld g(QStringLiteral("14.0"));
    auto a = g.Line({0, 0, 0}, {10, 10, 0});
    auto b = g.Line({0, 0, 0}, {20, 10, 0});
    auto& form = g.Show<Frm기울기선>(QStringLiteral("Cmd기울기선"));
    g.world.script().select({a, b});
    form.Cmd알아보기_Click();
    // Release 14.0 reads from a selection and uses the last selected line, (0,0)-(20,10), whose
    // ratio is 2. The TEMP set is left in place.
    EXPECT_THAT(g.world.dialogs.messages().back().text.toStdString(), testing::HasSubstr("1 : 2"));
    EXPECT_NO_THROW(g.world.doc()->SelectionSets()->Item(QStringLiteral("TEMP")));
}

}  // namespace
}  // namespace geometry
