#include "support/PaletteWorld.h"
#include "support/ProbeForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

using testsupport::PaletteTest;
using testsupport::Probe;
using testsupport::ProbeLayout;
using testsupport::RegisterProbe;

namespace {

class ShowToolFormTest : public PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        world.palette->show();
    }
    shell::FrmTolvane& palette() { return *world.palette; }
    void placePalette(double left, double top) {
        QRectF place = palette().PaletteGeometry();
        place.moveTopLeft({left, top});
        ui::setGeometryTwips(&palette(), place);
    }
    QPushButton* button(const char* name) { return palette().Button(QString::fromUtf8(name)); }
};

TEST_F(ShowToolFormTest, OpensBesideTheButtonOnTheSideAwayFromTheScreensEdge) {
    RegisterProbe("FrmProbe");
    auto& form = Probe("FrmProbe");
    const double screenWidth = 1920 * 15;

    placePalette(screenWidth - 2000, 600);  // right half: opens to the left
    palette().ShowToolForm(form, button("Cmd숫자연산"));
    const QRectF right = palette().PaletteGeometry();
    EXPECT_NEAR(form.Top(), right.top() + 1500, 15);
    EXPECT_NEAR(form.Left() + form.Width(), right.left(), 15);

    placePalette(1500, 0);  // left half: opens to the right
    palette().ShowToolForm(form, button("Cmd가시설"));
    const QRectF left = palette().PaletteGeometry();
    EXPECT_NEAR(form.Top(), 720, 15);
    EXPECT_NEAR(form.Left(), left.left() + left.width(), 15);
}

// Docked at the host's top, a window that would open over the host's title bar (where its
// window buttons are) opens just below it; one whose button stands lower stays beside it.
TEST_F(ShowToolFormTest, KeepsOffTheHostsTitleBar) {
    RegisterProbe("FrmTitleBar");
    auto& form = Probe("FrmTitleBar");
    world.desktop.setPlacement(world.hostWindow, {desktop::ShowState::Normal, {0, 0, 1800, 1000}});
    world.desktop.setTitleBarHeight(world.hostWindow, 30);
    placePalette(1800 * 15, 0);

    palette().ShowToolForm(form, button("Cmd글자크기"));
    EXPECT_NEAR(form.Top(), 30 * 15, 15);
    EXPECT_NEAR(form.Left() + form.Width(), 1800 * 15, 15);

    palette().ShowToolForm(form, button("Cmd숫자연산"));
    EXPECT_NEAR(form.Top(), 1500, 15);

    // Without a title bar (a host window not framed), the button's height stands.
    world.desktop.setTitleBarHeight(world.hostWindow, 0);
    palette().ShowToolForm(form, button("Cmd글자크기"));
    EXPECT_NEAR(form.Top(), 60, 15);
}

TEST_F(ShowToolFormTest, TheHeightFollowsTheCancelButtonOrTheHelpPanel) {
    struct Case {
        ProbeLayout layout;
        bool help;
        double expected;
    };
    const QRectF cancel(420, 2400, 1095, 315);
    const QRectF below(420, 2900, 2100, 1800);
    const QRectF above(420, 300, 2100, 1000);
    const std::vector<Case> cases{
        {{.cancel = cancel, .help = below}, false, 2400 + 315 + 200},
        {{.cancel = cancel, .help = below}, true, 2900 + 1800 + 200},
        {{.cancel = cancel, .help = above}, true, 2400 + 315 + 200},
        {{.cancel = cancel, .help = below, .caption = "철근직경변경"}, false, 2915 + 400},
        {{.cancel = cancel, .help = below, .caption = "x", .border = forms::BorderFixedToolWindow}, true, 4900 + 260},
        // no Cancel button: with help the panel counts, without help the design height stays
        {{.height = 5000, .cancel = std::nullopt, .help = below}, true, 4900},
        {{.height = 5000, .cancel = std::nullopt, .help = below}, false, 5000},
        // no help panel: with help on the design height stays, with help off Cancel counts
        {{.height = 5000, .cancel = cancel, .help = std::nullopt}, true, 5000},
        {{.height = 5000, .cancel = cancel, .help = std::nullopt}, false, 2400 + 315 + 200},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("FrmHeight%1").arg(n++);
        RegisterProbe(name, c.layout);
        palette().Chk도움말->setChecked(c.help);
        auto& form = Probe(name);
        palette().ShowToolForm(form, button("Cmd글자크기"));
        // Twips are placed on whole pixels (15 twips each here).
        EXPECT_NEAR(form.Height(), c.expected, 15) << name.toStdString();
        EXPECT_NEAR(ui::geometryTwips(form.Img세로그라).height(), c.expected, 15) << name.toStdString();
    }
}

TEST_F(ShowToolFormTest, ShowsTopmostRemembersTheWindowAndAttachesAgain) {
    RegisterProbe("FrmProbe");
    auto& form = Probe("FrmProbe");
    world.doc()->SetVariable("DIMSCALE", 50.0);
    palette().SetBufferText("PM");
    world.desktop.clearLogs();

    palette().ShowToolForm(form, button("Cmd글자폭"));

    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(world.desktop.isTopmost(world.desktop.hWnd(&form)));
    EXPECT_EQ(forms::ToolWindows().CurrentToolForm, "FrmProbe");
    EXPECT_EQ(forms::ToolWindows().CurrentToolButton, button("Cmd글자폭"));
    EXPECT_EQ(forms::ToolWindows().RepeatToolForm, "FrmProbe");
    EXPECT_EQ(palette().BufferText(), "");  // the host's command was cancelled first
    EXPECT_EQ(world.desktop.postedChars().size(), 2u);
    EXPECT_EQ(palette().TxtScale->text(), "50");
}

TEST_F(ShowToolFormTest, AnotherWindowUnloadsTheVisibleCurrentOneButTheSameOneIsOnlyPlacedAgain) {
    RegisterProbe("FrmA");
    RegisterProbe("FrmB");
    auto& a = Probe("FrmA");
    palette().ShowToolForm(a, button("Cmd글자크기"));
    palette().ShowToolForm(a, button("Cmd글자폭"));
    EXPECT_TRUE(forms::Forms().IsLoaded("FrmA"));
    EXPECT_NEAR(a.Top(), palette().PaletteGeometry().top() + 300, 15);

    palette().ShowToolForm(Probe("FrmB"), button("Cmd글자치환"));
    EXPECT_FALSE(forms::Forms().IsLoaded("FrmA"));
    EXPECT_TRUE(forms::Forms().IsLoaded("FrmB"));
}

TEST_F(ShowToolFormTest, AHiddenCurrentWindowStaysLoadedWithItsInputs) {
    RegisterProbe("FrmA");
    RegisterProbe("FrmB");
    palette().ShowToolForm(Probe("FrmA"), button("Cmd글자크기"));
    Probe("FrmA").hide();
    palette().ShowToolForm(Probe("FrmB"), button("Cmd글자폭"));
    EXPECT_TRUE(forms::Forms().IsLoaded("FrmA"));
}

TEST_F(ShowToolFormTest, TheCheckListAndTheDrawingNumbersBeforeTheSplitterStayOpen) {
    struct Case {
        QString current;
        QString next;
        bool stays;
    };
    const std::vector<Case> cases{
        {"Frm철근DIA검사", "Frm철근DIA변경", true}, {"Frm철근DIA검사", "FrmOther", true},
        {"Frm도면번호", "Frm각장으로", true},       {"Frm도면번호", "FrmOther", false},
        {"FrmOther", "Frm각장으로", false},
    };
    for (const Case& c : cases) {
        forms::Forms().Reset();
        forms::ResetToolWindows();
        RegisterProbe(c.current);
        RegisterProbe(c.next);
        palette().ShowToolForm(Probe(c.current), button("Cmd글자크기"));
        palette().ShowToolForm(Probe(c.next), button("Cmd글자폭"));
        EXPECT_EQ(forms::Forms().IsLoaded(c.current), c.stays)
            << c.current.toStdString() << " -> " << c.next.toStdString();
    }
}

TEST_F(ShowToolFormTest, AWindowWithoutItsStripCannotBeShown) {
    RegisterProbe("FrmNoStrip", {.strip = false});
    auto& form = Probe("FrmNoStrip");
    EXPECT_THROW(palette().ShowToolForm(form, button("Cmd글자크기")), std::logic_error);
    EXPECT_FALSE(form.isVisible());

    // Through a palette button the failure is reported, not thrown.
    palette().SetClickHandler("Cmd글자크기", [&] { palette().ShowToolForm(form, button("Cmd글자크기")); });
    palette().SetTimer1Enabled(false);
    button("Cmd글자크기")->click();
    EXPECT_THAT(palette().Message().toStdString(), ::testing::HasSubstr("Img세로그라"));
    EXPECT_TRUE(palette().Timer1Enabled());
}

TEST_F(ShowToolFormTest, SwitchingTheHelpOptionResizesTheVisibleWindowAtOnce) {
    RegisterProbe("FrmProbe");
    auto& form = Probe("FrmProbe");
    palette().ShowToolForm(form, button("Cmd글자크기"));
    EXPECT_NEAR(form.Height(), 4900, 15);

    palette().Chk도움말->click();  // off
    EXPECT_NEAR(form.Height(), 2915, 15);

    form.hide();
    palette().Chk도움말->click();  // on, but the window is hidden: nothing happens
    EXPECT_NEAR(form.Height(), 2915, 15);
    EXPECT_FALSE(form.isVisible());
}

// ---- one-click tools ------------------------------------------------------------------------

class OneClick : public forms::ToolForm {
public:
    OneClick() : forms::ToolForm(QStringLiteral("Frm레이어Off")) {
        setGeometryTwips({0, 0, 2700, 4000});
        MakeTitleStrip(QStringLiteral("ffO"));
        MakeCmd확인(QStringLiteral("선택"), {300, 1000, 1095, 315});
        MakeCmd취소({300, 1500, 1095, 315});
        MakePic도움말({300, 2000, 2000, 1500}, {QStringLiteral("도움말")});
    }
    void Cmd확인_Click() override { ++runs; }
    static inline int runs = 0;
};

class WithBox : public forms::ToolForm {
public:
    WithBox() : forms::ToolForm(QStringLiteral("Frm글자크기")) {
        setGeometryTwips({0, 0, 2700, 4000});
        MakeTitleStrip(QStringLiteral("기크자글"));
        Txt글자크기 = new QLineEdit(this);
        Txt글자크기->setObjectName(QStringLiteral("Txt글자크기"));
        Place(Txt글자크기, {300, 300, 1000, 285});
        MakeCmd확인(QStringLiteral("글자선택"), {300, 1000, 1095, 315});
        MakeCmd취소({300, 1500, 1095, 315});
    }
    QLineEdit* Txt글자크기;
};

TEST_F(ShowToolFormTest, AWiredToolButtonShowsItsWindowBesideItAndPutsTheFocusIntoItsBox) {
    forms::PaletteRows rows;
    rows.Beside<WithBox>("Cmd글자크기", "Txt글자크기");
    palette().WireRows(rows);
    button("Cmd글자크기")->click();
    auto* form = forms::Forms().Find<WithBox>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_NEAR(form->Top(), palette().PaletteGeometry().top() + 60, 15);
    EXPECT_EQ(form->focusWidget(), form->Txt글자크기);
}

TEST_F(ShowToolFormTest, AOneClickButtonRunsAtOnceWithHelpOffAndShowsItsWindowWithHelpOn) {
    RegisterProbe("FrmBefore");
    palette().ShowToolForm(Probe("FrmBefore"), button("Cmd글자크기"));
    forms::PaletteRows rows;
    rows.OneClick<OneClick>("CmdOff");
    palette().WireRows(rows);
    button("CmdOff")->setEnabled(true);  // the layer tools are not in the program: the palette disables it
    OneClick::runs = 0;

    palette().Chk도움말->setChecked(false);
    button("CmdOff")->click();
    EXPECT_EQ(OneClick::runs, 1);
    EXPECT_FALSE(forms::Forms().Get<OneClick>().isVisible());
    EXPECT_EQ(forms::ToolWindows().RepeatToolForm, "FrmBefore");  // the Tab repeat keeps the tool before
    EXPECT_TRUE(Probe("FrmBefore").isVisible());

    palette().Chk도움말->setChecked(true);
    button("CmdOff")->click();
    EXPECT_EQ(OneClick::runs, 1);
    EXPECT_TRUE(forms::Forms().Get<OneClick>().isVisible());
    EXPECT_EQ(forms::ToolWindows().CurrentToolForm, "Frm레이어Off");
}

}  // namespace
