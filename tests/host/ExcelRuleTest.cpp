/*
 * Checks ConnectToExcel on a fake host world: with no running spreadsheet it returns null and
 * shows one OK message, and with one running it returns that instance, makes it visible and shows
 * nothing.
 */
#include "host/ExcelRule.h"
#include "platform/excel/RunningInstance.h"
#include "support/HostWorld.h"

namespace {

TEST(ConnectToExcel, WithoutARunningSpreadsheetTellsTheUserAndStops) {
    testsupport::HostWorld world;
    // No running instance is installed for this scope, so the connection has nothing to attach to.
    excel::ScopedRunningInstance none(nullptr);

    EXPECT_EQ(host::ConnectToExcel(), nullptr);

    // Exactly one message, compared whole below, so text, line ends and buttons must all match.
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    // The rule's own words, then where the program's own workbook is opened.
    const ui::MessageBoxRequest expected{
        .text = "엑셀을 먼저 실행하세요.\r\n\r\n내장 워크북은 도면 창의 Tools > Workbook 메뉴로 엽니다.",
        .buttons = ui::Buttons::OK};
    EXPECT_EQ(world.dialogs.messages()[0], expected);
}

TEST(ConnectToExcel, AttachesToTheRunningOneAndShowsIt) {
    testsupport::HostWorld world;
    auto running = std::make_shared<excel::Application>();
    running->addWorkbook();
    excel::ScopedRunningInstance installed(running);

    EXPECT_EQ(host::ConnectToExcel(), running);
    EXPECT_TRUE(running->Visible());
    EXPECT_TRUE(world.dialogs.messages().empty());
}

}  // namespace
