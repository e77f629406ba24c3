/*
 * Checks the list that tallies (mark, diameter) readings. Each analysis runs Prepare, then Record
 * for each reading, then Finish. The rows then hold one entry per distinct pair with its count and
 * a check for errors, plus a summary of rows and errors that turns red when any error exists. Grid
 * rows include a header row, a fresh or cleared list shows one empty row below it, and pairs keep
 * adding up across analyses until Clear.
 */
#include "rebar/DiameterCheckList.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace rebar {
namespace {

using Reading = std::pair<QString, QString>;
// Remark value for a row counted as an error.
const QString kCheck = QStringLiteral("√");

// The call order every analysis in these tests follows.
void Analyse(DiameterCheckList& list, const std::vector<Reading>& readings) {
    list.Prepare();
    for (const auto& [mark, dia] : readings) list.Record(mark, dia);
    list.Finish();
}

struct AnalysisCase {
    const char* name;
    std::vector<Reading> readings;
    std::vector<CheckRow> rows;
    QString summary;
    QColor colour;
};

class CheckListAnalysis : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(CheckListAnalysis, RowsSummaryAndColour) {
    const AnalysisCase& c = GetParam();
    DiameterCheckList list;
    Analyse(list, c.readings);
    EXPECT_EQ(list.Rows(), c.rows);
    EXPECT_EQ(list.Summary(), c.summary);
    EXPECT_EQ(list.SummaryColour(), c.colour);
    EXPECT_FALSE(list.HasEmptyRow());
    // After an analysis the grid holds the header plus one row per pair, with no empty row left.
    EXPECT_EQ(list.GridRows(), 1 + static_cast<int>(c.rows.size()));
}

// When one mark meets two diameters, only the later one is checked. A "*" row is checked, and so
// is the labelled row that follows it. The empty mark is kept as a mark, and marks differ by case,
// with "A1" sorting before "a1".
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckListAnalysis,
    ::testing::Values(
        AnalysisCase{"samePairCounts",
                     {{"5", "D13"}, {"5", "D13"}},
                     {{"5", "D13", "2", ""}},
                     "Total : 1 , Error : 0",
                     Qt::black},
        AnalysisCase{"secondDiameterIsChecked",
                     {{"5", "D13"}, {"5", "D16"}, {"5", "D13"}},
                     {{"5", "D13", "2", ""}, {"5", "D16", "1", kCheck}},
                     "Total : 2 , Error : 1",
                     Qt::red},
        AnalysisCase{"missingLabelThenLabel",
                     {{"7", "*"}, {"7", "D19"}},
                     {{"7", "*", "1", kCheck}, {"7", "D19", "1", kCheck}},
                     "Total : 2 , Error : 2",
                     Qt::red},
        AnalysisCase{
            "emptyMarkIsAMark", {{"", "D13"}, {"", "D13"}}, {{"", "D13", "2", ""}}, "Total : 1 , Error : 0", Qt::black},
        AnalysisCase{"marksCaseSensitive",
                     {{"a1", "D13"}, {"A1", "D16"}},
                     {{"A1", "D16", "1", ""}, {"a1", "D13", "1", ""}},
                     "Total : 2 , Error : 0",
                     Qt::black},
        AnalysisCase{"noMarksLeavesTheHeaderAlone", {}, {}, "Total : 0 , Error : 0", Qt::black}),
    [](const auto& info) { return std::string(info.param.name); });

// The header cells come from the list itself. Clear drops the rows and the summary and brings back
// the empty row.
TEST(DiameterCheckList, FreshAndClearedListShowHeaderAndOneEmptyRow) {
    DiameterCheckList list;
    EXPECT_EQ(list.GridRows(), 2);
    EXPECT_TRUE(list.HasEmptyRow());
    EXPECT_EQ(list.Cell(0, 0), QStringLiteral("번  호"));
    EXPECT_EQ(list.Cell(0, 3), QStringLiteral("비고"));
    EXPECT_EQ(list.Cell(1, 0), QString());
    EXPECT_TRUE(list.Summary().isEmpty());

    Analyse(list, {{"5", "D13"}});
    list.Clear();
    EXPECT_EQ(list.GridRows(), 2);
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_TRUE(list.Summary().isEmpty());
}

TEST(DiameterCheckList, SecondAnalysisAddsToKnownPairsAndKeepsRows) {
    DiameterCheckList list;
    Analyse(list, {{"5", "D13"}, {"3", "*"}});
    // The second run adds to the first. 5/D13 counts 2, mark 3 ends with both "*" and D10 checked,
    // and D22 makes mark 5 an error, giving 5 rows and 3 errors.
    Analyse(list, {{"5", "D13"}, {"5", "D22"}, {"3", "D10"}, {"1", "D16"}});
    EXPECT_EQ(list.Rows(), (std::vector<CheckRow>{{"1", "D16", "1", ""},
                                                  {"3", "*", "1", kCheck},
                                                  {"3", "D10", "1", kCheck},
                                                  {"5", "D13", "2", ""},
                                                  {"5", "D22", "1", kCheck}}));
    EXPECT_EQ(list.Summary(), QStringLiteral("Total : 5 , Error : 3"));
}

TEST(DiameterCheckList, AnAnalysisWithoutMarksOnAHeaderOnlyListBringsBackTheEmptyRowFirst) {
    DiameterCheckList list;
    // An analysis with no marks removes the empty row and leaves only the header. The next Prepare
    // restores the empty row and the first Record fills it, so the grid stays at 2.
    Analyse(list, {});
    EXPECT_EQ(list.GridRows(), 1);
    list.Prepare();
    EXPECT_TRUE(list.HasEmptyRow());
    list.Record("2", "D25");
    EXPECT_FALSE(list.HasEmptyRow());
    EXPECT_EQ(list.GridRows(), 2);
}

TEST(DiameterCheckList, CountsGrowBeyondOneDigit) {
    DiameterCheckList list;
    list.Prepare();
    for (int i = 0; i < 12; ++i) list.Record("9", "H29");
    list.Finish();
    // The count is text and grows past "9".
    EXPECT_EQ(list.Rows().front().count, QStringLiteral("12"));
}

TEST(DiameterCheckList, GenericSortPutsNumbersByValueBeforeTexts) {
    DiameterCheckList list;
    Analyse(list, {{"B1", "D13"}, {"10", "D13"}, {"A", "D13"}, {"2", "D13"}, {"1.5", "D13"}});
    auto marks = [&] {
        QStringList m;
        for (const CheckRow& r : list.Rows()) m << r.mark;
        return m;
    };
    // Numeric marks order by value (1.5, 2, 10) and come before text marks. Descending reverses
    // the whole order.
    EXPECT_EQ(marks(), (QStringList{"1.5", "2", "10", "A", "B1"}));
    list.Sort(0, false);
    EXPECT_EQ(marks(), (QStringList{"B1", "A", "10", "2", "1.5"}));
}

TEST(DiameterCheckList, ResortDirectionFollowsFirstAndLastDiameter) {
    DiameterCheckList list;
    // The answer compares the diameters of the first and last rows. An empty list has neither, so
    // it gives nullopt.
    EXPECT_EQ(list.ResortAscending(), std::nullopt);
    Analyse(list, {{"1", "D16"}, {"2", "D13"}, {"3", "D22"}});
    EXPECT_EQ(list.ResortAscending(), std::optional<bool>(false));  // D16 < D22
    list.Sort(1, false);
    EXPECT_EQ(list.Rows().front().diameter, QStringLiteral("D22"));
    EXPECT_EQ(list.ResortAscending(), std::optional<bool>(true));  // D22 > D13
    list.Sort(1, true);
    EXPECT_EQ(list.Rows().front().diameter, QStringLiteral("D13"));
    EXPECT_EQ(list.ResortAscending(), std::optional<bool>(false));
}

TEST(DiameterCheckList, SortingEqualKeysKeepsTheirOrder) {
    DiameterCheckList list;
    Analyse(list, {{"1", "D13"}, {"2", "D13"}, {"3", "D13"}});
    // The sort is stable: rows with equal diameters keep their mark order.
    list.Sort(1, true);
    EXPECT_EQ(list.Rows()[0].mark, QStringLiteral("1"));
    EXPECT_EQ(list.Rows()[2].mark, QStringLiteral("3"));
}

}  // namespace
}  // namespace rebar
