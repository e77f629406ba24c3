#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <gtest/gtest.h>

namespace {

TEST(CallFaults, FailsTheChosenCallOnceAndLogsEveryCall) {
    auto host = cad::memory::MemoryHost::create("15.0");
    auto doc = host->document(0);
    host->startCallLog();
    host->failCall(1, cad::ErrorKind::HostBusy);

    doc->ModelSpace();
    try {
        doc->ModelSpace();
        FAIL() << "the second call should fail";
    } catch (const cad::Error& e) {
        EXPECT_EQ(e.kind(), cad::ErrorKind::HostBusy);
    }
    EXPECT_NO_THROW(doc->ModelSpace());
    EXPECT_EQ(host->callLog().size(), 3u);
    EXPECT_EQ(host->callLog()[0], host->callLog()[1]);

    host->startCallLog();
    EXPECT_TRUE(host->callLog().empty());
}

TEST(CallFaults, NothingIsLoggedBeforeTheLogStarts) {
    auto host = cad::memory::MemoryHost::create("15.0");
    host->document(0)->ModelSpace();
    EXPECT_TRUE(host->callLog().empty());
}

}  // namespace
