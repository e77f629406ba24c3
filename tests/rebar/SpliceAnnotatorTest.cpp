/*
 * Tests the splice annotator. ReadDetailText sorts each picked text into a DetailKind: diameter
 * label, length value, count, existing joint or total text, or passed over. JointCount,
 * TotalLengthText and JointText turn a length, a stock length and a lap into the joint count and
 * the "L'=" and "J=" strings. AnnotateSplice runs the whole pick against the PaletteWorld host:
 * the fixture scripts the selection, supplies laps through a lookup, and collects only the texts
 * added after the run starts. Later cases check placement, styling, rewriting in place, refusal
 * before any change, and the cleanup after cancels and faults. The last tests drive the same run
 * from the Frm철근이음 window through RunSpliceAnnotator.
 */
#include "rebar/SpliceAnnotator.h"

#include "rebar/Frm철근이음.h"

#include "forms/ToolForm.h"
#include "host/NumberText.h"
#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <map>

namespace rebar {
namespace {

// ---- reading the picked texts -----------------------------------------------------------

struct ReadCase {
    // size is filled only for diameter labels, and millimetres and metres only for values; the
    // other kinds keep the empty defaults.
    const char* name;
    QString text;
    DetailKind kind;
    QString size = {};
    float millimetres = 0;
    bool metres = false;
};

class DetailTexts : public ::testing::TestWithParam<ReadCase> {};

// All four fields are checked, so a passed-over text must also leave size, millimetres and metres
// at their defaults.
TEST_P(DetailTexts, SortsEachTextByItsContent) {
    const ReadCase& c = GetParam();
    const DetailText d = ReadDetailText(c.text);
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.size, c.size);
    EXPECT_FLOAT_EQ(d.millimetres, c.millimetres);
    EXPECT_EQ(d.metres, c.metres);
}

// A label is exactly an upper-case D or H followed by digits, with blanks trimmed. A value is a
// name, "=", then a number that may carry thousands commas; a decimal point marks metres and is
// read times 1000, so "21.350" gives 21350 and "0.15" gives 150. Anything after the number,
// brackets, a range, or nothing usable after "=" passes the text over.
INSTANTIATE_TEST_SUITE_P(
    Texts, DetailTexts,
    ::testing::Values(
        ReadCase{"joint", "J=1x680", DetailKind::Joint}, ReadCase{"total", " L'=13,180 ", DetailKind::TotalLength},
        ReadCase{"count", "N=24", DetailKind::Count}, ReadCase{"label", " D22 ", DetailKind::Diameter, "22"},
        ReadCase{"labelH", "H32", DetailKind::Diameter, "32"},
        ReadCase{"lowerCaseLabel", "d22", DetailKind::PassedOver},
        ReadCase{"longerLabel", "2-D22", DetailKind::PassedOver},
        ReadCase{"labelWithSpacing", "D13@200", DetailKind::PassedOver},
        ReadCase{"millimetres", "L=12,500", DetailKind::Value, {}, 12500, false},
        ReadCase{"blanksAroundNumber", "L= 5200 ", DetailKind::Value, {}, 5200, false},
        ReadCase{"metresByFraction", "L=21.350", DetailKind::Value, {}, 21350, true},
        ReadCase{"wholeMetresWithPoint", "L=12.000", DetailKind::Value, {}, 12000, true},
        ReadCase{"smallMetres", "C=0.15", DetailKind::Value, {}, 150, true},
        ReadCase{"parentheses", "L=5,200(A)", DetailKind::PassedOver},
        ReadCase{"range", "L=1000~1200", DetailKind::PassedOver}, ReadCase{"tooShort", "L=", DetailKind::PassedOver},
        ReadCase{"nothingAfterEquals", "H= ", DetailKind::PassedOver},
        ReadCase{"wordAfterEquals", "H=x", DetailKind::PassedOver},
        ReadCase{"unitAfterNumber", "L=5200mm", DetailKind::PassedOver},
        ReadCase{"wordsAfterNumber", "CTC=125 D13", DetailKind::PassedOver},
        ReadCase{"noEquals", "A12", DetailKind::PassedOver}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- joints and the written texts ---------------------------------------------------------

TEST(SpliceJoints, OnePerStockLengthAndOneMoreWhenTheLapsPushPast) {
    // The stock length is given in metres, so 10 means 10000. Joints start as the whole stock
    // lengths in the length (12500 gives 1); one correction then counts the length plus joints
    // times lap, and (12500 + 680) / 10000 still gives 1.
    EXPECT_EQ(JointCount(12500, 10, 680), 1);
    EXPECT_EQ(JointCount(19500, 10, 780), 2);  // 1, then (19500 + 780) / 10000 gives 2
    EXPECT_EQ(JointCount(21350, 10, 680), 2);
    EXPECT_EQ(JointCount(19900, 10, 50), 1);  // 1.99 stays 1
    EXPECT_EQ(JointCount(29500, 10, 300), 3);
    EXPECT_EQ(JointCount(19900, 10, 6000), 2);  // one correction only, even where a second would be due
    EXPECT_THROW(JointCount(1e9f, 10, 680), host::NumberError);  // joints x lap beyond 16 bits
}

// In millimetres the total carries a thousands comma. In metres it is divided by 1000 with three
// decimals; a joint lap below 1000 stays plain, while 1000 and above is written in metres.
TEST(SpliceTexts, MillimetresOrMetres) {
    EXPECT_EQ(TotalLengthText(13180, false), "L'=13,180");
    EXPECT_EQ(TotalLengthText(22710, true), "L'=22.710");
    EXPECT_EQ(JointText(2, 1120, false), "J=2x1,120");
    EXPECT_EQ(JointText(1, 680, true), "J=1x680");
    EXPECT_EQ(JointText(1, 999, true), "J=1x999");
    EXPECT_EQ(JointText(1, 1000, true), "J=1x1.000");
    EXPECT_EQ(JointText(1, 1590, true), "J=1x1.590");
}

// ---- the action ----------------------------------------------------------------------------

class SpliceWindow : public forms::ToolForm {
public:
    // A bare ToolForm; the run hides it when it acts, which StockOfEightActs checks.
    SpliceWindow() : forms::ToolForm(QStringLiteral("SpliceWindow")) {}
};

class SpliceAnnotatorTest : public testsupport::PaletteTest {
protected:
    // The DIM layer and ROMANS style exist so the styling test can assign them. Both offsets are
    // (0, 200), so new texts land 200 above the text they annotate.
    void SetUp() override {
        PaletteTest::SetUp();
        world.doc()->Layers()->Add("DIM");
        world.doc()->TextStyles()->Add("ROMANS");
        request.stockLength = "10";
        request.lx = "0";
        request.ly = "200";
        request.jx = "0";
        request.jy = "200";
        // Sizes missing from laps answer "0", which the run refuses as a zero lap.
        request.lapBox = [this](int size) { return laps.count(size) != 0 ? laps.at(size) : QString("0"); };
        window.show();
    }

    // Adds a text to model space, height 100 unless given; the height matters because new texts
    // take the label's height.
    std::shared_ptr<cad::Text> Text(const QString& content, cad::Point3 at, double height = 100) {
        return world.doc()->ModelSpace()->AddText(content, at, height);
    }

    // The user picks the texts; returns the texts the run added.
    std::vector<std::shared_ptr<cad::Text>> Run(const std::vector<cad::EntityPtr>& picked) {
        // Entities counted here and earlier are excluded from what Run returns, so texts rewritten
        // in place do not show as added.
        before = world.doc()->ModelSpace()->Count();
        world.script().select(picked);
        // started holds AnnotateSplice's return value, and closed counts calls of the close
        // callback.
        started = AnnotateSplice(window, request, [this] { ++closed; });
        return world.addedSince<cad::Text>(before);
    }

    SpliceWindow window;
    SpliceRequest request;
    // Lap box text per bar size; tests replace entries to feed odd laps.
    std::map<int, QString> laps{{13, "400"}, {22, "680"}, {25, "780"}, {32, "1590"}};
    int before = 0;
    int closed = 0;
    bool started = false;
};

struct SpliceWritten {
    QString text;
    cad::Point3 at;
};

struct WorkedCase {
    const char* name;
    // Each pair is a text's content and insertion point, all at height 100.
    std::vector<std::pair<QString, cad::Point3>> picked;  // label at height 100, others too
    std::vector<SpliceWritten> written;                   // total length text, then joint text
};

class WorkedResults : public SpliceAnnotatorTest, public ::testing::WithParamInterface<WorkedCase> {};

// Every added text must carry the label's height, the run must close exactly once, and no message
// box may appear.
TEST_P(WorkedResults, WriteTheTotalLengthThenTheJointText) {
    const WorkedCase& c = GetParam();
    std::vector<cad::EntityPtr> picked;
    for (const auto& [content, at] : c.picked) picked.push_back(Text(content, at));
    const auto added = Run(picked);
    ASSERT_EQ(added.size(), c.written.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(added[i]->TextString(), c.written[i].text);
        EXPECT_EQ(added[i]->InsertionPoint(), c.written[i].at);
        EXPECT_DOUBLE_EQ(added[i]->Height(), 100);
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(world.dialogs.messages().empty());
}

// Total is length plus joints times lap: 12500 + 680 = 13180, 19500 + 2 × 780 = 21060, and 21350 +
// 2 × 680 = 22710 written in metres. The largest value is the length, and on a tie the first
// picked stays. A fraction in any value switches to metres. Without a count text the joint goes at
// the length text moved along by size times height (22 × 100). Nothing is written without a
// length, or when the length is not above one stock length.
INSTANTIATE_TEST_SUITE_P(
    Bars, WorkedResults,
    ::testing::Values(
        WorkedCase{"millimetres",
                   {{"D22", {0, 0, 0}}, {"L=12,500", {500, 0, 0}}, {"N=24", {1500, 0, 0}}},
                   {{"L'=13,180", {500, 200, 0}}, {"J=1x680", {1500, 200, 0}}}},
        WorkedCase{"lapsPushPastTheNextStock",
                   {{"D25", {0, 0, 0}}, {"L=19500", {500, 0, 0}}, {"N=8", {1500, 0, 0}}},
                   {{"L'=21,060", {500, 200, 0}}, {"J=2x780", {1500, 200, 0}}}},
        WorkedCase{"metresWithoutCount",
                   {{"D22", {0, 0, 0}}, {"L=21.350", {500, 0, 0}}},
                   {{"L'=22.710", {500, 200, 0}}, {"J=2x680", {500 + 22 * 100, 200, 0}}}},
        WorkedCase{"shorterThanStock", {{"D22", {0, 0, 0}}, {"L=9800", {500, 0, 0}}}, {}},
        WorkedCase{"exactlyOneStockLength", {{"D22", {0, 0, 0}}, {"L=10,000", {500, 0, 0}}}, {}},
        WorkedCase{"noLengthAtAll", {{"D22", {0, 0, 0}}, {"N=3", {500, 0, 0}}}, {}},
        WorkedCase{"wholeMetresWithZeros",
                   {{"D22", {0, 0, 0}}, {"L=12.000", {500, 0, 0}}, {"N=2", {1500, 0, 0}}},
                   {{"L'=12.680", {500, 200, 0}}, {"J=1x680", {1500, 200, 0}}}},
        WorkedCase{"anyFractionSetsMetres",
                   {{"D22", {0, 0, 0}}, {"L=12000", {500, 0, 0}}, {"C=0.15", {900, 0, 0}}, {"N=1", {1500, 0, 0}}},
                   {{"L'=12.680", {500, 200, 0}}, {"J=1x680", {1500, 200, 0}}}},
        WorkedCase{"topBarInMetres",
                   {{"H32", {0, 0, 0}}, {"L=10.500", {500, 0, 0}}, {"N=1", {1500, 0, 0}}},
                   {{"L'=12.090", {500, 200, 0}}, {"J=1x1.590", {1500, 200, 0}}}},
        WorkedCase{"lastLabelWins",
                   {{"D13", {0, 0, 0}}, {"D22", {0, 300, 0}}, {"L=12,500", {500, 0, 0}}, {"N=1", {1500, 0, 0}}},
                   {{"L'=13,180", {500, 200, 0}}, {"J=1x680", {1500, 200, 0}}}},
        WorkedCase{"nonNumbersPassedOver",
                   {{"D22", {0, 0, 0}},
                    {"H=", {0, 900, 0}},
                    {"L=52000mm", {0, 1200, 0}},
                    {"CTC=125 D13", {0, 1500, 0}},
                    {"L=50,000(A)", {0, 1800, 0}},
                    {"L=40000~50000", {0, 2100, 0}},
                    {"L=12,500", {500, 0, 0}},
                    {"N=1", {1500, 0, 0}}},
                   {{"L'=13,180", {500, 200, 0}}, {"J=1x680", {1500, 200, 0}}}},
        WorkedCase{"equalLengthsFirstStays",
                   {{"D22", {0, 0, 0}}, {"L=12,500", {500, 0, 0}}, {"A=12500", {800, 0, 0}}, {"N=1", {1500, 0, 0}}},
                   {{"L'=13,180", {500, 200, 0}}, {"J=1x680", {1500, 200, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Colour, layer and style come from the length text, height from the label (80, not 50), with
// alignment and rotation set to 0.
TEST_F(SpliceAnnotatorTest, NewTextsTakeTheLengthTextsLookAndTheLabelsHeight) {
    auto label = Text("D22", {0, 0, 0}, 80);
    auto length = Text("L=12,500", {500, 0, 0}, 50);
    length->setColor(3);
    length->setLayer("DIM");
    length->setStyleName("ROMANS");
    const auto added = Run({label, length});
    ASSERT_EQ(added.size(), 2u);
    for (const auto& t : added) {
        EXPECT_DOUBLE_EQ(t->Height(), 80);
        EXPECT_EQ(t->Color(), 3);
        EXPECT_EQ(t->Layer(), "DIM");
        EXPECT_EQ(t->StyleName(), "ROMANS");
        EXPECT_EQ(t->HorizontalAlignment(), 0);
        EXPECT_DOUBLE_EQ(t->Rotation(), 0);
    }
}

// Picked joint and total texts are rewritten instead of adding new ones, and they keep their
// insertion points.
TEST_F(SpliceAnnotatorTest, PickedJointAndTotalTextsAreRewrittenInPlace) {
    auto joint = Text("J=9x9", {3000, 0, 0});
    auto total = Text("L'=1", {3000, 300, 0});
    const auto added =
        Run({Text("D25", {0, 0, 0}), Text("L=19,500", {500, 0, 0}), Text("N=8", {900, 0, 0}), joint, total});
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(total->TextString(), "L'=21,060");
    EXPECT_EQ(joint->TextString(), "J=2x780");
    EXPECT_EQ(total->InsertionPoint(), (cad::Point3{3000, 300, 0}));
}

// The total goes at the length text plus (lx, ly), giving 500 − 100 = 400 and 50; the joint goes
// at the count text plus (jx, jy), giving 910 and −20.
TEST_F(SpliceAnnotatorTest, OffsetBoxesPlaceTheNewTexts) {
    request.lx = "-100";
    request.ly = "50";
    request.jx = "10";
    request.jy = "-20";
    const auto added = Run({Text("D22", {0, 0, 0}), Text("L=12,500", {500, 0, 0}), Text("N=2", {900, 0, 0})});
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->InsertionPoint(), (cad::Point3{400, 50, 0}));
    EXPECT_EQ(added[1]->InsertionPoint(), (cad::Point3{910, -20, 0}));
}

// Neither "d22" nor "2-D22" counts as a label, so one system-modal information box with an OK
// button is shown. The run still closes and Timer1 is enabled again.
TEST_F(SpliceAnnotatorTest, NoDiameterLabelIsToldAndTheRunCloses) {
    const auto added = Run({Text("d22", {0, 0, 0}), Text("2-D22", {0, 200, 0}), Text("L=12,500", {500, 0, 0})});
    EXPECT_TRUE(added.empty());
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    const auto& box = world.dialogs.messages()[0];
    EXPECT_EQ(box.text, "철근 직경을 찾을 수 없습니다. ");
    EXPECT_EQ(box.title, "철근직경 입력오류");
    EXPECT_EQ(box.icon, ui::Icon::Information);
    EXPECT_EQ(box.buttons, ui::Buttons::OK);
    EXPECT_EQ(box.modality, ui::Modality::System);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

// A stock length below 8 makes AnnotateSplice return false before doing anything: no pick is
// requested, the window stays visible, the close callback is not called and Timer1 keeps its
// state.
TEST_F(SpliceAnnotatorTest, StockBelowEightIsIgnoredAltogether) {
    world.palette->SetTimer1Enabled(false);
    request.stockLength = "7.9";
    const auto added = Run({Text("D22", {0, 0, 0}), Text("L=12,500", {500, 0, 0})});
    EXPECT_TRUE(added.empty());
    EXPECT_FALSE(started);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(world.script().requests().empty());
    EXPECT_FALSE(world.palette->Timer1Enabled());  // not touched
}

// With 8 the run acts: 9000 is above 8000, giving one joint and 9000 + 680 = 9680. The window is
// hidden.
TEST_F(SpliceAnnotatorTest, StockOfEightActs) {
    request.stockLength = "8";
    const auto added = Run({Text("D22", {0, 0, 0}), Text("L=9,000", {500, 0, 0})});
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->TextString(), "L'=9,680");
    EXPECT_FALSE(window.isVisible());
}

// The run still returns true and adds nothing. It closes, enables Timer1, removes the TEMP
// selection set and puts the fixed palette message back.
TEST_F(SpliceAnnotatorTest, CancelledPickClosesTheRun) {
    Text("D22", {0, 0, 0});
    before = world.doc()->ModelSpace()->Count();
    EXPECT_TRUE(AnnotateSplice(window, request, [this] { ++closed; }));  // the empty script answers Esc
    EXPECT_EQ(world.doc()->ModelSpace()->Count(), before);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
    EXPECT_EQ(world.palette->Message(), "메세지");
}

// An empty or zero lap box would give "J=1x" and a total with nothing added.
TEST_F(SpliceAnnotatorTest, AnEmptyOrZeroLapIsRefusedBeforeAnythingChanges) {
    // Each of the four lap texts is refused. The picked total keeps its old text, which shows the
    // check comes before any rewrite, and the single message names the bar size.
    for (const char* lap : {"", "0", "-680", "0.4"}) {
        SCOPED_TRACE(lap);
        laps[22] = lap;
        world.dialogs.clear();
        closed = 0;
        auto total = Text("L'=1", {3000, 300, 0});
        const auto added = Run({Text("D22", {0, 0, 0}), Text("L=12,500", {500, 0, 0}), total});
        EXPECT_TRUE(added.empty());
        EXPECT_EQ(total->TextString(), "L'=1");
        ASSERT_EQ(world.dialogs.messages().size(), 1u);
        EXPECT_EQ(world.dialogs.messages()[0].title, "이음길이 입력오류");
        EXPECT_THAT(world.dialogs.messages()[0].text.toStdString(), ::testing::HasSubstr("D22"));
        EXPECT_EQ(closed, 1);
    }
}

// written counts the texts the run added before the failure.
struct FaultCase {
    const char* name;
    QString lap;
    const char* fault;  // a host member that fails, or nullptr
    int written;        // texts that stay written
};

class SpliceFaults : public SpliceAnnotatorTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SpliceFaults, GoStraightToTheCleanUpKeepingWhatWasWritten) {
    const FaultCase& c = GetParam();
    laps[22] = c.lap;
    const std::vector<cad::EntityPtr> picked{Text("D22", {0, 0, 0}), Text("L=12,500", {500, 0, 0}),
                                             Text("N=1", {900, 0, 0})};
    // Only the host-fault case makes a host member fail; the other two fail inside the
    // calculation.
    if (c.fault != nullptr) world.host->injectFault(c.fault, cad::ErrorKind::InvalidInput, 1);
    const auto added = Run(picked);
    // Texts written before the failure are kept. Every case still closes once, enables Timer1,
    // hides progress and removes TEMP.
    EXPECT_EQ(static_cast<int>(added.size()), c.written);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
}

INSTANTIATE_TEST_SUITE_P(Faults, SpliceFaults,
                         ::testing::Values(FaultCase{"lapBeyond16Bits", "40000", nullptr, 0},
                                           FaultCase{"jointsTimesLapBeyond16Bits", "20000", nullptr, 0},
                                           // the second text added is refused: the total stays
                                           FaultCase{"hostRefusesTheJointText", "680", "AddText", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the lap splice window's OK action ------------------------------------------------------

class SpliceWindowActionTest : public testsupport::PaletteTest {};

// With Opt일반 checked, the D22 lap comes from the General box (680, not 880). Afterwards the form
// is closed and its settings file exists in the program folder.
TEST_F(SpliceWindowActionTest, UsesTheWindowsTableAndClosesItWithItsSettingsWritten) {
    auto& form = forms::Forms().Get<Frm철근이음>();
    form.Opt일반->setChecked(true);
    form.LapBox(22, BarPosition::General)->setText("680");
    form.LapBox(22, BarPosition::Top)->setText("880");
    auto space = world.doc()->ModelSpace();
    const auto label = space->AddText("D22", {0, 0, 0}, 100);
    const auto length = space->AddText("L=12,500", {500, 0, 0}, 100);
    const auto count = space->AddText("N=24", {1500, 0, 0}, 100);
    const int before = space->Count();
    world.script().select({label, length, count});

    // RunSpliceAnnotator reads the offsets and laps from the form itself and runs the same
    // annotation as AnnotateSplice.
    EXPECT_TRUE(RunSpliceAnnotator(form));

    ASSERT_EQ(space->Count(), before + 2);
    // New texts are appended at the end of model space, total length first and then the joint.
    const auto total = cad::entityAs<cad::Text>(space->Item(before));
    const auto joint = cad::entityAs<cad::Text>(space->Item(before + 1));
    EXPECT_EQ(total->TextString(), "L'=13,180");
    EXPECT_EQ(total->InsertionPoint(), (cad::Point3{500, 200, 0}));
    EXPECT_EQ(joint->TextString(), "J=1x680");
    EXPECT_EQ(joint->InsertionPoint(), (cad::Point3{1500, 200, 0}));
    EXPECT_EQ(forms::Forms().Find<Frm철근이음>(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(world.programFile("Pm_철근이음.ini")));
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

// With Opt상부 checked the lap comes from the Top box, so the joint reads 880.
TEST_F(SpliceWindowActionTest, TopPositionTakesTheTopColumn) {
    auto& form = forms::Forms().Get<Frm철근이음>();
    form.Opt상부->setChecked(true);
    form.LapBox(22, BarPosition::Top)->setText("880");
    auto space = world.doc()->ModelSpace();
    const auto label = space->AddText("D22", {0, 0, 0}, 100);
    const auto length = space->AddText("L=12,500", {500, 0, 0}, 100);
    const int before = space->Count();
    world.script().select({label, length});
    RunSpliceAnnotator(form);
    ASSERT_EQ(space->Count(), before + 2);
    EXPECT_EQ(cad::entityAs<cad::Text>(space->Item(before + 1))->TextString(), "J=1x880");
}

}  // namespace
}  // namespace rebar
