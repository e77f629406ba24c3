/*
 * Drives the built-in host's command line from two sides, the program's SendCommand and keys typed
 * into the host, and checks what it records, splits, answers and changes. Records hold each piece
 * of text with its source. Entries are the lines cut at each carriage return, and saidSince picks
 * out the host's prompts from a given record onward. The cases cover companion loads and the
 * USERS4 marker, companion calls with their channel variables, Escape, unknown commands, and the
 * OSMODE and OSNAP prompts with the snap-mode parsing behind them.
 */
#include "CadFixture.h"

#include "platform/cad/memory/CommandLine.h"
#include "platform/cad/memory/ObjectSnapModes.h"

using namespace cad;

namespace {

// As the program sends it: nothing between "(load" and the quote.
const QString kLoad = QStringLiteral("(load\"C:/Program Files/Tolvane/pinmark\")");

class CommandLineTest : public CadFixture {};

// Two sends that together make one line become one entry, the companion call. The four records are
// the three sends as given, plus the host's notice answering the call.
TEST_F(CommandLineTest, SendCommandIsRecordedVerbatimAndSplitIntoEntries) {
    doc->SendCommand("-insert\rC:\\dwg\\a.dwg\r");
    doc->SendCommand("(AcadQtb_");
    doc->SendCommand("Pj)\r");
    ASSERT_EQ(doc->commandRecords().size(), 4u);
    EXPECT_EQ(doc->commandRecords()[0].text, "-insert\rC:\\dwg\\a.dwg\r");
    // The built-in host has no companion: it says so under the call.
    EXPECT_EQ(doc->commandRecords()[3].source, memory::CommandRecord::Source::Prompt);
    EXPECT_EQ(doc->commandRecords()[3].text,
              "The companion routine (AcadQtb_Pj) is not available in the built-in host.");
    EXPECT_EQ(doc->commandEntries(), (QStringList{"-insert", "C:\\dwg\\a.dwg", "(AcadQtb_Pj)"}));
}

// The first two loads name the same routine from different folders and both count. The third names
// another routine and does not, so the count stays 2.
TEST_F(CommandLineTest, LoadExpressionSetsTheMarkerUnlessTheLoadFails) {
    doc->SendCommand(kLoad + "\r");
    EXPECT_EQ(doc->GetVariable("USERS4").toText(), "pinmark");
    EXPECT_EQ(doc->companionLoads(), 1);
    doc->SendCommand("(load \"/opt/tolvane/pinmark\")\r");
    doc->SendCommand("(load \"/opt/tolvane/other\")\r");
    EXPECT_EQ(doc->companionLoads(), 2);

    // With loadSetsMarker switched off on the host's companion, a load in a new drawing still
    // counts but leaves USERS4 empty.
    auto other = host->addDocument();
    host->companion().loadSetsMarker = false;
    other->SendCommand(kLoad + "\r");
    EXPECT_EQ(other->GetVariable("USERS4").toText(), "");
    EXPECT_EQ(other->companionLoads(), 1);
}

// Each call keeps the channel variables as they stood when it was sent: USERR1 is 0.8 for the
// first call and 1.2 for the second. An unset USERI5 reads as a 16-bit zero.
TEST_F(CommandLineTest, CompanionCallsAreRecordedWithTheChannelVariables) {
    doc->SetVariable("USERR1", 0.8);
    doc->SetVariable("USERS1", QString("L="));
    doc->SendCommand("(AcadQtb_TW)\r");
    doc->SetVariable("USERR1", 1.2);
    doc->SendCommand("(acadqtb_aa)\r");
    doc->SendCommand("(NotACompanionCall)\r");
    ASSERT_EQ(doc->companionCalls().size(), 2u);
    const auto& first = doc->companionCalls()[0];
    EXPECT_EQ(first.call, "(AcadQtb_TW)");
    EXPECT_EQ(first.variables.at("USERR1"), Variant(0.8));
    EXPECT_EQ(first.variables.at("USERS1"), Variant("L="));
    EXPECT_EQ(first.variables.at("USERI5"), Variant(std::int16_t(0)));
    // The lower-case call is matched without regard to case and recorded in the routine's own
    // spelling. The call that is not a companion call is not recorded at all.
    EXPECT_EQ(doc->companionCalls()[1].call, "(AcadQtb_Aa)");
    EXPECT_EQ(doc->companionCalls()[1].variables.at("USERR1"), Variant(1.2));
}

// The call's snapshot holds USERI5 as 0 because it is taken before the answer 999 is written. With
// rockLinesTaken off, a new drawing gets no answer.
TEST_F(CommandLineTest, RockLineSelectionAnswers999WhenSwitchedOn) {
    doc->SendCommand("(AcadQtb_GaS)\r");
    EXPECT_EQ(doc->GetVariable("USERI5").toInt(), 999);
    EXPECT_EQ(doc->companionCalls().back().variables.at("USERI5").toInt(), 0);  // before it answered
    auto other = host->addDocument();
    host->companion().rockLinesTaken = false;
    other->SendCommand("(AcadQtb_GaS)\r");
    EXPECT_EQ(other->GetVariable("USERI5").toInt(), 0);
}

// A host of release 14.01 takes typed keys as commands for its drawing. The load, typed in two
// pieces, still forms one entry, is recorded with source Keys and sets the marker.
TEST_F(CommandLineTest, TypedKeysReachTheActiveDrawingBelowRelease15) {
    auto old = memory::MemoryHost::create("14.01");
    auto doc14 = old->document(0);
    old->typeKeys(kLoad);
    old->typeKeys("\r");
    old->typeKeys("(AcadQtb_TW)\r");
    EXPECT_EQ(doc14->commandEntries(), (QStringList{kLoad, "(AcadQtb_TW)"}));
    EXPECT_EQ(doc14->commandRecords()[0].source, memory::CommandRecord::Source::Keys);
    EXPECT_EQ(doc14->GetVariable("USERS4").toText(), "pinmark");
    ASSERT_EQ(doc14->companionCalls().size(), 1u);
}

// Escape drops what was typed since the last Enter. Inside sent text the Escape character (27)
// does the same, so "abc" never reaches an entry.
TEST_F(CommandLineTest, PostedEscapeDropsThePartialEntry) {
    host->typeKeys("PMS");
    host->postEscape();
    host->typeKeys("LINE\r");
    EXPECT_EQ(doc->commandEntries(), QStringList{"LINE"});
    doc->SendCommand(QString("abc") + QChar(27) + "(AcadQtb_Pj)\r");
    EXPECT_EQ(doc->commandEntries().back(), "(AcadQtb_Pj)");
}

}  // namespace

namespace {

// What the command line said since `from`, prompts only.
QStringList saidSince(const cad::memory::MemoryDocument& doc, std::size_t from) {
    QStringList lines;
    const auto& records = doc.commandRecords();
    for (std::size_t i = from; i < records.size(); ++i)
        if (records[i].source == cad::memory::CommandRecord::Source::Prompt) lines << records[i].text;
    return lines;
}

// A typed name is shown upper-cased and without a leading "_.", and this host knows neither LINE
// nor ERASE. A bare Enter and a LISP expression get no answer, and a companion call gets its own
// notice.
TEST_F(CommandLineTest, TypedCommandsTheHostDoesNotKnowAreAnsweredAsUnknown) {
    const struct {
        const char* typed;
        QStringList said;
    } cases[] = {
        {"ZZZ\r", {"Unknown command \"ZZZ\".  Press F1 for help."}},
        {"line\r", {"Unknown command \"LINE\".  Press F1 for help."}},
        {"_.ERASE\r", {"Unknown command \"ERASE\".  Press F1 for help."}},
        {"\r", {}},                   // Enter alone: nothing to repeat
        {"(setq a 1)\r", {}},         // LISP is no command
        {"(AcadQtb_TW)\r", {"The companion routine (AcadQtb_TW) is not available in the built-in host."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t before = doc->commandRecords().size();
        host->typeKeys(QString::fromUtf8(c.typed));
        EXPECT_EQ(saidSince(*doc, before), c.said);
    }
    // What the program sends is recorded, not answered.
    const std::size_t before = doc->commandRecords().size();
    doc->SendCommand("ZZZ\r");
    EXPECT_EQ(saidSince(*doc, before), QStringList());
}

// An empty answer keeps the default 4133. "abc" and 40000 are each refused with the range message
// and the question is asked again, until 7 is accepted. "END,MID nea" gives 1, 2 and 512. An
// unknown XYZ rejects the whole list, which is asked again, and "cen" alone then gives 4.
TEST_F(CommandLineTest, OsmodeAndOsnapSetTheRunningSnapsAsTyped) {
    const struct {
        QStringList typed;
        int osmode;
        QStringList said;
    } cases[] = {
        {{"OSMODE", "33"}, 33, {"Enter new value for OSMODE <4133>: "}},
        {{"osmode", ""}, 4133, {"Enter new value for OSMODE <4133>: "}},
        {{"OSMODE", "abc", "40000", "7"},
         7,
         {"Enter new value for OSMODE <4133>: ", "Requires an integer between 0 and 32767.",
          "Enter new value for OSMODE <4133>: ", "Requires an integer between 0 and 32767.",
          "Enter new value for OSMODE <4133>: "}},
        {{"-OSNAP", "END,MID nea"}, 1 | 2 | 512, {"Current osnap modes: End,Cen,Int,Ext", "Enter list of object snap modes: "}},
        {{"OSNAP", "none"}, 0, {"Current osnap modes: End,Cen,Int,Ext", "Enter list of object snap modes: "}},
        {{"OSNAP", "END,XYZ", "cen"},
         4,
         {"Current osnap modes: End,Cen,Int,Ext", "Enter list of object snap modes: ",
          "Unknown object snap mode \"XYZ\".", "Enter list of object snap modes: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.join(' ').toStdString());
        // OSMODE is reset to 4133 before each case, so every prompt shows the same default.
        doc->SetVariable("OSMODE", std::int16_t(4133));
        const std::size_t before = doc->commandRecords().size();
        for (const QString& entry : c.typed) host->typeKeys(entry + "\r");
        EXPECT_EQ(doc->GetVariable("OSMODE").toInt(), c.osmode);
        EXPECT_EQ(saidSince(*doc, before), c.said);
        // No question is left pending after a case, so the next typed line starts a command.
        EXPECT_EQ(doc->commandLine().commands().question(), QString());
    }
}

TEST_F(CommandLineTest, EscapeDropsTheQuestionAndF3TurnsRunningSnapsOffAndOn) {
    host->typeKeys("OSMODE\r");
    EXPECT_EQ(doc->commandLine().commands().question(), "Enter new value for OSMODE <4133>: ");
    host->postEscape();
    EXPECT_EQ(doc->commandLine().commands().question(), QString());
    host->typeKeys("12\r");  // a command again, not a value
    EXPECT_EQ(doc->GetVariable("OSMODE").toInt(), 4133);
    // The first prompt is the OSMODE question itself; mid(1) skips it. What remains is the cancel
    // notice and the answer to "12", which after Escape is read as a command and leaves OSMODE at
    // 4133.
    EXPECT_EQ(saidSince(*doc, 0).mid(1),
              (QStringList{"*Cancel*", "Unknown command \"12\".  Press F1 for help."}));

    const std::size_t before = doc->commandRecords().size();
    // The toggle adds the 16384 bit, which describeSnapModes reads as None, and keeps the mode
    // bits below it. The second toggle takes that bit off again.
    doc->commandLine().commands().toggleRunningSnaps();
    EXPECT_EQ(doc->GetVariable("OSMODE").toInt(), 4133 | 16384);
    doc->commandLine().commands().toggleRunningSnaps();
    EXPECT_EQ(doc->GetVariable("OSMODE").toInt(), 4133);
    EXPECT_EQ(saidSince(*doc, before), (QStringList{"<Osnap off>", "<Osnap on>"}));
}

// END and "endp" are both accepted as overrides, as is "_end" with its underscore, while "EN" and
// "ENDLESS" are not. EXT and TAN give no override even though EXT is valid in a mode list.
TEST(ObjectSnapNames, OverridesAndModeListsAsCadUsersTypeThem) {
    using cad::memory::parseSnapModes;
    using cad::memory::snapOverride;
    const struct {
        const char* typed;
        std::optional<int> modes;
    } overrides[] = {
        {"END", 1},   {"endp", 1},  {"MID", 2},   {"CEN", 4},    {"NOD", 8},     {"QUA", 16},   {"INT", 32},
        {"INS", 64},  {"PER", 128}, {"NEA", 512}, {"NON", 0},    {"none", 0},    {"_end", 1},   {"EXT", {}},
        {"TAN", {}},  {"EN", {}},   {"ENDLESS", {}}, {"12,3", {}}, {"", {}},
    };
    for (const auto& c : overrides) EXPECT_EQ(snapOverride(QString::fromUtf8(c.typed)), c.modes) << c.typed;
    EXPECT_EQ(parseSnapModes("END,CEN,INT,EXT"), 4133);
    // "none" clears the modes named before it, so only QUA, 16, remains.
    EXPECT_EQ(parseSnapModes("end mid, none, qua"), 16);
    QString unknown;
    // A list with an unknown name gives no value and hands that name back through the pointer.
    EXPECT_EQ(parseSnapModes("END,FOO", &unknown), std::nullopt);
    EXPECT_EQ(unknown, "FOO");
    EXPECT_EQ(cad::memory::describeSnapModes(4133), "End,Cen,Int,Ext");
    EXPECT_EQ(cad::memory::describeSnapModes(16384), "None");
}

}  // namespace
