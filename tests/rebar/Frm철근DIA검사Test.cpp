/*
 * Tests Frm철근DIA검사 in the test world's drawing host. Each test draws circle bubbles with mark
 * texts inside and label texts beside them, then queues a scripted pick and clicks Cmd확인. It then
 * reads the grid, the summary box, the check-mark blocks, the selection sets and the palette
 * state. The fixture keeps one counter, so every call to Bubbles places drawings further along x
 * and never over earlier ones. The finder and eraser tests analyse first, because they rely on the
 * bubble set and the zoomed view the analysis leaves.
 */
#include "host/ExcelRule.h"
#include "rebar/Frm철근DIA검사.h"

#include "rebar/BubbleReader.h"
#include "rebar/Frm철근이음.h"

#include "platform/cad/Cad.h"
#include "platform/excel/RunningInstance.h"
#include "platform/excel/Worksheet.h"
#include "platform/ui/FlexGrid.h"
#include "support/PaletteWorld.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

namespace rebar {
namespace {

// Equals the 200 that Txt원의반지름 starts with; the analysis reads only circles of that radius, so
// every test bubble is drawn with it.
constexpr double RCheck = 200;

// A bubble as drawn: its mark texts (in drawing order) inside, its label texts beside it.
struct BubbleDrawn {
    // Drawn top down, each part 60 below the last; the cases show how parts join, e.g. {"12",
    // "-1"} lists as 12-1 and {"A", "12"} as 12A.
    QStringList mark;
    // Drawn bottom up, each 70 above the last; when several qualify, the twoPartMarksAndLastLabel
    // case shows the last one drawn is the one listed.
    QStringList labels;
};

class DiameterCheckTest : public testsupport::PaletteTest {
protected:
    Frm철근DIA검사& Form() { return forms::Forms().Get<Frm철근DIA검사>(); }

    // Marks start 20 above the centre at x - 60; labels start 40 below it at x + 250, just outside
    // the 200 radius, so they sit beside the circle where the form looks for them.
    cad::EntityPtr Bubble(double x, double y, const BubbleDrawn& drawn) {
        auto space = world.doc()->ModelSpace();
        auto circle = space->AddCircle({x, y, 0}, RCheck);
        double ty = y + 20;
        for (const QString& part : drawn.mark) {
            space->AddText(part, {x - 60, ty, 0}, 50);
            ty -= 60;
        }
        double ly = y - 40;
        for (const QString& label : drawn.labels) {
            space->AddText(label, {x + 250, ly, 0}, 60);
            ly += 70;
        }
        return circle;
    }

    // Bubbles in a row, far enough apart that no window reaches a neighbour.
    std::vector<cad::EntityPtr> Bubbles(const std::vector<BubbleDrawn>& drawings, double y = 0) {
        std::vector<cad::EntityPtr> made;
        // Each bubble is 3000 further along than the one before, counted across calls, so a second
        // analysis in the same test never draws over the first.
        for (const BubbleDrawn& s : drawings) made.push_back(Bubble(3000.0 * (next_++), y, s));
        return made;
    }

    // The pick is queued before the click because Cmd확인 takes its selection from the scripted
    // pick, not from this argument.
    void Analyse(const std::vector<cad::EntityPtr>& bubbles) {
        world.script().select(bubbles);
        Form().Cmd확인_Click();
    }

    // Reads every grid row, header included, as its four cells joined by '|', so a blank row reads
    // as "|||".
    QStringList GridLines() {
        QStringList lines;
        for (int r = 0; r < Form().Grid->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c) cells << Form().Grid->TextMatrix(r, c);
            lines << cells.join(u'|');
        }
        return lines;
    }

    // Collects every block reference in model space; all the tests insert are check marks, so this
    // list is the finder's output.
    std::vector<std::shared_ptr<cad::BlockReference>> CheckMarks() {
        std::vector<std::shared_ptr<cad::BlockReference>> marks;
        for (const auto& e : world.doc()->modelSpaceEntities())
            if (auto ref = cad::entityAs<cad::BlockReference>(e)) marks.push_back(ref);
        return marks;
    }

    int Osmode() { return world.doc()->GetVariable("OSMODE").toInt(); }

    // Checks what the commands must leave behind whatever happens: the palette timer running, its
    // progress bar hidden and OSMODE as it was.
    void ExpectPaletteRestored(int osmode) {
        EXPECT_TRUE(world.palette->Timer1Enabled());
        EXPECT_FALSE(world.palette->ProgressVisible());
        EXPECT_EQ(Osmode(), osmode);
    }

    // Position counter for Bubbles; it only grows during a test.
    int next_ = 0;
};

const QString kHeader = QStringLiteral("번  호|직경|횟수|비고");

struct CheckAnalysisCase {
    const char* name;
    std::vector<BubbleDrawn> bubbles;
    QStringList rows;  // data rows, "mark|diameter|count|remark"
    // Expected Txt오류 text, "Total" counting distinct mark-diameter pairs and "Error" the ticked
    // ones.
    QString summary;
    // Red when Error is above zero, black otherwise.
    QColor colour;
};

class CheckWindowAnalysis : public DiameterCheckTest, public ::testing::WithParamInterface<CheckAnalysisCase> {};

// Each case analyses once on a fresh form, so the grid holds the header plus exactly the rows
// listed.
TEST_P(CheckWindowAnalysis, ListsEveryPairOfMarkAndDiameter) {
    const CheckAnalysisCase& c = GetParam();
    Analyse(Bubbles(c.bubbles));
    EXPECT_EQ(GridLines(), QStringList{kHeader} + c.rows);
    EXPECT_EQ(Form().Txt오류->text(), c.summary);
    EXPECT_EQ(Form().Txt오류->palette().color(QPalette::Text), c.colour);
}

// In these cases a mark's first diameter stays unticked, while any further diameter of the same
// mark gets √, as does a missing label, listed as *. Rows are sorted by mark, then by diameter. A
// blank mark lists as an empty mark, a bubble with no mark text adds no row, and labels such as "D
// 13" or "d13" do not count as diameters.
INSTANTIATE_TEST_SUITE_P(
    Drawings, CheckWindowAnalysis,
    ::testing::Values(
        CheckAnalysisCase{
            "samePairCounts", {{{"5"}, {"D13"}}, {{"5"}, {"D13"}}}, {"5|D13|2|"}, "Total : 1 , Error : 0", Qt::black},
        CheckAnalysisCase{"secondDiameterChecked",
                          {{{"5"}, {"D13"}}, {{"5"}, {"D16"}}, {{"5"}, {"D13"}}},
                          {"5|D13|2|", "5|D16|1|√"},
                          "Total : 2 , Error : 1",
                          Qt::red},
        CheckAnalysisCase{"missingLabel",
                          {{{"7"}, {}}, {{"7"}, {"D19"}}},
                          {"7|*|1|√", "7|D19|1|√"},
                          "Total : 2 , Error : 2",
                          Qt::red},
        CheckAnalysisCase{"twoPartMarksAndLastLabel",
                          {{{"12", "-1"}, {"D22"}}, {{"A", "12"}, {"D16", "H25 @200"}}},
                          {"12-1|D22|1|", "12A|H25|1|"},
                          "Total : 2 , Error : 0",
                          Qt::black},
        CheckAnalysisCase{"blankMarkAndEmptyBubble",
                          {{{"   "}, {"D13"}}, {{}, {"D13"}}, {{"3"}, {"D 13", "d13"}}},
                          {"3|*|1|√", "|D13|1|"},  // numbers before texts
                          "Total : 2 , Error : 1",
                          Qt::red}),
    [](const auto& info) { return std::string(info.param.name); });

// A form that has not run yet has only the header and a blank row, no summary and no caption; the
// caption appears once Cmd확인 brings the window back.
TEST_F(DiameterCheckTest, AFreshWindowShowsTheHeaderAndOneEmptyRow) {
    EXPECT_EQ(GridLines(), (QStringList{kHeader, "|||"}));
    EXPECT_TRUE(Form().Txt오류->text().isEmpty());
    EXPECT_TRUE(Form().Caption().isEmpty());
    EXPECT_EQ(Form().Grid->ColWidth(0), 700);
    EXPECT_EQ(Form().Grid->ColWidth(3), 500);
    EXPECT_EQ(Form().Grid->ColAlignmentFixed(0), ui::FlexGrid::AlignCenterCenter);
}

// The second analysis adds to the first rather than replacing it: 5|D13 reaches 2 across both
// runs, and 5|D22 is ticked because D13 was already listed for mark 5.
TEST_F(DiameterCheckTest, ASecondAnalysisAddsToTheList) {
    Analyse(Bubbles({{{"5"}, {"D13"}}, {{"3"}, {}}}));
    Analyse(Bubbles({{{"5"}, {"D13"}}, {{"5"}, {"D22"}}, {{"1"}, {"D16"}}}));
    EXPECT_EQ(GridLines(), (QStringList{kHeader, "1|D16|1|", "3|*|1|√", "5|D13|2|", "5|D22|1|√"}));
    EXPECT_EQ(Form().Txt오류->text(), QStringLiteral("Total : 4 , Error : 2"));
}

// The radius-150 circle has a mark 9 inside it but is dropped: it neither joins the bubble set nor
// adds a row.
TEST_F(DiameterCheckTest, OnlyCirclesOfTheRadiusAreRead) {
    auto bubble = Bubbles({{{"5"}, {"D13"}}});
    auto other = world.doc()->ModelSpace()->AddCircle({-3000, 0, 0}, 150);
    world.doc()->ModelSpace()->AddText("9", {-3040, -20, 0}, 50);
    world.script().select({bubble[0], other});
    Form().Cmd확인_Click();
    EXPECT_EQ(Form().BubbleSet()->Count(), 1);
    EXPECT_EQ(GridLines(), (QStringList{kHeader, "5|D13|1|"}));
}

// With only a markless bubble, the blank row of a fresh list is removed and nothing replaces it;
// the next analysis adds rows after the header without bringing the blank row back.
TEST_F(DiameterCheckTest, BubblesWithoutMarksOnAClearedListLeaveTheHeaderAlone) {
    Analyse(Bubbles({{{}, {"D13"}}}));
    EXPECT_EQ(GridLines(), QStringList{kHeader});
    EXPECT_EQ(Form().Txt오류->text(), QStringLiteral("Total : 0 , Error : 0"));
    EXPECT_EQ(Form().Txt오류->palette().color(QPalette::Text), QColor(Qt::black));
    Analyse(Bubbles({{{"2"}, {"D13"}}}));
    EXPECT_EQ(GridLines(), (QStringList{kHeader, "2|D13|1|"}));
}

// Enter with nothing picked ends the pick empty: the earlier rows and summary stay, the bubble set
// is left empty, and the window returns at the top with its caption.
TEST_F(DiameterCheckTest, AnEmptyPickLeavesTheListAndBringsTheWindowBack) {
    const int osmode = Osmode();
    Analyse(Bubbles({{{"5"}, {"D13"}}}));
    world.palette->ShowToolForm(Form(), world.palette->Button("CmdDIA검사"));
    world.script().enter();
    Form().Cmd확인_Click();
    EXPECT_EQ(GridLines(), (QStringList{kHeader, "5|D13|1|"}));
    EXPECT_EQ(Form().Txt오류->text(), QStringLiteral("Total : 1 , Error : 0"));
    EXPECT_EQ(Form().Caption(), QStringLiteral("철근 직경 분석"));
    EXPECT_TRUE(Form().isVisible());
    EXPECT_EQ(Form().Top(), 0);
    EXPECT_EQ(Form().BubbleSet()->Count(), 0);
    ExpectPaletteRestored(osmode);
}

// Centres are (0, 1000) and (3000, 1000); the expected view runs from 1000 left of and below the
// first centre to 6000 right of and 1000 above the last.
TEST_F(DiameterCheckTest, AnalysisZoomsToThePickedBubbles) {
    auto bubbles = Bubbles({{{"5"}, {"D13"}}, {{"6"}, {"D13"}}}, 1000);
    world.host->clearCalls();
    Analyse(bubbles);
    cad::Point3 low, high;
    world.doc()->viewWindow(low, high);
    EXPECT_EQ(low, (cad::Point3{-1000, 0, 0}));
    EXPECT_EQ(high, (cad::Point3{3000 + 6000, 2000, 0}));
}

// Escape instead of a pick: the window and palette still come back, and the caption is set,
// although no analysis ran.
TEST_F(DiameterCheckTest, ACancelledPickStillBringsTheWindowBack) {
    const int osmode = Osmode();
    world.script().escape();
    Form().Cmd확인_Click();
    EXPECT_TRUE(Form().isVisible());
    EXPECT_EQ(Form().Caption(), QStringLiteral("철근 직경 분석"));
    ExpectPaletteRestored(osmode);
}

// Rows include the header: 13 marks give 14 rows and a list of 14 * 250 + 320 = 3820 twips, 15
// rows give 4070, and a 16th row leaves it at 4070. Widget sizes are checked to within 7.5 twips
// to allow for pixel rounding.
TEST_F(DiameterCheckTest, ListHeightGrowsWithItsRowsUpToFifteen) {
    std::vector<BubbleDrawn> drawings;
    for (int i = 1; i <= 13; ++i) drawings.push_back({{QString::number(i)}, {"D13"}});
    Analyse(Bubbles(drawings));
    EXPECT_EQ(Form().Grid->Rows(), 14);
    EXPECT_EQ(Form().Layout().listHeight, 3820);
    EXPECT_NEAR(Form().Grid->Height(), 3820, 7.5);
    Analyse(Bubbles({{{"14"}, {"D13"}}}));
    EXPECT_EQ(Form().Layout().listHeight, 4070);
    Analyse(Bubbles({{{"15"}, {"D13"}}}));
    EXPECT_EQ(Form().Layout().listHeight, 4070);

    // The controls stack below the list and the window ends below its buttons.
    const CheckListLayout& l = Form().Layout();
    // Each top adds the height of the control above it plus a gap; the list itself starts at 270.
    EXPECT_EQ(l.summaryTop, 270 + 4070 + 60);
    EXPECT_EQ(l.buttonsTop, l.summaryTop + 300 + 120);
    EXPECT_EQ(l.finderTop, 780 + l.buttonsTop + 330 + 120 + 120);
    EXPECT_EQ(l.okTop, l.finderTop + 1080 + 120);
    EXPECT_EQ(l.windowHeight, l.okTop + 375 + 640);
    EXPECT_EQ(l.stripHeight, l.windowHeight + 60);
    EXPECT_NEAR(ui::geometryTwips(Form().Cmd확인).top(), l.okTop, 7.5);
    EXPECT_NEAR(Form().Height(), l.windowHeight, 7.5);
}

// A fresh list has two rows, so 2 * 250 + 320. A captionless window ends 240 below the OK button
// rather than 640, 400 twips lower.
TEST_F(DiameterCheckTest, AWindowWithoutCaptionIsLower) {
    EXPECT_TRUE(Form().Caption().isEmpty());
    EXPECT_EQ(Form().Layout().listHeight, 2 * 250 + 320);
    EXPECT_EQ(Form().Layout().windowHeight, Form().Layout().okTop + 375 + 240);
}

// Clear returns to the fresh state, list height included, not to the header-only list that a
// markless analysis leaves.
TEST_F(DiameterCheckTest, ClearEmptiesTheListAndTheSummary) {
    Analyse(Bubbles({{{"5"}, {"D13"}}, {{"5"}, {"D16"}}}));
    Form().CmdClear->click();
    EXPECT_EQ(GridLines(), (QStringList{kHeader, "|||"}));
    EXPECT_TRUE(Form().Txt오류->text().isEmpty());
    EXPECT_EQ(Form().Layout().listHeight, 2 * 250 + 320);
}

// Rows are sorted by mark, so row 2 is mark 2 with D13; a single click copies that row's mark and
// diameter into the finder boxes.
TEST_F(DiameterCheckTest, ClickFillsTheFinderAndDoubleClickReSorts) {
    Analyse(Bubbles({{{"1"}, {"D16"}}, {{"2"}, {"D13"}}, {{"3"}, {"D22"}}}));
    Form().show();
    Form().Grid->clickCell(2, 1);
    EXPECT_EQ(Form().Txt철근번호->text(), QStringLiteral("2"));
    EXPECT_EQ(Form().Txt철근직경->text(), QStringLiteral("D13"));

    Form().Grid->clickCell(1, 1, true);  // D16 first, D22 last: descending
    EXPECT_EQ(GridLines().mid(1), (QStringList{"3|D22|1|", "1|D16|1|", "2|D13|1|"}));
    Form().Grid->clickCell(1, 1, true);  // D22 first, D13 last: ascending
    EXPECT_EQ(GridLines().mid(1), (QStringList{"2|D13|1|", "1|D16|1|", "3|D22|1|"}));
}

// A missing label lists as *, which the finder then reads as any diameter.
TEST_F(DiameterCheckTest, ClickingTheRowOfAMissingLabelLetsTheFinderTakeAnyDiameter) {
    Analyse(Bubbles({{{"7"}, {}}}));
    Form().show();
    Form().Grid->clickCell(1, 2);
    EXPECT_EQ(Form().Txt철근직경->text(), QStringLiteral("*"));
}

// ---- To Excel ---------------------------------------------------------------------------

TEST_F(DiameterCheckTest, ToExcelWritesTheListFromTheActiveCell) {
    // B2 is selected first; the list's top-left lands on it, so the dump keeps an empty first row
    // and column, and the active cell stays on row 2.
    auto xl = std::make_shared<excel::Application>();
    xl->addWorkbook();
    xl->Cells(2, 2).Select();
    excel::ScopedRunningInstance running(xl);
    Analyse(Bubbles({{{"5"}, {"D13"}}, {{"5"}, {"D16"}}, {{"6"}, {}}}));
    Form().CmdExcel->click();
    EXPECT_TRUE(xl->Visible());
    EXPECT_EQ(xl->ActiveSheet()->dump(), QStringLiteral("\t\t\t\t\n"
                                                        "\t번  호\t직경\t횟수\t비고\n"
                                                        "\t5\tD13\t1\t\n"
                                                        "\t5\tD16\t1\t√\n"
                                                        "\t6\t*\t1\t√"));
    EXPECT_EQ(xl->ActiveCell().Row(), 2);
    EXPECT_TRUE(world.dialogs.messages().empty());
}

// Both ways of lacking a workbook, no running spreadsheet and one with none open, give the same
// host::NoWorkbookMessage, and the second must not open a workbook just to write into it.
TEST_F(DiameterCheckTest, ToExcelWithoutASpreadsheetOrWorkbookSaysSoAndWritesNothing) {
    const ui::MessageBoxRequest expected{.text = host::NoWorkbookMessage, .buttons = ui::Buttons::OK};
    Analyse(Bubbles({{{"5"}, {"D13"}}}));
    {
        // The scope limits the empty lookup to this one click.
        excel::ScopedRunningInstance none(nullptr);
        Form().CmdExcel->click();
    }
    auto xl = std::make_shared<excel::Application>();  // runs, but no workbook is open
    excel::ScopedRunningInstance running(xl);
    Form().CmdExcel->click();
    EXPECT_EQ(world.dialogs.messages(), (std::vector<ui::MessageBoxRequest>{expected, expected}));
    EXPECT_TRUE(xl->Workbooks().empty());
}

// ---- the finder ---------------------------------------------------------------------------

class DiameterFinderTest : public DiameterCheckTest {
protected:
    // Fills both finder boxes exactly as given, untrimmed, then clicks Cmd찾기; any trimming is the
    // form's own.
    void Find(const QString& mark, const QString& diameter) {
        Form().Txt철근번호->setText(mark);
        Form().Txt철근직경->setText(diameter);
        Form().Cmd찾기->click();
    }
    QList<cad::Point3> MarkPoints() {
        QList<cad::Point3> points;
        for (const auto& m : CheckMarks()) points << m->InsertionPoint();
        return points;
    }
};

struct FindCase {
    const char* name;
    QString mark;
    QString diameter;
    QList<int> found;  // indexes of the bubbles that get a check mark
};

class FinderMatches : public DiameterFinderTest, public ::testing::WithParamInterface<FindCase> {};

// Bubble i sits at x = 3000 * i, and its check mark is expected at its centre raised by the
// radius.
TEST_P(FinderMatches, ChecksTheMatchingBubbles) {
    const FindCase& c = GetParam();
    // 0: 5 D13, 1: 5 D16, 2: 5 without label, 3: 6 D13
    auto bubbles = Bubbles({{{"5"}, {"D13"}}, {{"5"}, {"D16"}}, {{"5"}, {}}, {{"6"}, {"D13"}}});
    Analyse(bubbles);
    Find(c.mark, c.diameter);
    QList<cad::Point3> expected;
    for (int i : c.found) expected << cad::Point3{3000.0 * i, RCheck, 0};
    EXPECT_EQ(MarkPoints(), expected);
}

// The diameter box is trimmed, and * then matches every diameter, a missing label included, while
// a blank box matches only missing labels. The mark box is compared as typed and case-sensitively,
// so " 5" and d13 find nothing.
INSTANTIATE_TEST_SUITE_P(Boxes, FinderMatches,
                         ::testing::Values(FindCase{"anyDiameter", "5", "*", {0, 1, 2}},
                                           FindCase{"anyDiameterWithBlanks", "5", " * ", {0, 1, 2}},
                                           FindCase{"oneDiameter", "5", "D13", {0}},
                                           FindCase{"diameterTrimmed", "5", "  D13 ", {0}},
                                           FindCase{"blankDiameterFindsMissingLabels", "5", "  ", {2}},
                                           FindCase{"markNotTrimmed", " 5", "*", {}},
                                           FindCase{"markCaseCounts", "6", "d13", {}},
                                           FindCase{"otherMark", "6", "D13", {3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bubble at (0, 500) with radius 200: the mark goes to (0, 700) with x and y scale 50. The
// temporary mark and label sets are gone once the find ends.
TEST_F(DiameterFinderTest, CheckMarkSitsOnTheBubbleScaledByTheRadius) {
    const int osmode = Osmode();
    auto bubbles = Bubbles({{{"5"}, {"D13"}}}, 500);
    Analyse(bubbles);
    Find("5", "*");
    ASSERT_EQ(CheckMarks().size(), 1u);
    auto mark = CheckMarks().front();
    EXPECT_EQ(mark->InsertionPoint(), (cad::Point3{0, 700, 0}));
    EXPECT_EQ(mark->XScaleFactor(), 50);
    EXPECT_EQ(mark->YScaleFactor(), 50);
    EXPECT_EQ(mark->ZScaleFactor(), 1);
    EXPECT_EQ(mark->Rotation(), 0);
    EXPECT_EQ(mark->Name().compare("PM_CHECK", Qt::CaseInsensitive), 0);
    ExpectPaletteRestored(osmode);
    EXPECT_THROW(world.doc()->SelectionSets()->Item(Frm철근DIA검사::MarkSetName), cad::Error);
    EXPECT_THROW(world.doc()->SelectionSets()->Item(Frm철근DIA검사::LabelSetName), cad::Error);
    EXPECT_EQ(Form().BubbleSet()->Count(), 1);  // the bubble set stays for the next find
}

// Two bubbles found twice give four marks, but PM_CHECK is added only on the first find; the
// lower-case lookup shows block names match regardless of case, and the definition holds six
// entities.
TEST_F(DiameterFinderTest, TheBlockIsDefinedOnceAndEveryFindAddsMarks) {
    Analyse(Bubbles({{{"5"}, {"D13"}}, {{"5"}, {"D13"}}}));
    const int blocksBefore = world.doc()->Blocks()->Count();
    Find("5", "D13");
    Find("5", "D13");
    EXPECT_EQ(CheckMarks().size(), 4u);
    EXPECT_EQ(world.doc()->Blocks()->Count(), blocksBefore + 1);
    EXPECT_EQ(world.doc()->Blocks()->Item("pm_check")->Count(), 6);
}

// A block named PM_Check, differing only in case, is taken as the check-mark block and keeps its
// single line untouched.
TEST_F(DiameterFinderTest, AnExistingDefinitionIsUsedAsItIs) {
    auto own = world.doc()->Blocks()->Add({0, 0, 0}, "PM_Check");
    own->AddLine({0, 0, 0}, {1, 1, 0});
    Analyse(Bubbles({{{"5"}, {"D13"}}}));
    Find("5", "*");
    EXPECT_EQ(CheckMarks().size(), 1u);
    EXPECT_EQ(own->Count(), 1);
}

// An empty box, unlike a blank diameter, stops the find with a message before any mark is
// inserted, and the palette timer keeps running.
TEST_F(DiameterFinderTest, EmptyBoxesAskForARowFirst) {
    Analyse(Bubbles({{{"5"}, {"D13"}}}));
    Find("5", "");
    Find("", "*");
    const ui::MessageBoxRequest expected{.text = QStringLiteral("Check List에서 철근을  \r\n\r\n먼저 선택하시오.  "),
                                         .title = QStringLiteral("철근 선택 오류"),
                                         .icon = ui::Icon::Information,
                                         .buttons = ui::Buttons::OK};
    EXPECT_EQ(world.dialogs.messages(), (std::vector<ui::MessageBoxRequest>{expected, expected}));
    EXPECT_TRUE(CheckMarks().empty());
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

// The finder reads the bubble texts again when it runs rather than using the grid, so a label
// changed from D13 to D16 after the analysis is found only as D16.
TEST_F(DiameterFinderTest, TextsChangedSinceTheAnalysisCountAsTheyNowStand) {
    Analyse(Bubbles({{{"5"}, {"D13"}}}));
    for (const auto& e : world.doc()->modelSpaceEntities())
        if (auto t = cad::entityAs<cad::Text>(e); t && t->TextString() == "D13") t->setTextString("D16");
    Find("5", "D13");
    EXPECT_TRUE(CheckMarks().empty());
    Find("5", "D16");
    EXPECT_EQ(CheckMarks().size(), 1u);
}

struct LostSetCase {
    const char* name;
    // Takes the bubble set away after the analysis, by closing the form, deleting the set, or
    // erasing one of its circles.
    void (*lose)(Frm철근DIA검사&, cad::Document&, const std::vector<cad::EntityPtr>&);
};

class FinderWithoutBubbleSet : public DiameterFinderTest, public ::testing::WithParamInterface<LostSetCase> {};

// Even erasing just one of two bubbles leaves the other unmarked: the finder gives up on the whole
// set without a message. The timer is switched on first so the restore check holds whatever the
// lose step did.
TEST_P(FinderWithoutBubbleSet, InsertsNothingAndCleansUp) {
    auto bubbles = Bubbles({{{"5"}, {"D13"}}, {{"5"}, {"D13"}}});
    Analyse(bubbles);
    GetParam().lose(Form(), *world.doc(), bubbles);
    const int osmode = Osmode();
    world.palette->SetTimer1Enabled(true);
    Find("5", "*");
    EXPECT_TRUE(CheckMarks().empty());
    ExpectPaletteRestored(osmode);
    EXPECT_TRUE(world.dialogs.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FinderWithoutBubbleSet,
    ::testing::Values(
        LostSetCase{"closed", [](Frm철근DIA검사& form, cad::Document&, const auto&) { form.Cmd취소->click(); }},
        LostSetCase{"setDeleted",
                    [](Frm철근DIA검사&, cad::Document& doc, const auto&) {
                        doc.SelectionSets()->Item(Frm철근DIA검사::BubbleSetName)->Delete();
                    }},
        LostSetCase{"bubbleErased", [](Frm철근DIA검사&, cad::Document&, const auto& b) { b[1]->Erase(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The bubble is drawn but never picked, so there is no bubble set yet.
TEST_F(DiameterFinderTest, BeforeAnyAnalysisTheFinderInsertsNothing) {
    Bubbles({{{"5"}, {"D13"}}});
    Find("5", "*");
    EXPECT_TRUE(CheckMarks().empty());
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

// The analysis zoomed to the two bubbles, so the four marks from two finds are in view, while the
// extra mark at y 90000 is not; the eraser removes only the four and deletes its temporary set.
TEST_F(DiameterFinderTest, TheEraserTakesOnlyTheMarksInView) {
    Analyse(Bubbles({{{"5"}, {"D13"}}, {{"5"}, {"D16"}}}));
    Find("5", "*");
    Find("5", "*");
    DefineCheckMarkBlock();
    auto faraway = InsertCheckMark({0, 90000}, RCheck);
    ASSERT_EQ(CheckMarks().size(), 5u);
    Form().Cmd체크삭제->click();
    ASSERT_EQ(CheckMarks().size(), 1u);
    EXPECT_EQ(CheckMarks().front(), faraway);
    EXPECT_THROW(world.doc()->SelectionSets()->Item(Frm철근DIA검사::EraserSetName), cad::Error);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    Form().Cmd체크삭제->click();  // nothing in view: no error
    EXPECT_EQ(CheckMarks().size(), 1u);
}

// Closing drops the bubble set but keeps the grid, which shows again when the palette reopens the
// window.
TEST_F(DiameterCheckTest, CloseHidesTheWindowWithItsListAndDropsTheBubbleSet) {
    world.palette->ShowToolForm(Form(), world.palette->Button("CmdDIA검사"));
    Analyse(Bubbles({{{"5"}, {"D13"}}}));
    Form().Cmd취소->click();
    EXPECT_FALSE(Form().isVisible());
    EXPECT_THROW(world.doc()->SelectionSets()->Item(Frm철근DIA검사::BubbleSetName), cad::Error);
    world.palette->ShowToolForm(Form(), world.palette->Button("CmdDIA검사"));
    EXPECT_EQ(GridLines(), (QStringList{kHeader, "5|D13|1|"}));
}

// Opening Frm철근이음 from the palette does not hide this window.
TEST_F(DiameterCheckTest, TheWindowStaysOpenBesideOtherToolWindows) {
    world.palette->ShowToolForm(Form(), world.palette->Button("CmdDIA검사"));
    auto& lap = world.showTool<Frm철근이음>("Cmd철근이음");
    EXPECT_TRUE(Form().isVisible());
    EXPECT_TRUE(lap.isVisible());
}

TEST_F(DiameterCheckTest, ControlsCarryTheirNames) {
    for (const char* name : {"Frame옵션", "Label8", "Txt원의반지름", "FrameList", "Grid", "Txt오류", "CmdClear",
                             "CmdExcel", "Frame철근찾기", "Txt철근번호", "Txt철근직경", "Cmd찾기", "Cmd체크삭제",
                             "Cmd확인", "Cmd취소", "Img세로그라", "Label23"})
        EXPECT_NE(Form().findChild<QWidget*>(QString::fromUtf8(name)), nullptr) << name;
    // The radius box starts at 200, the value RCheck is chosen to match.
    EXPECT_EQ(Form().Txt원의반지름->text(), QStringLiteral("200"));
    EXPECT_EQ(Form().Cmd확인->text(), QStringLiteral("철근선택"));
    EXPECT_EQ(Form().Cmd취소->text(), QStringLiteral("닫  기"));
    EXPECT_EQ(Form().Txt철근직경->toolTip(), QStringLiteral(" * 표시를 하면 모든 직경을 찾아줌. "));
}

}  // namespace
}  // namespace rebar
