// The find-and-replace, prefix-and-suffix, partial edit and letter spacing windows against the
// built-in host with a scripted user.

#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"
#include "text/Frm글자띄어쓰기.h"
#include "text/Frm글자말머리.h"
#include "text/Frm글자부분삭제.h"
#include "text/Frm글자치환.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using text::Frm글자띄어쓰기;
using text::Frm글자말머리;
using text::Frm글자부분삭제;
using text::Frm글자치환;

// A fixture over a loaded palette. Its helpers show a tool window by its palette button, add
// single-line texts of height 2.5 along the x axis, and count host activations and entity updates
// from the desktop and host records.
class ContentWindowsTest : public testsupport::PaletteTest {
protected:
    template <class T>
    T& shown(const char* button) {
        return world.showTool<T>(QString::fromUtf8(button));
    }
    std::shared_ptr<cad::Text> text(const QString& content, double x = 0) {
        return world.doc()->ModelSpace()->AddText(content, {x, 0, 0}, 2.5);
    }
    // Counts every activation of the host window recorded so far; a test takes the difference
    // across one action.
    long hostActivations() const {
        const auto& all = world.desktop.activations();
        return std::count(all.begin(), all.end(), world.hostWindow);
    }
    int updatesOf(const cad::EntityPtr& entity) const {
        int n = 0;
        for (const auto& call : world.host->calls())
            if (call.call == "Update" && call.object.endsWith(entity->Handle())) ++n;
        return n;
    }
};

// ---- find and replace ---------------------------------------------------------------------

TEST_F(ContentWindowsTest, ReplaceRewritesEveryPickedTextExactly) {
    auto plain = text("aaaa");
    auto upper = text("ABC", 10);
    // The raw content holds a format code and a brace group. Each "aa" is replaced in the string
    // as the host holds it, so the braces stay and {aa} becomes {b}.
    auto multi = world.doc()->ModelSpace()->AddMText({0, 10, 0}, 0, "\\A1;aa{aa}");
    auto& form = shown<Frm글자치환>("Cmd글자치환");
    form.Txt찾을글자->setText("aa");
    form.Txt바꿀글자->setText("b");
    world.script().select({plain, upper, multi});
    form.Cmd확인_Click();
    // aaaa holds two non-overlapping "aa" taken left to right, which gives bb.
    EXPECT_EQ(plain->TextString(), "bb");
    EXPECT_EQ(upper->TextString(), "ABC");
    EXPECT_EQ(multi->TextString(), "\\A1;b{b}");
    // Unchanged texts are written back and updated too.
    EXPECT_EQ(updatesOf(upper), 1);
    // After the action the palette's timer runs again and the window is hidden.
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ContentWindowsTest, ReplaceWithNothingDeletesEveryOccurrence) {
    auto t = text("1,2,3");
    auto& form = shown<Frm글자치환>("Cmd글자치환");
    form.Txt찾을글자->setText(",");
    world.script().select({t});
    form.Cmd확인_Click();
    EXPECT_EQ(t->TextString(), "123");
}

TEST_F(ContentWindowsTest, ReplaceRefusesAnEmptyFindText) {
    auto t = text("abc");
    auto& form = shown<Frm글자치환>("Cmd글자치환");
    form.Txt바꿀글자->setText("x");
    world.script().select({t});
    form.Cmd확인_Click();
    EXPECT_EQ(world.dialogs.messages(),
              (std::vector<ui::MessageBoxRequest>{
                  {.text = "찾을글자를 입력하시오.    ", .title = "찾을글자 입력오류", .icon = ui::Icon::Critical}}));
    // The scripted selection is still queued, so the empty find box is refused before any
    // selection is asked for, and the window stays up.
    EXPECT_EQ(world.script().pending(), 2u);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(ContentWindowsTest, EnterInTheFindBoxMovesOnAndInTheReplacementBoxRuns) {
    auto t = text("abc");
    auto& form = shown<Frm글자치환>("Cmd글자치환");
    form.activateWindow();
    form.Txt찾을글자->setFocus();
    form.Txt찾을글자->setText("b");
    // Return in the find box only moves on: no request reaches the script, so nothing is selected
    // yet.
    QTest::keyClick(form.Txt찾을글자, Qt::Key_Return);
    EXPECT_TRUE(world.script().requests().empty());
    form.Txt바꿀글자->setText("B");
    world.script().select({t});
    // Return in the replacement box runs the replacement, as the OK button does.
    QTest::keyClick(form.Txt바꿀글자, Qt::Key_Return);
    EXPECT_EQ(t->TextString(), "aBc");
}

TEST_F(ContentWindowsTest, ReplaceCancelUnloadsTheWindow) {
    auto& form = shown<Frm글자치환>("Cmd글자치환");
    form.Txt찾을글자->setText("x");
    form.Cmd취소_Click();
    world.processDeletes();
    // Cancel unloads this window. After processDeletes it is gone from the registry, and showing
    // it again builds a fresh one whose find box is empty.
    EXPECT_EQ(forms::Forms().Find<Frm글자치환>(), nullptr);
    EXPECT_EQ(shown<Frm글자치환>("Cmd글자치환").Txt찾을글자->text(), "");
}

// ---- prefix and suffix, bracket removal ---------------------------------------------------

struct AffixCase {
    const char16_t* prefix;
    const char16_t* suffix;
    const char16_t* before;
    const char16_t* after;
};

// Each case puts one picked text through the prefix-and-suffix window: the prefix, the suffix, the
// content before and the content expected after.
class AffixTest : public ContentWindowsTest, public ::testing::WithParamInterface<AffixCase> {};

TEST_P(AffixTest, PutsPrefixAndSuffixAroundTheContent) {
    const AffixCase& c = GetParam();
    auto t = text(QString::fromUtf16(c.before));
    auto& form = shown<Frm글자말머리>("Cmd말머리");
    form.Txt말머리->setText(QString::fromUtf16(c.prefix));
    form.Txt말꼬리->setText(QString::fromUtf16(c.suffix));
    world.script().select({t});
    form.Cmd확인_Click();
    EXPECT_EQ(t->TextString(), QString::fromUtf16(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Affixes, AffixTest,
    ::testing::Values(AffixCase{u"(", u")", u"12", u"(12)"}, AffixCase{u"", u"m", u"12", u"12m"},
                      AffixCase{u"L=", u"", u"1,200", u"L=1,200"}, AffixCase{u" ", u" ", u"A", u" A "},
                      // content is taken as the host gives it: format codes and "=" stay where they are
                      AffixCase{u"D13 ", u"", u"\\A1;L=100", u"D13 \\A1;L=100"},
                      AffixCase{u"", u"(철근)", u"H=2,000", u"H=2,000(철근)"}));

// With both boxes empty the window refuses with a message that has no icon, and it asks for no
// selection.
TEST_F(ContentWindowsTest, AffixRefusesTwoEmptyBoxesWithoutAnIcon) {
    auto& form = shown<Frm글자말머리>("Cmd말머리");
    form.Cmd확인_Click();
    EXPECT_EQ(
        world.dialogs.messages(),
        (std::vector<ui::MessageBoxRequest>{
            {.text = "말머리나 꼬리에 덧붙일 글자를 입력하시오.", .title = "내용 입력오류", .icon = ui::Icon::None}}));
    EXPECT_TRUE(world.script().requests().empty());
}

TEST_F(ContentWindowsTest, AffixBringsTheHostToTheFrontAgainAtTheEnd) {
    auto t = text("1");
    auto& form = shown<Frm글자말머리>("Cmd말머리");
    form.Txt말머리->setText("#");
    world.script().select({t});
    const long before = hostActivations();
    QTest::keyClick(form.Txt말머리, Qt::Key_Return);
    EXPECT_EQ(t->TextString(), "#1");
    // Return in the prefix box runs the action. The host window is activated four times in all
    // while it runs.
    EXPECT_EQ(hostActivations() - before, 4);
}

TEST_F(ContentWindowsTest, AffixCancelOnlyHidesSoTheBoxesKeepTheirText) {
    auto& form = shown<Frm글자말머리>("Cmd말머리");
    form.Txt말꼬리->setText("mm");
    form.Cmd취소_Click();
    world.processDeletes();
    // Cancel here only hides the window: the registry still holds the same object, and the suffix
    // box still holds its text.
    EXPECT_EQ(forms::Forms().Find<Frm글자말머리>(), &form);
    EXPECT_EQ(shown<Frm글자말머리>("Cmd말머리").Txt말꼬리->text(), "mm");
}

TEST_F(ContentWindowsTest, BracketRemovalStripsOneOuterPairAndLeavesTheTimerRunning) {
    // Both windows carry a Cmd괄호삭제 button that must behave alike, so the same checks run for each,
    // with the button name in every failure message.
    for (const char* button : {"Cmd말머리", "Cmd글자부분삭제"}) {
        auto wrapped = text("((12))");
        auto half = text("(12", 10);
        auto code = world.doc()->ModelSpace()->AddMText({0, 10, 0}, 0, "\\A1;(12)");
        forms::ToolForm* form = nullptr;
        if (QString::fromUtf8(button) == "Cmd말머리")
            form = &shown<Frm글자말머리>(button);
        else
            form = &shown<Frm글자부분삭제>(button);
        world.script().select({wrapped, half, code});
        form->findChild<QPushButton*>("Cmd괄호삭제")->click();
        // Only one outer pair comes off, so ((12)) becomes (12). An unmatched "(" and content that
        // starts with a format code are left as they are, and the unmatched one is not updated.
        EXPECT_EQ(wrapped->TextString(), "(12)") << button;
        EXPECT_EQ(half->TextString(), "(12") << button;
        EXPECT_EQ(code->TextString(), "\\A1;(12)") << button;
        EXPECT_EQ(updatesOf(wrapped), 1) << button;
        EXPECT_EQ(updatesOf(half), 0) << button;
        EXPECT_TRUE(world.palette->Timer1Enabled()) << button;
        EXPECT_FALSE(world.palette->ProgressVisible()) << button;
        // No selection set named TEMP is left behind, so looking one up throws cad::Error.
        EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error) << button;
        EXPECT_FALSE(form->isVisible()) << button;
    }
}

// ---- partial delete and insert ----------------------------------------------------------------

TEST_F(ContentWindowsTest, PartialEditorLoadsWithDeleteFromTheLeft) {
    auto& form = shown<Frm글자부분삭제>("Cmd글자부분삭제");
    // At load the window is set to delete, from the left, ignoring blanks. Only the left count box
    // is live, and the insert box stays off until insert is chosen.
    EXPECT_TRUE(form.Opt삭제->isChecked());
    EXPECT_TRUE(form.OptLeft->isChecked());
    EXPECT_TRUE(form.Chk공백->isChecked());
    EXPECT_TRUE(form.TxtLeft->isEnabled());
    EXPECT_FALSE(form.TxtRight->isEnabled());
    EXPECT_FALSE(form.LblRight->isEnabled());
    EXPECT_FALSE(form.TxtMid1->isEnabled());
    EXPECT_FALSE(form.TxtMid2->isEnabled());
    EXPECT_FALSE(form.LblMid2->isEnabled());
    EXPECT_TRUE(form.OptMid->isEnabled());
    EXPECT_FALSE(form.Txt삽입글자->isEnabled());
    EXPECT_FALSE(form.Lbl삽입글자->isEnabled());
}

TEST_F(ContentWindowsTest, PartialEditorEnablesWhatTheChosenOptionsUse) {
    auto& form = shown<Frm글자부분삭제>("Cmd글자부분삭제");
    // Choosing insert disables the middle option and enables the insert box. Going back to delete
    // and then choosing the middle enables both middle boxes and disables the left ones.
    form.Opt삽입->click();
    EXPECT_FALSE(form.OptMid->isEnabled());
    EXPECT_TRUE(form.Txt삽입글자->isEnabled());
    form.Opt삭제->click();
    form.OptMid->click();
    EXPECT_FALSE(form.TxtLeft->isEnabled());
    EXPECT_FALSE(form.LblLeft->isEnabled());
    EXPECT_TRUE(form.TxtMid1->isEnabled());
    EXPECT_TRUE(form.TxtMid2->isEnabled());
    EXPECT_TRUE(form.LblMid1->isEnabled());
    form.OptRight->click();
    EXPECT_TRUE(form.TxtRight->isEnabled());
    EXPECT_FALSE(form.TxtMid1->isEnabled());
}

struct PartialWindowCase {
    const char* mode;  // option name
    const char* side;  // option name
    bool ignoreBlanks;
    const char* count;  // box of the side; for the middle "start,count"
    const char16_t* insert;
    std::vector<std::pair<const char16_t*, const char16_t*>> texts;  // before, after
};

class PartialWindowTest : public ContentWindowsTest, public ::testing::WithParamInterface<PartialWindowCase> {};

TEST_P(PartialWindowTest, EditsEveryPickedTextWithinItsOwnLength) {
    const PartialWindowCase& c = GetParam();
    std::vector<std::shared_ptr<cad::Text>> texts;
    std::vector<cad::EntityPtr> picks;
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        // Texts are placed 10 apart on x. The mode and side are clicked by object name, and the
        // chosen side's box is filled from c.count.
        texts.push_back(text(QString::fromUtf16(c.texts[i].first), 10.0 * i));
        picks.push_back(texts.back());
    }
    auto& form = shown<Frm글자부분삭제>("Cmd글자부분삭제");
    form.findChild<QRadioButton*>(QString::fromUtf8(c.mode))->click();
    form.findChild<QRadioButton*>(QString::fromUtf8(c.side))->click();
    form.Chk공백->setChecked(c.ignoreBlanks);
    const QStringList numbers = QString::fromUtf8(c.count).split(',');
    if (QString::fromUtf8(c.side) == "OptLeft") form.TxtLeft->setText(numbers[0]);
    if (QString::fromUtf8(c.side) == "OptRight") form.TxtRight->setText(numbers[0]);
    if (QString::fromUtf8(c.side) == "OptMid") {
        form.TxtMid1->setText(numbers[0]);
        // value(1) gives an empty text when the case has no second number.
        form.TxtMid2->setText(numbers.value(1));
    }
    form.Txt삽입글자->setText(QString::fromUtf16(c.insert));
    world.script().select(picks);
    form.Cmd확인_Click();
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i]->TextString(), QString::fromUtf16(c.texts[i].second)) << i;
    EXPECT_TRUE(world.dialogs.messages().empty());
    // A successful edit shows no message box and leaves the palette's message reading 메세지.
    EXPECT_EQ(world.palette->Message(), "메세지");
}

// Counts past either end are clamped: deleting 2 from A leaves nothing, and inserting 4 from the
// right of ABC puts the insert first. A negative count changes nothing. The middle case 2,3
// removes three letters starting at the second, and a count of 0 removes none.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartialWindowTest,
    ::testing::Values(
        // the settings at load only drop leading blanks
        PartialWindowCase{"Opt삭제", "OptLeft", true, "", u"", {{u"  AB  ", u"AB  "}}},
        PartialWindowCase{"Opt삭제", "OptLeft", true, "2", u"", {{u"ABCDE", u"CDE"}, {u"A", u""}, {u"", u""}}},
        PartialWindowCase{"Opt삭제", "OptRight", true, "2", u"", {{u"ABCDE  ", u"ABC"}, {u"AB", u""}}},
        PartialWindowCase{"Opt삭제", "OptLeft", false, "1", u"", {{u"  AB  ", u" AB  "}}},
        PartialWindowCase{"Opt삭제", "OptLeft", true, "-1", u"", {{u"ABC", u"ABC"}}},
        // a fraction is made whole once: 2.5 deletes two characters of any text
        PartialWindowCase{
            "Opt삭제", "OptLeft", true, "2.5", u"", {{u"0123456789", u"23456789"}, {u"0123456789A", u"23456789A"}}},
        PartialWindowCase{"Opt삽입", "OptLeft", true, "3", u"-", {{u"ABC", u"AB-C"}, {u"A", u"A-"}}},
        PartialWindowCase{"Opt삽입", "OptRight", true, "2", u"-", {{u"ABC", u"AB-C"}, {u"", u"-"}}},
        PartialWindowCase{"Opt삽입", "OptRight", true, "4", u"-", {{u"ABC", u"-ABC"}, {u"ABCDEF", u"ABC-DEF"}}},
        PartialWindowCase{"Opt삭제", "OptMid", true, "2,3", u"", {{u"ABCDEF", u"AEF"}, {u"AB", u"A"}}},
        PartialWindowCase{"Opt삭제", "OptMid", true, "2,0", u"", {{u"ABCDEF", u"ABCDEF"}}}));

// Once the middle is chosen, switching to insert still deletes with the middle boxes: 2,3 removes
// BCD and the "-" is not inserted.
TEST_F(ContentWindowsTest, PartialEditorMiddleStillDeletesAfterSwitchingToInsert) {
    auto t = text("ABCDEF");
    auto& form = shown<Frm글자부분삭제>("Cmd글자부분삭제");
    form.OptMid->click();
    form.Opt삽입->click();
    form.TxtMid1->setText("2");
    form.TxtMid2->setText("3");
    form.Txt삽입글자->setText("-");
    world.script().select({t});
    form.Cmd확인_Click();
    EXPECT_EQ(t->TextString(), "AEF");
}

// Cancel unloads the window, so the next showing comes back with the design options and an empty
// left box.
TEST_F(ContentWindowsTest, PartialEditorCancelBringsBackTheDesignValues) {
    auto& form = shown<Frm글자부분삭제>("Cmd글자부분삭제");
    form.Opt삽입->click();
    form.TxtLeft->setText("3");
    form.Cmd취소_Click();
    world.processDeletes();
    auto& fresh = shown<Frm글자부분삭제>("Cmd글자부분삭제");
    EXPECT_TRUE(fresh.Opt삭제->isChecked());
    EXPECT_EQ(fresh.TxtLeft->text(), "");
}

// After OK the window keeps its side and its count, so showing it again finds them unchanged.
TEST_F(ContentWindowsTest, PartialEditorKeepsItsSettingsAfterAnAction) {
    auto t = text("ABC");
    auto& form = shown<Frm글자부분삭제>("Cmd글자부분삭제");
    form.OptRight->click();
    form.TxtRight->setText("1");
    world.script().select({t});
    form.Cmd확인_Click();
    EXPECT_EQ(t->TextString(), "AB");
    auto& again = shown<Frm글자부분삭제>("Cmd글자부분삭제");
    EXPECT_TRUE(again.OptRight->isChecked());
    EXPECT_EQ(again.TxtRight->text(), "1");
}

// ---- letter spacing ---------------------------------------------------------------------------

TEST_F(ContentWindowsTest, LetterSpacingSpreadsEveryPickedText) {
    auto abc = text("ABC");
    auto spaced = text("A B", 10);
    auto empty = text("", 20);
    auto& form = shown<Frm글자띄어쓰기>("Cmd띄어쓰기");
    // The count starts at 1, one blank between letters. Existing blanks are spread like letters,
    // so "A B" becomes A, three blanks, B, and an empty text stays empty.
    EXPECT_EQ(form.Txt공백->text(), "1");
    world.script().select({abc, spaced, empty});
    form.Cmd확인_Click();
    EXPECT_EQ(abc->TextString(), "A B C");
    EXPECT_EQ(spaced->TextString(), "A   B");
    EXPECT_EQ(empty->TextString(), "");
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

TEST_F(ContentWindowsTest, LetterSpacingRoundsTheCountHalfToEven) {
    // 1.5 and 2.5 both round to 2, half to even, so each gives two blanks; 3 gives three.
    for (const auto& [typed, expected] :
         {std::pair{"1.5", "A  B"}, std::pair{"2.5", "A  B"}, std::pair{"3", "A   B"}}) {
        auto t = text("AB");
        auto& form = shown<Frm글자띄어쓰기>("Cmd띄어쓰기");
        form.Txt공백->setText(typed);
        world.script().select({t});
        form.Cmd확인_Click();
        EXPECT_EQ(t->TextString(), expected) << typed;
    }
}

TEST_F(ContentWindowsTest, LetterSpacingRefusesACountBelowOneOrTooLarge) {
    auto t = text("AB");
    auto& form = shown<Frm글자띄어쓰기>("Cmd띄어쓰기");
    // 0.5 rounds to 0, half to even. The empty box and -2 are below one, and 40000 is too large.
    // Each is refused with the same message, and the selection step stays queued.
    for (const char* typed : {"0.5", "", "-2", "40000"}) {
        world.dialogs.clear();
        form.Txt공백->setText(typed);
        world.script().select({t});
        form.Cmd확인_Click();
        EXPECT_EQ(world.dialogs.messages(),
                  (std::vector<ui::MessageBoxRequest>{
                      {.text = "공백갯수를 입력하시오.", .title = "입력오류", .icon = ui::Icon::Critical}}))
            << typed;
        EXPECT_EQ(world.script().pending(), 2u) << typed;
        EXPECT_TRUE(form.isVisible());
        // The unused selection step is dropped so that the next typed count starts from an empty
        // script.
        world.script().clear();
    }
    // None of the refused attempts touched the text.
    EXPECT_EQ(t->TextString(), "AB");
}

}  // namespace
