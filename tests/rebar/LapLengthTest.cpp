/*
 * Checks the lap-length calculator. ComputeLapTable builds a fourteen-entry table from LapInputs,
 * and LapLengthOf gives the lap for one bar diameter and position. RefreshedLapBoxes and
 * UserLapTable move values between that table and its text boxes. The parameterised suites pin the
 * default printed tables and show how each odd or out-of-range input string changes the D22
 * general lap, where std::nullopt means the inputs are refused. The user-table tests show that
 * Store reads the boxes only while shown is true, and that refreshing under a non-User method
 * clears shown.
 */
#include "rebar/LapLength.h"

#include <gmock/gmock.h>

namespace rebar {
namespace {

// One row of the table suite; name becomes the generated test's suffix, so it must be unique and
// usable as an identifier.
struct TableCase {
    const char* name;
    LapMethod method;
    DesignStandard standard;
    // Fourteen laps: the first seven are General bars and the last seven Top bars, with D22 at
    // index 3 and index 10 (1120 and 1460 for generalRailway, matching TopBarsUnderGeneralMethod).
    LapTable<double> expected;
};

class LapTables : public ::testing::TestWithParam<TableCase> {};

// A default LapInputs with only method and standard changed; the comparison is exact double
// equality over all fourteen entries.
TEST_P(LapTables, DefaultMaterialsGiveThePrintedTable) {
    const TableCase& c = GetParam();
    LapInputs in;
    in.method = c.method;
    in.standard = c.standard;
    const std::optional<LapTable<double>> table = ComputeLapTable(in);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(*table, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, LapTables,
    ::testing::Values(TableCase{"formulaRailway",
                                LapMethod::Formula,
                                DesignStandard::Railway,
                                {390, 390, 470, 680, 780, 990, 1230, 400, 500, 610, 880, 1020, 1290, 1590}},
                      TableCase{"formulaConcrete",
                                LapMethod::Formula,
                                DesignStandard::Concrete,
                                {390, 390, 440, 640, 750, 940, 1170, 390, 480, 580, 830, 970, 1230, 1510}},
                      TableCase{"generalRailway",
                                LapMethod::General,
                                DesignStandard::Railway,
                                {520, 650, 770, 1120, 1280, 1440, 1610, 670, 840, 1010, 1460, 1670, 1880, 2090}},
                      TableCase{"generalConcrete",
                                LapMethod::General,
                                DesignStandard::Concrete,
                                {490, 610, 740, 1070, 1220, 1370, 1530, 640, 800, 960, 1390, 1580, 1780, 1980}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LapLength, NominalDiameters) {
    EXPECT_EQ(NominalBarDiameter(13), 1.27f);
    EXPECT_EQ(NominalBarDiameter(32), 3.18f);
    EXPECT_EQ(NominalBarDiameter(10), 0.0f);
}

// d22General is std::nullopt where LapLengthOf must refuse the inputs.
struct InputCase {
    const char* name;
    LapInputs inputs;
    std::optional<double> d22General;
};

// Starts from the defaults so each case differs only in the fields it sets; only captureless
// lambdas convert to this function pointer.
LapInputs With(void (*change)(LapInputs&)) {
    LapInputs in;
    change(in);
    return in;
}

class LapInputChanges : public ::testing::TestWithParam<InputCase> {};

TEST_P(LapInputChanges, D22GeneralLap) {
    const InputCase& c = GetParam();
    // Every case measures the same bar, D22 in the General position; with defaults this is
    // formulaRailway index 3, 680.
    EXPECT_EQ(LapLengthOf(c.inputs, NominalBarDiameter(22), BarPosition::General), c.d22General);
}

// fy that is zero, empty or negative gives 390, but fy beyond 16 bits refuses. fck refuses when
// zero, negative, beyond 32767 or rounding to zero (0.5), while a leading blank and a half
// rounding to even (240.5) leave the default 680.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LapInputChanges,
    ::testing::Values(InputCase{"defaults", LapInputs{}, 680},
                      InputCase{"fyZero", With([](LapInputs& i) { i.fy = "0"; }), 390},
                      InputCase{"fyEmpty", With([](LapInputs& i) { i.fy = ""; }), 390},
                      InputCase{"fyNegative", With([](LapInputs& i) { i.fy = "-3000"; }), 390},
                      InputCase{"fyBeyond16Bit", With([](LapInputs& i) { i.fy = "40000"; }), std::nullopt},
                      InputCase{"fckZero", With([](LapInputs& i) { i.fck = "0"; }), std::nullopt},
                      InputCase{"fckRoundsToZero", With([](LapInputs& i) { i.fck = "0.5"; }), std::nullopt},
                      InputCase{"fckNegative", With([](LapInputs& i) { i.fck = "-240"; }), std::nullopt},
                      InputCase{"fckBeyond16Bit", With([](LapInputs& i) { i.fck = "32768"; }), std::nullopt},
                      InputCase{"fckWithLeadingBlank", With([](LapInputs& i) { i.fck = " 240"; }), 680},
                      InputCase{"fckHalfRoundsToEven", With([](LapInputs& i) { i.fck = "240.5"; }), 680},
                      InputCase{"coverZeroFormula", With([](LapInputs& i) { i.cover = "0"; }), std::nullopt},
                      InputCase{"spacingEmptyFormula", With([](LapInputs& i) { i.spacing = ""; }), std::nullopt},
                      InputCase{"coverZeroGeneral", With([](LapInputs& i) {
                                    // Under General a zero cover, which Formula refuses, still
                                    // gives 1120, the generalRailway D22 General entry.
                                    i.cover = "0";
                                    i.method = LapMethod::General;
                                }),
                                1120},
                      InputCase{"higherFy", With([](LapInputs& i) { i.fy = "4000"; }), 900},
                      InputCase{"smallCoverBounded", With([](LapInputs& i) { i.cover = "30"; }), 1250}),
    [](const auto& info) { return std::string(info.param.name); });

// Expected values match the suite rows: generalRailway index 10 is 1460, and generalConcrete
// indices 3 and 10 are 1070 and 1390.
TEST(LapLength, TopBarsUnderGeneralMethod) {
    LapInputs in;
    in.method = LapMethod::General;
    EXPECT_EQ(LapLengthOf(in, NominalBarDiameter(22), BarPosition::Top), 1460);
    in.standard = DesignStandard::Concrete;
    EXPECT_EQ(LapLengthOf(in, NominalBarDiameter(22), BarPosition::General), 1070);
    EXPECT_EQ(LapLengthOf(in, NominalBarDiameter(22), BarPosition::Top), 1390);
}

// A refused input gives no table and no boxes, and RefreshedLapBoxes leaves user.shown as it was.
TEST(LapLength, InvalidInputsGiveNoTableAndKeepTheBoxes) {
    LapInputs in;
    in.cover = "0";
    UserLapTable user;
    user.shown = true;
    EXPECT_EQ(ComputeLapTable(in), std::nullopt);
    EXPECT_EQ(RefreshedLapBoxes(in, user), std::nullopt);
    EXPECT_TRUE(user.shown);
}

// Under the User method the boxes are the stored values as text, entries never set read "0", and
// shown becomes true. Switching back to the defaults shows the computed table again (index 6 of
// formulaRailway is 1230) and clears shown.
TEST(LapLength, RefreshShowsTheUserTableOrTheComputedOne) {
    UserLapTable user;
    user.values[0] = 450;
    user.values[13] = -7;
    LapInputs in;
    in.method = LapMethod::User;
    in.fck = "0";  // the materials do not matter for the user table
    auto boxes = RefreshedLapBoxes(in, user);
    ASSERT_TRUE(boxes);
    EXPECT_EQ((*boxes)[0], QStringLiteral("450"));
    EXPECT_EQ((*boxes)[1], QStringLiteral("0"));
    EXPECT_EQ((*boxes)[13], QStringLiteral("-7"));
    EXPECT_TRUE(user.shown);

    in = LapInputs{};
    boxes = RefreshedLapBoxes(in, user);
    ASSERT_TRUE(boxes);
    EXPECT_EQ((*boxes)[6], QStringLiteral("1230"));
    EXPECT_FALSE(user.shown);
}

// Store rounds halves to even (390.5 to 390, 391.5 to 392), keeps the old entry when a box
// overflows 16 bits, and stores 0 for text that is not a number. The first call shows that shown
// starts false and values start at 0.
TEST(LapLength, StoringTheUserTable) {
    LapTable<QString> boxes;
    boxes.fill(QStringLiteral("500"));
    boxes[1] = QStringLiteral("390.5");  // halves go to the even neighbour
    boxes[2] = QStringLiteral("391.5");
    boxes[3] = QStringLiteral("40000");  // does not fit: the entry stays
    boxes[4] = QStringLiteral("abc");    // reads as 0

    UserLapTable user;
    user.values[3] = 123;
    user.Store(boxes);  // not shown: nothing is taken
    EXPECT_EQ(user.values[0], 0);

    user.shown = true;
    user.Store(boxes);
    EXPECT_EQ(user.values[0], 500);
    EXPECT_EQ(user.values[1], 390);
    EXPECT_EQ(user.values[2], 392);
    EXPECT_EQ(user.values[3], 123);
    EXPECT_EQ(user.values[4], 0);
}

}  // namespace
}  // namespace rebar
