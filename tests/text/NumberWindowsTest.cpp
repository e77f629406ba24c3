// The number series and the thousands separator windows against the built-in host with a
// scripted user.

#include "platform/cad/Cad.h"
#include "shell/Frm필터TextView.h"
#include "support/PaletteWorld.h"
#include "text/Frm글자1증가.h"
#include "text/Frm글자콤마.h"
#include "text/TextListLink.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using text::Frm글자1증가;
using text::Frm글자콤마;

// Fixture over the palette test world. Each test opens its window through world and answers the
// window's picks with world.script().
class NumberWindowsTest : public testsupport::PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        // The clearer empties the filter text view, so a renumbering test can check that the list
        // was emptied. TearDown resets it to an empty function so it does not outlive the test.
        text::SetTextListClearer([] { shell::Frm필터TextView::Instance().SetText(QString()); });
    }
    void TearDown() override { text::SetTextListClearer({}); }

    // Opens the series window through its palette command name, as the palette would.
    Frm글자1증가& series() { return world.showTool<Frm글자1증가>("Cmd글자1증가"); }
    // Adds a single-line text of height 2.5 at the given point; the content defaults to "x".
    std::shared_ptr<cad::Text> textAt(double x, double y, const QString& content = QStringLiteral("x")) {
        return world.doc()->ModelSpace()->AddText(content, {x, y, 0}, 2.5);
    }
    // Counts every activation of the host window on the desktop so far. Tests subtract a count
    // taken before a command to see how many that command made.
    long hostActivations() const {
        const auto& all = world.desktop.activations();
        return std::count(all.begin(), all.end(), world.hostWindow);
    }
};

// ---- number series ------------------------------------------------------------------------

TEST_F(NumberWindowsTest, SeriesLoadsWithItsDesignValues) {
    // The scale is set before the window is shown because the loaded height box depends on it;
    // under 100 it reads 250.
    world.palette->TxtScale->setText("100");
    auto& form = series();
    EXPECT_EQ(form.Txt숫자->text(), "1");
    EXPECT_EQ(form.Txt증가치->text(), "1");
    EXPECT_EQ(form.Txt회전->text(), "0");
    EXPECT_EQ(form.Txt글자높이->text(), "250");
    EXPECT_EQ(form.Cbo자리수->currentText(), "0");
    EXPECT_EQ(form.Cbo자리수->count(), 10);
    EXPECT_EQ(form.Cbo자리수->itemText(0), "#,##0");
    // Loaded in existing-text mode. Height, rotation and the rotation buttons are disabled there,
    // while the vertical-order option stays enabled.
    EXPECT_TRUE(form.Opt기존->isChecked());
    EXPECT_TRUE(form.Opt가로->isChecked());
    EXPECT_EQ(form.Cmd확인->text(), "글자선택");
    EXPECT_FALSE(form.Txt글자높이->isEnabled());
    EXPECT_FALSE(form.Txt회전->isEnabled());
    EXPECT_FALSE(form.Cmd90->isEnabled());
    EXPECT_TRUE(form.Opt세로->isEnabled());
}

// New-text mode changes the caption to a position pick, enables height and rotation, and disables
// the alignment frame and the horizontal option. Cmd90 and Cmd0 write 90 and 0 into the rotation
// box.
TEST_F(NumberWindowsTest, SeriesModeDecidesWhatIsOffered) {
    auto& form = series();
    form.Opt신규->setChecked(true);
    EXPECT_EQ(form.Cmd확인->text(), "위치선택");
    EXPECT_TRUE(form.Txt글자높이->isEnabled());
    EXPECT_TRUE(form.Lbl글자회전->isEnabled());
    EXPECT_TRUE(form.Cmd0->isEnabled());
    EXPECT_FALSE(form.Frame정렬->isEnabled());
    EXPECT_FALSE(form.Opt가로->isEnabled());
    form.Cmd90->click();
    EXPECT_EQ(form.Txt회전->text(), "90");
    form.Cmd0->click();
    EXPECT_EQ(form.Txt회전->text(), "0");
    form.Opt기존->setChecked(true);
    EXPECT_EQ(form.Cmd확인->text(), "글자선택");
}

struct SeriesCase {
    const char* prefix;
    const char* start;
    const char* step;
    const char* pattern;
    const char* suffix;
    const char* expected[3];  // for the texts at X 10, 20, 30
};

// Combines the window fixture with a parameter, so each series case runs against a fresh world.
class SeriesRenumberTest : public NumberWindowsTest, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(SeriesRenumberTest, RenumbersPickedTextsLeftToRight) {
    const SeriesCase& c = GetParam();
    // The texts are made and picked out of X order, 30 then 10 then 20. The expected order
    // therefore proves numbering follows X alone.
    auto at30 = textAt(30, 0), at10 = textAt(10, 5), at20 = textAt(20, -5);
    auto& form = series();
    form.Txt말머리->setText(QString::fromUtf8(c.prefix));
    form.Txt숫자->setText(QString::fromUtf8(c.start));
    form.Txt증가치->setText(QString::fromUtf8(c.step));
    form.Cbo자리수->setEditText(QString::fromUtf8(c.pattern));
    form.Txt말꼬리->setText(QString::fromUtf8(c.suffix));
    // The selection is queued before the click, which consumes it.
    world.script().select({at30, at10, at20});
    form.Cmd확인_Click();

    EXPECT_EQ(at10->TextString(), QString::fromUtf8(c.expected[0]));
    EXPECT_EQ(at20->TextString(), QString::fromUtf8(c.expected[1]));
    EXPECT_EQ(at30->TextString(), QString::fromUtf8(c.expected[2]));
    // After a run Timer1 is back on, the progress bar is hidden and so is the window.
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_FALSE(form.isVisible());
}

// An empty step leaves every text at the start number. A step of -5 from 10 gives 10, 5 and 0.
INSTANTIATE_TEST_SUITE_P(Series, SeriesRenumberTest,
                         ::testing::Values(SeriesCase{"P-", "1", "1", "0", "", {"P-1", "P-2", "P-3"}},
                                           SeriesCase{"", "1.5", "0.5", "0.0", "", {"1.5", "2.0", "2.5"}},
                                           SeriesCase{"", "999", "1", "#,##0", "", {"999", "1,000", "1,001"}},
                                           SeriesCase{"S", "7", "", "0", "번", {"S7번", "S7번", "S7번"}},
                                           SeriesCase{"", "10", "-5", "0", "m", {"10m", "5m", "0m"}}));

// Top to bottom puts the higher text first. lowA and lowB share Y 0, so they keep their pick
// order: lowA, picked first, gets 2.
TEST_F(NumberWindowsTest, SeriesTopToBottomKeepsThePickOrderOnOneLine) {
    auto lowA = textAt(50, 0), high = textAt(90, 10), lowB = textAt(10, 0);
    auto& form = series();
    form.Opt세로->setChecked(true);
    world.script().select({lowA, high, lowB});
    form.Cmd확인_Click();
    EXPECT_EQ(high->TextString(), "1");
    EXPECT_EQ(lowA->TextString(), "2");
    EXPECT_EQ(lowB->TextString(), "3");
}

// Existing texts get only a new string. Rotation, height and insertion point stay, even though the
// rotation and height boxes hold 90 and 9. The "TEMP" selection set is kept with both texts in it.
TEST_F(NumberWindowsTest, SeriesRenumberingKeepsPlaceAndLeavesTheSetAndEmptiesTheTextList) {
    auto a = textAt(0, 0), b = textAt(10, 0);
    a->setRotation(0.3);
    shell::Frm필터TextView::Instance().SetText("old lines\r\n");
    auto& form = series();
    form.Txt회전->setText("90");
    form.Txt글자높이->setText("9");
    world.script().select({a, b});
    form.Cmd확인_Click();
    EXPECT_EQ(a->TextString(), "1");
    EXPECT_DOUBLE_EQ(a->Rotation(), 0.3);
    EXPECT_DOUBLE_EQ(a->Height(), 2.5);
    EXPECT_EQ(a->InsertionPoint(), cad::Point3(0, 0, 0));
    EXPECT_EQ(shell::Frm필터TextView::Instance().Text(), "");
    EXPECT_EQ(world.doc()->SelectionSets()->Item("TEMP")->Count(), 2);
}

TEST_F(NumberWindowsTest, SeriesPlacesNewTextsUntilThePickIsCancelled) {
    auto& form = series();
    form.Opt신규->setChecked(true);
    form.Txt말머리->setText("No.");
    form.Txt숫자->setText("5");
    form.Txt증가치->setText("2");
    form.Txt글자높이->setText("3");
    form.Txt회전->setText("90");
    // Two points, then escape at the third prompt. The escape ends placing without a message, so
    // exactly two texts are made.
    world.script().point({1, 2, 0}).point({3, 4, 0}).escape();
    // Taken just before the click, so only the command's own activations are counted.
    const long before = hostActivations();
    form.Cmd확인_Click();

    const auto entities = world.doc()->modelSpaceEntities();
    ASSERT_EQ(entities.size(), 2u);
    auto first = cad::entityAs<cad::Text>(entities[0]);
    auto second = cad::entityAs<cad::Text>(entities[1]);
    EXPECT_EQ(first->TextString(), "No.5");
    EXPECT_EQ(second->TextString(), "No.7");
    EXPECT_EQ(first->InsertionPoint(), cad::Point3(1, 2, 0));
    EXPECT_DOUBLE_EQ(first->Height(), 3);
    // The expected angle uses 3.141592, the same factor the conversion to radians is expected to
    // use.
    EXPECT_DOUBLE_EQ(first->Rotation(), 90 * 3.141592 / 180);
    EXPECT_EQ(world.script().prompts(),
              (QStringList{Frm글자1증가::PointPrompt, Frm글자1증가::PointPrompt, Frm글자1증가::PointPrompt}));
    // Twice before each of the three picks and twice at the end.
    EXPECT_EQ(hostActivations() - before, 8);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_TRUE(world.dialogs.messages().empty());
    // Once the command ends, the palette message is back to "메세지".
    EXPECT_EQ(world.palette->Message(), "메세지");
}

// Cancel only hides the window. After deletes are processed the same instance is still registered,
// and showing it again brings back its prefix and vertical option.
TEST_F(NumberWindowsTest, SeriesCancelOnlyHidesSoTheInputsStay) {
    auto& form = series();
    form.Txt말머리->setText("A-");
    form.Opt세로->setChecked(true);
    form.Cmd취소_Click();
    world.processDeletes();
    ASSERT_EQ(forms::Forms().Find<Frm글자1증가>(), &form);
    auto& again = series();
    EXPECT_EQ(again.Txt말머리->text(), "A-");
    EXPECT_TRUE(again.Opt세로->isChecked());
}

// ---- thousands separators -----------------------------------------------------------------

struct SeparatorWindowCase {
    // Object name of the radio button to check, found with findChild.
    const char* option;
    const char16_t* before;
    const char16_t* after;
};

class SeparatorWindowTest : public NumberWindowsTest, public ::testing::WithParamInterface<SeparatorWindowCase> {};

// The same content goes into a single-line and a multi-line text, and both must come out
// rewritten. The "TEMP" selection set must be gone afterwards, so looking it up throws cad::Error.
TEST_P(SeparatorWindowTest, RewritesThePickedTexts) {
    const SeparatorWindowCase& c = GetParam();
    auto single = textAt(0, 0, QString::fromUtf16(c.before));
    auto multi = world.doc()->ModelSpace()->AddMText({0, 10, 0}, 0, QString::fromUtf16(c.before));
    auto& form = world.showTool<Frm글자콤마>("Cmd콤마삽입");
    form.findChild<QRadioButton*>(QString::fromUtf8(c.option))->setChecked(true);
    world.script().select({single, multi});
    form.Cmd확인_Click();
    EXPECT_EQ(single->TextString(), QString::fromUtf16(c.after));
    EXPECT_EQ(multi->TextString(), QString::fromUtf16(c.after));
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(form.isVisible());
}

// "0000" comes back unchanged under commas. Under dots "1234567" becomes "1.234.567", and after
// the format code "0123" becomes ".123".
INSTANTIATE_TEST_SUITE_P(Forms, SeparatorWindowTest,
                         ::testing::Values(SeparatorWindowCase{"Opt콤마", u"L=1234567mm", u"L=1,234,567mm"},
                                           SeparatorWindowCase{"Opt콤마", u"합계 1234.5678 원", u"합계 1,234.5678 원"},
                                           SeparatorWindowCase{"Opt콤마", u"0000", u"0000"},
                                           SeparatorWindowCase{"Opt점", u"1234567", u"1.234.567"},
                                           SeparatorWindowCase{"Opt점", u"\\A1;0123", u"\\A1;.123"}));

// 32770 texts, two past 32768, confirm that no 16-bit count cuts the run short.
TEST_F(NumberWindowsTest, SeparatorsHaveNoSixteenBitLimitOnThePickedCount) {
    constexpr int count = 32768 + 2;
    std::vector<std::shared_ptr<cad::Text>> texts;
    texts.reserve(count);
    // A grid 200 texts wide at spacing 10 reaches at most X 1990 and Y 1630, so the window from
    // (-5,-5) to (2000,2000) takes every text.
    for (int i = 0; i < count; ++i) texts.push_back(textAt((i % 200) * 10.0, (i / 200) * 10.0, "12345"));
    auto& form = forms::Forms().Get<Frm글자콤마>();
    world.script().window({-5, -5, 0}, {2000, 2000, 0}).enter();
    form.Cmd확인_Click();
    EXPECT_EQ(texts.front()->TextString(), "12,345");
    EXPECT_EQ(texts.back()->TextString(), "12,345");
    // The palette message is back to "메세지" after the long run too.
    EXPECT_TRUE(world.palette->Message() == "메세지");
}

// Unlike the series window, this cancel unloads the window. Find then returns nullptr, and a fresh
// Get shows the comma option checked again even though dot was chosen before.
TEST_F(NumberWindowsTest, SeparatorWindowCarriesItsOptionsAndCancelUnloads) {
    auto& form = world.showTool<Frm글자콤마>("Cmd콤마삽입");
    EXPECT_TRUE(form.Opt콤마->isChecked());
    EXPECT_EQ(form.Opt콤마->text(), "콤마 (,) 를 삽입");
    EXPECT_EQ(form.Opt점->text(), "점 (.) 을 삽입");
    EXPECT_EQ(form.Frame삽입->title(), "삽입할 글자");
    form.Opt점->setChecked(true);
    form.Cmd취소_Click();
    world.processDeletes();
    EXPECT_EQ(forms::Forms().Find<Frm글자콤마>(), nullptr);
    EXPECT_TRUE(forms::Forms().Get<Frm글자콤마>().Opt콤마->isChecked());
}

}  // namespace
