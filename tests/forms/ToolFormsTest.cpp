#include "support/PaletteWorld.h"
#include "support/ProbeForm.h"

#include <QCloseEvent>
#include <QPushButton>

#include <stdexcept>

using testsupport::Probe;
using testsupport::ProbeLayout;
using testsupport::RegisterProbe;

namespace {

class Typed : public forms::ToolForm {
public:
    Typed() : forms::ToolForm(QStringLiteral("FrmTyped")) { ++made; }
    void Form_Load() override { ++loads; }
    static inline int made = 0;
    int loads = 0;
};

// A window whose load fails half-way; its closing would write settings.
class FailsToLoad : public forms::ToolForm {
public:
    FailsToLoad() : forms::ToolForm(QStringLiteral("FrmFailsToLoad")) {}
    void Form_Load() override {
        ++loads;
        if (loads == 1) throw std::runtime_error("half made");
    }
    void closeEvent(QCloseEvent*) override { ++writes; }
    static inline int loads = 0;
    static inline int writes = 0;
};

class ToolFormsTest : public ::testing::Test {
protected:
    void SetUp() override { Typed::made = 0; }
    testsupport::PaletteWorld world;
};

TEST_F(ToolFormsTest, OneInstancePerClassCreatedAndLoadedOnFirstUse) {
    EXPECT_EQ(forms::Forms().Find<Typed>(), nullptr);
    Typed& first = forms::Forms().Get<Typed>();
    Typed& again = forms::Forms().Get<Typed>();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(Typed::made, 1);
    EXPECT_EQ(first.loads, 1);
    EXPECT_EQ(&forms::Forms().Get("FrmTyped"), &first);  // by class name too
    EXPECT_EQ(first.objectName(), "FrmTyped");
}

TEST_F(ToolFormsTest, AWindowWhoseLoadFailsIsUnloadedWithoutWritingAndComesBackFresh) {
    FailsToLoad::loads = 0;
    FailsToLoad::writes = 0;
    EXPECT_THROW(forms::Forms().Get<FailsToLoad>(), std::runtime_error);
    EXPECT_EQ(forms::Forms().Find<FailsToLoad>(), nullptr);
    EXPECT_FALSE(forms::Forms().IsLoaded("FrmFailsToLoad"));
    world.processDeletes();
    EXPECT_EQ(FailsToLoad::writes, 0);
    // The next use makes the window afresh and loads it again.
    FailsToLoad& fresh = forms::Forms().Get<FailsToLoad>();
    EXPECT_EQ(FailsToLoad::loads, 2);
    EXPECT_EQ(forms::Forms().Find<FailsToLoad>(), &fresh);
}

TEST_F(ToolFormsTest, AnUnloadedWindowComesBackFreshWithItsDesignValues) {
    RegisterProbe("FrmProbe");
    auto& probe = Probe("FrmProbe");
    probe.setCaption("changed");
    ++probe.actions;

    EXPECT_TRUE(forms::Forms().Unload("FrmProbe"));
    EXPECT_FALSE(probe.isVisible());
    EXPECT_FALSE(forms::Forms().IsLoaded("FrmProbe"));
    world.processDeletes();

    auto& fresh = Probe("FrmProbe");
    EXPECT_EQ(fresh.actions, 0);
    EXPECT_EQ(fresh.Caption(), "");
    EXPECT_EQ(fresh.loads, 1);
    EXPECT_THROW(forms::Forms().Get("FrmNeverRegistered"), std::out_of_range);
}

TEST_F(ToolFormsTest, CancelUnloadsOrOnlyHidesAndBringsTheHostForwardTwice) {
    ASSERT_TRUE(world.load());
    RegisterProbe("FrmUnloads");
    RegisterProbe("FrmHides", {.cancelHides = true});
    for (const char* name : {"FrmUnloads", "FrmHides"}) {
        auto& form = Probe(QString::fromUtf8(name));
        form.show();
        world.desktop.clearLogs();
        form.Cmd취소->click();
        EXPECT_EQ(world.desktop.activations(), (std::vector<desktop::Handle>{world.hostWindow, world.hostWindow}));
        world.processDeletes();
    }
    EXPECT_FALSE(forms::Forms().IsLoaded("FrmUnloads"));
    ASSERT_TRUE(forms::Forms().IsLoaded("FrmHides"));
    EXPECT_FALSE(Probe("FrmHides").isVisible());
}

TEST_F(ToolFormsTest, AWindowWithoutAnActionSaysSo) {
    RegisterProbe("FrmNoAction", {.hasAction = false});
    EXPECT_THROW(Probe("FrmNoAction").Cmd확인_Click(), forms::MissingMemberError);
    // Its OK button reports instead of throwing into the window toolkit.
    Probe("FrmNoAction").Cmd확인->click();
    EXPECT_TRUE(world.palette->Message().contains("Cmd확인_Click"));
}

TEST_F(ToolFormsTest, TheContractsControlsCarryTheirNamesAndTheTitleReadsUpwards) {
    RegisterProbe("FrmProbe");
    auto& probe = Probe("FrmProbe");
    for (const char* name : {"Cmd확인", "Cmd취소", "Pic도움말", "Img세로그라", "Lbl세로제목"}) {
        EXPECT_NE(probe.findChild<QWidget*>(QString::fromUtf8(name)), nullptr) << name;
    }
    EXPECT_EQ(probe.Cmd취소->text(), "취소");
    EXPECT_EQ(probe.Lbl세로제목->text(), "브\n로\n프");
}

}  // namespace
