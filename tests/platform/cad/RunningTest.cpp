/*
 * connectRunning returns the host last installed and fails NotRunning when none is installed or
 * the installed host was closed; TearDown clears the installed host so none carries into later
 * tests.
 */
#include "CadFixture.h"

using namespace cad;

namespace {

class RunningTest : public ::testing::Test {
protected:
    void TearDown() override { setRunningHost(nullptr); }
};

TEST_F(RunningTest, NoHostRunsUntilOneIsInstalled) {
    setRunningHost(nullptr);
    EXPECT_CAD_ERROR(connectRunning(), ErrorKind::NotRunning);
    auto host = memory::MemoryHost::create("15.0");
    host->install();
    EXPECT_EQ(connectRunning(), host);
    EXPECT_EQ(connectRunning()->ActiveDocument(), host->document(0));
}

TEST_F(RunningTest, AClosedHostIsNotRunning) {
    auto host = memory::MemoryHost::create("15.0");
    host->install();
    host->close();
    EXPECT_CAD_ERROR(connectRunning(), ErrorKind::NotRunning);
}

}  // namespace
