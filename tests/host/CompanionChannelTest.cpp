/*
 * Checks how the palette makes sure the host's companion is loaded, and how it sends the companion
 * calls. A value in USERS4 counts as loaded. Otherwise the load expression is sent twice, with the
 * host window brought forward each time: as commands from release 15, and as queued keystrokes
 * below it. Attached rebuilds the state the palette's load leaves behind, so each test starts
 * connected with empty desktop logs.
 */
#include "host/CompanionChannel.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "platform/desktop/SendKeys.h"
#include "support/HostWorld.h"

#include <gmock/gmock.h>

using testsupport::HostOptions;
using testsupport::HostWorld;
using testsupport::RecordingPaletteLink;

namespace {

// Builds the expected load call for a folder: pinmark under that folder, inside a quoted string.
QString LoadExpressionFor(const QString& folder) { return "(load\"" + folder + "/pinmark\")"; }

// Attached to the host as the palette's load leaves it.
struct Attached {
    explicit Attached(HostOptions options = {}) : world(options) {
        host::ConnectToHost();
        host::FindHostWindows();
        // Clearing the logs here keeps the connection's own activity out of each test's activation
        // and keystroke checks.
        world.desktop.clearLogs();
    }
    HostWorld world;
    RecordingPaletteLink palette;
};

TEST(EnsureCompanionLoaded, AnyMarkerCountsAsLoadedAndNothingIsSent) {
    Attached a;
    // Any value in USERS4, here OK, counts as the marker.
    a.world.doc()->SetVariable("USERS4", QString("OK"));

    host::EnsureCompanionLoaded();

    EXPECT_EQ(a.palette.light, host::LightGreen);
    EXPECT_TRUE(a.world.doc()->commandEntries().isEmpty());
    EXPECT_TRUE(a.world.desktop.activations().empty());
}

TEST(EnsureCompanionLoaded, FromRelease15SendsTheLoadTwiceEachAfterBringingTheHostForward) {
    Attached a({.version = "15.0"});

    host::EnsureCompanionLoaded();

    const QString expression = LoadExpressionFor(a.world.programFolder());
    EXPECT_THAT(a.world.doc()->commandEntries(), ::testing::ElementsAre(expression, expression));
    EXPECT_THAT(a.world.desktop.activations(), ::testing::ElementsAre(a.world.hostWindow, a.world.hostWindow));
    // The program folder is also stored in USERS5.
    EXPECT_EQ(host::AppPathSlashed(), a.world.programFolder());
    EXPECT_EQ(a.world.doc()->GetVariable("USERS5").toText(), a.world.programFolder());
    EXPECT_EQ(a.palette.light, host::LightGreen);  // the companion set its marker
}

TEST(EnsureCompanionLoaded, AFailedLoadLeavesTheLightRed) {
    Attached a;
    // The simulated companion does not set its marker here, so the light stays red after the
    // loads.
    a.world.host->companion().loadSetsMarker = false;
    host::EnsureCompanionLoaded();
    EXPECT_EQ(a.palette.light, host::LightRed);
}

TEST(EnsureCompanionLoaded, BelowRelease15TypesTheLoadAsKeystrokes) {
    Attached a({.version = "14.01"});

    host::EnsureCompanionLoaded();

    // Keystrokes are queued: nothing has reached the host yet, so the light stays red.
    EXPECT_EQ(a.palette.light, host::LightRed);
    EXPECT_TRUE(a.world.doc()->commandEntries().isEmpty());
    // pump delivers the queued keystrokes, and both loads then arrive as commands.
    a.world.desktop.pump();
    const QString expression = LoadExpressionFor(a.world.programFolder());
    EXPECT_THAT(a.world.doc()->commandEntries(), ::testing::ElementsAre(expression, expression));
}

TEST(EnsureCompanionLoaded, AFolderNameCannotChangeTheCommandTheHostRuns) {
    Attached a;
    // The folder contains a quote, a bracket, a carriage return and a backslash.
    host::OverrideProgramFolder("/opt/a\"b) (c\rd\\e");

    host::EnsureCompanionLoaded();

    // One string argument, whole: the quote, bracket and carriage return stay inside it.
    const QString escaped = R"((load"/opt/a\"b) (c\rd/e/pinmark"))";
    // Inside the Lisp string the quote and carriage return are escaped, and the backslash becomes
    // a forward slash. USERS5 keeps the quote and carriage return raw but also has the slash.
    EXPECT_THAT(a.world.doc()->commandEntries(), ::testing::ElementsAre(escaped, escaped));
    EXPECT_EQ(a.world.doc()->GetVariable("USERS5").toText(), "/opt/a\"b) (c\rd/e");
}

TEST(CompanionLoadExpression, EscapesWhatAnAutoLispStringNeeds) {
    EXPECT_EQ(host::CompanionLoadExpression("C:/Tolvane"), R"((load"C:/Tolvane/pinmark"))");
    // The backslash is doubled and the quote escaped. Newline and tab get their letter escapes,
    // and 0x01 becomes the three-digit octal \001.
    EXPECT_EQ(host::EscapeLispString("a\\b\"c\nd\te\x01"), R"(a\\b\"c\nd\te\001)");
}

TEST(LiteralKeyMacro, TypesExactlyItsCharacters) {
    const QString text = "(load\"C:/a+b^c%d~e{f}g[h]\")";
    QString typed;
    // Characters that key-macro syntax treats specially survive literalKeys and parse back one for
    // one.
    for (const desktop::KeyStroke& stroke : desktop::parseKeyMacro(desktop::literalKeys(text))) typed += stroke.text;
    EXPECT_EQ(typed, text);
}

TEST(SendCompanionCommand, LoadsFirstWhenNeededThenSendsTheCallWithTheVariablesInPlace) {
    Attached a;
    // The variable set before the send is in place when the call arrives. UserR1 and USERR1 name
    // the same variable.
    host::SetHostVariable("UserR1", 0.8);

    host::SendCompanionCommand("(AcadQtb_TW)");

    const QString expression = LoadExpressionFor(a.world.programFolder());
    EXPECT_THAT(a.world.doc()->commandEntries(), ::testing::ElementsAre(expression, expression, "(AcadQtb_TW)"));
    // There are three activations: one before each load and one before the call.
    EXPECT_EQ(a.world.desktop.activations().size(), 3u);
    ASSERT_EQ(a.world.doc()->companionCalls().size(), 1u);
    EXPECT_EQ(a.world.doc()->GetVariable("USERR1").toDouble(), 0.8);
}

TEST(SendCompanionCommand, ALoadedCompanionGetsOnlyTheCall) {
    Attached a({.version = "14.0"});
    a.world.doc()->SetVariable("USERS4", QString("pinmark"));

    host::SendCompanionCommand("(AcadQtb_Pj)");

    // Below release 15 the call goes as keystrokes followed by Enter, and reaches the host only on
    // pump.
    EXPECT_EQ(a.world.desktop.sentKeysText(), "( A c a d Q t b _ P j ) Enter");
    a.world.desktop.pump();
    EXPECT_THAT(a.world.doc()->commandEntries(), ::testing::ElementsAre("(AcadQtb_Pj)"));
}

TEST(SetHostVariable, WithoutADrawingFailsWithAHostError) {
    HostWorld world({.documents = 0});
    host::ConnectToHost();
    // With no document open, the host error reaches the caller.
    EXPECT_THROW(host::SetHostVariable("USERS4", QString()), cad::Error);
}

}  // namespace
