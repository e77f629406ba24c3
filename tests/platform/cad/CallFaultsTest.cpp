#include "platform/cad/Cad.h"
#include "platform/cad/entities/Text.h"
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

// The fault matrix finds a call again by its member and how many calls of that member came
// before it: calls of other members in between, more or fewer, do not move it.
TEST(CallFaults, TheNthCallOfAMemberFailsWhateverCallsComeBetween) {
    auto host = cad::memory::MemoryHost::create("15.0");
    auto doc = host->document(0);
    auto text = doc->ModelSpace()->AddText(QStringLiteral("A"), {0, 0, 0}, 1);
    for (const int between : {0, 3}) {
        SCOPED_TRACE(between);
        host->startCallLog();
        host->injectFault(QStringLiteral("TextString"), cad::ErrorKind::HostBusy, 1);
        text->TextString();
        for (int i = 0; i < between; ++i) text->Height();
        // Read by name, the member as the caller spells it: one call, found without regard to case.
        try {
            text->Property(QStringLiteral("TEXTSTRING"));
            ADD_FAILURE() << "the second read of the text should fail";
        } catch (const cad::Error& e) {
            EXPECT_EQ(e.kind(), cad::ErrorKind::HostBusy);
        }
        EXPECT_NO_THROW(text->TextString());
        EXPECT_EQ(host->callLog().size(), static_cast<std::size_t>(3 + between));
    }
}

TEST(CallFaults, NothingIsLoggedBeforeTheLogStarts) {
    auto host = cad::memory::MemoryHost::create("15.0");
    host->document(0)->ModelSpace();
    EXPECT_TRUE(host->callLog().empty());
}

}  // namespace
