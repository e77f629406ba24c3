/*
 * Drives the document's Utility input requests against the fixture's scripted user. Each user()
 * call queues one answer, and the next request takes it, so answers must be queued before the call
 * they feed. The tests check returned values, the logged prompts and base points, and command-line
 * records. They also cover Esc (Cancelled) versus Enter (NoInput), picks resolving to top-level
 * block references, typed strings, angles and points, and asking again after unusable text.
 * Finally they check the HostBusy lock on other calls while a request waits, and one-shot injected
 * faults.
 */
#include "CadFixture.h"

#include <numbers>

using namespace cad;

namespace {

class InputTest : public CadFixture {
protected:
    std::shared_ptr<Utility> utility() { return doc->Utility(); }
};

TEST_F(InputTest, GetPointAnswersAndRecordsThePrompt) {
    user().point({1, 2, 3});
    EXPECT_EQ(utility()->GetPoint("Pick a point: "), Point3(1, 2, 3));
    user().point({4, 5, 0});
    EXPECT_EQ(utility()->GetPoint({0, 0, 0}, "Second point: "), Point3(4, 5, 0));
    // requests() logs one entry per request in order, so index 1 is the GetPoint that was given
    // the base point (0,0,0).
    ASSERT_EQ(user().requests().size(), 2u);
    EXPECT_EQ(user().requests()[1].base, Point3(0, 0, 0));
    EXPECT_EQ(user().prompts(), (QStringList{"Pick a point: ", "Second point: "}));
    // Only requests with a prompt add a command record, which is why the prompt-less GetPoint
    // below leaves the count at two.
    EXPECT_EQ(doc->commandRecords().front().text, "Pick a point: ");
    // A prompt may be absent: nothing shows on the command line.
    user().point({0, 0, 0});
    utility()->GetPoint();
    EXPECT_EQ(doc->commandRecords().size(), 2u);
}

// One row of the table below: which request to make, which key the user presses first, and the
// error kind that request must fail with.
struct Cancellation {
    const char* request;
    bool escape;  // Esc, else Enter
    ErrorKind kind;
};

class CancellationTable : public InputTest, public ::testing::WithParamInterface<Cancellation> {};

TEST_P(CancellationTable, EscCancelsAndEnterIsNoInput) {
    const auto& c = GetParam();
    // The key is queued before the request, so it is the request's only answer.
    if (c.escape)
        user().escape();
    else
        user().enter();
    const std::string r = c.request;
    // e and p exist only to receive GetEntity's outputs; the other rows leave them untouched.
    EntityPtr e;
    Point3 p;
    if (r == "GetPoint")
        EXPECT_CAD_ERROR(utility()->GetPoint("p"), c.kind);
    else if (r == "GetCorner")
        EXPECT_CAD_ERROR(utility()->GetCorner({0, 0, 0}, "c"), c.kind);
    else if (r == "GetAngle")
        EXPECT_CAD_ERROR(utility()->GetAngle({0, 0, 0}, "a"), c.kind);
    else if (r == "GetEntity")
        EXPECT_CAD_ERROR(utility()->GetEntity(e, p, "e"), c.kind);
    else if (r == "GetString")
        EXPECT_CAD_ERROR(utility()->GetString(false, "s"), c.kind);
}

// GetString has only an Esc row; with blanks allowed, Enter on a string request returns an empty
// string instead of failing, as GetStringKeepsBlanksOnlyWhenAllowed shows.
INSTANTIATE_TEST_SUITE_P(Requests, CancellationTable,
                         ::testing::Values(Cancellation{"GetPoint", true, ErrorKind::Cancelled},
                                           Cancellation{"GetPoint", false, ErrorKind::NoInput},
                                           Cancellation{"GetCorner", true, ErrorKind::Cancelled},
                                           Cancellation{"GetCorner", false, ErrorKind::NoInput},
                                           Cancellation{"GetAngle", true, ErrorKind::Cancelled},
                                           Cancellation{"GetAngle", false, ErrorKind::NoInput},
                                           Cancellation{"GetEntity", true, ErrorKind::Cancelled},
                                           Cancellation{"GetEntity", false, ErrorKind::NoInput},
                                           Cancellation{"GetString", true, ErrorKind::Cancelled}));

// Nothing is queued here, and an empty queue answers as Esc, so each request fails Cancelled.
TEST_F(InputTest, AnEmptyScriptAnswersCancelled) {
    EXPECT_CAD_ERROR(utility()->GetPoint("p"), ErrorKind::Cancelled);
    EXPECT_CAD_ERROR(utility()->GetString(true, "s"), ErrorKind::Cancelled);
}

TEST_F(InputTest, GetEntityPicksTheTopLevelEntity) {
    auto line = ms->AddLine({0, 0, 0}, {10, 0, 0});
    auto def = doc->Blocks()->Add({0, 0, 0}, "B");
    def->AddLine({0, 0, 0}, {1, 1, 0});
    def->AddAttribute(1, 0, "?", {0, 0, 0}, "TAG", "V");
    auto ref = ms->InsertBlock({50, 50, 0}, "B", 1, 1, 1, 0);
    EntityPtr picked;
    Point3 at;
    // pick names both the entity and the picked point; both come back through GetEntity's
    // out-parameters.
    user().pick(line, {3, 0, 0});
    utility()->GetEntity(picked, at, "Select: ");
    EXPECT_EQ(picked, line);
    EXPECT_EQ(at, Point3(3, 0, 0));
    // By point: the pick box around (5, 0.1) finds the line.
    user().pickAt({5, 0.1, 0});
    utility()->GetEntity(picked, at);
    EXPECT_EQ(picked, line);
    // Inside a block, or on its attribute: the reference.
    user().pickAt({50.5, 50.5, 0});
    utility()->GetEntity(picked, at);
    EXPECT_EQ(picked, ref);
    user().pick(ref->GetAttributes()[0]);
    utility()->GetEntity(picked, at);
    EXPECT_EQ(picked, ref);
    // Empty space and erased objects are misses.
    user().pickAt({30, 30, 0});
    EXPECT_CAD_ERROR(utility()->GetEntity(picked, at), ErrorKind::Missed);
    user().miss();
    EXPECT_CAD_ERROR(utility()->GetEntity(picked, at), ErrorKind::Missed);
    // The erased line is named directly by the pick below, yet it still fails Missed.
    line->Erase();
    user().pick(line, {3, 0, 0});
    EXPECT_CAD_ERROR(utility()->GetEntity(picked, at), ErrorKind::Missed);
}

TEST_F(InputTest, GetStringKeepsBlanksOnlyWhenAllowed) {
    // Three answers for three calls: with blanks allowed the whole "two words" is kept, without
    // them it ends at the first space, giving "two", and Enter alone yields "".
    user().text("two words").text("two words").enter();
    EXPECT_EQ(utility()->GetString(true, "s"), "two words");
    EXPECT_EQ(utility()->GetString(false, "s"), "two");
    EXPECT_EQ(utility()->GetString(true, "s"), "");
}

TEST_F(InputTest, GetAngleFromABasePointAndTyped) {
    // (0,-1) seen from (0,0) points straight down; angles come back in [0, 2π), so this is 3π/2,
    // and a typed -π/2 below is brought to the same value.
    user().point({0, -1, 0});
    EXPECT_NEAR(utility()->GetAngle({0, 0, 0}, "a"), 1.5 * std::numbers::pi, 1e-12);
    user().angle(-std::numbers::pi / 2);
    EXPECT_NEAR(utility()->GetAngle({0, 0, 0}, "a"), 1.5 * std::numbers::pi, 1e-12);
    // Typed text is read in degrees: "90" gives π/2.
    user().text("90");
    EXPECT_NEAR(utility()->GetAngle({0, 0, 0}, "a"), std::numbers::pi / 2, 1e-12);
    // Without a base point the request takes two points; (1,1) to (1,3) points straight up, π/2.
    user().point({1, 1, 0}).point({1, 3, 0});
    EXPECT_NEAR(utility()->GetAngle("a"), std::numbers::pi / 2, 1e-12);
}

TEST_F(InputTest, TypedPointsAndWrongAnswersAskAgain) {
    // "abc" is no point, so the first GetPoint asks again and takes "3,4" with z set to 0; "1,2,3"
    // feeds the second call, and the re-ask counts as a request of its own, three in all.
    user().text("abc").text("3,4").text("1,2,3");
    EXPECT_EQ(utility()->GetPoint("p"), Point3(3, 4, 0));
    EXPECT_EQ(utility()->GetPoint("p"), Point3(1, 2, 3));
    EXPECT_EQ(user().requests().size(), 3u);
}

TEST_F(InputTest, PolarPointAndPrompt) {
    // From (1,1,2) at π/2 over 3: x = 1 + 3·cos(π/2) = 1, y = 1 + 3·sin(π/2) = 4, z kept at 2.
    const Point3 p = utility()->PolarPoint({1, 1, 2}, std::numbers::pi / 2, 3);
    EXPECT_NEAR(p.x, 1, 1e-12);
    EXPECT_NEAR(p.y, 4, 1e-12);
    EXPECT_EQ(p.z, 2);
    utility()->Prompt("Hello");
    EXPECT_EQ(doc->commandRecords().back().source, memory::CommandRecord::Source::Prompt);
    EXPECT_EQ(doc->commandRecords().back().text, "Hello");
}

// A user who tries to drive the host while it waits for them.
class MeddlingInput : public InputSource {
public:
    // Answers every request with a point after first calling GetVariable on the same document and
    // storing the error kind it met; seen starts as NotRunning, so a call that did not throw
    // leaves that value.
    explicit MeddlingInput(std::shared_ptr<Document> d) : doc(std::move(d)) {}
    InputAnswer answer(const InputRequest&) override {
        try {
            doc->GetVariable("OSMODE");
        } catch (const Error& e) {
            seen = e.kind();
        }
        InputAnswer a;
        a.kind = InputAnswer::Kind::Point;
        // Only the answer kind is set; the test needs the request to finish, not a particular
        // point.
        return a;
    }
    std::shared_ptr<Document> doc;
    ErrorKind seen = ErrorKind::NotRunning;
};

TEST_F(InputTest, OtherCallsFailHostBusyWhileARequestWaits) {
    auto meddler = std::make_shared<MeddlingInput>(doc);
    // The meddler takes the scripted user's place as the source of answers.
    host->setInputSource(meddler);
    utility()->GetPoint("p");
    EXPECT_EQ(errorKindName(meddler->seen), errorKindName(ErrorKind::HostBusy));
    // Once GetPoint has returned, the lock is gone and the same call succeeds.
    EXPECT_NO_THROW(doc->GetVariable("OSMODE"));
}

TEST_F(InputTest, InjectedFaultsFireOnceAtTheNamedCall) {
    // Trace: the first GetPoint takes (1,1,0); the second fails HostBusy without taking the queued
    // (2,2,0); the third gets it, so the fault fires on one call only.
    host->injectFault("getpoint", ErrorKind::HostBusy, 1);
    user().point({1, 1, 0}).point({2, 2, 0});
    EXPECT_NO_THROW(utility()->GetPoint());
    EXPECT_CAD_ERROR(utility()->GetPoint(), ErrorKind::HostBusy);
    EXPECT_EQ(utility()->GetPoint(), Point3(2, 2, 0));
}

}  // namespace
