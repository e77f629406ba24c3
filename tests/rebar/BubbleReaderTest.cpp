/*
 * Runs the bubble reader against an in-memory CAD host. The fixture creates a release "15.0"
 * MemoryHost, installs it and points host::AcadApp and host::AcadDoc at it. Tests then draw
 * circles and texts into model space, script the user's picks, and read back marks, labels,
 * selections, zoom calls and the check mark block. TearDown resets the host globals so nothing
 * carries into the next test; the tests that build their own host reset it themselves at the end.
 */
#include "rebar/BubbleReader.h"

#include "host/HostState.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/ScriptedInput.h"

#include <gmock/gmock.h>

#include <cmath>

namespace rebar {
namespace {

using cad::memory::MemoryHost;

// Bubble radius used throughout unless a test passes another.
constexpr double R = 200;

class BubbleReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host is installed before its document is fetched and handed to the globals the
        // reader uses.
        host = MemoryHost::create("15.0");
        host->install();
        doc = host->document(0);
        host::AcadApp() = host;
        host::AcadDoc() = doc;
    }
    void TearDown() override {
        host::ResetHost();
        cad::setRunningHost(nullptr);
    }

    std::shared_ptr<cad::Circle> Bubble(double x, double y, double r = R) {
        return doc->ModelSpace()->AddCircle({x, y, 0}, r);
    }
    std::shared_ptr<cad::Text> Text(const QString& s, double x, double y, double h = 80) {
        return doc->ModelSpace()->AddText(s, {x, y, 0}, h);
    }

    std::shared_ptr<MemoryHost> host;
    std::shared_ptr<cad::memory::MemoryDocument> doc;
};

struct MarkCase {
    const char* name;
    QStringList texts;  // in drawing order, all inside the bubble
    std::optional<QString> mark;
};

class ReadBarMarkCase : public BubbleReaderTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ReadBarMarkCase, JoinsUpToTwoTextsInHostOrder) {
    const MarkCase& c = GetParam();
    Bubble(1000, 1000);
    // Texts start 10 above the centre and step 40 down with height 30, so up to three of them stay
    // well inside the radius of 200.
    double y = 1010;
    for (const QString& t : c.texts) {
        Text(t, 960, y, 30);
        y -= 40;
    }
    const std::optional<MarkReading> read = ReadBarMark({1000, 1000}, R, QStringLiteral("M"));
    ASSERT_EQ(read.has_value(), c.mark.has_value());
    if (read) {
        EXPECT_EQ(read->mark, *c.mark);
    }
}

// Only the first two texts count, and spaces are trimmed. A letter first goes behind the number. A
// bubble holding only blanks still reads as an empty mark, while one with no text reads as
// nothing.
INSTANTIATE_TEST_SUITE_P(Marks, ReadBarMarkCase,
                         ::testing::Values(MarkCase{"none", {}, std::nullopt}, MarkCase{"one", {" 5 "}, QString("5")},
                                           MarkCase{"dashSecond", {"12", "-1"}, QString("12-1")},
                                           MarkCase{"letterFirst", {"A", "12"}, QString("12A")},
                                           MarkCase{"thirdIgnored", {"A", "-1", "X"}, QString("A-1")},
                                           MarkCase{"blanksOnly", {"   "}, QString("")}),
                         [](const auto& info) { return std::string(info.param.name); });

// The MText "7" is drawn first, so the mark takes its rotation of 0.25, and joining "7" then "B"
// puts the letter in front. Both texts end up in selection set "M".
TEST_F(BubbleReaderTest, MarkTakesTheRotationOfItsFirstTextAndReadsMText) {
    auto m = doc->ModelSpace()->AddMText({-50, 30, 0}, 0, QStringLiteral("7"));
    m->setRotation(0.25);
    Text("B", -20, -20, 30);
    const std::optional<MarkReading> read = ReadBarMark({0, 0}, R, QStringLiteral("M"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->mark, QStringLiteral("B7"));
    EXPECT_DOUBLE_EQ(read->rotation, 0.25);
    EXPECT_EQ(doc->SelectionSets()->Item(QStringLiteral("M"))->Count(), 2);
}

// The drawing order is D16, SD13, D22-2, d19. SD13 and the lowercase d19 don't qualify, so the
// last qualifying text is D22-2, read without its tail as D22.
TEST_F(BubbleReaderTest, LabelWindowReadsTheLastQualifyingText) {
    Text("D16", 250, 0);
    Text("SD13", 250, -120);
    Text("D22-2", 450, -100);
    Text("d19", 300, 60);
    EXPECT_EQ(ReadDiameterLabel({0, 0}, R, 0, QStringLiteral("L")), QString("D22"));
}

// D10 is not a reading label, the MText carries a format code before D13, and the plain D13 lies
// outside the window.
TEST_F(BubbleReaderTest, LabelWindowWithoutLabelFindsNothing) {
    Text("D10", 250, 0);
    doc->ModelSpace()->AddMText({250, 60, 0}, 0, QStringLiteral("\\A1;D13"));
    Text("D13", 2000, 0);  // far away
    EXPECT_EQ(ReadDiameterLabel({0, 0}, R, 0, QStringLiteral("L")), std::nullopt);
}

// At rotation 0 the window spans offsets (212, 141) to (680, −168) and holds D13 at (300, −50).
// Turned a right angle, it spans (−141, 212) to (168, 680) and holds H25 at (0, 400).
TEST_F(BubbleReaderTest, LabelWindowTurnsWithTheMark) {
    auto above = Text("H25", 0, 400);
    above->setRotation(3.141592653589793 / 2);
    Text("D13", 300, -50);  // where an upright label stands
    EXPECT_EQ(ReadDiameterLabel({0, 0}, R, 3.141592653589793 / 2, QStringLiteral("L")), QString("H25"));
    EXPECT_EQ(ReadDiameterLabel({0, 0}, R, 0, QStringLiteral("L")), QString("D13"));
}

// A readable mark with no label gives "*". With false as the fifth argument, "*" comes back even
// with D19 beside the bubble. A circle with no text inside gives nullopt.
TEST_F(BubbleReaderTest, ReadBubbleGivesStarForAMissingLabel) {
    auto bubble = Bubble(0, 0);
    Text("5", -20, -20, 30);
    std::optional<BubbleReading> r = ReadBubble(bubble, R, "M", "L");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Mark, QStringLiteral("5"));
    EXPECT_EQ(r->Diameter, QStringLiteral("*"));
    EXPECT_EQ(r->centre, (PlanPoint{0, 0}));
    Text("D19", 250, 0);
    EXPECT_EQ(ReadBubble(bubble, R, "M", "L")->Diameter, QStringLiteral("D19"));
    EXPECT_EQ(ReadBubble(bubble, R, "M", "L", false)->Diameter, QStringLiteral("*"));
    auto empty = Bubble(5000, 0);
    EXPECT_EQ(ReadBubble(empty, R, "M", "L"), std::nullopt);
}

// Only the two radius-200 circles remain, in pick order; the radius-150 circle and the text are
// dropped. The stale set named "P" ends up holding the same two items.
TEST_F(BubbleReaderTest, SelectBubblesTakesCirclesOfTheRadiusOnly) {
    auto a = Bubble(0, 0);
    auto other = Bubble(1000, 0, 150);
    auto text = Text("5", 0, 0);
    auto b = Bubble(2000, 0);
    doc->SelectionSets()->Add(QStringLiteral("P"));  // a stale set of the same name
    host->script().select({a, other, text, b});
    cad::SelectionSetPtr set = SelectBubbles(QStringLiteral("P"), R);
    ASSERT_EQ(set->Count(), 2);
    EXPECT_EQ(set->Item(0), a);
    EXPECT_EQ(set->Item(1), b);
    EXPECT_EQ(doc->SelectionSets()->Item(QStringLiteral("P"))->Count(), 2);
}

struct ZoomCase {
    const char* version;
    const char* object;
};

class ZoomByRelease : public ::testing::TestWithParam<ZoomCase> {};

// Centres (100, 50) and (−20, 300) with radius 10 give x from −20 − 50 = −70 to 100 + 300 = 400
// and y from 50 − 50 = 0 to 300 + 50 = 350. Calls are cleared after the selection so the zoom is
// the only one recorded; 15.0 zooms through Application and 14.01 through Viewport.
TEST_P(ZoomByRelease, ZoomsTheWayTheReleaseOffers) {
    auto host = MemoryHost::create(GetParam().version);
    host->install();
    auto doc = host->document(0);
    host::AcadApp() = host;
    host::AcadDoc() = doc;
    auto a = doc->ModelSpace()->AddCircle({100, 50, 0}, 10);
    auto b = doc->ModelSpace()->AddCircle({-20, 300, 0}, 10);
    host->script().select({a, b});
    auto set = SelectBubbles("Z", 10);
    host->clearCalls();
    ZoomToBubbles(set, 10);
    ASSERT_EQ(host->calls().size(), 1u);
    const auto& call = host->calls().front();
    EXPECT_EQ(call.object, QString(GetParam().object));
    EXPECT_EQ(call.call, QStringLiteral("ZoomWindow"));
    ASSERT_EQ(call.points.size(), 2u);
    EXPECT_EQ(call.points[0], (cad::Point3{-70, 0, 0}));
    EXPECT_EQ(call.points[1], (cad::Point3{400, 350, 0}));
    host::ResetHost();
    cad::setRunningHost(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Releases, ZoomByRelease,
                         ::testing::Values(ZoomCase{"15.0", "Application"}, ZoomCase{"14.01", "Viewport"}));

TEST_F(BubbleReaderTest, CheckMarkBlockIsDefinedWithSixSolids) {
    // The block is looked up as "PM_CHECK" and reports "pm_check", so the lookup ignores case. The
    // solids follow CheckMarkSolids: three of colour 8, then three of colour 2. The third solid's
    // third vertex is the (91, 237) corner of the drawn extent.
    EXPECT_FALSE(HasCheckMarkBlock());
    DefineCheckMarkBlock();
    EXPECT_TRUE(HasCheckMarkBlock());
    cad::BlockPtr block = doc->Blocks()->Item(QStringLiteral("PM_CHECK"));
    EXPECT_EQ(block->Name(), QStringLiteral("pm_check"));
    EXPECT_EQ(block->Origin(), (cad::Point3{0, 0, 0}));
    ASSERT_EQ(block->Count(), 6);
    const int colours[] = {8, 8, 8, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        auto solid = cad::entityAs<cad::Solid>(block->Item(i));
        ASSERT_TRUE(solid);
        EXPECT_EQ(solid->Color(), colours[i]);
    }
    auto third = cad::entityAs<cad::Solid>(block->Item(2));
    EXPECT_EQ(third->Coordinate(2), (cad::Point3{91, 237, 0}));
}

TEST_F(BubbleReaderTest, CheckMarkStandsOnTheBubbleScaledByItsRadius) {
    DefineCheckMarkBlock();
    // The mark is inserted one radius above the centre, at (10, 220), with x and y scale 200 / 4 =
    // 50.
    auto ref = InsertCheckMark({10, 20}, R);
    EXPECT_EQ(ref->Name().compare("pm_check", Qt::CaseInsensitive), 0);
    EXPECT_EQ(ref->InsertionPoint(), (cad::Point3{10, 220, 0}));
    EXPECT_EQ(ref->XScaleFactor(), 50);
    EXPECT_EQ(ref->YScaleFactor(), 50);
    EXPECT_EQ(ref->ZScaleFactor(), 1);
    EXPECT_EQ(ref->Rotation(), 0);
}

TEST(BubbleReaderRelease, CheckMarkBelowRelease15UsesTheFiveArgumentInsert) {
    auto host = MemoryHost::create("14.01");
    host->install();
    host::AcadApp() = host;
    host::AcadDoc() = host->document(0);
    DefineCheckMarkBlock();
    // Radius 100 gives scale 25 and a point 100 above the centre, the same formulas as the
    // release-15 path.
    auto ref = InsertCheckMark({0, 0}, 100);
    EXPECT_EQ(ref->XScaleFactor(), 25);
    EXPECT_EQ(ref->InsertionPoint(), (cad::Point3{0, 100, 0}));
    host::ResetHost();
    cad::setRunningHost(nullptr);
}

}  // namespace
}  // namespace rebar
