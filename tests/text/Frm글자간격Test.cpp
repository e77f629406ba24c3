/*
 * Exercises the Frm글자간격 window, which rewrites each selected dimension text as
 * count@spacing=total. The total comes from the digits in that text, and the spacing comes from
 * Cbo간격, which loads as 125. A spacing that is not above zero is refused before anything is
 * picked. With Chk두줄로 checked, the rewritten texts are split into two lines using Frm글자분할's
 * current settings, and the window loads that window hidden if it is not open yet.
 */
#include "text/Frm글자간격.h"

#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"
#include "text/Frm글자분할.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

namespace text {
namespace {

class SpacingWindowTest : public testsupport::PaletteTest {
protected:
    Frm글자간격& Form() { return world.showTool<Frm글자간격>(QStringLiteral("Cmd간격")); }
    // The height is 10, so the 18-unit drop in the two-line test can be checked as a fixed number.
    std::shared_ptr<cad::Text> Text(const QString& content, double x, double y) {
        return world.doc()->ModelSpace()->AddText(content, {x, y, 0}, 10);
    }
};

// For example, "1,500" gives 1500 / 125 = 12 and becomes "12@125=1,500". "2@500=1,000" is rebuilt
// from its total after the '=', so it becomes 1000 / 125 = 8, that is "8@125=1,000".
TEST_F(SpacingWindowTest, RewritesEachTextFromItsOwnDigits) {
    auto a = Text("1,500", 0, 0);
    auto b = Text("L=1,500", 0, 100);
    auto c = Text("2@500=1,000", 0, 200);
    auto metres = Text("1.5", 0, 300);
    auto& form = Form();
    EXPECT_EQ(form.Cbo간격->currentText(), "125");
    world.script().select({a, b, c, metres});

    form.Cmd확인_Click();

    EXPECT_EQ(a->TextString(), "12@125=1,500");
    EXPECT_EQ(b->TextString(), "12@125=1,500");
    EXPECT_EQ(c->TextString(), "8@125=1,000");
    EXPECT_EQ(metres->TextString(), "1.5");  // lengths in metres are not handled
    // The rewrite happens in place, so no entities are added.
    EXPECT_EQ(world.entityCount(), 4);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
}

// A typed spacing of 1250 comes out with a digit separator as "1,250", and 15000 / 1250 = 12.
// Return in the combo's line edit runs the same action as the OK button.
TEST_F(SpacingWindowTest, TypedSpacingIsGroupedAndEnterRunsTheAction) {
    auto t = Text("=15000", 0, 0);
    auto& form = Form();
    form.Cbo간격->setEditText("1250");
    world.script().select({t});

    QTest::keyClick(form.Cbo간격->lineEdit(), Qt::Key_Return);

    EXPECT_EQ(t->TextString(), "12@1,250=15,000");
}

class SpacingWindowRefusal : public SpacingWindowTest, public ::testing::WithParamInterface<const char*> {};

// The values "0", "", "abc" and "-125" all get the same message. Because the check comes first, no
// selection request is made, and the window stays open for another try.
TEST_P(SpacingWindowRefusal, ASpacingOfZeroOrBelowIsRefusedBeforeAnyPick) {
    auto t = Text("1500", 0, 0);
    auto& form = Form();
    form.Cbo간격->setEditText(QString::fromUtf8(GetParam()));
    world.script().select({t});

    form.Cmd확인_Click();

    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    const auto& box = world.dialogs.messages()[0];
    EXPECT_EQ(box.title, "분할간격 입력오류");
    EXPECT_EQ(box.text, "  분할간격을 0보다 큰 숫자로 입력하시오.  ");
    EXPECT_EQ(box.icon, ui::Icon::Critical);
    EXPECT_EQ(t->TextString(), "1500");
    EXPECT_TRUE(world.script().requests().empty());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, SpacingWindowRefusal, ::testing::Values("0", "", "abc", "-125"));

// "1500" first becomes "12@125=1,500". It is then split at the default '=', so the front stays on
// the original text and "=1,500" is added 18 below, at y 82.
TEST_F(SpacingWindowTest, TwoLinesSplitTheRewrittenTextsWithTheSplitWindowsDefaults) {
    ASSERT_EQ(forms::Forms().Find<Frm글자분할>(), nullptr);
    auto t = Text("1500", 0, 100);
    auto metres = Text("L=1.5", 0, 500);
    auto& form = Form();
    form.Chk두줄로->setChecked(true);
    world.doc()->SetVariable("OSMODE", 33);
    world.script().select({t, metres});

    form.Cmd확인_Click();

    EXPECT_EQ(t->TextString(), "12@125");
    EXPECT_EQ(metres->TextString(), "L=1.5");  // left unchanged, so not split either
    const auto all = world.entities();
    ASSERT_EQ(all.size(), 3u);
    auto below = cad::entityAs<cad::Text>(all[2]);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->TextString(), "=1,500");
    EXPECT_DOUBLE_EQ(below->InsertionPoint().y, 100 - 18);
    auto* split = forms::Forms().Find<Frm글자분할>();
    ASSERT_NE(split, nullptr);
    EXPECT_FALSE(split->isVisible());  // loaded hidden
    // Object snap changes during the split, so the test checks that OSMODE is back to its value
    // from before the run.
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), 33);
}

// The split window's own settings are used: the reference '@', automatic placement off, and X set
// to 50. So "8@125=1,000" keeps "8" and the rest is placed 50 along X from a text at the origin.
TEST_F(SpacingWindowTest, TwoLinesUseTheSplitWindowsCurrentSettings) {
    auto& split = forms::Forms().Get<Frm글자분할>();
    split.Txt기준글자1->setText("@");
    split.Chk자동->setChecked(false);
    split.TxtX->setText("50");
    auto t = Text("1000", 0, 0);
    auto& form = Form();
    form.Chk두줄로->setChecked(true);
    world.script().select({t});

    form.Cmd확인_Click();

    EXPECT_EQ(t->TextString(), "8");
    const auto all = world.entities();
    ASSERT_EQ(all.size(), 2u);
    auto rest = cad::entityAs<cad::Text>(all[1]);
    EXPECT_EQ(rest->TextString(), "@125=1,000");
    EXPECT_DOUBLE_EQ(rest->InsertionPoint().x, 50);
    EXPECT_DOUBLE_EQ(rest->InsertionPoint().y, 0);
}

}  // namespace
}  // namespace text
