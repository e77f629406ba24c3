/*
 * Clicks the palette's buttons and checks what each one sets off: which tool window opens, where
 * it opens, where the focus goes, and what the shared ToolWindows record keeps as the current tool
 * form and anchor button. WiringTest shows the palette before each test, so window places are
 * taken from a shown palette. A tool window's expected top is the palette's top plus its anchor
 * button's designed top from shell::PaletteButtons(). Parameterised suites cover every wired tool
 * window and both sibling programs. Separate tests cover buttons that behave differently, the
 * unwired buttons, and a picture of the palette saved beside the test program.
 */
#include "support/PaletteWorld.h"

#include "forms/PaletteFillers.h"
#include "host/ProgramFolder.h"
#include "platform/cad/Cad.h"
#include "rebar/Frm철근DIA검사.h"
#include "rebar/Frm철근DIA변경.h"
#include "rebar/Frm철근표시.h"
#include "shell/PaletteButtons.h"
#include "shell/PaletteWiring.h"
#include "text/Frm글자스타일.h"
#include "text/Frm글자연산.h"
#include "text/Frm글자크기.h"
#include "text/Frm글자회전.h"
#include "text/Frm확장편집.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <algorithm>
#include <numbers>

using testsupport::PaletteTest;

namespace {

class WiringTest : public PaletteTest {
protected:
    // The palette is shown before any click, so PaletteGeometry() gives the place that
    // ShowToolForm works from.
    void SetUp() override {
        PaletteTest::SetUp();
        world.palette->show();
    }
    shell::FrmTolvane& palette() { return *world.palette; }
    QPushButton* button(const QString& name) { return palette().Button(name); }
    // Looks up the designed top in the button table, or -1 for a name not in it; with a palette
    // top of 3000 twips, Cmd회전's row top of 2940 gives 5940 through TopAt.
    static int TopOf(const QString& name) {
        for (const shell::PaletteButton& entry : shell::PaletteButtons())
            if (entry.name == name) return entry.top;
        return -1;
    }
    // Where ShowToolForm puts a window opened at `anchor`: the palette's Top plus the button's.
    double TopAt(const QString& anchor) { return palette().PaletteGeometry().top() + TopOf(anchor); }
    // A name counts as wired only if it appears in shell::WiredButtonNames().
    bool IsWired(const QString& name) {
        const auto names = shell::WiredButtonNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

struct ToolCase {
    const char* button;
    const char* form;
    // The button whose top sets the window's top, and which is recorded as the current tool
    // button.
    const char* anchor;
    const char* focus;  // "" when the button moves no focus
};

class ToolButtonTest : public WiringTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolButtonTest, OpensItsWindowAtItsAnchorWithTheFocusWhereItBelongs) {
    const ToolCase c = GetParam();
    const QString name = QString::fromUtf8(c.button);
    // A disabled button would ignore the click, so the test stops here rather than report a form
    // that never opened.
    ASSERT_TRUE(button(name)->isEnabled());
    button(name)->click();
    forms::ToolForm* form = forms::Forms().Find(QString::fromUtf8(c.form));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(forms::ToolWindows().CurrentToolForm, QString::fromUtf8(c.form));
    EXPECT_EQ(forms::ToolWindows().CurrentToolButton.data(),
              static_cast<QWidget*>(button(QString::fromUtf8(c.anchor))));
    // Within 15 twips of the expected top, which allows for pixel rounding.
    EXPECT_NEAR(form->Top(), TopAt(QString::fromUtf8(c.anchor)), 15);
    // An empty focus name means the button moves no focus, and the check is skipped.
    if (*c.focus != '\0') {
        ASSERT_NE(form->focusWidget(), nullptr);
        EXPECT_EQ(form->focusWidget()->objectName(), QString::fromUtf8(c.focus));
    }
    // Opening a tool window must show no message.
    EXPECT_TRUE(world.dialogs.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryToolWindow, ToolButtonTest,
                         ::testing::Values(ToolCase{"Cmd글자크기", "Frm글자크기", "Cmd글자크기", "Txt글자크기"},
                                           ToolCase{"Cmd글자폭", "Frm글자폭", "Cmd글자폭", "Txt글자폭"},
                                           ToolCase{"Cmd글자치환", "Frm글자치환", "Cmd글자치환", "Txt찾을글자"},
                                           ToolCase{"Cmd띄어쓰기", "Frm글자띄어쓰기", "Cmd띄어쓰기", ""},
                                           ToolCase{"Cmd다중글자", "Frm글자다중", "Cmd다중글자", ""},
                                           ToolCase{"Cmd숫자연산", "Frm글자연산", "Cmd숫자연산", ""},
                                           ToolCase{"Cmd숫자합", "Frm글자합", "Cmd숫자합", ""},
                                           ToolCase{"Cmd글자1증가", "Frm글자1증가", "Cmd글자1증가", ""},
                                           ToolCase{"Cmd평균값", "Frm철근평균값", "Cmd평균값", ""},
                                           ToolCase{"Cmd문자스타일", "Frm글자스타일", "Cmd문자스타일", ""},
                                           ToolCase{"Cmd글자정렬", "Frm글자정렬", "Cmd글자정렬", ""},
                                           ToolCase{"Cmd말머리", "Frm글자말머리", "Cmd말머리", "Txt말머리"},
                                           ToolCase{"Cmd글자부분삭제", "Frm글자부분삭제", "Cmd글자부분삭제", ""},
                                           ToolCase{"Cmd콤마삽입", "Frm글자콤마", "Cmd콤마삽입", ""},
                                           ToolCase{"Cmd간격", "Frm글자간격", "Cmd간격", "Cbo간격"},
                                           ToolCase{"Cmd분할", "Frm글자분할", "Cmd분할", "Txt기준글자1"},
                                           ToolCase{"Cmd내용복사", "Frm글자내용복사", "Cmd내용복사", ""},
                                           ToolCase{"Cmd같은글자", "Frm같은글자", "Cmd같은글자", ""},
                                           ToolCase{"Cmd철근표시", "Frm철근표시", "Cmd철근표시", ""},
                                           // the reinforcement tab's copies open the same windows at themselves
                                           ToolCase{"Cmd평균값사본", "Frm철근평균값", "Cmd평균값사본", ""},
                                           ToolCase{"Cmd숫자합단축", "Frm글자합", "Cmd숫자합단축", ""},
                                           ToolCase{"Cmd철근이음", "Frm철근이음", "Cmd철근이음", ""},
                                           ToolCase{"CmdDIA검사", "Frm철근DIA검사", "CmdDIA검사", ""},
                                           ToolCase{"CmdDIA변경", "Frm철근DIA변경", "CmdDIA변경", ""},
                                           ToolCase{"Cmd속성해체", "Frm속성해체", "Cmd속성해체", ""}));

TEST_F(WiringTest, TheExtendedEditorIsOnlyMadeVisibleAndLeavesTheOpenToolWindowAlone) {
    button("Cmd글자크기")->click();
    // Get<>() may create the editor; its place is taken before the click so a moved editor is
    // caught.
    const QRectF before = forms::Forms().Get<text::Frm확장편집>().GeometryTwips();
    button("Cmd확장편집")->click();
    auto& editor = forms::Forms().Get<text::Frm확장편집>();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.GeometryTwips().topLeft(), before.topLeft());
    // The size tool stays the current tool and its window stays visible: the editor is shown
    // beside it and does not replace it.
    EXPECT_EQ(forms::ToolWindows().CurrentToolForm, "Frm글자크기");
    EXPECT_TRUE(forms::Forms().Get<text::Frm글자크기>().isVisible());
}

TEST_F(WiringTest, TheArithmeticButtonChoosesAddAndTheFirstPatternOnlyWhenNothingIsChosen) {
    button("Cmd숫자연산")->click();
    auto& form = forms::Forms().Get<text::Frm글자연산>();
    EXPECT_TRUE(form.Opt더하기->isChecked());
    // On the first open, add is chosen and the pattern box leaves its placeholder for the first
    // pattern.
    EXPECT_NE(form.Cbo자리수->currentText(), "자리수");

    form.Opt곱하기->setChecked(true);
    button("Cmd숫자연산")->click();
    // Once the user has chosen multiply, a second click keeps that choice and does not reset it to
    // add.
    EXPECT_TRUE(form.Opt곱하기->isChecked());
    EXPECT_FALSE(form.Opt더하기->isChecked());
}

TEST_F(WiringTest, TheStyleListsRefreshItemRefillsTheListThroughThePalette) {
    world.doc()->TextStyles()->Add("DIM");
    button("Cmd문자스타일")->click();
    auto& form = forms::Forms().Get<text::Frm글자스타일>();
    ASSERT_GE(form.Cbo스타일->count(), 2);
    // The refresh entry is the list's last item, after at least one style.
    EXPECT_EQ(form.Cbo스타일->itemText(form.Cbo스타일->count() - 1), forms::StyleRefreshItem);

    world.doc()->TextStyles()->Add("TITLE");
    const int before = form.Cbo스타일->count();
    form.Cbo스타일->setCurrentIndex(before - 1);
    // Choosing the refresh entry refills from the document, so the style added after opening makes
    // the list one longer and the window stays open.
    form.Cbo스타일_Click();
    EXPECT_EQ(form.Cbo스타일->count(), before + 1);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(WiringTest, TheTickWindowsLayerListRefreshItemRefillsThroughThePalette) {
    button("Cmd철근표시")->click();
    auto& form = forms::Forms().Get<rebar::Frm철근표시>();
    const int before = form.Cbo선택레이어->count();
    ASSERT_GE(before, 2);
    world.doc()->Layers()->Add("REBAR");
    form.Cbo선택레이어->setCurrentIndex(before - 1);
    // Choosing the last entry refills the layer list, which then holds the REBAR layer added after
    // the window opened.
    form.Cbo선택레이어_Click();
    EXPECT_EQ(form.Cbo선택레이어->count(), before + 1);
}

// The one-click rule: help off runs the action without the window and leaves the Tab repeat
// with the tool before; help on only shows the window.
TEST_F(WiringTest, TheRotationButtonRunsAtOnceWithHelpOffAndOnlyShowsItsWindowWithHelpOn) {
    constexpr double pi = std::numbers::pi;
    button("Cmd글자크기")->click();
    palette().Chk도움말->setChecked(false);
    auto turned = world.doc()->ModelSpace()->AddText("T", {50, 50, 0}, 2.5);
    auto reference = world.doc()->ModelSpace()->AddText("R", {0, 0, 0}, 2.5);
    reference->setRotation(pi / 6);
    // The script answers the next pick with the reference text and the next selection with the
    // text to turn.
    world.script().pick(reference).select({turned});
    button("Cmd회전")->click();
    // With help off, the click turns the selected text to the reference's angle at once, and no
    // rotation window opens.
    EXPECT_NEAR(turned->Rotation(), pi / 6, 1e-12);
    EXPECT_FALSE(forms::Forms().Get<text::Frm글자회전>().isVisible());
    EXPECT_EQ(forms::ToolWindows().CurrentToolForm, "Frm글자크기");
    // The size tool stays both current and the one the Tab repeat brings back.
    EXPECT_EQ(forms::ToolWindows().RepeatToolForm, "Frm글자크기");
    EXPECT_TRUE(forms::Forms().Get<text::Frm글자크기>().isVisible());

    palette().Chk도움말->setChecked(true);
    reference->setRotation(pi / 3);
    button("Cmd회전")->click();
    // With help on, the reference now stands at pi/3, but the text stays at pi/6: the click only
    // opens the window, at its anchor.
    EXPECT_NEAR(turned->Rotation(), pi / 6, 1e-12);
    auto& form = forms::Forms().Get<text::Frm글자회전>();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(forms::ToolWindows().CurrentToolForm, "Frm글자회전");
    EXPECT_NEAR(form.Top(), TopAt("Cmd회전"), 15);
}

TEST_F(WiringTest, TheChangeWindowSitsBelowAnOpenCheckWindowAndCarriesACaption) {
    button("CmdDIA변경")->click();
    auto& change = forms::Forms().Get<rebar::Frm철근DIA변경>();
    // Opened alone, the change window has no caption and opens at its own button.
    EXPECT_EQ(change.Caption(), "");
    EXPECT_NEAR(change.Top(), TopAt("CmdDIA변경"), 15);

    button("CmdDIA검사")->click();
    auto& check = forms::Forms().Get<rebar::Frm철근DIA검사>();
    ASSERT_TRUE(check.isVisible());
    button("CmdDIA변경")->click();
    auto& again = forms::Forms().Get<rebar::Frm철근DIA변경>();
    EXPECT_EQ(again.Caption(), "철근직경변경");
    // With the check window open, the change window sits directly under it, at check's top plus
    // its height, and gets a caption; the check window stays visible.
    EXPECT_NEAR(again.Top(), check.Top() + check.Height(), 15);
    EXPECT_TRUE(check.isVisible());
}

TEST_F(WiringTest, ButtonsWithoutAToolWindowAreDisabledAndSaySo) {
    int disabled = 0;
    for (const shell::PaletteButton& entry : shell::PaletteButtons()) {
        QPushButton* b = button(entry.name);
        SCOPED_TRACE(entry.name.toStdString());
        if (IsWired(entry.name)) {
            EXPECT_TRUE(b->isEnabled());
            continue;
        }
        ++disabled;
        EXPECT_FALSE(b->isEnabled());
        // Every unwired button is disabled, carries the shared unavailable tip, and has no click
        // handler.
        EXPECT_EQ(b->toolTip(), shell::UnavailableToolTip);
        EXPECT_FALSE(palette().HasClickHandler(entry.name));
    }
    // The drawing browser's button stands outside the tabs.
    EXPECT_EQ(disabled, 73 - static_cast<int>(shell::WiredButtonNames().size()) + 1);
    EXPECT_TRUE(palette().Cmd화일관리->isEnabled());
    // A disabled button does nothing when clicked.
    for (const auto& entry : shell::PaletteButtons()) {
        QPushButton* b = button(entry.name);
        // Skips names with no button and every enabled button, so only disabled buttons are
        // clicked.
        if (b == nullptr || b->isEnabled()) continue;
        b->click();
        // SetUp opened no tool, so any current tool form here could only come from a disabled
        // button.
        EXPECT_TRUE(forms::ToolWindows().CurrentToolForm.isEmpty()) << entry.name.toStdString();
    }
}

struct SiblingCase {
    const char* button;
    // Class name and title of the sibling program's main window, used to recognise it when it is
    // already open.
    const char* windowClass;
    const char* title;
    const char* file;
};

class SiblingProgramTest : public WiringTest, public ::testing::WithParamInterface<SiblingCase> {
protected:
    // The program's path inside the program folder, made from the file name as written in the
    // case.
    QString program() { return host::ProgramFilePath(QString::fromUtf8(GetParam().file)); }
    void click() { button(QString::fromUtf8(GetParam().button))->click(); }
};

TEST_P(SiblingProgramTest, StartsTheProgramOfTheProgramFolder) {
    QFile file(program());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    click();
    ASSERT_EQ(world.desktop.programStarts().size(), 1u);
    EXPECT_EQ(world.desktop.programStarts()[0].program, program());
    EXPECT_TRUE(world.desktop.programStarts()[0].arguments.isEmpty());
    // The sibling is started with no arguments, normally and with focus.
    EXPECT_EQ(world.desktop.programStarts()[0].style, desktop::StartStyle::NormalFocus);
    EXPECT_TRUE(world.dialogs.messages().empty());
}

TEST_P(SiblingProgramTest, StartsNothingWhileItsWindowIsOpen) {
    QFile file(program());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A fake window with the sibling's class and title stands for a running copy of the program.
    const auto sibling = world.desktop.addWindow(
        {.className = QString::fromUtf8(GetParam().windowClass), .title = QString::fromUtf8(GetParam().title)});
    const auto activations = world.desktop.activations().size();
    click();
    EXPECT_TRUE(world.desktop.programStarts().empty());
    EXPECT_EQ(world.desktop.activations().size(), activations);
    // Clicking neither starts a program nor activates any window, not even the sibling's.
    EXPECT_NE(world.desktop.GetForegroundWindow(), sibling);
}

TEST_P(SiblingProgramTest, AMissingProgramIsReportedInOneLineAndThePaletteStays) {
    // No program file was created, so the click finds nothing to start.
    click();
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    const QString text = world.dialogs.messages()[0].text;
    EXPECT_FALSE(text.contains('\n'));
    // The path may be shown with native or with forward separators.
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(program())) || text.contains(program()));
    EXPECT_TRUE(palette().isVisible());
    // The missing program leaves the palette shown and loaded.
    EXPECT_FALSE(palette().Unloaded());
}

INSTANTIATE_TEST_SUITE_P(BothSiblings, SiblingProgramTest,
                         ::testing::Values(SiblingCase{"Cmd철근제원", "ThunderRT6FormDC", "Lapwing", "\\Lapwing.exe"},
                                           SiblingCase{"CmdGlyphane", "TFormGlyphane", "Glyphane", "\\Glyphane.exe"}));

TEST_F(WiringTest, APictureOfThePaletteIsWrittenToTheBuildFolder) {
    // The palette is drawn while shown, so the picture holds its real layout.
    const QPixmap picture = palette().grab();
    ASSERT_FALSE(picture.isNull());
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("palette.png");
    ASSERT_TRUE(picture.save(path, "PNG"));
    // Reading the saved file back with the same size checks that a valid PNG was written.
    EXPECT_EQ(QImage(path).size(), picture.size());
}

}  // namespace
