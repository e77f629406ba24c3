#include "forms/CompanionSender.h"
#include "host/CompanionChannel.h"
#include "host/HostState.h"
#include "support/PaletteWorld.h"
#include "support/ProbeForm.h"

#include <QLineEdit>

#include <gmock/gmock.h>

using testsupport::PaletteTest;
using testsupport::Probe;
using testsupport::RegisterProbe;

namespace {

// A sender as the pile run of the earth-retaining works window is built: base point, rock
// lines and the pile count checked first, timer off, snaps suspended after AcadDoc is read.
class PileRun : public forms::CompanionSender {
public:
    PileRun(forms::ToolForm* form, QString count, std::function<void()> whileWriting = {})
        : forms::CompanionSender(form, QStringLiteral("(AcadQtb_Ga)"),
                                 {.switchesTimer = true, .snaps = forms::SnapTiming::AfterReread}),
          count_(std::move(count)), whileWriting_(std::move(whileWriting)) {}

protected:
    bool CheckInputs() override {
        const std::optional<double> piles = forms::ReadPileCount(count_);
        if (!piles) return false;
        piles_ = *piles;
        return true;
    }
    void WriteVariables() override {
        if (whileWriting_) whileWriting_();
        host::SetHostVariable("USERS4", QString("0.5"));
        host::SetHostVariable("USERR5", piles_);
    }

private:
    QString count_;
    double piles_ = 0;
    std::function<void()> whileWriting_;
};

class CompanionSenderTest : public PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        RegisterProbe("frm가시설", {.hasAction = false});
        form = &Probe("frm가시설");
        world.palette->ShowToolForm(*form, world.palette->Button("Cmd가시설"));
        world.doc()->SetVariable("USERS4", QString("pinmark"));
        world.doc()->SetVariable("OSMODE", std::int16_t(35));
        world.desktop.clearLogs();
    }
    int osmode() { return world.doc()->GetVariable("OSMODE").toInt(); }
    testsupport::ProbeForm* form = nullptr;
};

TEST_F(CompanionSenderTest, WritesTheVariablesThenSendsTheCallWithSnapsSuspendedAndTheTimerOff) {
    bool timerDuring = true;
    int osmodeDuring = 0;
    PileRun run(form, "2.9", [&] {
        timerDuring = world.palette->Timer1Enabled();
        osmodeDuring = osmode();
    });

    EXPECT_TRUE(run.Run());

    EXPECT_FALSE(timerDuring);
    EXPECT_EQ(osmodeDuring, 35 | 16384);
    EXPECT_EQ(osmode(), 35);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(form->isVisible());
    EXPECT_THAT(world.doc()->commandEntries(), ::testing::ElementsAre("(AcadQtb_Ga)"));
    ASSERT_EQ(world.doc()->companionCalls().size(), 1u);
    EXPECT_EQ(world.doc()->GetVariable("USERR5").toDouble(), 2.0);
}

TEST_F(CompanionSenderTest, APileCountThatIsNoNumberIsRefusedBeforeAnythingRuns) {
    for (const QString& count : {QString(""), QString("abc"), QString("3개"), QString("1e999")}) {
        world.dialogs.clear();
        PileRun run(form, count);
        EXPECT_FALSE(run.Run());
        ASSERT_EQ(world.dialogs.messages().size(), 1u) << count.toStdString();
        const ui::MessageBoxRequest expected{.text = "사용본수를 숫자로 입력하시오.",
                                             .title = "사용본수 입력오류",
                                             .icon = ui::Icon::Critical,
                                             .buttons = ui::Buttons::OK};
        EXPECT_EQ(world.dialogs.messages()[0], expected);
    }
    EXPECT_TRUE(world.doc()->commandEntries().isEmpty());
    EXPECT_TRUE(world.desktop.activations().empty());
    EXPECT_EQ(osmode(), 35);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(CompanionSenderTest, PileCountsAreReadAsWholeNumbersRoundedDown) {
    EXPECT_EQ(forms::ReadPileCount("2.9"), 2.0);
    EXPECT_EQ(forms::ReadPileCount(" 12 "), 12.0);
    EXPECT_EQ(forms::ReadPileCount("1,200"), 1200.0);
    EXPECT_TRUE(world.dialogs.messages().empty());
}

TEST_F(CompanionSenderTest, AFailureRestoresTheSnapsAndTheTimer) {
    world.host->injectFault("SendCommand", cad::ErrorKind::HostBusy);
    PileRun run(form, "3");
    EXPECT_FALSE(run.Run());
    EXPECT_EQ(osmode(), 35);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->Message().isEmpty());
}

TEST_F(CompanionSenderTest, TheCloudSuspendsSnapsFirstAndLeavesTheTimerRunning) {
    std::vector<QString> order;
    class Cloud : public forms::CompanionSender {
    public:
        Cloud(forms::ToolForm* f, std::function<void()> probe)
            : forms::CompanionSender(f, "(AcadQtb_Cloud)", {.snaps = forms::SnapTiming::BeforeAll}),
              probe_(std::move(probe)) {}
        void WriteVariables() override { probe_(); }
        std::function<void()> probe_;
    };
    bool timerDuring = false;
    int osmodeDuring = 0;
    Cloud cloud(form, [&] {
        timerDuring = world.palette->Timer1Enabled();
        osmodeDuring = osmode();
    });
    EXPECT_TRUE(cloud.Run());
    EXPECT_TRUE(timerDuring);
    EXPECT_EQ(osmodeDuring, 35 | 16384);
    EXPECT_EQ(osmode(), 35);
    EXPECT_THAT(world.doc()->commandEntries(), ::testing::ElementsAre("(AcadQtb_Cloud)"));
}

}  // namespace
