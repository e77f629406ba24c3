#include "civil/BearingTable.h"
#include "civil/FloodSection.h"
#include "civil/SlopeBenching.h"
#include "civil/SoilProperties.h"
#include "civil/TunnelSections.h"

#include <gmock/gmock.h>

#include <cmath>

namespace civil {
namespace {

using ::testing::ElementsAre;

// ---- tunnel sections --------------------------------------------------------------------

TEST(Tunnel, RadiusRanges) {
    const RadiusRange ranged = ReadRadiusRange("6000~6500");
    EXPECT_EQ(ranged.from, 6000);
    EXPECT_EQ(ranged.to, 6500);
    EXPECT_TRUE(ranged.ranged);
    const RadiusRange single = ReadRadiusRange("6000");
    EXPECT_EQ(single.from, 6000);
    EXPECT_EQ(single.to, 6000);
    EXPECT_FALSE(single.ranged);
    EXPECT_EQ(TunnelAngle("0"), 120);
    EXPECT_EQ(TunnelAngle("90"), 90);
}

TEST(Tunnel, DefaultsGiveSixSections) {
    const TunnelInputs inputs;
    ASSERT_TRUE(TunnelInputsUsable(inputs));
    const auto ranges = std::get<std::array<WholeRange, 3>>(TunnelRanges(inputs));
    const TunnelPlan plan = PlanTunnel(ranges, 300, 120, {1000, 2000, 0});
    ASSERT_EQ(plan.sections.size(), 6u);
    EXPECT_EQ(plan.sections[1].center, (cad::Point3{1000 + 19500, 2000, 0}));
    EXPECT_EQ(plan.sections[0].label, "R=6000");
    EXPECT_EQ(plan.sections[5].label, "R=6500");
    EXPECT_EQ(plan.sections[0].labelHeight, 450);
    const TunnelSection& s = plan.sections[0];
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].color, 1);
    EXPECT_NEAR(s.lines[0].to.x, 1000 + 6000 * std::cos(30 * TunnelPi / 180), 1e-9);
    // Crown, outer crown, 11 inner pairs and 6 outer pairs.
    ASSERT_EQ(s.arcs.size(), 2u + 22u + 12u);
    EXPECT_EQ(s.arcs[0], (TunnelArc{{1000, 2000, 0}, 6000, 30, 150, 7}));
    EXPECT_EQ(s.arcs[1], (TunnelArc{{1000, 2000, 0}, 6300, 30, 150, 3}));
    EXPECT_EQ(s.arcs[2].startDegrees, 150);
    EXPECT_EQ(s.arcs[2].endDegrees, 210);
    EXPECT_EQ(s.arcs[2].color, 2);
    EXPECT_EQ(s.arcs[3].startDegrees, -30);
    EXPECT_EQ(s.arcs[3].endDegrees, 30);
    // Each side arc starts where its crown ends.
    for (const TunnelArc& side : {s.arcs[2], s.arcs[24]}) {
        const double crown = side.color == 2 ? 6000 : 6300;
        const double a = side.startDegrees * TunnelPi / 180;
        const cad::Point3 start{side.center.x + side.radius * std::cos(a), side.center.y + side.radius * std::sin(a)};
        EXPECT_NEAR(start.x, 1000 + crown * std::cos(150 * TunnelPi / 180), 1e-6);
        EXPECT_NEAR(start.y, 2000 + crown * std::sin(150 * TunnelPi / 180), 1e-6);
    }
    EXPECT_EQ(plan.closingZoomFrom, (cad::Point3{1000 - 9750, 2000 + 9750, 0}));
    EXPECT_EQ(plan.closingZoomTo, (cad::Point3{1000 + 6 * 19500 - 9750, 2000 - 9750, 0}));
}

TEST(Tunnel, SingleRadiusIgnoresItsStep) {
    TunnelInputs inputs;
    inputs.radii[0] = "6000";
    inputs.steps[0] = "0";
    const auto ranges = std::get<std::array<WholeRange, 3>>(TunnelRanges(inputs));
    EXPECT_EQ(PlanTunnel(ranges, 300, 120, {}).sections.size(), 1u);
}

TEST(Tunnel, RefusedRanges) {
    struct Case {
        int box;
        QString radius;
        QString step;
    };
    const Case cases[] = {{0, "6000~6500", "0"}, {1, "4000~5000", "0.5"}, {0, "6000~40000", "100"},
                          {1, "0~100", "10"},    {0, "6500~6000", "100"}, {2, "-5~10", "5"}};
    for (const Case& c : cases) {
        TunnelInputs inputs;
        inputs.radii[c.box] = c.radius;
        inputs.steps[c.box] = c.step;
        EXPECT_TRUE(std::holds_alternative<TunnelInputError>(TunnelRanges(inputs))) << c.radius.toStdString();
    }
    TunnelInputs zero;
    zero.thickness = "0";
    EXPECT_FALSE(TunnelInputsUsable(zero));
}

// ---- slope benching ---------------------------------------------------------------------

TEST(Benching, StraightSlopeGivesFourSteps) {
    const BenchingResult r = WalkBenches({{{0, 8, 0}, {4, 0, 0}}}, {4, 0.5, 1.0});
    ASSERT_EQ(r.steps.size(), 4u);
    EXPECT_EQ(r.steps[0], (BenchStep{{0, 8, 0}, {0, 6, 0}, {1, 6, 0}}));
    EXPECT_EQ(r.steps[3].foot, (cad::Point3{3, 0, 0}));
    EXPECT_DOUBLE_EQ(r.area, 4);
    EXPECT_EQ(r.textPoint, (cad::Point3{4, -0.5, 0}));
    EXPECT_EQ(r.end, WalkEnd::Descended);
}

TEST(Benching, ShallowDropDrawsNothing) {
    const BenchingResult r = WalkBenches({{{0, 1, 0}, {0.2, 0.7, 0}}}, {4, 0.6, 1.0});
    EXPECT_TRUE(r.steps.empty());
    EXPECT_EQ(r.area, 0);
    EXPECT_EQ(r.textPoint, (cad::Point3{0, 0.4, 0}));
}

TEST(Benching, GentleStepIsSkippedAndTheWalkGoesOn) {
    // A steep drop, then a long gentle run: the gentle step adds nothing.
    const std::vector<GroundLine> ground = {{{0, 10, 0}, {0.5, 8, 0}}, {{0.5, 8, 0}, {12.5, 7, 0}}};
    const BenchingResult r = WalkBenches(ground, {4, 1, 0.2});
    ASSERT_FALSE(r.steps.empty());
    EXPECT_EQ(r.steps[0].top, (cad::Point3{0, 10, 0}));
    for (const BenchStep& s : r.steps) EXPECT_GE(s.ground.y, 7.0);
    EXPECT_NE(r.end, WalkEnd::NoProgress);
}

TEST(Benching, EndsWithoutGroundOrSteepness) {
    // No ground under the probe: a gap after the first line.
    const BenchingResult gap = WalkBenches({{{0, 8, 0}, {1, 6, 0}}, {{40, 2, 0}, {41, 0, 0}}}, {4, 0.5, 0.1});
    EXPECT_EQ(gap.end, WalkEnd::NoGround);
    // Only a horizontal line: nothing steep, no walk.
    const BenchingResult flat = WalkBenches({{{0, 5, 0}, {10, 5, 0}}}, {4, 0.5, 1});
    EXPECT_EQ(flat.end, WalkEnd::NothingSteep);
    EXPECT_TRUE(flat.steps.empty());
    EXPECT_EQ(WalkBenches({}, {4, 0.5, 1}).end, WalkEnd::NothingSteep);
    // Vertical ground straight under the top: the riser goes below the ground and the walk ends.
    const BenchingResult wall = WalkBenches({{{0, 8, 0}, {0, 0, 0}}}, {4, 0.5, 1});
    EXPECT_EQ(wall.end, WalkEnd::BelowGround);
}

TEST(Benching, FirstLineInOrderGivesTheGround) {
    const std::vector<GroundLine> lines = {{{5, 10, 0}, {5, 0, 0}}, {{2, 10, 0}, {2, 0, 0}}};
    EXPECT_EQ(ProbeGround(lines, 0, 5), (cad::Point3{5, 5, 0}));
    EXPECT_EQ(ProbeGround(lines, 30, 5), std::nullopt);
}

TEST(Benching, InputChecks) {
    EXPECT_FALSE(CheckBenchingInputs("4", "0.6", "1.0", "0.25"));
    EXPECT_TRUE(CheckBenchingInputs("4a", "0.6", "1.0", "0.25"));
    EXPECT_TRUE(CheckBenchingInputs("4", "0", "1.0", "0.25"));
    EXPECT_TRUE(CheckBenchingInputs("4", "0.6", "-1", "0.25"));
    EXPECT_TRUE(CheckBenchingInputs("4", "0.6", "1", ""));
    EXPECT_EQ(CheckBenchingInputs("", "1", "1", "1")->title, "층따기 입력오류");
}

// ---- bearing table ----------------------------------------------------------------------

std::vector<cad::Point3> TwoStraightRows() {
    std::vector<cad::Point3> points;
    for (int i = 0; i < 6; ++i) points.push_back({100.0 + 10 * i, 250, 0});
    for (int i = 0; i < 6; ++i) points.push_back({100.0 + 10 * i, 240, 0});
    return points;
}

TEST(Bearings, RowsColumnsAndDistances) {
    const BearingSettings settings;
    const auto points = TwoStraightRows();
    EXPECT_EQ(FirstNorthingText(points, settings.pattern), "250.000");
    const BearingTablePlan plan = PlanBearingTable(points, {0, 0, 0}, settings, 2.0);
    ASSERT_EQ(plan.rows.size(), 12u);
    EXPECT_EQ(plan.rows[0].northing, (BearingText{"250.000", {0, -0.65, 0}, 7}));
    EXPECT_EQ(plan.rows[0].easting, (BearingText{"100.000", {2.4, -0.65, 0}, 7}));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(plan.rows[i].distance);
    for (int i = 6; i < 12; ++i) {
        ASSERT_TRUE(plan.rows[i].distance);
        EXPECT_EQ(plan.rows[i].distance->text, "10.000");
        EXPECT_EQ(plan.rows[i].distance->color, 2);
        EXPECT_DOUBLE_EQ(plan.rows[i].distance->at.x, 4.8);
    }
    for (const BearingRow& row : plan.rows) EXPECT_EQ(row.northing.color, 7);
    EXPECT_THAT(plan.headers, ElementsAre(BearingText{"X", {0, 0, 0}, 3}, BearingText{"Y", {2.4, 0, 0}, 3},
                                          BearingText{"Distance", {4.8, 0, 0}, 3}));
    EXPECT_EQ(plan.markerCenter, (cad::Point3{-0.25, 0.65, 0}));
    EXPECT_EQ(plan.markerRadius, 0.125);
}

TEST(Bearings, ChangedDirectionIsColoured) {
    auto points = TwoStraightRows();
    points[3].y += 1;  // bearing 4 of the first row is off its line
    const BearingTablePlan plan = PlanBearingTable(points, {0, 0, 0}, BearingSettings{}, 1.0);
    std::vector<int> flagged;
    for (int i = 0; i < 12; ++i)
        if (plan.rows[i].northing.color == 6) flagged.push_back(i + 1);
    // The segments ending at bearings 4, 5 and 6 each turn against the one before; the first
    // segment of the second row only sets the reference again.
    EXPECT_THAT(flagged, ElementsAre(4, 5, 6));
    EXPECT_EQ(plan.rows[3].easting.color, 6);
}

TEST(Bearings, VerticalSegmentsCountAsDirectionZero) {
    std::vector<cad::Point3> points;
    for (int i = 0; i < 3; ++i) points.push_back({0, 10.0 * i, 0});
    for (int i = 0; i < 3; ++i) points.push_back({5, 10.0 * i, 0});
    const BearingTablePlan plan = PlanBearingTable(points, {0, 0, 0}, BearingSettings{}, 1.0);
    for (const BearingRow& row : plan.rows) EXPECT_EQ(row.northing.color, 7);
}

// ---- flood sections ---------------------------------------------------------------------

TEST(Flood, SectionVertices) {
    EXPECT_THAT(FloodSectionVertices({"0", "10", "20"}, {"5", "", "1,5"}, 100, 50, 2, 0.5),
                ElementsAre(100, 52.5, 120, 50, 140, 50.5));
    EXPECT_EQ(FloodColours().size(), 8u);
    EXPECT_EQ(FloodColours()[7].name, "Gray");
    EXPECT_EQ(FloodColours()[7].color, 8);
    EXPECT_EQ(FloodColours()[7].red, 128);
}

// ---- soil and stations ------------------------------------------------------------------

TEST(Soil, PropertiesLabel) {
    EXPECT_EQ(SoilPropertiesLabel("30", false), "Ф = 36 ,  Ks = 2,749");
    EXPECT_EQ(SoilPropertiesLabel("30", true), "Ф = 34 ,  Ks = 2,749");
    EXPECT_EQ(SoilPropertiesLabel("0", false), "Ф = 15 ,  Ks = ");
    EXPECT_EQ(SoilPropertiesLabel("-5", false), std::nullopt);
}

TEST(Soil, StationTextsAreJoined) {
    EXPECT_DOUBLE_EQ(StationValue("1", "23.5"), 123.5);
    EXPECT_DOUBLE_EQ(StationValue("12", "345.67"), 12345.67);
    EXPECT_DOUBLE_EQ(StationValue("0", "000.00"), 0);
}

}  // namespace
}  // namespace civil
