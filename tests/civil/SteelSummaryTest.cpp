#include "civil/SteelSummary.h"

#include "SteelFixture.h"

#include <gmock/gmock.h>

namespace civil {
namespace {

using civiltest::R;
using civiltest::Schedule;
using ::testing::ElementsAre;
using Cells = std::vector<QString>;

TEST(SteelSummary, PlatesByThicknessAndMaterial) {
    RememberedMaterials remembered;
    const ScheduleTable cells = Schedule(
        {R("A", "200x12", "1200", "1", "SS400", {}, "226"), R({}, "150x12", "1200", "1", "SS400", {}, "170"),
         R({}, "150x12", "100", "1", "SM490", {}, "14"), R({}, "H-300x300x10x15", "6000", "1", "SS400", {}, "564"),
         R({}, "200x20", "1000", "1", "\"", {}, "31"), R({}, "200x10", "1000", "1", "SS400", {}, "157")});
    const SteelSummary s = BuildSteelSummary(cells, remembered);
    EXPECT_THAT(s.plates,
                ElementsAre(Cells{" 20", "SM490", "31"}, Cells{" 12", "SS400", "396"}, Cells{" 12", "SM490", "14"},
                            Cells{" 10", "SS400", "157"}, Cells{"TOTAL", "", "598"}));
    EXPECT_THAT(s.sections, ElementsAre(Cells{"H-300x300x10x15", "564"}, Cells{"TOTAL", "564"}));
    EXPECT_THAT(s.divisions, ElementsAre(Cells{"A", "1,162"}, Cells{"TOTAL", "1,162"}));
    EXPECT_EQ(s.totalWeightCaption, "전체강중량   1,162 (kg)");
    EXPECT_EQ(remembered.LastPlateMaterial, "SS400");
}

TEST(SteelSummary, StudsAndBoltsByKey) {
    RememberedMaterials remembered;
    const ScheduleTable cells =
        Schedule({R({}, "BOLT M20", "60", "1,200", "F10T"), R({}, "STUD Φ19", "100", "10", "SS400"),
                  R({}, "STUD Φ19", "100", "5", "\""), R({}, "BOLT M20", "60", "8", "\""),
                  R({}, "BOLT M22", "80", "4", "\""), R({}, "BOLT", "60", "4", "F8T")});
    const SteelSummary s = BuildSteelSummary(cells, remembered);
    EXPECT_THAT(s.fasteners, ElementsAre(Cells{"STUD", "Φ19x100", "15", "SS400"}, Cells{"BOLT", "M22x80", "4", "F10T"},
                                         Cells{"BOLT", "M20x60", "1,208", "F10T"}));
    EXPECT_EQ(remembered.LastBoltMaterial, "F10T");
}

TEST(SteelSummary, DittoResolvesAcrossSummariesForPlatesOnly) {
    RememberedMaterials remembered;
    const ScheduleTable first = Schedule({R({}, "200x12", "1", "1", "\"", {}, "5")});
    EXPECT_EQ(BuildSteelSummary(first, remembered).plates[0][1], QString());
    const ScheduleTable second = Schedule({R({}, "200x12", "1", "1", "SM520", {}, "5")});
    BuildSteelSummary(second, remembered);
    EXPECT_EQ(BuildSteelSummary(first, remembered).plates[0][1], "SM520");
    const ScheduleTable stud = Schedule({R({}, "STUD Φ19", "100", "1", "\"")});
    EXPECT_EQ(BuildSteelSummary(stud, remembered).fasteners[0][3], "\"");
}

TEST(SteelSummary, SectionsKeepLetterCaseAndDivisionsRepeat) {
    RememberedMaterials remembered;
    const ScheduleTable cells = Schedule(
        {R("WEB", "h-300x300x10x15", "1", "1", {}, {}, "10"), R({}, "H-300x300x10x15", "1", "1", {}, {}, "20"),
         R("FLANGE", "H-300x300x10x15", "1", "1", {}, {}, "30"), R("WEB", "L-100x100x10", "1", "1", {}, {}, "1,234")});
    const SteelSummary s = BuildSteelSummary(cells, remembered);
    EXPECT_THAT(s.sections, ElementsAre(Cells{"L-100x100x10", "1,234"}, Cells{"h-300x300x10x15", "10"},
                                        Cells{"H-300x300x10x15", "50"}, Cells{"TOTAL", "1,294"}));
    EXPECT_THAT(s.divisions,
                ElementsAre(Cells{"WEB", "30"}, Cells{"FLANGE", "30"}, Cells{"WEB", "1,234"}, Cells{"TOTAL", "1,294"}));
}

TEST(SteelSummary, RowsAboveTheFirstDivisionCountInTheTotal) {
    RememberedMaterials remembered;
    const ScheduleTable cells =
        Schedule({R({}, "200x10", "1", "1", "SS400", {}, "100"), R("WEB", "200x10", "1", "1", "SS400", {}, "50")});
    const SteelSummary s = BuildSteelSummary(cells, remembered);
    EXPECT_THAT(s.divisions, ElementsAre(Cells{"", "100"}, Cells{"WEB", "50"}, Cells{"TOTAL", "150"}));
    EXPECT_EQ(s.totalWeightCaption, "전체강중량   150 (kg)");
}

TEST(SteelSummary, EmptySchedule) {
    RememberedMaterials remembered;
    const SteelSummary s = BuildSteelSummary(ScheduleTable(), remembered);
    EXPECT_THAT(s.plates, ElementsAre(Cells{"TOTAL", "", ""}));
    EXPECT_THAT(s.sections, ElementsAre(Cells{"TOTAL", ""}));
    EXPECT_THAT(s.divisions, ElementsAre(Cells{"TOTAL", ""}));
    EXPECT_TRUE(s.fasteners.empty());
    EXPECT_EQ(s.totalWeightCaption, "전체강중량    (kg)");
    EXPECT_EQ(s.paintAreaCaption, " (m²)");
}

TEST(SteelSummary, FaultyPlatesNeitherHangNorDivideByZero) {
    RememberedMaterials remembered;
    const ScheduleTable cells =
        Schedule({R({}, "200", "1", "1", "SS400", {}, "7"), R({}, "200x0", "1", "1", "SS400", {}, "3"),
                  R({}, "200x10", "1", "1", "SS400", {}, "157")});
    const SteelSummary s = BuildSteelSummary(cells, remembered);
    EXPECT_THAT(s.plates,
                ElementsAre(Cells{" 10", "SS400", "157"}, Cells{" 0", "SS400", "3"}, Cells{"TOTAL", "", "160"}));
    EXPECT_EQ(s.paintAreaCaption, "4 (m²)");
    EXPECT_THAT(s.divisions, ElementsAre(Cells{"", "167"}, Cells{"TOTAL", "167"}));
}

TEST(SteelSummary, WholeNumberReading) {
    EXPECT_EQ(WholeNumber(""), 0.0f);
    EXPECT_EQ(WholeNumber("1,234"), 1234.0f);
    EXPECT_EQ(WholeNumber("62.8"), 63.0f);
    EXPECT_EQ(WholeNumber(" 12"), 12.0f);
    EXPECT_EQ(WholeNumber("1/2"), 1.0f);
}

}  // namespace
}  // namespace civil
