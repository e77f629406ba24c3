#include "host/ExcelRule.h"
#include "platform/excel/RunningInstance.h"
#include "support/HostWorld.h"

namespace {

TEST(ConnectToExcel, WithoutARunningSpreadsheetTellsTheUserAndStops) {
    testsupport::HostWorld world;
    excel::ScopedRunningInstance none(nullptr);

    EXPECT_EQ(host::ConnectToExcel(), nullptr);

    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    const ui::MessageBoxRequest expected{.text = "엑셀을 먼저 실행하세요.", .buttons = ui::Buttons::OK};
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
