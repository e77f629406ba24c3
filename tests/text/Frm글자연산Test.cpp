/*
 * Tests for an arithmetic tool window opened from the palette. Each test adds texts to model space
 * through the fixture's world, queues picks on the scripted host, sets the window's controls and
 * runs it by clicking the button or pressing Enter. It then checks the text strings, message
 * boxes, palette message, timer and the "TEMP" selection set. In single mode the operand in Txt값
 * is applied to every picked text. With Chk대응 checked, three picks A, B and C are read in order
 * and each A,B pair is combined into the matching text of C. The picks must be queued before the
 * run, which takes them in order.
 */
#include "text/Frm글자연산.h"

#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

namespace text {
namespace {

// Each test gets a fresh palette world from PaletteTest, so texts and queued picks do not carry
// over between tests.
class ArithmeticWindowTest : public testsupport::PaletteTest {
protected:
    // As the palette's button opens it.
    Frm글자연산& Form() {
        // showTool opens the window under the palette command name, and ApplyButtonDefaults then
        // sets it up as that button does; test one shows it fills in only what is still unset.
        auto& form = world.showTool<Frm글자연산>(QStringLiteral("Cmd숫자연산"));
        form.ApplyButtonDefaults();
        return form;
    }
    // All texts share height 2.5 at Z 0; only their place and content vary, which is what the
    // reading order and parsing depend on.
    std::shared_ptr<cad::Text> Text(const QString& content, double x = 0, double y = 0) {
        return world.doc()->ModelSpace()->AddText(content, {x, y, 0}, 2.5);
    }
};

// Before the defaults no operation is checked and the combo still shows its placeholder; the
// defaults pick add and the "#,##0" pattern.
TEST_F(ArithmeticWindowTest, TheButtonChoosesAddAndTheFirstPattern) {
    auto& form = forms::Forms().Get<Frm글자연산>();
    EXPECT_EQ(form.Cbo자리수->currentText(), "자리수");
    EXPECT_FALSE(form.Opt더하기->isChecked());
    form.ApplyButtonDefaults();
    EXPECT_TRUE(form.Opt더하기->isChecked());
    EXPECT_EQ(form.Cbo자리수->currentText(), "#,##0");

    // A second call keeps a multiply choice and an edited pattern, so the defaults never override
    // what the user already set.
    form.Opt곱하기->setChecked(true);
    form.Cbo자리수->setEditText("0.0");
    form.ApplyButtonDefaults();
    EXPECT_TRUE(form.Opt곱하기->isChecked());
    EXPECT_EQ(form.Cbo자리수->currentText(), "0.0");
}

// Txt값 is left empty, so the run must stop at the check before it asks for any pick or touches the
// text.
TEST_F(ArithmeticWindowTest, AnEmptyOperandIsRefusedBeforeAnything) {
    auto t = Text("5");
    auto& form = Form();
    world.script().select({t});

    form.Cmd확인_Click();

    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    const auto& box = world.dialogs.messages()[0];
    EXPECT_EQ(box.text, "연산을 원하는 값을 입력하시오.");
    EXPECT_EQ(box.title, "내용 입력오류");
    // The refusal is a plain box with no icon; the text keeps "5", and the window stays open with
    // the palette timer running.
    EXPECT_EQ(box.icon, ui::Icon::None);
    EXPECT_EQ(t->TextString(), "5");
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_EQ(world.script().pending(), 2u);  // nothing was asked
}

// Adding 1 shows the parser keeps what surrounds the number: the "L=" head, the MText format code
// "\\A1;", and comma grouping in "1,234,567" becoming "1,234,568"; only the padding in "  25  " is
// dropped, giving "26".
TEST_F(ArithmeticWindowTest, AddsToEveryPickedTextAndEnterRunsIt) {
    auto plain = Text("L=1,200");
    auto aligned = world.doc()->ModelSpace()->AddMText({0, 20, 0}, 0, "\\A1;1,234");
    auto grouped = Text("1,234,567", 0, 40);
    auto padded = Text("  25  ", 0, 60);
    auto& form = Form();
    form.Txt값->setText("1");
    world.script().select({plain, aligned, grouped, padded});

    // Return in the operand box runs the same path as the button.
    QTest::keyClick(form.Txt값, Qt::Key_Return);

    EXPECT_EQ(plain->TextString(), "L=1,201");
    EXPECT_EQ(aligned->TextString(), "\\A1;1,235");
    EXPECT_EQ(grouped->TextString(), "1,234,568");
    EXPECT_EQ(padded->TextString(), "26");
    // After a run the window hides, the palette timer is back on, the progress bar is hidden and
    // "TEMP" is gone, so Item throws.
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
}

// 10 × Sin 30 gives "5.00": the sine is taken in degrees (0.5), and the pattern at index 3 writes
// two decimals.
TEST_F(ArithmeticWindowTest, TrigonometricOperandWithAPattern) {
    auto t = Text("10");
    auto& form = Form();
    form.Opt곱하기->setChecked(true);
    form.Cbo자리수->setCurrentIndex(3);
    form.Txt값->setText("Sin 30");
    world.script().select({t});

    form.Cmd확인_Click();

    EXPECT_EQ(t->TextString(), "5.00");
}

// Division by zero changes neither text; the palette message counts both skipped texts, and no
// message box appears.
TEST_F(ArithmeticWindowTest, ADivisionByZeroLeavesTheTextsAndIsReportedOnce) {
    auto first = Text("10");
    auto second = Text("L=20", 0, 10);
    auto& form = Form();
    form.Opt나누기->setChecked(true);
    form.Txt값->setText("0");
    world.script().select({first, second});

    form.Cmd확인_Click();

    EXPECT_EQ(first->TextString(), "10");
    EXPECT_EQ(second->TextString(), "L=20");
    EXPECT_EQ(world.palette->Message(), "0으로 나눌 수 없어 글자 2개를 바꾸지 않았습니다.");
    EXPECT_TRUE(world.dialogs.messages().empty());
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

// Paired mode enables the order frame and its options and disables the single operand with its
// label, since the operand then comes from group B.
TEST_F(ArithmeticWindowTest, PairedModeSwitchesTheEnabledControls) {
    auto& form = Form();
    EXPECT_FALSE(form.Frame정렬->isEnabled());
    EXPECT_TRUE(form.Txt값->isEnabled());
    form.Chk대응->setChecked(true);
    EXPECT_TRUE(form.Frame정렬->isEnabled());
    EXPECT_TRUE(form.Opt세로->isEnabled());
    EXPECT_FALSE(form.Txt값->isEnabled());
    EXPECT_FALSE(form.Lbl연산값->isEnabled());
}

// With add, A read by falling Y gives 3, 2, 1 and B gives 100, 1,000, 1,234,567, 9. C gets 3+100 =
// "S=103", 2+1,000 = "1,002" and 1+1,234,567 after its head "T =". A has only three texts, so only
// three pairs run and "x" and "y" stay.
TEST_F(ArithmeticWindowTest, PairedModeCombinesGroupsInOrderWithGroupCsHead) {
    // Group A top to bottom at Y 10, 30, 20 is used as 30, 20, 10.
    auto a10 = Text("L=1", 0, 10);
    auto a30 = Text("L=3", 0, 30);
    auto a20 = Text("L=2", 0, 20);
    auto b = std::vector<std::shared_ptr<cad::Text>>{Text("100", 50, 30), Text("N=1,000", 50, 20),
                                                     Text("1,234,567", 50, 10), Text("9", 50, 0)};
    auto c = std::vector<std::shared_ptr<cad::Text>>{Text("S=0", 90, 30), Text("0", 90, 20), Text("T =", 90, 10),
                                                     Text("x", 90, 0), Text("y", 90, -10)};
    auto& form = Form();
    form.Chk대응->setChecked(true);
    world.script().select({a10, a30, a20});
    world.script().select({b.begin(), b.end()});
    world.script().select({c.begin(), c.end()});

    form.Cmd확인_Click();

    EXPECT_EQ(c[0]->TextString(), "S=103");
    EXPECT_EQ(c[1]->TextString(), "1,002");
    EXPECT_EQ(c[2]->TextString(), "T =1,234,568");
    EXPECT_EQ(c[3]->TextString(), "x");
    EXPECT_EQ(c[4]->TextString(), "y");
    EXPECT_FALSE(world.palette->ProgressVisible());
    // Group C stays in "TEMP" for the user; the next selection deletes it.
    const cad::SelectionSetPtr kept = world.doc()->SelectionSets()->Item("TEMP");
    EXPECT_EQ(kept->Count(), static_cast<int>(c.size()));
}

// With equals detection off, "1,000" is still read with its grouping: 100 + 1,000 = 1,100 replaces
// all of "L=5".
TEST_F(ArithmeticWindowTest, PairedModeWithoutDetectionReadsTheTextsAsTheyStand) {
    auto a = Text("100", 0, 0);
    auto b = Text("1,000", 50, 0);
    auto c = Text("L=5", 90, 0);
    auto& form = Form();
    form.Chk대응->setChecked(true);
    form.Chk등호감지->setChecked(false);
    world.script().select({a}).select({b}).select({c});

    form.Cmd확인_Click();

    EXPECT_EQ(c->TextString(), "1,100");
}

// Opt가로 reads each group by X: 8/2 = 4 goes into "c1", while 9/0 leaves "c2" and is counted once
// in the palette message.
TEST_F(ArithmeticWindowTest, PairedModeLeavesADivisionByZeroUnchanged) {
    auto a = std::vector<std::shared_ptr<cad::Text>>{Text("8", 0, 0), Text("9", 10, 0)};
    auto b = std::vector<std::shared_ptr<cad::Text>>{Text("2", 0, 50), Text("0", 10, 50)};
    auto c = std::vector<std::shared_ptr<cad::Text>>{Text("c1", 0, 90), Text("c2", 10, 90)};
    auto& form = Form();
    form.Chk대응->setChecked(true);
    form.Opt가로->setChecked(true);
    form.Opt나누기->setChecked(true);
    world.script().select({a.begin(), a.end()}).select({b.begin(), b.end()}).select({c.begin(), c.end()});

    form.Cmd확인_Click();

    EXPECT_EQ(c[0]->TextString(), "4");
    EXPECT_EQ(c[1]->TextString(), "c2");
    EXPECT_EQ(world.palette->Message(), "0으로 나눌 수 없어 글자 1개를 바꾸지 않았습니다.");
}

// The same four texts are picked for A, B and C. Adding gives 3+3, 1,000+1,000, 0+0 and -7+-7;
// subtracting gives 0 for each. "1,000" and "0" share the row at Y 20, and each must still pair
// with itself.
TEST_F(ArithmeticWindowTest, OneWindowPickedForEveryGroupCombinesEachTextWithItself) {
    // Ties on the reading key (two texts on one row) and a text whose number is zero.
    auto texts = std::vector<std::shared_ptr<cad::Text>>{Text("L=3", 0, 30), Text("1,000", 0, 20), Text("0", 20, 20),
                                                         Text("x=-7", 0, 10)};
    for (const auto& [subtract, expected] :
         std::vector<std::pair<bool, std::vector<QString>>>{{false, {"L=6", "2,000", "0", "x=-14"}},
                                                            {true, {"L=0", "0", "0", "x=0"}}}) {
        // Only the texts a run changes are reset; texts[2] is "0" either way.
        texts[0]->setTextString("L=3");
        texts[1]->setTextString("1,000");
        texts[3]->setTextString("x=-7");
        auto& form = Form();
        form.Chk대응->setChecked(true);
        form.Opt세로->setChecked(true);
        (subtract ? form.Opt빼기 : form.Opt더하기)->setChecked(true);
        // Three identical picks fill groups A, B and C.
        for (int g = 0; g < 3; ++g) world.script().select({texts.begin(), texts.end()});

        form.Cmd확인_Click();

        for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i]->TextString(), expected[i]) << i;
        EXPECT_EQ(world.doc()->SelectionSets()->Item("TEMP")->Count(), static_cast<int>(texts.size()));
    }
}

// Texts sit 10 apart in X, so reading left to right follows their index. In the first case each
// write feeds the next pair: 1+1 = 2, 2+2 = 4, 4+4 = 8. In the second each C was read before it
// was written, so 5, 7 and 9 are doubled as they were.
TEST_F(ArithmeticWindowTest, PairedModeReadsWhatEarlierPairsWrote) {
    // Four texts on a row; A and B are the same window, C the window one text over, read left
    // to right. A pair reads the texts of its A and B as the pairs before it left them.
    struct Case {
        std::vector<int> ab, c;
        std::vector<QString> expected;
    };
    for (const Case& pick : std::vector<Case>{
             // Each C is the A of the next pair: 1+1, then 2+2, then 4+4.
             {{0, 1, 2}, {1, 2, 3}, {"1", "2", "4", "8"}},
             // Each C was the A of the pair before: 5+5, 7+7, 9+9 as they were.
             {{1, 2, 3}, {0, 1, 2}, {"10", "14", "18", "9"}},
         }) {
        std::vector<std::shared_ptr<cad::Text>> texts;
        for (const char* content : {"1", "5", "7", "9"})
            texts.push_back(Text(QString::fromLatin1(content), 10.0 * static_cast<double>(texts.size()), 0));
        // Turns a list of indexes into the entity list a pick needs.
        const auto group = [&](const std::vector<int>& places) {
            std::vector<std::shared_ptr<cad::Entity>> picked;
            for (const int place : places) picked.push_back(texts[static_cast<std::size_t>(place)]);
            return picked;
        };
        auto& form = Form();
        form.Chk대응->setChecked(true);
        form.Opt가로->setChecked(true);
        form.Opt더하기->setChecked(true);
        // A and B get the same window, and C gets the window in the case.
        world.script().select(group(pick.ab)).select(group(pick.ab)).select(group(pick.c));

        form.Cmd확인_Click();

        for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i]->TextString(), pick.expected[i]) << i;
    }
}

// enter() answers the B pick with nothing; the run ends with C unchanged and the palette timer
// back on.
TEST_F(ArithmeticWindowTest, AnEmptyGroupEndsWithoutChanges) {
    auto a = Text("8");
    auto c = Text("c", 0, 50);
    auto& form = Form();
    form.Chk대응->setChecked(true);
    world.script().select({a}).enter().select({c});

    form.Cmd확인_Click();

    EXPECT_EQ(c->TextString(), "c");
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

}  // namespace
}  // namespace text
