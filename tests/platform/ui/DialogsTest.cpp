/*
 * Tests the dialog service. With a DialogRecorder installed through ScopedDialogs, MsgBox,
 * InputBox, ShowOpen and ShowSave go to the recorder, which logs each request whole and hands back
 * queued answers in order. When a queue is empty it falls back to a default. Also checks the
 * bar-separated filter parsers, and that the real Qt dialogs throw on the offscreen platform
 * instead of waiting.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/DialogRecorder.h"
#include "platform/ui/QtDialogs.h"

#include <QGuiApplication>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// The recorder is declared before ScopedDialogs, so it is built first and destroyed last,
// outliving the time it is installed.
class DialogService : public ::testing::Test {
protected:
    ui::DialogRecorder recorder;
    ui::ScopedDialogs installed{recorder};
};

TEST_F(DialogService, MessageBoxesAreRecordedWholeAndAnsweredInQueueOrder) {
    recorder.queueAnswer(ui::Answer::Cancel);
    recorder.queueAnswer(ui::Answer::No);
    const ui::MessageBoxRequest critical{.text = " AutoCAD를 먼저 실행한후        \r\n Tolvane을 실행하십시오. ",
                                         .title = "AutoCAD 실행 오류",
                                         .icon = ui::Icon::Critical,
                                         .buttons = ui::Buttons::OKCancel,
                                         .modality = ui::Modality::System};
    // Answers are taken from the front of the queue: the first box gets Cancel, the second gets
    // No, leaving nothing pending.
    EXPECT_EQ(ui::MsgBox(critical), ui::Answer::Cancel);
    EXPECT_EQ(ui::MsgBox({.text = "지울까요?", .buttons = ui::Buttons::YesNo}), ui::Answer::No);
    EXPECT_EQ(recorder.pendingAnswers(), 0u);

    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[0], critical);
    EXPECT_EQ(recorder.messages()[1].title, "");  // none given: the box shows the application's
    EXPECT_EQ(recorder.messages()[1].icon, ui::Icon::None);
}

// With nothing queued, a message box returns its first button: OK for the default and OK/Cancel
// buttons, Yes for Yes/No. InputBox returns empty text and a file dialog returns nullopt.
TEST_F(DialogService, AnUnansweredBoxGetsItsFirstButtonAndUnansweredInputIsCancelled) {
    EXPECT_EQ(ui::MsgBox({.text = "a"}), ui::Answer::OK);
    EXPECT_EQ(ui::MsgBox({.text = "b", .buttons = ui::Buttons::OKCancel}), ui::Answer::OK);
    EXPECT_EQ(ui::MsgBox({.text = "c", .buttons = ui::Buttons::YesNo}), ui::Answer::Yes);
    EXPECT_EQ(ui::InputBox({.prompt = "name"}), "");
    EXPECT_EQ(ui::ShowOpen({}), std::nullopt);
}

TEST_F(DialogService, InputBoxesReturnTheQueuedTextAndEmptyOnCancel) {
    recorder.queueInput(QString("12"));
    // A queued nullopt is a cancelled input, which InputBox reports as an empty string.
    recorder.queueInput(std::nullopt);
    EXPECT_EQ(ui::InputBox({.prompt = "p", .title = "t", .defaultText = "d"}), "12");
    EXPECT_EQ(ui::InputBox({.prompt = "q"}), "");
    EXPECT_THAT(recorder.inputBoxes(),
                ElementsAre(ui::InputBoxRequest{"p", "t", "d"}, ui::InputBoxRequest{"q", "", ""}));
}

// defaultExt is added only when the file name itself has no extension. The first path gains it,
// the second keeps its .txt, and the third gains it because its only dot is in a folder name.
TEST_F(DialogService, FileDialogsAddTheDefaultExtensionToANameWithoutOne) {
    const ui::FileDialogRequest request{.filter = "재료표화일 (*.강재료)|*.강재료|모든화일 (*.*)|*.*",
                                        .defaultExt = "강재료"};
    recorder.queueFile(QString("/data/교량1"));
    recorder.queueFile(QString("/data/교량.old/목록.txt"));
    recorder.queueFile(QString("/data/교량.old/목록"));
    recorder.queueFile(std::nullopt);
    EXPECT_EQ(ui::ShowSave(request), "/data/교량1.강재료");
    EXPECT_EQ(ui::ShowSave(request), "/data/교량.old/목록.txt");
    EXPECT_EQ(ui::ShowOpen(request), "/data/교량.old/목록.강재료");  // a dot in the folder is no extension
    EXPECT_EQ(ui::ShowOpen(request), std::nullopt);

    ASSERT_EQ(recorder.fileDialogs().size(), 4u);
    EXPECT_EQ(recorder.fileDialogs()[0].kind, ui::FileDialogKind::Save);
    EXPECT_EQ(recorder.fileDialogs()[2].kind, ui::FileDialogKind::Open);
    EXPECT_EQ(recorder.fileDialogs()[3].request, request);
}

// Bars separate description and pattern fields in pairs. nameFilters keeps each description,
// adding the patterns in parentheses with semicolons turned to spaces when it has none, and drops
// a trailing description with no pattern.
TEST(DialogNameFilters, TurnBarSeparatedPairsIntoDialogFilters) {
    EXPECT_THAT(ui::nameFilters("재료표화일 (*.강재료)|*.강재료|모든화일 (*.*)|*.*"),
                ElementsAre("재료표화일 (*.강재료)", "모든화일 (*.*)"));
    EXPECT_THAT(ui::nameFilters("Drawings|*.dwg;*.dxf|odd"), ElementsAre("Drawings (*.dwg *.dxf)"));
    // The patterns beside them, one list per filter, non-ASCII ones as they stand.
    EXPECT_THAT(ui::filterPatterns("재료표화일 (*.강재료)|*.강재료|모든화일 (*.*)|*.*"),
                ElementsAre(QStringList{"*.강재료"}, QStringList{"*.*"}));
    EXPECT_THAT(ui::filterPatterns("Drawings|*.dwg;*.dxf|odd"), ElementsAre(QStringList{"*.dwg", "*.dxf"}));
}

// Runs only on the offscreen platform, where each kind of real dialog must throw logic_error
// instead of blocking.
TEST(QtDialogs, RefuseToWaitWhereNobodyCanAnswer) {
    if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "needs the offscreen platform";
    ui::QtDialogs real;
    EXPECT_THROW(real.showMessage({.text = "hello"}), std::logic_error);
    EXPECT_THROW(real.showInput({.prompt = "hello"}), std::logic_error);
    EXPECT_THROW(real.showFile(ui::FileDialogKind::Open, {}), std::logic_error);
}

}  // namespace
