/*
 * Tests the Frm글자분할 window. Each selected text is split at the first reference character it finds,
 * with Txt기준글자1 taking priority over 2 and 3; these load as "=", "-" and "~". The front stays on
 * the original text, and the rest is added as a new text. That new text is placed below along the
 * text's rotation, or by the typed X and Y when Chk자동 is off. With Chk구도면 checked, labels such as
 * "D22x9800 N=10" are instead broken into parts at fixed X offsets. Added texts copy height, layer
 * and colour, OSMODE is put back, and a failure partway through keeps the splits already made.
 */
#include "text/Frm글자분할.h"

#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

#include <cmath>

namespace text {
namespace {

class SplitWindowTest : public testsupport::PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        // A non-default layer, so the tests can check that the added text copies the source's
        // layer.
        world.doc()->Layers()->Add("BAR");
    }
    Frm글자분할& Form() { return world.showTool<Frm글자분할>(QStringLiteral("Cmd분할")); }
    // Every source gets layer BAR and colour 2, so both can be checked on the added text.
    std::shared_ptr<cad::Text> Text(const QString& content, double x, double y, double height = 2.5) {
        auto t = world.doc()->ModelSpace()->AddText(content, {x, y, 0}, height);
        t->setLayer("BAR");
        t->setColor(2);
        return t;
    }
    // The texts of model space added after `count` others, in drawing order.
    std::vector<std::shared_ptr<cad::Text>> AddedAfter(int count) { return world.addedSince<cad::Text>(count); }
};

struct ReferenceCase {
    const char* content;
    double rotation;
    const char* kept;
    const char* rest;
    double dx;
    double dy;
};

class SplitWindowReference : public SplitWindowTest, public ::testing::WithParamInterface<ReferenceCase> {};

// With height 2.5, the rest lands 4.5 below the source. At a rotation of π/2, that offset turns
// into +4.5 along X.
TEST_P(SplitWindowReference, KeepsTheFrontAndPlacesTheRestBelow) {
    const ReferenceCase& c = GetParam();
    auto t = Text(QString::fromUtf8(c.content), 100, 200);
    t->setRotation(c.rotation);
    auto& form = Form();
    world.doc()->SetVariable("OSMODE", 35);
    world.script().select({t});

    form.Cmd확인_Click();

    EXPECT_EQ(t->TextString(), QString::fromUtf8(c.kept));
    auto added = AddedAfter(1);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->TextString(), QString::fromUtf8(c.rest));
    EXPECT_NEAR(added[0]->InsertionPoint().x, 100 + c.dx, 1e-9);
    EXPECT_NEAR(added[0]->InsertionPoint().y, 200 + c.dy, 1e-9);
    EXPECT_DOUBLE_EQ(added[0]->Height(), 2.5);
    EXPECT_DOUBLE_EQ(added[0]->Rotation(), c.rotation);
    EXPECT_EQ(added[0]->Layer(), "BAR");
    EXPECT_EQ(added[0]->Color(), 2);
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), 35);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(form.isVisible());
}

// "A-B=C" splits at '=' even though '-' comes earlier, because the first reference character takes
// priority. "3-5" has no '=', so it falls back to '-'.
INSTANTIATE_TEST_SUITE_P(Cases, SplitWindowReference,
                         ::testing::Values(ReferenceCase{"H=2.5", 0, "H", "=2.5", 0, -4.5},
                                           ReferenceCase{"3-5", 0, "3", "-5", 0, -4.5},
                                           ReferenceCase{"10~20", 0, "10", "~20", 0, -4.5},
                                           ReferenceCase{"A-B=C", 0, "A-B", "=C", 0, -4.5},
                                           ReferenceCase{"L=1", M_PI / 2, "L", "=1", 4.5, 0}));

// With no reference character found, nothing is added and the text stays as it is.
TEST_F(SplitWindowTest, ATextWithoutReferenceIsLeftAlone) {
    auto t = Text("ABC", 0, 0);
    auto& form = Form();
    world.script().select({t});
    form.Cmd확인_Click();
    EXPECT_EQ(t->TextString(), "ABC");
    EXPECT_TRUE(AddedAfter(1).empty());
}

// An empty first reference moves the whole text. The original becomes "" and "L=100" is placed at
// y 1000 − 500 = 500, with x unchanged because TxtX was left as loaded.
TEST_F(SplitWindowTest, TypedOffsetsAndAnEmptyFirstReference) {
    auto t = Text("L=100", 10, 1000);
    auto& form = Form();
    form.Chk자동->setChecked(false);
    EXPECT_TRUE(form.TxtY->isEnabled());
    form.TxtY->setText("-500");
    form.Txt기준글자1->clear();
    world.script().select({t});

    form.Cmd확인_Click();

    EXPECT_EQ(t->TextString(), "");
    auto added = AddedAfter(1);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->TextString(), "L=100");
    EXPECT_DOUBLE_EQ(added[0]->InsertionPoint().x, 10);
    EXPECT_DOUBLE_EQ(added[0]->InsertionPoint().y, 500);
}

struct OldLabelCase {
    const char* content;
    const char* bar;
    // Expected parts, in the order they are added.
    std::vector<std::pair<const char*, double>> parts;  // content, X offset
};

class SplitWindowOldLabel : public SplitWindowTest, public ::testing::WithParamInterface<OldLabelCase> {};

// The source is rotated by 0.3, but every part is placed upright at the same Y and keeps the
// height of 100.
TEST_P(SplitWindowOldLabel, PlacesTheLabelPartsAtFixedOffsets) {
    const OldLabelCase& c = GetParam();
    auto t = Text(QString::fromUtf8(c.content), 1000, 50, 100);
    t->setRotation(0.3);
    auto& form = Form();
    form.Chk구도면->setChecked(true);
    world.script().select({t});

    form.Cmd확인_Click();

    EXPECT_EQ(t->TextString(), QString::fromUtf8(c.bar));
    auto added = AddedAfter(1);
    ASSERT_EQ(added.size(), c.parts.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(added[i]->TextString(), QString::fromUtf8(c.parts[i].first));
        EXPECT_DOUBLE_EQ(added[i]->InsertionPoint().x, 1000 + c.parts[i].second);
        EXPECT_DOUBLE_EQ(added[i]->InsertionPoint().y, 50);
        EXPECT_DOUBLE_EQ(added[i]->Rotation(), 0);
        EXPECT_DOUBLE_EQ(added[i]->Height(), 100);
        EXPECT_EQ(added[i]->Layer(), "BAR");
    }
}

// "SHD22x98 N=4 J=1x600" keeps "SHD22" and adds "L=98", "N=4" and "J=1x600" at +600, +1800 and
// +2600. A capital 'X', or no N part, leaves the label whole and adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitWindowOldLabel,
    ::testing::Values(OldLabelCase{"D22x9800 N=10", "D22", {{"L=9800", 600}, {"N=10", 1800}}},
                      OldLabelCase{"SHD22x98 N=4 J=1x600", "SHD22", {{"L=98", 600}, {"N=4", 1800}, {"J=1x600", 2600}}},
                      OldLabelCase{"D22X9800 N=10", "D22X9800 N=10", {}}, OldLabelCase{"D22x9800", "D22x9800", {}}));

TEST_F(SplitWindowTest, LoadsNarrowWithTypedOffsetsDisabled) {
    // Get loads the window without the palette command, so the loaded state is checked as it is
    // first created.
    auto& form = forms::Forms().Get<Frm글자분할>();
    EXPECT_DOUBLE_EQ(form.Width(), 3000);
    EXPECT_TRUE(form.Chk자동->isChecked());
    for (const char* name : {"TxtX", "TxtY", "LblX", "LblY"})
        EXPECT_FALSE(form.findChild<QWidget*>(name)->isEnabled()) << name;
    EXPECT_EQ(form.Txt기준글자1->text(), "=");
    EXPECT_EQ(form.Txt기준글자2->text(), "-");
    EXPECT_EQ(form.Txt기준글자3->text(), "~");
}

// The first text is split and its rest is added, then the second add fails. The first split stays,
// only one text was added, and OSMODE and the timer are restored all the same.
TEST_F(SplitWindowTest, AFailureMidwayKeepsEarlierSplitsAndPutsSnapsBack) {
    auto first = Text("A=1", 0, 0);
    auto second = Text("B=2", 0, 100);
    auto& form = Form();
    world.doc()->SetVariable("OSMODE", 7);
    world.host->injectFault("AddText", cad::ErrorKind::InvalidInput, 1);
    world.script().select({first, second});

    form.Cmd확인_Click();

    EXPECT_EQ(first->TextString(), "A");
    EXPECT_EQ(AddedAfter(2).size(), 1u);
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), 7);
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

}  // namespace
}  // namespace text
