/*
 * Tests the road bar summary table: rows ordered by size label then mark, 64-bit half-to-even row
 * totals, group weights in tonf, and the drawn table in general-allowance and split modes. The
 * general table adds 3% to every group under a single remark. In split mode a size-22 group takes
 * 6% with split 22 but 3% with split 23, and the 6% groups can go in a separate table above the 3%
 * one. Further cases cover blocks at the 40-row limit, the duplicate-mark stop, and converted rows
 * that may share a mark.
 */
#include "schedule/RoadSchedule.h"

#include "ScheduleFixture.h"

#include "platform/ui/DialogRecorder.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace schedule {
namespace {

using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

// Horizontal alignment codes as stored in DrawnText::align.
constexpr int kRoadLeft = 0, kRoadCentre = 1, kRoadRight = 2;

BubbleReading Record(const char* mark, const char* diameter, const char* length, const char* count) {
    return {mark, diameter, length, count, {}};
}

TEST(RoadRows, SortByLabelDescendingThenMarkAsText) {
    std::vector<BubbleReading> r{Record("3", "D25", "", ""), Record("1", "D25", "", ""), Record("2", "D13", "", ""),
                                 Record("5", "H16", "", ""), Record("9", "*", "", ""),   Record("10", "D13", "", "")};
    // Labels compare as whole texts in descending order, so H16 outranks D25 and * comes last;
    // equal labels keep mark text order, where "10" precedes "2".
    std::stable_sort(r.begin(), r.end(), RoadRowBefore);
    QStringList order;
    for (const auto& x : r) order << x.Diameter + " " + x.Mark;
    EXPECT_EQ(order, (QStringList{"H16 5", "D25 1", "D25 3", "D13 10", "D13 2", "* 9"}));
}

TEST(RoadRows, TotalsRoundHalfToEvenIn64Bits) {
    // Halves round to even: 2.5 gives 2 and 3.5 gives 4. 12,000 x 400,000 = 4.8e9 overflows 32
    // bits, so the total needs a 64-bit result.
    EXPECT_EQ(RowTotal("2.5", "1"), 2);
    EXPECT_EQ(RowTotal("3.5", "1"), 4);
    EXPECT_EQ(RowTotal("*", "5"), 0);
    EXPECT_EQ(RowTotal("12000", "400000"), 4800000000LL);
}

TEST(RoadRows, GroupWeightsAndSplitValue) {
    // Millimetres of bar become tonf: 100,000 mm = 100 m x 3.04 kgf/m = 304 kgf = 0.304. For D13,
    // 123,000 mm gives 122.385 kgf, which comes out as 0.122.
    EXPECT_EQ(GroupWeight("D22", 100000), 0.304f);
    EXPECT_EQ(GroupWeight("D13", 61 * 1000 + 31 * 2000), 0.122f);
    EXPECT_EQ(GroupWeight("*", 5000), 0.0f);
    // A whole split of 22 gives 21, while 22.5 gives 22.
    EXPECT_EQ(SplitValue(22), 21);
    EXPECT_EQ(SplitValue(22.5), 22);
    EXPECT_EQ(LabelSize("D22"), 22);
    EXPECT_EQ(LabelSize("*"), 0);
}

class RoadTest : public testing::ScheduleFixture {
protected:
    // The two presets differ in the leading flag (set for the general-allowance table), the split
    // value, the separate-tables flag and the row limit; both use h 400 and the labels "(SD30)"
    // and "(전체분)".
    RoadParameters General(int rows = 40) {
        return {true, "3", 22, false, 400, static_cast<double>(rows), "(SD30)", "(전체분)"};
    }
    RoadParameters Split(bool separate, double split = 22) {
        return {false, "3", split, separate, 400, 40, "(SD30)", "(전체분)"};
    }
    // Returns every drawn text equal to text, in drawing order; an empty text matches the empty
    // cells.
    std::vector<testing::DrawnText> Find(const QString& text) {
        std::vector<testing::DrawnText> found;
        for (const auto& t : TextsFrom(0))
            if (t.text == text) found.push_back(t);
        return found;
    }
    ui::DialogRecorder dialogs;
    ui::ScopedDialogs installed{dialogs};
};

TEST_F(RoadTest, DrawsEveryCellAndLineOfAGeneralAllowanceTable) {
    ScheduleRun run =
        MakeRun({Record("1", "D13", "1000", "61"), Record("2", "D22", "5000", "20"), Record("3", "D13", "2000", "31")});
    ASSERT_TRUE(DrawRoadSchedule(run, General(), {}));

    // One-line header labels sit at -240 and two-line labels at 2/7 and 5/7 of the 500-high
    // header; data row j sits at -700 - 400 (j - 1).
    const double single = -240, upper = -1.25 * 400 * 2 / 7, lower = -1.25 * 400 * 5 / 7;
    auto row = [](int j) { return -700.0 - 400.0 * (j - 1); };
    // D22 (mark 2) comes first: 100,000 mm at 3.040 kgf/m is 0.304 tonf, or 0.313 with 3%. The D13
    // subtotal is 61,000 + 62,000 = 123,000 mm, giving 0.122 and 0.126; the grand totals are 0.426
    // and 0.439. Mark 3 repeats the size above it and shows a ditto mark. ADD 3% appears once, in
    // row 1, and the small T labels sit 40 above the total row.
    std::vector<testing::DrawnText> expected{
        {"철 근 집 계 표", 4500, 750, kRoadCentre, 350},
        {"(SD30)", 0, 100, kRoadLeft, 80},
        {"(전체분)", 9000, 100, kRoadRight, 80},
        {"번  호", 500, single, kRoadCentre, 80},
        {"직  경", 1500, single, kRoadCentre, 80},
        {"비  고", 8375, single, kRoadCentre, 80},
        {"길  이", 2625, upper, kRoadCentre, 80},
        {"갯  수", 3750, upper, kRoadCentre, 80},
        {"총 길 이", 4875, upper, kRoadCentre, 80},
        {"단위중량", 6000, upper, kRoadCentre, 80},
        {"총 중 량", 7125, upper, kRoadCentre, 80},
        {"(mm)", 2625, lower, kRoadCentre, 80},
        {"(ea)", 3750, lower, kRoadCentre, 80},
        {"(mm)", 4875, lower, kRoadCentre, 80},
        {"(kgf/m)", 6000, lower, kRoadCentre, 80},
        {"(tonf)", 7125, lower, kRoadCentre, 80},
        {"ADD 3%", 8350, row(1), kRoadCentre, 80},
        {"2", 500, row(1), kRoadCentre, 80},
        {"D22", 1500, row(1), kRoadCentre, 80},
        {"5,000", 3150, row(1), kRoadRight, 80},
        {"20", 4150, row(1), kRoadRight, 80},
        {"100,000", 5400, row(1), kRoadRight, 80},
        {"소     계", 1000, row(2), kRoadCentre, 80},
        {"100,000", 5400, row(2), kRoadRight, 80},
        {"3.040", 6400, row(2), kRoadRight, 80},
        {"0.304", 7650, row(2), kRoadRight, 80},
        {"0.313", 8900, row(2), kRoadRight, 80},
        {"1", 500, row(3), kRoadCentre, 80},
        {"D13", 1500, row(3), kRoadCentre, 80},
        {"1,000", 3150, row(3), kRoadRight, 80},
        {"61", 4150, row(3), kRoadRight, 80},
        {"61,000", 5400, row(3), kRoadRight, 80},
        {"3", 500, row(4), kRoadCentre, 80},
        {"\"", 1500, row(4), kRoadCentre, 80},
        {"2,000", 3150, row(4), kRoadRight, 80},
        {"31", 4150, row(4), kRoadRight, 80},
        {"62,000", 5400, row(4), kRoadRight, 80},
        {"소     계", 1000, row(5), kRoadCentre, 80},
        {"123,000", 5400, row(5), kRoadRight, 80},
        {"0.995", 6400, row(5), kRoadRight, 80},
        {"0.122", 7650, row(5), kRoadRight, 80},
        {"0.126", 8900, row(5), kRoadRight, 80},
        {"합     계", 1000, row(6), kRoadCentre, 80},
        {"0.426", 7650, row(6), kRoadRight, 80},
        {"0.439", 8900, row(6), kRoadRight, 80},
        {"T", 7275, row(6) + 40, kRoadCentre, 56},
        {"T", 8525, row(6) + 40, kRoadCentre, 56},
    };
    EXPECT_THAT(TextsFrom(0), ElementsAreArray(expected));

    // The 1000 divider between mark and diameter is drawn only beside data rows (-500 to -900 and
    // -1300 to -2100); subtotal and total rows merge those two cells under a label centred at
    // 1000.
    const double bottom = -2900;
    std::vector<testing::DrawnLine> lines{
        {0, 0, 9000, 0, 5},           {0, -500, 9000, -500, 3},   {0, -900, 9000, -900, 3},
        {0, -1300, 9000, -1300, 3},   {0, -1700, 9000, -1700, 3}, {0, -2100, 9000, -2100, 3},
        {0, -2500, 9000, -2500, 3},   {1000, 0, 1000, -900, 3},   {1000, -1300, 1000, -2100, 3},
        {0, bottom, 9000, bottom, 5}, {0, 0, 0, bottom, 5},       {2000, 0, 2000, bottom, 3},
        {3250, 0, 3250, bottom, 3},   {4250, 0, 4250, bottom, 3}, {5500, 0, 5500, bottom, 3},
        {6500, 0, 6500, bottom, 3},   {7750, 0, 7750, bottom, 3}, {9000, 0, 9000, bottom, 5},
    };
    EXPECT_THAT(LinesFrom(0), UnorderedElementsAreArray(lines));
}

TEST_F(RoadTest, SplitAllowanceInOneTable) {
    ScheduleRun run = MakeRun({Record("1", "D22", "5000", "20"), Record("2", "D13", "1000", "10")});
    ASSERT_TRUE(DrawRoadSchedule(run, Split(false), {}));
    // With split 22 the D22 group takes 6% and D13 takes 3%, both in one table. The ADD 3% remark
    // lands on D13's row at -1500, after D22's row and its subtotal.
    EXPECT_EQ(Find("ADD 6%").size(), 1u);
    ASSERT_EQ(Find("ADD 3%").size(), 1u);
    EXPECT_DOUBLE_EQ(Find("ADD 3%")[0].y, -1500);
    EXPECT_EQ(Find("0.322").size(), 1u);  // 0.304 x 1.06
    EXPECT_EQ(Find("합     계").size(), 1u);
    EXPECT_EQ(Find("0.332").size(), 1u);  // 0.322 + 0.010
}

TEST_F(RoadTest, SeparateTablesPutThe3PercentTable2hBelowTheFirstTablesMarks) {
    ScheduleRun run = MakeRun({Record("1", "D25", "1000", "10"), Record("2", "D13", "1000", "10")});
    ASSERT_TRUE(DrawRoadSchedule(run, Split(true), {}));
    const auto totals = Find("합     계");
    ASSERT_EQ(totals.size(), 2u);
    // In the first table the D25 row is at -700, its subtotal at -1100 and the total at -1500,
    // with the total's two T labels at -1460.
    EXPECT_DOUBLE_EQ(totals[0].y, -1500);
    EXPECT_EQ(Find("T").size(), 4u);
    // The second table's top border lies 2h = 800 below those T labels, at -2260; its first data
    // row, which carries ADD 3%, is 700 lower.
    const double top = -1500 + 40 - 800;
    const auto lines = LinesFrom(0);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const testing::DrawnLine& l) {
        return l.y1 == top && l.y2 == top && l.x2 == 9000 && l.colour == 5;
    }));
    const auto add3 = Find("ADD 3%");
    ASSERT_EQ(add3.size(), 1u);
    EXPECT_DOUBLE_EQ(add3[0].y, top - 700);
    EXPECT_EQ(Find("0.040").size(), 2u);  // D25 weight 0.0398 -> 0.040, and the first total alone
    // Both tables repeat the header row, but only the first carries the title.
    EXPECT_EQ(Find("번  호").size(), 2u);
    EXPECT_EQ(Find("철 근 집 계 표").size(), 1u);
}

TEST_F(RoadTest, SeparateTablesWithoutA6PercentGroupMakeOneTable) {
    // D16 is below the split, so no group takes 6% and the separate flag still yields one table.
    ScheduleRun run = MakeRun({Record("1", "D16", "1000", "10"), Record("2", "D13", "1000", "10")});
    ASSERT_TRUE(DrawRoadSchedule(run, Split(true), {}));
    EXPECT_EQ(Find("합     계").size(), 1u);
    EXPECT_EQ(Find("ADD 3%").size(), 1u);
}

TEST_F(RoadTest, SplitEqualToTheLabelSizeCarries3PercentWithoutARemark) {
    ScheduleRun run = MakeRun({Record("1", "D22", "5000", "20")});
    // Split 23 leaves the size-22 group at 3%; here its remark cell is drawn as an empty text
    // rather than ADD 3%.
    ASSERT_TRUE(DrawRoadSchedule(run, Split(false, 23), {}));
    EXPECT_EQ(Find("0.313").size(), 2u);  // subtotal and total: 0.304 x 1.03
    EXPECT_TRUE(Find("ADD 3%").empty());
    EXPECT_EQ(Find("").size(), 1u);  // the empty remark
}

struct RoadBlockCase {
    const char* name;
    int firstGroup;   // D22 rows
    int secondGroup;  // D13 rows
    // Mark rows expected in the second block, counted as texts at x 10500.
    int rowsInSecondBlock;
};

class RoadBlocks : public RoadTest, public ::testing::WithParamInterface<RoadBlockCase> {};

TEST_P(RoadBlocks, OnlyDataRowsBreakABlock) {
    std::vector<BubbleReading> records;
    // D22 sorts before D13, so group A's rows and subtotal come first and group B follows them.
    for (int i = 0; i < GetParam().firstGroup; ++i)
        records.push_back(Record(QString::asprintf("A%03d", i).toUtf8().constData(), "D22", "1000", "1"));
    for (int i = 0; i < GetParam().secondGroup; ++i)
        records.push_back(Record(QString::asprintf("B%03d", i).toUtf8().constData(), "D13", "1000", "1"));
    ScheduleRun run = MakeRun(records);
    ASSERT_TRUE(DrawRoadSchedule(run, General(), {}));
    int inSecond = 0;
    for (const auto& t : TextsFrom(0))
        if ((t.text.startsWith("A") || t.text.startsWith("B")) && t.x == 10500) ++inSecond;
    EXPECT_EQ(inSecond, GetParam().rowsInSecondBlock);
    const auto total = Find("합     계");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_DOUBLE_EQ(total[0].x, 11000);
}

// breakAfter40 pushes the 41st data row into the second block. subtotalAs40thRow puts group A's
// subtotal in 40th place with group B after it, and still expects one data row in the second
// block. exactly40 keeps all 40 rows in the first block, while the total still lands in the
// second.
INSTANTIATE_TEST_SUITE_P(Blocks, RoadBlocks,
                         ::testing::Values(RoadBlockCase{"breakAfter40", 0, 41, 1},
                                           RoadBlockCase{"subtotalAs40thRow", 39, 41, 1},
                                           RoadBlockCase{"exactly40", 0, 40, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadTest, DuplicateMarksStopOnlyWhenTheyMeet) {
    auto a = Bubble(0, 0, {{"A1"}, {}});
    auto b = Bubble(0, 5000, {{"A1"}, {}});
    ScheduleRun run = MakeRun({{"A1", "D13", "1000", "1", a->Handle()}, {"A1", "D22", "1000", "1", b->Handle()}});
    // Counted before the draw; the failed draw adds only the two check marks and raises one
    // dialog.
    const std::size_t before = EntityCount();
    EXPECT_FALSE(DrawRoadSchedule(run, General(), {}));
    EXPECT_EQ(EntityCount(), before + 2);
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(RoadTest, ConvertedRowsMayShareAMark) {
    ScheduleRun run = MakeRun({Record("A1", "D13", "1000", "1"), Record("A1", "D13", "1000", "1")});
    // With bubble colour 1 and duplicates allowed, both A1 rows are drawn, the second with a ditto
    // diameter, and no dialog is raised.
    run.bubbleColour = 1;
    ASSERT_TRUE(DrawRoadSchedule(run, General(), {.refusesDuplicates = false, .roundedZoom = true}));
    EXPECT_EQ(Find("A1").size(), 2u);
    EXPECT_EQ(Find("\"").size(), 1u);
    EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
}  // namespace schedule
