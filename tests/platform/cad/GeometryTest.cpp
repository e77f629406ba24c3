#include "CadFixture.h"

#include <cmath>
#include <numbers>

using namespace cad;

namespace {

class GeometryTest : public CadFixture {
protected:
    static void expectPoints(const std::vector<double>& got, const std::vector<double>& want) {
        ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
    }
};

TEST_F(GeometryTest, LineLineMeetsOnceAndNotAtAnotherElevationOrWhenCollinear) {
    auto a = ms->AddLine({0, 0, 0}, {10, 10, 0});
    auto b = ms->AddLine({0, 10, 0}, {10, 0, 0});
    expectPoints(a->IntersectWith(*b), {5, 5, 0});
    auto high = ms->AddLine({0, 10, 5}, {10, 0, 5});
    expectPoints(a->IntersectWith(*high), {});
    auto overlap = ms->AddLine({2, 2, 0}, {20, 20, 0});
    expectPoints(a->IntersectWith(*overlap), {});
    auto apart = ms->AddLine({20, 0, 0}, {30, 0, 0});
    expectPoints(a->IntersectWith(*apart), {});
}

TEST_F(GeometryTest, EndPointsCountAsMeeting) {
    auto a = ms->AddLine({0, 0, 0}, {10, 0, 0});
    auto touching = ms->AddLine({10, 0, 0}, {10, 10, 0});
    expectPoints(a->IntersectWith(*touching), {10, 0, 0});
    auto probe = ms->AddLine({5, -5, 0}, {5, 0, 0});  // ends exactly on a
    expectPoints(probe->IntersectWith(*a), {5, 0, 0});
}

TEST_F(GeometryTest, LineCircleGivesPointsAlongTheLineFromItsStart) {
    auto c = ms->AddCircle({0, 0, 0}, 5);
    auto l = ms->AddLine({10, 0, 0}, {-10, 0, 0});
    expectPoints(l->IntersectWith(*c), {5, 0, 0, -5, 0, 0});
    auto reversed = ms->AddLine({-10, 0, 0}, {10, 0, 0});
    expectPoints(reversed->IntersectWith(*c), {-5, 0, 0, 5, 0, 0});
    auto tangent = ms->AddLine({-10, 5, 0}, {10, 5, 0});
    expectPoints(tangent->IntersectWith(*c), {0, 5, 0});
}

TEST_F(GeometryTest, ArcsMeetOnlyWithinTheirSweep) {
    auto upper = ms->AddArc({0, 0, 0}, 5, 0, std::numbers::pi);  // upper half
    auto l = ms->AddLine({-10, 3, 0}, {10, 3, 0});
    expectPoints(l->IntersectWith(*upper), {-4, 3, 0, 4, 3, 0});
    auto below = ms->AddLine({-10, -3, 0}, {10, -3, 0});
    expectPoints(below->IntersectWith(*upper), {});
    auto other = ms->AddCircle({8, 0, 0}, 5);
    expectPoints(upper->IntersectWith(*other), {4, 3, 0});
    auto arc2 = ms->AddArc({8, 0, 0}, 5, std::numbers::pi, 2 * std::numbers::pi);  // lower half
    expectPoints(upper->IntersectWith(*arc2), {});
}

TEST_F(GeometryTest, PolylineSegmentsMeetInOrderAndASharedVertexCountsOnce) {
    auto pl = ms->AddLightWeightPolyline({0, 0, 10, 0, 10, 10, 0, 10});
    auto l = ms->AddLine({5, -5, 0}, {5, 15, 0});
    expectPoints(pl->IntersectWith(*l), {5, 0, 0, 5, 10, 0});
    auto corner = ms->AddLine({10, -5, 0}, {10, -0.0, 0});
    expectPoints(pl->IntersectWith(*corner), {10, 0, 0});
    auto diagonal = ms->AddLine({0, 20, 0}, {20, 0, 0});  // through the vertex (10, 10)
    expectPoints(pl->IntersectWith(*diagonal), {10, 10, 0});
    auto text = ms->AddText("X", {5, 0, 0}, 1);
    expectPoints(pl->IntersectWith(*text), {});
}

TEST_F(GeometryTest, BulgedSegmentIsAnArc) {
    auto pl = ms->AddLightWeightPolyline({-5, 0, 5, 0});
    pl->SetBulge(0, -1.0);  // clockwise half circle from (-5,0) to (5,0): the upper half
    auto l = ms->AddLine({0, -10, 0}, {0, 10, 0});
    expectPoints(pl->IntersectWith(*l), {0, 5, 0});
    Point3 lo, hi;
    pl->GetBoundingBox(lo, hi);
    EXPECT_NEAR(hi.y, 5, 1e-9);
    EXPECT_NEAR(lo.y, 0, 1e-9);
    EXPECT_NEAR(pl->Length(), 5 * std::numbers::pi, 1e-9);
}

TEST_F(GeometryTest, BoundingBoxesOfCurves) {
    Point3 lo, hi;
    ms->AddArc({0, 0, 2}, 5, 0, std::numbers::pi / 2)->GetBoundingBox(lo, hi);
    expectPoints(lo.toArray(), {0, 0, 2});
    expectPoints(hi.toArray(), {5, 5, 2});
    ms->AddCircle({1, 1, 0}, 2)->GetBoundingBox(lo, hi);
    EXPECT_EQ(lo, Point3(-1, -1, 0));
    EXPECT_EQ(hi, Point3(3, 3, 0));
    auto ray = ms->AddEntity(GenericEntity::create("RAY", "AcDbRay"));
    EXPECT_CAD_ERROR(ray->GetBoundingBox(lo, hi), ErrorKind::InvalidInput);
}

TEST_F(GeometryTest, ArcPointsAreDerivedAndReadOnly) {
    auto arc = ms->AddArc({10, 0, 0}, 2, 0, std::numbers::pi / 2);
    EXPECT_NEAR(arc->StartPoint().x, 12, 1e-12);
    EXPECT_NEAR(arc->EndPoint().y, 2, 1e-12);
    EXPECT_CAD_ERROR(arc->setStartPoint({0, 0, 0}), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(arc->setEndPoint({0, 0, 0}), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(arc->setRadius(0), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(ms->AddCircle({0, 0, 0}, -1), ErrorKind::InvalidInput);
}

TEST_F(GeometryTest, RotateTurnsAboutTheBaseCounterClockwise) {
    auto l = ms->AddLine({10, 0, 0}, {20, 0, 4});
    l->Rotate({0, 0, 0}, std::numbers::pi / 2);
    EXPECT_NEAR(l->StartPoint().x, 0, 1e-9);
    EXPECT_NEAR(l->StartPoint().y, 10, 1e-9);
    EXPECT_NEAR(l->EndPoint().y, 20, 1e-9);
    EXPECT_NEAR(l->EndPoint().z, 4, 1e-9);
    auto t = ms->AddText("A", {1, 0, 0}, 1);
    t->Rotate({0, 0, 0}, std::numbers::pi);
    EXPECT_NEAR(t->InsertionPoint().x, -1, 1e-9);
    EXPECT_NEAR(t->Rotation(), std::numbers::pi, 1e-9);
    auto arc = ms->AddArc({5, 0, 0}, 1, 0, 1);
    arc->Rotate({0, 0, 0}, std::numbers::pi / 2);
    EXPECT_NEAR(arc->Center().y, 5, 1e-9);
    EXPECT_NEAR(arc->StartAngle(), std::numbers::pi / 2, 1e-9);
}

TEST_F(GeometryTest, ArrayRectangularCopiesWithTheSameProperties) {
    doc->Layers()->Add("GRID");
    auto l = ms->AddLine({0, 0, 0}, {1, 0, 0});
    l->setLayer("GRID");
    l->setColor(3);
    const auto copies = l->ArrayRectangular(2, 3, 1, 10, 5, 0);
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(ms->Count(), 6);
    std::vector<std::pair<double, double>> starts;
    for (const auto& c : copies) {
        auto line = entityAs<Line>(c);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->Layer(), "GRID");
        EXPECT_EQ(line->Color(), 3);
        EXPECT_NE(line->Handle(), l->Handle());
        starts.push_back({line->StartPoint().x, line->StartPoint().y});
    }
    EXPECT_EQ(starts, (std::vector<std::pair<double, double>>{{5, 0}, {10, 0}, {0, 10}, {5, 10}, {10, 10}}));
    EXPECT_TRUE(l->ArrayRectangular(1, 1, 1, 1, 1, 1).empty());
    EXPECT_CAD_ERROR(l->ArrayRectangular(0, 1, 1, 1, 1, 1), ErrorKind::InvalidInput);
}

TEST_F(GeometryTest, CopyAndMove) {
    auto c = ms->AddCircle({0, 0, 0}, 2);
    c->setColor(5);
    auto copy = entityAs<Circle>(c->Copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Center(), Point3(0, 0, 0));
    EXPECT_EQ(copy->Color(), 5);
    EXPECT_NE(copy->Handle(), c->Handle());
    EXPECT_EQ(ms->Item(1), copy);  // appended
    copy->Move({1, 1, 0}, {4, 5, 1});
    EXPECT_EQ(copy->Center(), Point3(3, 4, 1));
    EXPECT_EQ(c->Center(), Point3(0, 0, 0));
}

TEST_F(GeometryTest, BlockReferenceAttributesMoveAndCopyWithIt) {
    auto def = doc->Blocks()->Add({0, 0, 0}, "BAR");
    def->AddCircle({0, 0, 0}, 1);
    def->AddAttribute(0.5, 0, "Mark?", {0, 0, 0}, "MARK", "A1");
    def->AddAttribute(0.5, 0, "Dia?", {0, -1, 0}, "DIA", "D13");
    auto ref = ms->InsertBlock({10, 10, 0}, "bar", 2, 2, 2, 0);
    auto attributes = ref->GetAttributes();
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0]->TagString(), "MARK");
    EXPECT_EQ(attributes[0]->TextString(), "A1");
    EXPECT_EQ(attributes[1]->InsertionPoint(), Point3(10, 8, 0));
    EXPECT_DOUBLE_EQ(attributes[1]->Height(), 1.0);
    ref->Move({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(attributes[1]->InsertionPoint(), Point3(11, 8, 0));
    auto copy = entityAs<BlockReference>(ref->Copy());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->GetAttributes().size(), 2u);
    EXPECT_NE(copy->GetAttributes()[0], attributes[0]);
    copy->GetAttributes()[0]->setTextString("B2");
    EXPECT_EQ(attributes[0]->TextString(), "A1");
    EXPECT_EQ(ms->InsertBlock({0, 0, 0}, "BAR", 1, 1, 1, 0)->Name(), "BAR");
    EXPECT_CAD_ERROR(ms->InsertBlock({0, 0, 0}, "NONE", 1, 1, 1, 0), ErrorKind::KeyNotFound);
    EXPECT_CAD_ERROR(ms->InsertBlock({0, 0, 0}, "*Model_Space", 1, 1, 1, 0), ErrorKind::KeyNotFound);
}

TEST_F(GeometryTest, BlocksAddReturnsTheExistingDefinition) {
    auto first = doc->Blocks()->Add({0, 0, 0}, "pm_check");
    EXPECT_EQ(doc->Blocks()->Add({5, 5, 0}, "PM_CHECK"), first);
    EXPECT_EQ(doc->Blocks()->Count(), 3);
    EXPECT_EQ(doc->Blocks()->Item(0)->Name(), "*Model_Space");
    EXPECT_EQ(doc->Blocks()->Item(1)->Name(), "*Paper_Space");
}

}  // namespace
