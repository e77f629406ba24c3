/*
 * Checks line-length labelling through its pure helpers and through the frm선길이 window driven by a
 * scripted host. The helpers cover the length text for each release, the end a label goes to, the
 * running tally behind the sum, average and range modes, and the rewrite of an existing result
 * text. The window tests select lines, answer the point prompt and press Cmd확인. They then read the
 * texts added to model space, the TEMP selection set, OSMODE and the palette timer.
 */
#include "geometry/LineLengths.h"
#include "geometry/frm선길이.h"

#include "GeometryWorld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace geometry {
namespace {

TEST(LineLengthText, PlanLengthBelowFifteenSpaceLengthFromFifteen) {
    const cad::Point3 s{0, 0, 0}, e{3, 4, 12};
    // The plan length of (0,0,0)-(3,4,12) is sqrt(3² + 4²) = 5, while the passed length is 13.
    // Release 14.01 therefore labels 5.0 and release 15.0 labels 13.0.
    EXPECT_EQ(LineLengthText(s, e, 13, 14.01, "0.0"), "5.0");
    EXPECT_EQ(LineLengthText(s, e, 13, 15.0, "0.0"), "13.0");
    // With "#,###" the length 234.4 rounds to 234, and 1234.4 also gains a thousands separator.
    EXPECT_EQ(LineLengthText({0, 0, 0}, {234.4, 0, 0}, 234.4, 15.0, "#,###"), "234");
    EXPECT_EQ(LineLengthText({0, 0, 0}, {1234.4, 0, 0}, 1234.4, 15.0, "#,###"), "1,234");
}

TEST(LengthLabelPoint, TakesTheEndFurtherToTheChosenSideAndTheStartOnTies) {
    const cad::Point3 s{0, 0, 0}, e{10, 5, 0};
    // For s (0,0) and e (10,5), e is both higher and further right. So Upper and Right give e, and
    // Lower and Left give s.
    EXPECT_EQ(LengthLabelPoint(s, e, LabelSide::Upper), e);
    EXPECT_EQ(LengthLabelPoint(s, e, LabelSide::Lower), s);
    EXPECT_EQ(LengthLabelPoint(s, e, LabelSide::Left), s);
    EXPECT_EQ(LengthLabelPoint(s, e, LabelSide::Right), e);
    // Swapping the arguments does not change the answer when the ends differ: the lower end is
    // still s.
    EXPECT_EQ(LengthLabelPoint(e, s, LabelSide::Lower), s);
    // On a tie along the chosen axis, the first argument is returned.
    EXPECT_EQ(LengthLabelPoint(s, {10, 0, 0}, LabelSide::Upper), s);  // horizontal
    EXPECT_EQ(LengthLabelPoint(s, {0, 10, 0}, LabelSide::Right), s);  // vertical
}

TEST(LengthTally, SumsTheWrittenLengthsAveragesOverEveryLineAndRangesFromTheFirst) {
    LengthTally sum;
    // The tally takes the lengths as written strings, so the total is built from figures that are
    // already rounded.
    sum.Add("234");
    sum.Add("100");
    EXPECT_EQ(sum.RoundedTotal("#,###"), 334.0f);

    LengthTally avg;
    // (1 + 2 + 4 + 0) / 4 = 1.75: the empty entry still counts toward the divisor of 4.
    for (const char* l : {"1.00", "2.00", "4.00", ""}) avg.Add(QString::fromUtf8(l));
    EXPECT_FLOAT_EQ(avg.RoundedAverage("0.00"), 1.75f);  // the empty length counts as 0

    LengthTally range;
    range.Add("3.2");
    range.Add("5.8");
    // The mean (3.2 + 5.8) / 2 = 4.5 comes out as its own AVG.= text, with the same format as the
    // range.
    EXPECT_EQ(range.RangeText("L=", "0.0"), "L=3.2~5.8");
    EXPECT_EQ(range.RangeMeanText("0.0"), "AVG.=4.5");

    LengthTally large;  // lengths over a million still give their true range
    // Separators in the written figures are read back, so the range keeps both full values.
    large.Add("1,000,000");
    large.Add("1,500,000");
    EXPECT_EQ(large.RangeText("", "#,###"), "1,000,000~1,500,000");
}

TEST(RewrittenResultText, KeepsThroughTheEqualsSignOnlyWhenAsked) {
    // When the flag is set and the text has an equals sign, everything through the sign is kept
    // and the new total follows it. Otherwise the prefix T replaces the whole text, the same as
    // when there is no sign at all.
    EXPECT_EQ(RewrittenResultText("L=10,000", true, "T", 334, "#,###"), "L=334");
    EXPECT_EQ(RewrittenResultText("L=10,000", false, "T", 334, "#,###"), "T334");
    EXPECT_EQ(RewrittenResultText("10,000", true, "T", 334, "#,###"), "T334");
}

class LineLengthWindowTest : public ::testing::Test {
protected:
    // Opens the window through its palette button and sets text height 2, which the placement
    // offsets below are measured in.
    frm선길이& Form() {
        auto& form = g.Show<frm선길이>(QStringLiteral("Cmd선길이"));
        form.Txt글자크기->setText(QStringLiteral("2"));
        return form;
    }
    GeometryWorld g;
};

TEST_F(LineLengthWindowTest, LoadsWithItsDefaultsAndEnablingRules) {
    auto& form = g.Show<frm선길이>(QStringLiteral("Cmd선길이"));
    // A freshly shown window starts in the min-max mode. So the position frame and the equals-sign
    // check stay off until another mode is chosen.
    EXPECT_EQ(form.Cbo자리수->currentText(), "#,###");
    EXPECT_TRUE(form.OptMaxMin->isChecked());
    EXPECT_FALSE(form.Frame글자위치->isEnabled());
    EXPECT_FALSE(form.Chk등호감지->isEnabled());
    form.Opt합만->setChecked(true);
    EXPECT_TRUE(form.Chk등호감지->isEnabled());
    form.Opt각각->setChecked(true);
    EXPECT_TRUE(form.Opt윗쪽->isEnabled());
    EXPECT_FALSE(form.Chk등호감지->isEnabled());
}

TEST_F(LineLengthWindowTest, EachModeLabelsEveryLineAtItsUpperEndTurnedByTheAngle) {
    // a runs upward and b runs downward, so the upper end is a's end point but b's start point.
    auto a = g.Line({0, 0, 0}, {0, 234.4, 0});
    auto b = g.Line({10, 100.4, 0}, {10, 0, 0});
    auto& form = Form();
    form.Opt각각->setChecked(true);
    form.Txt글자각도->setText("90");
    form.Txt말머리->setText("L=");
    g.world.script().select({a, b});
    form.Cmd확인_Click();
    const auto texts = g.Texts();
    ASSERT_EQ(texts.size(), 2u);
    // Under the default "#,###" format, 234.4 is labelled 234. The 90 typed as the angle becomes a
    // rotation of π/2 radians.
    EXPECT_EQ(texts[0]->TextString(), "L=234");
    EXPECT_EQ(texts[0]->InsertionPoint(), (cad::Point3{0, 234.4, 0}));
    EXPECT_EQ(texts[1]->InsertionPoint(), (cad::Point3{10, 100.4, 0}));
    EXPECT_NEAR(texts[0]->Rotation(), 3.14159265358979 / 2, 1e-12);
    // No scripted answers are left over, and the palette timer is back on once the command ends.
    EXPECT_EQ(g.world.script().pending(), 0u);
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

TEST_F(LineLengthWindowTest, SumModeAddsTheWrittenLengthsAtThePickedPoint) {
    auto a = g.Line({0, 0, 0}, {234.4, 0, 0});
    auto b = g.Line({0, 10, 0}, {100.4, 10, 0});
    auto& form = Form();
    form.Opt합만->setChecked(true);
    g.world.script().select({a, b}).point({500, 500, 0});
    form.Cmd확인_Click();
    // Each length is rounded before adding: 234 + 100 = 334, where the raw sum 334.8 would have
    // given 335.
    EXPECT_THAT(g.TextStrings(), testing::ElementsAre("334"));
    EXPECT_EQ(g.world.script().prompts().last(), "글자가 쓰여질 곳을 선택하시오. :");
    // The TEMP selection set is gone once the command ends, so looking it up throws.
    EXPECT_THROW(g.world.doc()->SelectionSets()->Item(QStringLiteral("TEMP")), cad::Error);
}

TEST_F(LineLengthWindowTest, SumModeRewritesTheFirstTextAtThePointAndFlashesIt) {
    auto a = g.Line({0, 0, 0}, {1200, 0, 0});
    auto first = g.Text("L=10,000", {500, 500, 0});
    auto second = g.Text("M=1", {500.2, 500.2, 0});
    auto& form = Form();
    form.Opt합만->setChecked(true);
    form.Txt말머리->setText("T");
    // The pick at (500.5, 500.5) rewrites the text at (500, 500) and leaves the one at (500.2,
    // 500.2) alone.
    g.world.script().select({a}).point({500.5, 500.5, 0});
    form.Cmd확인_Click();
    // The equals-sign check is on here, so "L=" is kept and the length 1200 is written as 1,200.
    EXPECT_EQ(first->TextString(), "L=1,200");
    EXPECT_EQ(second->TextString(), "M=1");
    EXPECT_TRUE(form.Flash().Active());
    // While the flash runs, the text is lifted by a third of the height 2, that is 2/3. End puts
    // it back at y 500.
    EXPECT_NEAR(first->InsertionPoint().y, 500 + 2.0 / 3, 1e-9);
    form.Flash().End();
    EXPECT_NEAR(first->InsertionPoint().y, 500, 1e-9);

    // With the check off, the prefix T replaces the whole text.
    form.Chk등호감지->setChecked(false);
    g.world.script().select({a}).point({500.5, 500.5, 0});
    form.Cmd확인_Click();
    EXPECT_EQ(first->TextString(), "T1,200");
}

TEST_F(LineLengthWindowTest, MinMaxModeWritesTheRangeAndItsMeanBelow) {
    auto a = g.Line({0, 0, 0}, {3.2, 0, 0});
    auto b = g.Line({0, 10, 0}, {5.8, 10, 0});
    auto& form = Form();
    form.Cbo자리수->setEditText("0.0");
    g.world.script().select({a, b}).point({100, 100, 0});
    form.Cmd확인_Click();
    const auto texts = g.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->TextString(), "3.2~5.8");
    EXPECT_EQ(texts[1]->TextString(), "AVG.=4.5");
    // The range goes at the picked point and the mean goes 1.7 heights below it: 100 − 1.7 × 2 =
    // 96.6.
    EXPECT_EQ(texts[1]->InsertionPoint(), (cad::Point3{100, 100 - 1.7 * 2, 0}));
}

TEST_F(LineLengthWindowTest, CancelledResultPickWritesNothingAndRestoresSnaps) {
    auto a = g.Line({0, 0, 0}, {3, 0, 0});
    auto& form = Form();
    g.world.doc()->SetVariable("OSMODE", std::int16_t(5));
    g.world.script().select({a});
    // Only the selection is scripted, so the result-point prompt gets no answer and is treated as
    // cancelled.
    form.Cmd확인_Click();
    EXPECT_TRUE(g.Texts().empty());
    // OSMODE was set to 5 before the command and is 5 again afterwards.
    EXPECT_EQ(g.Osmode(), 5);
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
}

TEST_F(LineLengthWindowTest, RefusesAnEmptyAngleOrABadHeight) {
    auto& form = Form();
    // An empty angle, a non-numeric height and a zero height are each refused under the same
    // title. The window stays open after each one.
    for (auto [height, angle] : {std::pair{"2", ""}, std::pair{"x", "0"}, std::pair{"0", "0"}}) {
        form.Txt글자크기->setText(QString::fromUtf8(height));
        form.Txt글자각도->setText(QString::fromUtf8(angle));
        form.Cmd확인_Click();
        EXPECT_EQ(g.world.dialogs.messages().back().title, "표시글자 입력오류");
        EXPECT_TRUE(form.isVisible());
    }
}

TEST(LineLengthRelease, BelowFifteenLabelsThePlanLength) {
    GeometryWorld g(QStringLiteral("14.01"));
    auto a = g.Line({0, 0, 0}, {3, 4, 12});
    auto& form = g.Show<frm선길이>(QStringLiteral("Cmd선길이"));
    form.Txt글자크기->setText("2");
    form.Opt각각->setChecked(true);
    form.Cbo자리수->setEditText("0.0");
    g.world.script().select({a});
    form.Cmd확인_Click();
    // Below release 15 the "0.0" format labels the plan length 5.0 of this line.
    EXPECT_THAT(g.TextStrings(), testing::ElementsAre("5.0"));
}

}  // namespace
}  // namespace geometry
