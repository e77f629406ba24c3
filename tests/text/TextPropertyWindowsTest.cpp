// The height, width and style windows against the built-in host with a scripted user.

#include "forms/PaletteFillers.h"
#include "host/HostState.h"
#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"
#include "text/Frm글자스타일.h"
#include "text/Frm글자크기.h"
#include "text/Frm글자폭.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using text::Frm글자스타일;
using text::Frm글자크기;
using text::Frm글자폭;

// Builds the message box a refused input must raise, with a critical icon and an OK button only,
// so that the comparison checks the whole request.
ui::MessageBoxRequest inputError(const QString& message, const QString& title) {
    return {.text = message, .title = title, .icon = ui::Icon::Critical, .buttons = ui::Buttons::OK};
}

class TextPropertyWindowsTest : public testsupport::PaletteTest {
protected:
    template <class T>
    T& shown(const char* button) {
        // Shows a tool through the palette button whose UTF-8 name is given.
        return world.showTool<T>(QString::fromUtf8(button));
    }
    // Item throws cad::Error for a name the drawing lacks, and that error is turned into false.
    bool tempExists() {
        try {
            world.doc()->SelectionSets()->Item(QStringLiteral("TEMP"));
            return true;
        } catch (const cad::Error&) {
            return false;
        }
    }
};

// ---- height -------------------------------------------------------------------------------

struct HeightCase {
    // Name of the mode option button, the text typed into the value box, and the drawing scale
    // typed into the palette.
    const char* option;
    const char* value;
    const char* scale;
    double expectedFromFour;  // new height of a text that stood 4 high
};

class TextHeightModesTest : public TextPropertyWindowsTest, public ::testing::WithParamInterface<HeightCase> {};

// A text and an mtext both stand 4 high, so each mode's result can be checked against
// expectedFromFour on both kinds.
TEST_P(TextHeightModesTest, SetsEveryPickedTextByTheChosenMode) {
    const HeightCase& c = GetParam();
    auto single = world.doc()->ModelSpace()->AddText("A", {0, 0, 0}, 4);
    auto multi = world.doc()->ModelSpace()->AddMText({10, 0, 0}, 0, "B");
    multi->setHeight(4);

    auto& form = shown<Frm글자크기>("Cmd글자크기");
    // Scale mode reads the drawing scale from the palette's TxtScale box, not from the window.
    world.palette->TxtScale->setText(QString::fromUtf8(c.scale));
    form.Txt글자크기->setText(QString::fromUtf8(c.value));
    form.findChild<QRadioButton*>(QString::fromUtf8(c.option))->setChecked(true);
    world.script().select({single, multi});
    form.Cmd확인_Click();

    EXPECT_DOUBLE_EQ(single->Height(), c.expectedFromFour);
    EXPECT_DOUBLE_EQ(multi->Height(), c.expectedFromFour);
    EXPECT_TRUE(world.dialogs.messages().empty());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(tempExists());
}

INSTANTIATE_TEST_SUITE_P(Modes, TextHeightModesTest,
                         ::testing::Values(HeightCase{"Opt글자높이", "3.5", "100", 3.5},
                                           HeightCase{"Opt스케일높이", "2.5", "50", 125},
                                           HeightCase{"Opt비율", "0.5", "100", 2}, HeightCase{"Opt비율", "2", "100", 8},
                                           // a value is read as far as it is a number
                                           HeightCase{"Opt글자높이", "3,5", "100", 3},
                                           HeightCase{"Opt글자높이", "12mm", "100", 12}));

// Empty, zero, negative, non-numeric and blank values are each refused with the one message box
// before any pick is made, and the window stays open.
TEST_F(TextPropertyWindowsTest, HeightRefusesAnEmptyOrNonPositiveValueBeforeAnyPick) {
    auto t = world.doc()->ModelSpace()->AddText("A", {0, 0, 0}, 4);
    auto& form = shown<Frm글자크기>("Cmd글자크기");
    for (const char* value : {"", "0", "-2", "abc", " "}) {
        world.dialogs.clear();
        form.Txt글자크기->setText(QString::fromUtf8(value));
        world.script().select({t});
        form.Cmd확인_Click();
        EXPECT_THAT(world.dialogs.messages(),
                    ::testing::ElementsAre(inputError("  글자크기를 입력하시오.  ", "글자크기 입력오류")))
            << value;
        // Pending stays 2 because the queued selection answers are never used. The script is then
        // cleared so that they do not pile up.
        EXPECT_EQ(world.script().pending(), 2u) << "nothing was picked for " << value;
        EXPECT_TRUE(form.isVisible());
        world.script().clear();
    }
    EXPECT_DOUBLE_EQ(t->Height(), 4);
}

// In scale mode an empty palette scale is refused even though the value 2.5 is valid.
TEST_F(TextPropertyWindowsTest, HeightInTheScaleModeRefusesAnEmptyScale) {
    auto t = world.doc()->ModelSpace()->AddText("A", {0, 0, 0}, 4);
    auto& form = shown<Frm글자크기>("Cmd글자크기");
    world.palette->TxtScale->setText(QString());
    form.Txt글자크기->setText("2.5");
    form.Opt스케일높이->setChecked(true);
    world.script().select({t});
    form.Cmd확인_Click();
    EXPECT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_DOUBLE_EQ(t->Height(), 4);
}

// Return in the value box runs the same action as OK.
TEST_F(TextPropertyWindowsTest, EnterInTheValueBoxRunsTheAction) {
    auto t = world.doc()->ModelSpace()->AddText("A", {0, 0, 0}, 4);
    auto& form = shown<Frm글자크기>("Cmd글자크기");
    form.Txt글자크기->setText("7");
    world.script().select({t});
    QTest::keyClick(form.Txt글자크기, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(t->Height(), 7);
}

// A bare enter at selection picks nothing, so the height stays 4, yet the palette is still
// restored.
TEST_F(TextPropertyWindowsTest, NothingPickedLeavesTheDrawingAndRestoresThePalette) {
    auto t = world.doc()->ModelSpace()->AddText("A", {0, 0, 0}, 4);
    auto& form = shown<Frm글자크기>("Cmd글자크기");
    form.Txt글자크기->setText("7");
    world.script().enter();
    form.Cmd확인_Click();
    EXPECT_DOUBLE_EQ(t->Height(), 4);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
}

// The fault on setHeight leaves the first text at 7 and the second at 4. The changes already made
// are kept, the action ends with a message on the palette, and TEMP is removed.
TEST_F(TextPropertyWindowsTest, ARefusalOfTheHostEndsTheActionAndKeepsWhatChanged) {
    auto first = world.doc()->ModelSpace()->AddText("A", {0, 0, 0}, 4);
    auto second = world.doc()->ModelSpace()->AddText("B", {10, 0, 0}, 4);
    world.host->injectFault("setHeight", cad::ErrorKind::InvalidInput, 1);
    auto& form = shown<Frm글자크기>("Cmd글자크기");
    form.Txt글자크기->setText("7");
    world.script().select({first, second});
    form.Cmd확인_Click();
    EXPECT_DOUBLE_EQ(first->Height(), 7);
    EXPECT_DOUBLE_EQ(second->Height(), 4);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_FALSE(world.palette->Message().isEmpty());
    EXPECT_FALSE(tempExists());
}

// After OK the same form keeps its value and mode. Cancel followed by processDeletes destroys it,
// so the next form starts with an empty box and Opt글자높이 checked.
TEST_F(TextPropertyWindowsTest, HeightWindowKeepsItsInputsAfterAnActionAndForgetsThemAfterCancel) {
    auto t = world.doc()->ModelSpace()->AddText("A", {0, 0, 0}, 4);
    {
        auto& form = shown<Frm글자크기>("Cmd글자크기");
        form.Txt글자크기->setText("0.5");
        form.Opt비율->setChecked(true);
        world.script().select({t});
        form.Cmd확인_Click();
    }
    {
        auto& again = shown<Frm글자크기>("Cmd글자크기");
        EXPECT_EQ(again.Txt글자크기->text(), "0.5");
        EXPECT_TRUE(again.Opt비율->isChecked());
        again.Cmd취소_Click();
        world.processDeletes();
    }
    auto& fresh = shown<Frm글자크기>("Cmd글자크기");
    EXPECT_EQ(fresh.Txt글자크기->text(), "");
    EXPECT_TRUE(fresh.Opt글자높이->isChecked());
}

TEST_F(TextPropertyWindowsTest, HeightWindowCarriesItsCaptionsAndHelp) {
    // The help picture must hold at least one label as a child.
    auto& form = shown<Frm글자크기>("Cmd글자크기");
    EXPECT_EQ(form.Cmd확인->text(), "글자선택");
    EXPECT_EQ(form.Cmd취소->text(), "취소");
    EXPECT_EQ(form.Opt글자높이->text(), "글자높이");
    EXPECT_EQ(form.Opt스케일높이->toolTip(), "Tolvane하단의 도면스케일 × 글자크기 (mm) 로 적용");
    EXPECT_EQ(form.Lbl세로제목->text().remove('\n'), "기크자글");
    EXPECT_NE(form.Pic도움말->findChild<QLabel*>(), nullptr);
}

// ---- width ------------------------------------------------------------------------------------

class TextWidthReleasesTest : public ::testing::TestWithParam<const char*> {};

// Runs once per release. A width of "0.8x" still reaches the companion as 0.8 in USERR1, and the
// call is made once.
TEST_P(TextWidthReleasesTest, HandsTheFactorToTheCompanionAndLeavesTheTimerRunning) {
    testsupport::PaletteWorld world({.version = QString::fromUtf8(GetParam())});
    ASSERT_TRUE(world.load());
    world.doc()->SelectionSets()->Add("TEMP");  // an earlier tool's set stays untouched
    ASSERT_TRUE(world.palette->Timer1Enabled());

    auto& form = world.showTool<Frm글자폭>("Cmd글자폭");
    form.Txt글자폭->setText("0.8x");
    form.Cmd확인_Click();
    // Pumping the desktop delivers the command that the click queued for the host.
    world.desktop.pump();

    const auto& calls = world.doc()->companionCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].call, "(AcadQtb_TW)");
    EXPECT_DOUBLE_EQ(calls[0].variables.at("USERR1").toDouble(), 0.8);
    EXPECT_EQ(world.doc()->commandEntries().last(), "(AcadQtb_TW)");
    // From release 15 on the call goes through SendCommand, below it is typed.
    const auto source = QString::fromUtf8(GetParam()) == "15.0" ? cad::memory::CommandRecord::Source::SendCommand
                                                                : cad::memory::CommandRecord::Source::Keys;
    // Joins the text of every record from the expected source, so a call split across records is
    // still found with its carriage return.
    QString received;
    for (const cad::memory::CommandRecord& r : world.doc()->commandRecords())
        if (r.source == source) received += r.text;
    EXPECT_TRUE(received.contains("(AcadQtb_TW)\r")) << received.toStdString();
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(form.isVisible());
    // The set an earlier tool left behind must still be there after the width action.
    EXPECT_NO_THROW(world.doc()->SelectionSets()->Item("TEMP"));
    EXPECT_TRUE(world.dialogs.messages().empty());
}

// One release from 15 on and one below it, covering both ways of sending the call.
INSTANTIATE_TEST_SUITE_P(Releases, TextWidthReleasesTest, ::testing::Values("15.0", "14.01"));

// An empty box is refused with a message box, no companion call is made and the window stays.
TEST_F(TextPropertyWindowsTest, WidthRefusesAnEmptyBox) {
    auto& form = shown<Frm글자폭>("Cmd글자폭");
    form.Cmd확인_Click();
    EXPECT_THAT(world.dialogs.messages(),
                ::testing::ElementsAre(inputError("글자폭을 입력하시오.", "글자폭 입력오류")));
    EXPECT_TRUE(world.doc()->companionCalls().empty());
    EXPECT_TRUE(form.isVisible());
}

// Return in the width box sends the call just as OK does.
TEST_F(TextPropertyWindowsTest, EnterInTheWidthBoxSendsTheCall) {
    auto& form = shown<Frm글자폭>("Cmd글자폭");
    form.Txt글자폭->setText("1.2");
    QTest::keyClick(form.Txt글자폭, Qt::Key_Return);
    ASSERT_EQ(world.doc()->companionCalls().size(), 1u);
    EXPECT_DOUBLE_EQ(world.doc()->companionCalls()[0].variables.at("USERR1").toDouble(), 1.2);
}

// ---- style ------------------------------------------------------------------------------------

class TextStyleWindowTest : public TextPropertyWindowsTest {
protected:
    // Adds two styles and makes ROMANS current. It then installs a list filler that fills the
    // combo box the way the palette button does.
    void SetUp() override {
        TextPropertyWindowsTest::SetUp();
        world.doc()->TextStyles()->Add("굴림");
        world.doc()->TextStyles()->Add("ROMANS");
        world.doc()->SetVariable("TEXTSTYLE", QString("ROMANS"));
        Frm글자스타일::SetStyleListFiller([this](Frm글자스타일& form) {
            forms::Cmd문자스타일_click(form, *form.Cbo스타일, host::Doc(), world.palette->Button("Cmd문자스타일"));
        });
    }
    // The filler captures this fixture, so it is cleared to keep it out of later tests.
    void TearDown() override { Frm글자스타일::SetStyleListFiller({}); }

    Frm글자스타일& opened() {
        // Fills the style list the way the palette's style button does before it hands the form
        // back.
        auto& form = forms::Forms().Get<Frm글자스타일>();
        forms::Cmd문자스타일_click(form, *form.Cbo스타일, host::Doc(), world.palette->Button("Cmd문자스타일"));
        return form;
    }
    static QStringList items(const QComboBox& box) {
        QStringList list;
        for (int i = 0; i < box.count(); ++i) list << box.itemText(i);
        return list;
    }
};

TEST_F(TextStyleWindowTest, GivesThePickedTextsTheChosenStyle) {
    auto single = world.doc()->ModelSpace()->AddText("A", {0, 0, 0}, 4);
    auto multi = world.doc()->ModelSpace()->AddMText({10, 0, 0}, 0, "B");
    auto& form = opened();
    form.Cbo스타일->setEditText("굴림");
    world.script().select({single, multi});
    form.Cmd확인_Click();
    EXPECT_EQ(single->StyleName(), "굴림");
    EXPECT_EQ(multi->StyleName(), "굴림");
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(form.isVisible());
}

// An unknown name and an empty one are both refused before any pick, with the name quoted in the
// message. The selection answers stay queued and the text keeps ROMANS.
TEST_F(TextStyleWindowTest, RefusesANameThatIsNoStyleOfTheDrawingBeforeAnyPick) {
    auto t = world.doc()->ModelSpace()->AddText("A", {0, 0, 0}, 4);
    auto& form = opened();
    for (const QString& name : {QStringLiteral("없는스타일"), QString()}) {
        world.dialogs.clear();
        form.Cbo스타일->setEditText(name);
        world.script().select({t});
        form.Cmd확인_Click();
        ASSERT_EQ(world.dialogs.messages().size(), 1u);
        EXPECT_EQ(world.dialogs.messages()[0].title, "스타일 입력오류");
        EXPECT_EQ(world.dialogs.messages()[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(world.dialogs.messages()[0].text.contains("\"" + name + "\""));
        EXPECT_EQ(world.script().pending(), 2u);
        world.script().clear();
    }
    EXPECT_EQ(t->StyleName(), "ROMANS");
}

TEST_F(TextStyleWindowTest, TheRefreshItemReadsTheStylesAgainAndShowsTheCurrentOne) {
    auto& form = opened();
    // The drawing's styles come first and the refresh entry comes last.
    EXPECT_EQ(items(*form.Cbo스타일), (QStringList{"Standard", "굴림", "ROMANS", "스타일 정보 갱신"}));
    world.doc()->TextStyles()->Add("NEW");
    form.hide();

    // Choosing the last entry reads the styles again, so NEW lands before the refresh entry. The
    // current style ROMANS is then selected and the hidden form is shown again.
    form.Cbo스타일->setCurrentIndex(form.Cbo스타일->count() - 1);
    form.Cbo스타일_Click();
    EXPECT_EQ(items(*form.Cbo스타일), (QStringList{"Standard", "굴림", "ROMANS", "NEW", "스타일 정보 갱신"}));
    EXPECT_EQ(form.Cbo스타일->currentText(), "ROMANS");
    EXPECT_TRUE(form.isVisible());
}

// Choosing a style only changes the combo box: the list keeps its 4 items, the text keeps ROMANS
// and the user is asked nothing.
TEST_F(TextStyleWindowTest, ChoosingANameChangesNothingUntilOk) {
    auto t = world.doc()->ModelSpace()->AddText("A", {0, 0, 0}, 4);
    auto& form = opened();
    form.Cbo스타일->setCurrentIndex(1);
    form.Cbo스타일_Click();
    EXPECT_EQ(form.Cbo스타일->currentText(), "굴림");
    EXPECT_EQ(form.Cbo스타일->count(), 4);
    EXPECT_EQ(t->StyleName(), "ROMANS");
    EXPECT_TRUE(world.script().requests().empty());
}

// Cancel hides the form without destroying it, so after processDeletes Find still returns the same
// form, with its list and the typed name kept.
TEST_F(TextStyleWindowTest, CancelOnlyHidesSoTheListAndNameStay) {
    auto& form = opened();
    form.Cbo스타일->setEditText("굴림");
    form.Cmd취소_Click();
    world.processDeletes();
    ASSERT_EQ(forms::Forms().Find<Frm글자스타일>(), &form);
    EXPECT_FALSE(form.isVisible());
    auto& again = opened();
    EXPECT_EQ(again.Cbo스타일->count(), 4);
    EXPECT_EQ(again.Cbo스타일->currentText(), "굴림");
}

}  // namespace
