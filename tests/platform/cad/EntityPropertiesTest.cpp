#include "CadFixture.h"

#include <cmath>
#include <numbers>

using namespace cad;

namespace {

class EntityPropertiesTest : public CadFixture {};

TEST_F(EntityPropertiesTest, MembersAreReadByNameWithoutRegardToCase) {
    auto c = ms->AddCircle({1, 2, 0}, 3);
    EXPECT_EQ(c->Property("radius"), Variant(3.0));
    EXPECT_EQ(c->Property("Center").toPoint(), Point3(1, 2, 0));
    EXPECT_EQ(c->Property("EntityName"), Variant("AcDbCircle"));
    EXPECT_EQ(c->Property("Layer"), Variant("0"));
    EXPECT_EQ(c->Property("Linetype"), Variant("BYLAYER"));
    EXPECT_TRUE(c->HasMember("CENTER"));
    EXPECT_TRUE(c->HasMember("layer"));
    EXPECT_FALSE(c->HasMember("TextString"));
    EXPECT_FALSE(c->HasMember("Cente"));
    c->setProperty("Widget", Variant(1.0));
    EXPECT_TRUE(c->HasMember("WIDGET"));
    try {
        c->Property("TextString");
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NotSupported);
        EXPECT_EQ(e.number(), 438);
    }
}

TEST_F(EntityPropertiesTest, TextHasNoWidthAndDimensionsNoTextString) {
    auto t = ms->AddText("A", {0, 0, 0}, 1);
    EXPECT_CAD_ERROR(t->Property("Width"), ErrorKind::NotSupported);
    auto d = ms->AddEntity(Dimension::create(Dimension::Kind::Aligned, {0, 0, 0}, {3, 4, 0}, {1, 1, 0}));
    EXPECT_CAD_ERROR(d->Property("TextString"), ErrorKind::NotSupported);
    EXPECT_EQ(d->Property("Measurement"), Variant(5.0));
    EXPECT_EQ(d->EntityName(), "AcDbAlignedDimension");
    EXPECT_TRUE(d->EntityName().contains("Dimension"));
}

TEST_F(EntityPropertiesTest, FixturesSetAnyMemberAndOverrideTheClassName) {
    auto solid = ms->AddEntity(GenericEntity::create("3DSOLID", "AcDb3dSolid"));
    solid->setProperty("Volume", 12.5);
    solid->setProperty("Centroid", Variant(std::vector<double>{1, 2}));
    EXPECT_EQ(solid->Property("volume"), Variant(12.5));
    EXPECT_EQ(solid->Property("Centroid").toDoubles().size(), 2u);
    EXPECT_CAD_ERROR(solid->Property("MomentOfInertia"), ErrorKind::NotSupported);
    auto d = ms->AddEntity(Dimension::create(Dimension::Kind::Rotated, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    d->setClassNameOverride("AcDbDimRotated");
    EXPECT_EQ(d->EntityName(), "AcDbDimRotated");
    EXPECT_EQ(d->dxfType(), "DIMENSION");
    solid->setProperty("Normal", Variant::null());
    EXPECT_TRUE(solid->Property("Normal").isNull());
}

TEST_F(EntityPropertiesTest, PropertiesListsReadableMembers) {
    auto l = ms->AddLine({0, 0, 0}, {3, 4, 0});
    QStringList names;
    for (const auto& [name, value] : l->Properties()) names << name;
    EXPECT_TRUE(names.contains("Handle"));
    EXPECT_TRUE(names.contains("Length"));
    EXPECT_TRUE(names.contains("ObjectName"));
    auto old = memory::MemoryHost::create("14.0");
    auto l14 = old->document(0)->ModelSpace()->AddLine({0, 0, 0}, {1, 0, 0});
    names.clear();
    for (const auto& [name, value] : l14->Properties()) names << name;
    EXPECT_FALSE(names.contains("ObjectName"));
    EXPECT_TRUE(names.contains("EntityName"));
}

TEST_F(EntityPropertiesTest, ExtendedData) {
    auto l = ms->AddLine({0, 0, 0}, {3, 4, 0});
    std::vector<std::int16_t> types;
    std::vector<Variant> values;
    l->GetXData("", types, values);
    EXPECT_TRUE(types.empty());
    l->setXData({1001, 1000, 1010, 1001, 1040}, {"APP1", "text", Point3(1, 2, 3), "APP2", 2.5});
    l->GetXData("", types, values);
    EXPECT_EQ(types.size(), 5u);
    l->GetXData("app2", types, values);
    EXPECT_EQ(types, (std::vector<std::int16_t>{1001, 1040}));
}

TEST_F(EntityPropertiesTest, ColourAndLayerRules) {
    auto l = ms->AddLine({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(l->Color(), ColorByLayer);
    l->setColor(ColorByBlock);
    EXPECT_EQ(l->Color(), 0);
    EXPECT_CAD_ERROR(l->setColor(257), ErrorKind::InvalidInput);
    doc->Layers()->Add("Beam");
    l->setLayer("BEAM");
    EXPECT_EQ(l->Layer(), "Beam");
    auto layer = doc->Layers()->Item("beam");
    layer->setLayerOn(false);
    EXPECT_FALSE(layer->LayerOn());
    doc->Layers()->Item("0")->setLayerOn(false);  // the current layer too
    auto set = doc->SelectionSets()->Add("S");
    set->Select(SelectAll);
    EXPECT_EQ(set->Count(), 1) << "layers switched off are still selected";
    EXPECT_CAD_ERROR(doc->Layers()->Item("none"), ErrorKind::KeyNotFound);
    EXPECT_CAD_ERROR(layer->setColor(0), ErrorKind::InvalidInput);
    EXPECT_EQ(doc->Layers()->Item(0)->Name(), "0");
    EXPECT_EQ(doc->TextStyles()->Item(0)->Name(), "Standard");
}

TEST_F(EntityPropertiesTest, ObjectsOnALockedLayerRefuseChangesButCanBeRead) {
    auto layer = doc->Layers()->Add("LOCKED");
    auto t = ms->AddText("D13", {0, 0, 0}, 1);
    t->setLayer("LOCKED");
    t->setHeight(1);  // a change while the layer is unlocked
    layer->setLock(true);
    EXPECT_CAD_ERROR(t->setTextString("D16"), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(t->setHeight(2), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(t->Move({0, 0, 0}, {1, 0, 0}), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(t->Erase(), ErrorKind::InvalidInput);
    EXPECT_EQ(t->TextString(), "D13");
    EXPECT_NO_THROW(t->Copy());
    layer->setLock(false);
    t->setTextString("D16");
    EXPECT_EQ(t->TextString(), "D16");
}

TEST_F(EntityPropertiesTest, InjectedFaultsTellReadsFromWrites) {
    auto t = ms->AddText("A", {0, 0, 0}, 1);
    host->injectFault("setTextString", ErrorKind::InvalidInput);
    EXPECT_EQ(t->TextString(), "A");
    EXPECT_CAD_ERROR(t->setTextString("B"), ErrorKind::InvalidInput);
    host->injectFault("TextString", ErrorKind::ObjectErased);
    EXPECT_CAD_ERROR(t->TextString(), ErrorKind::ObjectErased);
    t->setTextString("C");
    EXPECT_EQ(t->TextString(), "C");
}

TEST_F(EntityPropertiesTest, PolylineRules) {
    EXPECT_CAD_ERROR(ms->AddLightWeightPolyline({0, 0}), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(ms->AddPolyline({0, 0, 0}), ErrorKind::InvalidInput);
    auto lw = ms->AddLightWeightPolyline({0, 0, 10, 0, 10, 10, 0, 10});
    EXPECT_EQ(lw->Elevation(), 0.0);
    EXPECT_FALSE(lw->Closed());
    lw->SetWidth(2, 1, 2);
    EXPECT_CAD_ERROR(lw->SetWidth(3, 1, 1), ErrorKind::InvalidInput);
    lw->setClosed(true);
    lw->SetWidth(3, 1, 1);
    EXPECT_CAD_ERROR(lw->SetWidth(0, -1, 1), ErrorKind::InvalidInput);
    EXPECT_DOUBLE_EQ(lw->Area(), 100.0);
    lw->setElevation(7);
    EXPECT_EQ(lw->Coordinate(1), Point3(10, 0, 7));
    auto pl = ms->AddPolyline({0, 0, 1, 3, 4, 1});
    EXPECT_EQ(pl->EntityName(), "AcDb2dPolyline");
    EXPECT_DOUBLE_EQ(pl->Length(), 5.0);
    pl->SetWidth(0, 0.5, 0.5);
}

TEST_F(EntityPropertiesTest, CopiesTakeFixtureValuesAndExtendedDataButNotTheHandle) {
    auto line = Line::create({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(line->Handle(), "") << "outside a drawing";
    ms->AddEntity(line);
    line->setProperty("Widget", 2.5);
    line->setClassNameOverride("AcDbLineFixture");
    line->setXData({1001, 1000}, {"APP", "kept"});
    auto copy = line->Copy();
    line->setProperty("Widget", 1.0);
    line->setXData({}, {});
    EXPECT_EQ(copy->Property("widget"), Variant(2.5));
    EXPECT_EQ(copy->EntityName(), "AcDbLineFixture");
    std::vector<std::int16_t> types;
    std::vector<Variant> values;
    copy->GetXData("app", types, values);
    EXPECT_EQ(values, (std::vector<Variant>{"APP", "kept"}));
    line->GetXData("", types, values);
    EXPECT_TRUE(types.empty());
    EXPECT_NE(copy->Handle(), line->Handle());
    for (const auto& e : {EntityPtr(line), copy}) {
        EXPECT_EQ(e->Handle(), e->Handle().toUpper());
        EXPECT_EQ(e->Property("Handle"), Variant(e->Handle()));
        EXPECT_EQ(doc->HandleToObject(e->Handle()), e);
    }
}

TEST_F(EntityPropertiesTest, PolylineWidthsAndBulgesStayPerVertexThroughChanges) {
    auto lw = ms->AddLightWeightPolyline({0, 0, 10, 0, 10, 10});
    double start = -1, end = -1;
    lw->GetWidth(1, start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0.0, 0.0));
    EXPECT_EQ(lw->GetBulge(2), 0.0);
    lw->SetWidth(0, 2, 2);
    EXPECT_EQ(lw->ConstantWidth(), 0.0) << "one segment of two is wide";
    lw->SetWidth(1, 2, 2);
    EXPECT_EQ(lw->ConstantWidth(), 2.0);
    lw->SetBulge(0, 1.0);  // a half circle on 0-10: length 5 pi
    EXPECT_NEAR(lw->Length(), 5 * std::numbers::pi + 10, 1e-9);
    lw->setCoordinates({0, 0, 10, 0, 10, 10, 0, 10});
    lw->setClosed(true);
    lw->GetWidth(2, start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0.0, 0.0)) << "a new vertex starts without width";
    EXPECT_EQ(lw->GetBulge(3), 0.0);
    auto copy = entityAs<LWPolyline>(lw->Copy());
    lw->SetBulge(0, 0.0);
    copy->GetWidth(1, start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(2.0, 2.0));
    EXPECT_EQ(copy->GetBulge(0), 1.0);
    EXPECT_EQ(lw->GetBulge(0), 0.0);

    auto plain = ms->AddLightWeightPolyline({0, 0, 3, 4});
    plain->SetWidth(0, 0, 0);
    plain->SetBulge(1, 0);
    plain->SetBulge(0, -0.0);
    EXPECT_TRUE(std::signbit(plain->GetBulge(0))) << "kept as set";
    EXPECT_FALSE(std::signbit(plain->GetBulge(1)));
    EXPECT_EQ(plain->ConstantWidth(), 0.0);
    EXPECT_DOUBLE_EQ(plain->Length(), 5.0);
}

}  // namespace
