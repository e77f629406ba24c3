/*
 * Tests the railway bar schedule: single-precision piece weights and half-up kgf rounding, the
 * exact texts and lines of a small table, marks sorted as text with the size letter taken from the
 * first sorted record, the duplicate-mark stop with its check marks and dialog, and the split of
 * rows into side-by-side blocks at the row limit. Each TEST_F draws into the fixture's in-memory
 * model space, then reads back every text and line from entity 0, while a recorder stands in for
 * real message boxes.
 */
#include "schedule/RailwaySchedule.h"

#include "ScheduleFixture.h"

#include "platform/ui/DialogRecorder.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace schedule {
namespace {

using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

// Horizontal alignment codes as stored in DrawnText::align: 1 for centred text, 2 for
// right-aligned.
constexpr int kCentre = 1, kRight = 2;

class RailwayTest : public testing::ScheduleFixture {
protected:
    static BubbleReading Record(const char* mark, const char* diameter, const char* length, const char* count,
                                QString handle = {}) {
        return {mark, diameter, length, count, handle};
    }
    // Draws with cell height 400 and a per-block row limit (40 by default), passed both as int and
    // as double; false means the draw stopped, as it does on a duplicate mark.
    bool Draw(ScheduleRun& run, int rows = 40) {
        return DrawRailwaySchedule(run, {400, rows, static_cast<double>(rows)});
    }

    ui::DialogRecorder dialogs;
    // Installed for the fixture's whole life, so message boxes raised while drawing are recorded
    // rather than shown; tests read them through dialogs.messages().
    ui::ScopedDialogs installed{dialogs};
};

TEST(RailwayWeights, SinglePrecisionPieceAndRowWeights) {
    // 0.995 kgf/m for D13 times 1.2 m, computed in double from the float and narrowed back to
    // float.
    EXPECT_EQ(PieceWeight("D13", "1200"), static_cast<float>(static_cast<double>(0.995f) * 1.2));
    EXPECT_EQ(PieceWeight("*", "1200"), 0.0f);
    EXPECT_EQ(PieceWeight("D13", "*"), 0.0f);
    // Halves round up: 2.5 gives 3, while 0.49 gives 0.
    EXPECT_EQ(RoundedKgf(0.49f), 0.0);
    EXPECT_EQ(RoundedKgf(2.5f), 3.0);
    EXPECT_EQ(RoundedKgf(45.6f), 46.0);
}

TEST_F(RailwayTest, DrawsEveryCellAndLineOfASmallTable) {
    ScheduleRun run = MakeRun({Record("A2", "D22", "3000", "5"), Record("A1", "D13", "1200", "10")});
    ASSERT_TRUE(Draw(run));

    const double h = 400;
    // Data row j is centred in its band: the header is 500 (1.25h) tall, so with h = 400 row 1
    // sits at -700 and row 2 at -1100.
    auto row = [&](int j) { return -1.75 * h - (j - 1) * h; };
    // Two-line headers sit at 2/7 and 5/7 of the header height, about -142.9 and -357.1; one-line
    // headers sit at -240.
    const double upper = -1.25 * h * 2 / 7, lower = -1.25 * h * 5 / 7, single = -0.6 * h;
    // Order is checked exactly. A1 sorts before A2; 1.194 x 10 = 11.94 rounds to 12, and 9.12 x 5
    // = 45.6 rounds to 46, giving a total of 58. Then comes one summary row per size, D22 before
    // D13, each with its unit weight.
    std::vector<testing::DrawnText> expected{
        {"철  근  표", 3580, 500, kCentre, 350},   {"(전체분)", 7080, 150, kRight, 80},
        {"기호", 330, single, kCentre, 80},        {"직 경", 1030, upper, kCentre, 80},
        {"(mm)", 1030, lower, kCentre, 80},        {"길  이", 1900, upper, kCentre, 80},
        {"(mm)", 1900, lower, kCentre, 80},        {"갯 수", 2780, upper, kCentre, 80},
        {"(ea)", 2780, lower, kCentre, 80},        {"개당중량", 3780, upper, kCentre, 80},
        {"(kgf)", 3780, lower, kCentre, 80},       {"중 량 계", 5150, upper, kCentre, 80},
        {"(kgf)", 5150, lower, kCentre, 80},       {"기  사", 6530, single, kCentre, 80},
        {"A1", 325, row(1), kCentre, 80},          {"D13", 1025, row(1), kCentre, 80},
        {"1,200", 2200, row(1), kRight, 80},       {"10", 3000, row(1), kRight, 80},
        {"1.194", 4100, row(1), kRight, 80},       {"12", 5400, row(1), kRight, 80},
        {"A2", 325, row(2), kCentre, 80},          {"D22", 1025, row(2), kCentre, 80},
        {"3,000", 2200, row(2), kRight, 80},       {"5", 3000, row(2), kRight, 80},
        {"9.120", 4100, row(2), kRight, 80},       {"46", 5400, row(2), kRight, 80},
        {"합      계", 1575, row(3), kCentre, 80}, {"58", 5400, row(3), kRight, 80},
        {"D22", 700, row(4), kCentre, 80},         {"46", 5400, row(4), kRight, 80},
        {"3.04kgf/m", 6525, row(4), kCentre, 80},  {"D13", 700, row(5), kCentre, 80},
        {"12", 5400, row(5), kRight, 80},          {"0.995kgf/m", 6525, row(5), kCentre, 80},
    };
    EXPECT_THAT(TextsFrom(0), ElementsAreArray(expected));

    // The mark, diameter and length dividers stop at the last data row (yd). The total row merges
    // those cells under one label centred at 1575, and only the 1400 divider comes back for the
    // size rows. The border is colour 5 and inner lines are colour 3.
    const double yd = -1300, yb = -2500;
    std::vector<testing::DrawnLine> lines{
        {0, 0, 7150, 0, 5},         {0, -500, 7150, -500, 3},   {0, -900, 7150, -900, 3}, {0, -1300, 7150, -1300, 3},
        {0, -1700, 7150, -1700, 3}, {0, -2100, 7150, -2100, 3}, {0, yb, 7150, yb, 5},     {0, 0, 0, yb, 5},
        {650, 0, 650, yd, 3},       {1400, 0, 1400, yd, 3},     {2400, 0, 2400, yd, 3},   {3150, 0, 3150, yb, 3},
        {4400, 0, 4400, yb, 3},     {5900, 0, 5900, yb, 3},     {7150, 0, 7150, yb, 5},   {1400, -1700, 1400, yb, 3},
    };
    EXPECT_THAT(LinesFrom(0), UnorderedElementsAreArray(lines));
}

TEST_F(RailwayTest, SortsMarksAsTextsAndTakesTheSizeLetterFromTheFirstRecord) {
    ScheduleRun run = MakeRun({Record("2", "D22", "3000", "1"), Record("10", "H22", "3000", "1"),
                               Record("1", "D13", "300", "1"), Record("*", "*", "*", "*")});
    ASSERT_TRUE(Draw(run));
    QStringList marks;
    // Draw sorts run.records in place, so reading them afterwards shows the order it used: plain
    // text order puts "10" before "2".
    for (const BubbleReading& r : run.records) marks << r.Mark;
    EXPECT_EQ(marks, (QStringList{"*", "1", "10", "2"}));
    const auto texts = TextsFrom(0);
    auto has = [&](const QString& t) {
        return std::any_of(texts.begin(), texts.end(), [&](const testing::DrawnText& d) { return d.text == t; });
    };
    // D22 and H22 add up under the letter of record 1 ("*"); 300 mm of D13 weighs under 1/2 kgf.
    EXPECT_TRUE(has("*22"));
    EXPECT_TRUE(has("18"));
    EXPECT_FALSE(has("*13"));
    // D13 may still appear in its data row, so the check rules out only the pair with the
    // unit-weight text.
    EXPECT_FALSE(has("D13") && has("0.995kgf/m"));
}

TEST_F(RailwayTest, DuplicateMarkAnywhereStopsBeforeAnythingIsDrawn) {
    auto a = Bubble(0, 0, {{"A1"}, {}});
    auto b = Bubble(0, 5000, {{"B"}, {}});
    auto c = Bubble(3000, 0, {{"A1"}, {}});
    // Counted before the draw, so the difference measures only what the failed draw adds: the two
    // check marks.
    const std::size_t before = EntityCount();
    ScheduleRun run =
        MakeRun({Record("A1", "D13", "1000", "1", a->Handle()), Record("B", "D13", "1000", "1", b->Handle()),
                 Record("A1", "D16", "1000", "1", c->Handle())});
    EXPECT_FALSE(Draw(run));

    const auto marks = CheckMarks();
    ASSERT_EQ(marks.size(), 2u);
    // There is one check mark per bubble holding the repeated mark, in record order, placed one
    // radius above the bubble's centre; b, whose mark is unique, gets none.
    EXPECT_EQ(marks[0]->InsertionPoint(), (cad::Point3{0, R, 0}));
    EXPECT_EQ(marks[1]->InsertionPoint(), (cad::Point3{3000, R, 0}));
    EXPECT_DOUBLE_EQ(marks[0]->XScaleFactor(), 50.0 / 3);
    EXPECT_EQ(EntityCount(), before + 2);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("기호 중복 오류"));
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("【A1】철근상세가 중복되어 존재합니다.  "));
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(dialogs.messages()[0].modality, ui::Modality::System);
}

TEST_F(RailwayTest, CheckMarksBelowRelease15HaveNoZScale) {
    // version is read in SetUp, so the fixture is torn down and rebuilt to get a host reporting
    // 14.01.
    TearDown();
    version = QStringLiteral("14.01");
    SetUp();
    auto a = Bubble(0, 0, {{"A1"}, {}});
    auto b = Bubble(0, 5000, {{"A1"}, {}});
    ScheduleRun run =
        MakeRun({Record("A1", "D13", "1000", "1", a->Handle()), Record("A1", "D13", "1", "1", b->Handle())});
    EXPECT_FALSE(Draw(run));
    EXPECT_EQ(CheckMarks().size(), 2u);
}

struct BlockCase {
    int bars;
    int secondBlockBarRows;
};

class RailwayBlocks : public RailwayTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(RailwayBlocks, TotalsFollowTheLastBarInItsBlock) {
    std::vector<BubbleReading> records;
    for (int i = 0; i < GetParam().bars; ++i)
        records.push_back(Record(QString::asprintf("M%03d", i).toUtf8().constData(), "D13", "1000", "1"));
    ScheduleRun run = MakeRun(records);
    ASSERT_TRUE(Draw(run));
    // The second block starts 160u to the right; its header's top line is drawn there.
    const auto texts = TextsFrom(0);
    int secondBlockBars = 0;
    double totalsX = 0, totalsY = 0;
    for (const auto& t : texts) {
        // The second block starts at x 8000, so every mark text beyond that belongs to it.
        if (t.text.startsWith("M") && t.x > 8000) ++secondBlockBars;
        if (t.text == "합      계") totalsX = t.x, totalsY = t.y;
    }
    EXPECT_EQ(secondBlockBars, GetParam().secondBlockBarRows);
    EXPECT_DOUBLE_EQ(totalsX, 8000 + 1575);
    // With 40 bars the first block is full, so the totals open the second block at row 1 (-700);
    // with 41 bars they follow its one bar at -1100.
    EXPECT_DOUBLE_EQ(totalsY, -700 - 400.0 * GetParam().secondBlockBarRows);
    const auto lines = LinesFrom(0);
    // Each block has one colour-5 top border at y 0, so both cases draw exactly two blocks.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const testing::DrawnLine& l) { return l.y1 == 0 && l.y2 == 0 && l.colour == 5; }),
              2);
}

INSTANTIATE_TEST_SUITE_P(AtTheRowLimit, RailwayBlocks, ::testing::Values(BlockCase{40, 0}, BlockCase{41, 1}));

TEST_F(RailwayTest, AllSumsZeroLeaveAnEmptyTotalAndNoSizeRow) {
    ScheduleRun run = MakeRun({Record("A", "D10", "1000", "3")});
    ASSERT_TRUE(Draw(run));
    // The last four texts are the piece weight, the row weight, the total label and the total. A
    // row weight that rounds to 0 leaves its own cell and the total empty, and no size row
    // follows.
    const auto texts = TextsFrom(0);
    EXPECT_EQ(texts.back().text, QString());  // the total
    EXPECT_EQ(texts[texts.size() - 2].text, QStringLiteral("합      계"));
    EXPECT_EQ(texts[texts.size() - 3].text, QString());  // row weight
    EXPECT_EQ(texts[texts.size() - 4].text, QStringLiteral("0.000"));
}

}  // namespace
}  // namespace schedule
