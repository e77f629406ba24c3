/*
 * Tests for a multi-line text editor window. Cmd확인 asks for picks, loads their strings top to
 * bottom into the box with CRLF after each line, and keeps their handles in EditHandles. Cmd변경
 * writes each line of the box as a new text. The lines are laid out from the topmost pick, the
 * reference, one line spacing apart, and copy its height, rotation, layer, colour and style; the
 * picks are then erased. Setup sets the palette scale to 50, so the offered spacing is 400.
 * Further tests cover a pick erased or from another drawing, a failed load, and an empty pick.
 */
#include "text/Frm확장편집.h"

#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace text {
namespace {

class MultiLineEditorTest : public testsupport::PaletteTest {
protected:
    // Scale 50 is set before any test opens the window, so the offered spacing is 8 × 50 = 400;
    // NOTE and Mono give the reference text settings the new texts must copy.
    void SetUp() override {
        PaletteTest::SetUp();
        world.palette->TxtScale->setText("50");
        world.doc()->Layers()->Add("NOTE");
        world.doc()->TextStyles()->Add("Mono");
    }

    Frm확장편집& Form() { return forms::Forms().Get<Frm확장편집>(); }

    std::shared_ptr<cad::Text> Text(const QString& content, double x, double y, double height = 2.5) {
        return world.doc()->ModelSpace()->AddText(content, {x, y, 0}, height);
    }

    // The texts of model space that are not among `old`, in drawing order.
    std::vector<std::shared_ptr<cad::Text>> NewTexts(const std::vector<cad::EntityPtr>& old) {
        std::vector<std::shared_ptr<cad::Text>> found;
        for (const cad::EntityPtr& e : world.entities()) {
            if (std::find(old.begin(), old.end(), e) != old.end()) continue;
            if (auto t = cad::entityAs<cad::Text>(e)) found.push_back(t);
        }
        return found;
    }

    // Three texts picked and loaded: the reference at the top on layer NOTE.
    void PickThree() {
        top = Text("top", 10, 100, 3.0);
        top->setLayer("NOTE");
        top->setColor(3);
        top->setStyleName("Mono");
        top->setRotation(0.25);
        middle = world.doc()->ModelSpace()->AddMText({40, 80, 0}, 0, "middle");
        middle->setHeight(5.0);
        bottom = Text("bottom", 0, 60);
        world.script().select({bottom, top, middle});
        Form().Cmd확인_Click();
    }

    std::shared_ptr<cad::Text> top;
    std::shared_ptr<cad::MText> middle;
    std::shared_ptr<cad::Text> bottom;
};

TEST_F(MultiLineEditorTest, OffersEightTimesTheScaleAsLineSpacing) {
    EXPECT_EQ(Form().Txt줄간격->text(), "400");
    EXPECT_EQ(Form().Caption(), "확장편집");
}

// OSMODE 35 is set first to check that the load leaves object snaps as they were.
TEST_F(MultiLineEditorTest, LoadsTopToBottomWithoutTouchingObjectSnaps) {
    world.doc()->SetVariable("OSMODE", 35);
    PickThree();
    auto& form = Form();
    EXPECT_EQ(form.BoxText(), "top\r\nmiddle\r\nbottom\r\n");
    EXPECT_EQ(form.EditHandles, (QStringList{top->Handle(), middle->Handle(), bottom->Handle()}));
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), 35);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

// Five lines with no trailing break make five texts. Each starts at the left of top's bounding
// box, 400 lower per line, with top's height 3 rather than middle's 5.
TEST_F(MultiLineEditorTest, AppliesEveryLineAlsoTheLastWithoutBreakAndErasesThePicks) {
    PickThree();
    auto& form = Form();
    form.Txt창->setPlainText("one\ntwo\nthree\nfour\nfive");
    const cad::Point3 refPoint = top->InsertionPoint();
    cad::Point3 lower, upper;
    top->GetBoundingBox(lower, upper);

    form.Cmd변경_Click();

    auto made = NewTexts({});
    ASSERT_EQ(made.size(), 5u);
    const QStringList expected{"one", "two", "three", "four", "five"};
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i]->TextString(), expected[static_cast<int>(i)]);
        EXPECT_DOUBLE_EQ(made[i]->InsertionPoint().x, lower.x);
        EXPECT_DOUBLE_EQ(made[i]->InsertionPoint().y, refPoint.y - 400.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(made[i]->Height(), 3.0);
        EXPECT_DOUBLE_EQ(made[i]->Rotation(), 0.25);
        EXPECT_EQ(made[i]->Layer(), "NOTE");
        EXPECT_EQ(made[i]->Color(), 3);
        EXPECT_EQ(made[i]->StyleName(), "Mono");
        EXPECT_EQ(made[i]->HorizontalAlignment(), cad::HorizontalLeft);
    }
    EXPECT_TRUE(top->isErased());
    EXPECT_TRUE(middle->isErased());
    EXPECT_TRUE(bottom->isErased());
    // After the change the box is emptied and the window hides.
    EXPECT_EQ(form.Txt창->toPlainText(), "");
    EXPECT_FALSE(form.isVisible());
}

struct AlignmentCase {
    const char* option;
    std::int16_t code;
    double spacing;
};

class MultiLineEditorAlignment : public MultiLineEditorTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(MultiLineEditorAlignment, PlacesTheAlignmentPointAtTheReferenceBox) {
    const AlignmentCase& c = GetParam();
    PickThree();
    auto& form = Form();
    form.findChild<QRadioButton*>(c.option)->setChecked(true);
    form.Txt줄간격->setText(QString::number(c.spacing));
    cad::Point3 lower, upper;
    top->GetBoundingBox(lower, upper);
    const double y = top->InsertionPoint().y;
    // Right alignment (code 2) puts the point at the box's right edge and centre (code 1) at its
    // middle. A spacing of -50 stacks the lines upward: Y + 50 × i.
    const double x = c.code == 2 ? upper.x : (lower.x + upper.x) / 2;

    form.Cmd변경_Click();

    auto made = NewTexts({});
    ASSERT_EQ(made.size(), 3u);
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->HorizontalAlignment(), c.code);
        EXPECT_DOUBLE_EQ(made[i]->TextAlignmentPoint().x, x);
        EXPECT_DOUBLE_EQ(made[i]->TextAlignmentPoint().y, y - c.spacing * static_cast<double>(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MultiLineEditorAlignment,
                         ::testing::Values(AlignmentCase{"Opt오른쪽", 2, 400}, AlignmentCase{"Opt중앙", 1, 400},
                                           AlignmentCase{"Opt오른쪽", 2, -50}));

// A "TEMP" set that another tool filled after the load must not decide what the change erases.
TEST_F(MultiLineEditorTest, NeverErasesAnotherToolsScratchSet) {
    PickThree();
    // Another tool leaves its own picks in "TEMP" meanwhile.
    auto other = Text("other", 500, 500);
    auto temp = world.doc()->SelectionSets()->Add("TEMP");
    temp->AddItems({other});

    Form().Cmd변경_Click();

    EXPECT_FALSE(other->isErased());
    EXPECT_TRUE(top->isErased());
}

// Bottom is erased between load and change. One error box appears, no text is added, the other
// picks and the typed box stay, and the window remains open.
TEST_F(MultiLineEditorTest, AStalePickIsReportedAndChangesNothing) {
    PickThree();
    auto& form = Form();
    form.Txt창->setPlainText("typed\nby the user");
    bottom->Erase();
    const int before = world.entityCount();

    form.Cmd변경_Click();

    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_EQ(world.dialogs.messages()[0].title, "글자 선택 오류");
    EXPECT_TRUE(world.dialogs.messages()[0].text.contains("지워진 글자"));
    EXPECT_EQ(world.entityCount(), before);
    EXPECT_FALSE(top->isErased());
    EXPECT_FALSE(middle->isErased());
    EXPECT_EQ(form.Txt창->toPlainText(), "typed\nby the user");
    EXPECT_TRUE(form.isVisible());
}

// With the top text gone there is no reference, so nothing is erased and no text is made.
TEST_F(MultiLineEditorTest, AGoneReferenceTextIsReportedAndNothingIsErased) {
    PickThree();
    top->Erase();
    const int before = world.entityCount();

    Form().Cmd변경_Click();

    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_TRUE(world.dialogs.messages()[0].text.contains("기준 글자"));
    EXPECT_FALSE(middle->isErased());
    EXPECT_FALSE(bottom->isErased());
    EXPECT_EQ(world.entityCount(), before);
}

TEST_F(MultiLineEditorTest, NothingPickedKeepsTheBoxAndApplyingChangesNothing) {
    PickThree();
    auto& form = Form();
    // Answering the pick with Enter keeps the loaded lines and handles from before; the change
    // then erases nothing, though the window still closes.
    world.script().enter();
    form.Cmd확인_Click();
    EXPECT_EQ(form.BoxText(), "top\r\nmiddle\r\nbottom\r\n");
    EXPECT_TRUE(form.isVisible());

    form.Cmd변경_Click();

    EXPECT_FALSE(top->isErased());
    EXPECT_FALSE(form.isVisible());
}

// A read that fails part-way through loading leaves a box short of some texts: changing from
// it must not erase the texts it never held.
TEST_F(MultiLineEditorTest, AFailedLoadLeavesNothingForChangeToErase) {
    // The first load logs the host calls. Counting from the end finds the last TextString read,
    // and its index in forward order is the call made to fail on the second load.
    PickThree();
    auto& form = Form();
    world.script().select({bottom, top, middle});
    world.host->startCallLog();
    form.Cmd확인_Click();
    const std::vector<QString> calls = world.host->callLog();
    const auto lastRead = std::find(calls.rbegin(), calls.rend(), QStringLiteral("TextString"));
    ASSERT_NE(lastRead, calls.rend());
    const int failing = static_cast<int>(calls.rend() - lastRead) - 1;

    world.script().select({bottom, top, middle});
    world.host->startCallLog();
    world.host->failCall(failing, cad::ErrorKind::HostBusy);
    form.Cmd확인_Click();
    world.host->startCallLog();
    const int before = world.entityCount();

    // A load cut short by that failure leaves the change nothing to erase and nothing to add.
    form.Cmd변경_Click();

    EXPECT_FALSE(top->isErased());
    EXPECT_FALSE(middle->isErased());
    EXPECT_FALSE(bottom->isErased());
    EXPECT_EQ(world.entityCount(), before);
}

// Two documents are open; the picks come from the first, and the second is made active before the
// change, which refuses with one box and erases nothing.
TEST(MultiLineEditorDrawings, APickFromAnotherDrawingIsRefused) {
    testsupport::PaletteWorld world({.documents = 2});
    ASSERT_TRUE(world.load());
    auto first = world.doc()->ModelSpace()->AddText("A", {0, 0, 0}, 2.5);
    auto& form = forms::Forms().Get<Frm확장편집>();
    world.script().select({first});
    form.Cmd확인_Click();
    world.host->document(1)->Activate();

    form.Cmd변경_Click();

    EXPECT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_FALSE(first->isErased());
}

}  // namespace
}  // namespace text
