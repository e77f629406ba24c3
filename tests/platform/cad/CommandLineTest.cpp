#include "CadFixture.h"

using namespace cad;

namespace {

// As the program sends it: nothing between "(load" and the quote.
const QString kLoad = QStringLiteral("(load\"C:/Program Files/Tolvane/pinmark\")");

class CommandLineTest : public CadFixture {};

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

TEST_F(CommandLineTest, LoadExpressionSetsTheMarkerUnlessTheLoadFails) {
    doc->SendCommand(kLoad + "\r");
    EXPECT_EQ(doc->GetVariable("USERS4").toText(), "pinmark");
    EXPECT_EQ(doc->companionLoads(), 1);
    doc->SendCommand("(load \"/opt/tolvane/pinmark\")\r");
    doc->SendCommand("(load \"/opt/tolvane/other\")\r");
    EXPECT_EQ(doc->companionLoads(), 2);

    auto other = host->addDocument();
    host->companion().loadSetsMarker = false;
    other->SendCommand(kLoad + "\r");
    EXPECT_EQ(other->GetVariable("USERS4").toText(), "");
    EXPECT_EQ(other->companionLoads(), 1);
}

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
    EXPECT_EQ(doc->companionCalls()[1].call, "(AcadQtb_Aa)");
    EXPECT_EQ(doc->companionCalls()[1].variables.at("USERR1"), Variant(1.2));
}

TEST_F(CommandLineTest, RockLineSelectionAnswers999WhenSwitchedOn) {
    doc->SendCommand("(AcadQtb_GaS)\r");
    EXPECT_EQ(doc->GetVariable("USERI5").toInt(), 999);
    EXPECT_EQ(doc->companionCalls().back().variables.at("USERI5").toInt(), 0);  // before it answered
    auto other = host->addDocument();
    host->companion().rockLinesTaken = false;
    other->SendCommand("(AcadQtb_GaS)\r");
    EXPECT_EQ(other->GetVariable("USERI5").toInt(), 0);
}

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

TEST_F(CommandLineTest, PostedEscapeDropsThePartialEntry) {
    host->typeKeys("PMS");
    host->postEscape();
    host->typeKeys("LINE\r");
    EXPECT_EQ(doc->commandEntries(), QStringList{"LINE"});
    doc->SendCommand(QString("abc") + QChar(27) + "(AcadQtb_Pj)\r");
    EXPECT_EQ(doc->commandEntries().back(), "(AcadQtb_Pj)");
}

}  // namespace
