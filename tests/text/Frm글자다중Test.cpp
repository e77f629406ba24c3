/*
 * Tests the Frm글자다중 editor. It asks at the command line for a new content for each selected text
 * in turn. The order is top to bottom, or left to right with Opt가로. With Chk등호 checked, the head
 * up to and including '=' is kept. The tool clears the filter text view through the clearer hook
 * that SetUp installs. An escape ends the tool but keeps the answers already given.
 */
#include "text/Frm글자다중.h"

#include "platform/cad/Cad.h"
#include "shell/Frm필터TextView.h"
#include "support/PaletteWorld.h"
#include "text/TextListLink.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace text {
namespace {

using ::testing::ElementsAre;

class SequentialEditorTest : public testsupport::PaletteTest {
protected:
    // The clearer links the tool's list-clearing request to the filter view, so each test can see
    // whether the list was emptied.
    void SetUp() override {
        PaletteTest::SetUp();
        SetTextListClearer([] { shell::Frm필터TextView::Instance().SetText(QString()); });
    }
    // The hook is removed and the view is closed, so no view or callback carries over into the
    // next test.
    void TearDown() override {
        SetTextListClearer({});
        if (auto* list = shell::Frm필터TextView::Existing()) list->CmdClose_Click();
        testsupport::PaletteWorld::processDeletes();
    }

    Frm글자다중& Form() { return world.showTool<Frm글자다중>(QStringLiteral("Cmd다중글자")); }
    std::shared_ptr<cad::Text> Text(const QString& content, double x, double y) {
        return world.doc()->ModelSpace()->AddText(content, {x, y, 0}, 2.5);
    }
    // Only string requests are collected. Each must allow spaces, or answers with blanks inside
    // them would be cut off.
    QStringList StringPrompts() const {
        QStringList prompts;
        for (const cad::InputRequest& request : world.host->script().requests()) {
            if (request.kind == cad::InputRequest::Kind::String) {
                EXPECT_TRUE(request.allowSpaces);
                prompts.push_back(request.prompt);
            }
        }
        return prompts;
    }
};

// Texts are asked for by Y, from 30 down to 10, whatever the selection order. "35" replaces only
// what follows the first '=' in "N=34, L=1400", which gives "N=35".
TEST_F(SequentialEditorTest, AsksTopToBottomAndKeepsTheHeadUpToEquals) {
    auto low = Text("L=1400", 0, 10);
    auto high = Text("N=34, L=1400", 5, 30);
    auto middle = Text("A-1", 9, 20);
    shell::Frm필터TextView::Instance().SetText("old lines\r\n");
    auto& form = Form();
    form.Chk등호->setChecked(true);
    world.script().select({low, high, middle}).text("35").enter().text("1500");
    const std::size_t activationsBefore = world.desktop.activations().size();

    form.Cmd확인_Click();

    EXPECT_THAT(StringPrompts(),
                ElementsAre("Input Text <N=34, L=1400> :", "Input Text <A-1> :", "Input Text <L=1400> :"));
    EXPECT_EQ(high->TextString(), "N=35");
    EXPECT_EQ(middle->TextString(), "A-1");  // an empty answer changes nothing
    EXPECT_EQ(low->TextString(), "L=1500");
    for (const auto& t : {low, high, middle}) EXPECT_FALSE(t->isHighlighted());
    // Having picked texts, the tool clears the list that held "old lines".
    EXPECT_EQ(shell::Frm필터TextView::Instance().Text(), "");
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
    // Twice at the start, twice at the end.
    EXPECT_EQ(world.desktop.activations().size() - activationsBefore, 4u);
}

// "C" at x −5 comes first. "L=1" and "B" share x 0, so they keep their selection order. Answers
// are used whole, including the blanks in " a b ".
TEST_F(SequentialEditorTest, LeftToRightKeepsTheSelectionOrderInAColumnAndTakesAnswersWhole) {
    auto first = Text("L=1", 0, 0);
    auto second = Text("B", 0, 10);
    auto left = Text("C", -5, 50);
    auto& form = Form();
    form.Opt가로->setChecked(true);
    world.script().select({first, second, left}).text(" a b ").text("x").text("y");

    form.Cmd확인_Click();

    EXPECT_THAT(StringPrompts(), ElementsAre("Input Text <C> :", "Input Text <L=1> :", "Input Text <B> :"));
    EXPECT_EQ(left->TextString(), " a b ");
    EXPECT_EQ(first->TextString(), "x");  // without the option the whole text is replaced
    EXPECT_EQ(second->TextString(), "y");
}

// Escape at the second question leaves "2" and "3" untouched, un-highlights the text being asked
// about, and asks nothing more.
TEST_F(SequentialEditorTest, CancellingAQuestionEndsTheToolAndKeepsTheAnswersGiven) {
    auto top = Text("1", 0, 30);
    auto middle = Text("2", 0, 20);
    auto bottom = Text("3", 0, 10);
    auto& form = Form();
    world.script().select({bottom, middle, top}).text("one").escape();

    form.Cmd확인_Click();

    EXPECT_EQ(top->TextString(), "one");
    EXPECT_EQ(middle->TextString(), "2");
    EXPECT_EQ(bottom->TextString(), "3");
    EXPECT_FALSE(middle->isHighlighted());
    EXPECT_EQ(StringPrompts().size(), 2);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(form.isVisible());
}

// With nothing picked, the list keeps "kept", so it is cleared only after a selection.
TEST_F(SequentialEditorTest, NothingPickedAsksNothing) {
    shell::Frm필터TextView::Instance().SetText("kept\r\n");
    auto& form = Form();
    world.script().enter();

    form.Cmd확인_Click();

    EXPECT_TRUE(StringPrompts().isEmpty());
    EXPECT_EQ(shell::Frm필터TextView::Instance().Text(), "kept\r\n");
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

}  // namespace
}  // namespace text
