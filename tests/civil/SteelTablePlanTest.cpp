#include "civil/SteelTablePlan.h"

#include "SteelFixture.h"

#include <gmock/gmock.h>

namespace civil {
namespace {

using civiltest::R;
using civiltest::Schedule;

std::vector<PlannedText> Texts(const std::vector<TableStep>& steps) {
    std::vector<PlannedText> texts;
    for (const auto& s : steps)
        if (const auto* t = std::get_if<PlannedText>(&s)) texts.push_back(*t);
    return texts;
}

std::vector<PlannedLine> Lines(const std::vector<TableStep>& steps) {
    std::vector<PlannedLine> lines;
    for (const auto& s : steps)
        if (const auto* l = std::get_if<PlannedLine>(&s)) lines.push_back(*l);
    return lines;
}

const PlannedText* Find(const std::vector<PlannedText>& texts, const QString& text, int occurrence = 0) {
    for (const auto& t : texts)
        if (t.text == text && occurrence-- == 0) return &t;
    return nullptr;
}

// Horizontal lines as (left x, y) pairs.
std::vector<std::pair<double, double>> RowLines(const std::vector<TableStep>& steps) {
    std::vector<std::pair<double, double>> rows;
    for (const auto& l : Lines(steps))
        if (l.from.y == l.to.y) rows.emplace_back(l.from.x, l.from.y);
    return rows;
}

TableSettings Settings(double limit = 52) {
    TableSettings s;
    s.x = 10;
    s.y = 100;
    s.scale = 1;
    s.textHeight = 2.5f;
    s.rowHeight = 8;
    s.rowLimit = limit;
    return s;
}

TEST(SteelTable, EmptyScheduleGivesHeaderSubtotalAndTotal) {
    const auto steps = PlanSteelTable(ScheduleTable(), Settings());
    const auto texts = Texts(steps);
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[0], (PlannedText{"구    분", {35, 96, 0}, TextAnchor::MiddleCenter}));
    EXPECT_EQ(texts[6], (PlannedText{"비  고", {195, 96, 0}, TextAnchor::MiddleCenter}));
    EXPECT_EQ(texts[7], (PlannedText{"소    계", {82.5, 88, 0}, TextAnchor::MiddleCenter}));
    EXPECT_EQ(texts[8], (PlannedText{"", {158, 88, 0}, TextAnchor::MiddleRight}));
    EXPECT_EQ(texts[9], (PlannedText{"총    계", {35, 80, 0}, TextAnchor::MiddleCenter}));
    EXPECT_THAT(RowLines(steps), ::testing::ElementsAre(std::pair{10.0, 100.0}, std::pair{10.0, 92.0},
                                                        std::pair{10.0, 84.0}, std::pair{10.0, 76.0}));
    const auto lines = Lines(steps);
    ASSERT_EQ(lines.size(), 12u);
    const double edges[] = {0, 50, 95, 115, 130, 150, 175, 195};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(lines[4 + i], (PlannedLine{{10 + edges[i], 100, 0}, {10 + edges[i], 76, 0}, false}));
    }
    EXPECT_FALSE(lines[0].update);  // the top edge
    EXPECT_TRUE(lines[1].update);
}

TEST(SteelTable, RowsAndDivisions) {
    const ScheduleTable cells =
        Schedule({R("A", "200x20", "1000", "2", "SS400", "현장", "63"),
                  R("  ", "H-300x300x10x15", "6000", "0", "\"", {}, "1,234"), R("B", "BOLT M22", "", "8", {}, {}, {})});
    const auto steps = PlanSteelTable(cells, Settings());
    const auto texts = Texts(steps);
    EXPECT_EQ(*Find(texts, "A"), (PlannedText{"A", {13, 88, 0}, TextAnchor::MiddleLeft}));
    EXPECT_EQ(*Find(texts, "200x20"), (PlannedText{"200x20", {63, 88, 0}, TextAnchor::MiddleLeft}));
    EXPECT_EQ(*Find(texts, "1,000"), (PlannedText{"1,000", {122, 88, 0}, TextAnchor::MiddleRight}));
    EXPECT_EQ(*Find(texts, "2"), (PlannedText{"2", {138, 88, 0}, TextAnchor::MiddleRight}));
    EXPECT_EQ(*Find(texts, "63"), (PlannedText{"63", {158, 88, 0}, TextAnchor::MiddleRight}));
    EXPECT_EQ(*Find(texts, "SS400"), (PlannedText{"SS400", {172.5, 88, 0}, TextAnchor::MiddleCenter}));
    EXPECT_EQ(*Find(texts, "현장"), (PlannedText{"현장", {195, 88, 0}, TextAnchor::MiddleCenter}));
    // A division of blanks is written but starts no group; a quantity of 0 is an empty text.
    EXPECT_EQ(*Find(texts, "  "), (PlannedText{"  ", {13, 80, 0}, TextAnchor::MiddleLeft}));
    EXPECT_EQ(Find(texts, "소    계")->at.y, 72);
    EXPECT_EQ(*Find(texts, "1,297"), (PlannedText{"1,297", {158, 72, 0}, TextAnchor::MiddleRight}));
    EXPECT_EQ(Find(texts, "B")->at.y, 64);
    EXPECT_EQ(Find(texts, "소    계", 1)->at.y, 56);
    EXPECT_EQ(Find(texts, "총    계")->at.y, 48);
    EXPECT_EQ(*Find(texts, "1,297", 1), (PlannedText{"1,297", {158, 48, 0}, TextAnchor::MiddleRight}));
    // Row lines: inner ones leave the division column open.
    EXPECT_THAT(RowLines(steps),
                ::testing::ElementsAre(std::pair{10.0, 100.0}, std::pair{10.0, 92.0}, std::pair{60.0, 84.0},
                                       std::pair{60.0, 76.0}, std::pair{10.0, 68.0}, std::pair{60.0, 60.0},
                                       std::pair{10.0, 52.0}, std::pair{10.0, 44.0}));
    const auto rowsDrawn = std::count_if(steps.begin(), steps.end(),
                                         [](const TableStep& s) { return std::holds_alternative<RowDrawn>(s); });
    EXPECT_EQ(rowsDrawn, 3);
}

TEST(SteelTable, SplitAtTheRowLimit) {
    const ScheduleTable cells = Schedule({R("A", "1"), R({}, "2"), R({}, "3"), R({}, "4"), R({}, "5")});
    const auto steps = PlanSteelTable(cells, Settings(3));
    const auto texts = Texts(steps);
    EXPECT_EQ(Find(texts, "3")->at, (cad::Point3{63, 72, 0}));
    // The second table: 220 units right, its own header, rows 4 and 5, subtotal and total.
    EXPECT_EQ(Find(texts, "구    분", 1)->at, (cad::Point3{255, 96, 0}));
    EXPECT_EQ(Find(texts, "4")->at, (cad::Point3{283, 88, 0}));
    EXPECT_EQ(Find(texts, "5")->at, (cad::Point3{283, 80, 0}));
    EXPECT_EQ(Find(texts, "소    계")->at, (cad::Point3{302.5, 72, 0}));
    EXPECT_EQ(Find(texts, "총    계")->at, (cad::Point3{255, 64, 0}));
    const auto lines = Lines(steps);
    // Full line under row 3, then the first table's column lines down to it.
    EXPECT_THAT(RowLines(steps), ::testing::Contains(std::pair{10.0, 68.0}));
    EXPECT_THAT(lines, ::testing::Contains(PlannedLine{{205, 100, 0}, {205, 68, 0}, false}));
    EXPECT_THAT(lines, ::testing::Contains(PlannedLine{{230, 100, 0}, {230, 60, 0}, false}));
}

TEST(SteelTable, TableClosesWhenASubtotalReachedTheLimit) {
    // Rows 1, 2 and the subtotal before B make three: row B passes the limit and closes.
    const ScheduleTable cells = Schedule({R("A", "1"), R({}, "2"), R("B", "3"), R({}, "4")});
    const auto texts = Texts(PlanSteelTable(cells, Settings(3)));
    EXPECT_EQ(Find(texts, "3")->at.x, 63);
    EXPECT_EQ(Find(texts, "4")->at.x, 283);
}

TEST(SteelTable, LimitBelowOneKeepsOneTable) {
    const ScheduleTable cells = Schedule({R("A", "1"), R({}, "2"), R({}, "3")});
    for (double limit : {0.0, -1.0}) {
        const auto texts = Texts(PlanSteelTable(cells, Settings(limit)));
        EXPECT_EQ(Find(texts, "구    분", 1), nullptr);
    }
}

TEST(SteelTable, LastRowFillingATableLeavesTotalsInANewOne) {
    const ScheduleTable cells = Schedule({R("A", "1", {}, {}, {}, {}, "10"), R({}, "2", {}, {}, {}, {}, "20")});
    const auto steps = PlanSteelTable(cells, Settings(2));
    const auto texts = Texts(steps);
    EXPECT_EQ(Find(texts, "소    계")->at, (cad::Point3{302.5, 88, 0}));
    EXPECT_EQ(Find(texts, "30")->at, (cad::Point3{378, 88, 0}));
    EXPECT_EQ(Find(texts, "총    계")->at, (cad::Point3{255, 80, 0}));
}

TEST(SteelTable, ScaleMultipliesEveryDistance) {
    TableSettings s = Settings();
    s.scale = 2;
    s.rowHeight = 16;
    const auto steps = PlanSteelTable(ScheduleTable(), s);
    EXPECT_EQ(Texts(steps)[1].at, (cad::Point3{10 + 145, 92, 0}));
    EXPECT_EQ(Lines(steps)[0], (PlannedLine{{10, 100, 0}, {400, 100, 0}, false}));
}

}  // namespace
}  // namespace civil
