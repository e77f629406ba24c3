// The property inspector: its listing line by line on fixture entities, the dispatch of every
// class of its table, and the window around the pick.

#include "filters/FrmProperty.h"
#include "filters/PropertyGroups.h"
#include "filters/PropertyListing.h"
#include "platform/cad/Cad.h"
#include "platform/cad/entities/GenericEntity.h"
#include "support/PaletteWorld.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <numbers>

namespace {

using namespace filters;

const QString common = "Handle:\t\t%1\r\nID:\t\t%2\r\nColor:\t\t%3\r\nLayer:\t\t0\r\nLinetype:\t\tBYLAYER\r\n"
                       "Linetype Scale:\t1\r\nVisible?\t\tYes\r\n";

class PropertyInspectorTest : public testsupport::PaletteTest {
protected:
    QString commonBlock(const cad::EntityPtr& e, const QString& colour = "ByLayer") {
        return common.arg(e->Handle()).arg(e->ObjectID()).arg(colour);
    }
    QString listing(const cad::EntityPtr& e) { return ListProperties(e).text; }
    // A fixture entity of a class the built-in host does not compute.
    std::shared_ptr<cad::GenericEntity> generic(const QString& className) {
        auto e = cad::GenericEntity::create("GENERIC", className, {{0, 0, 0}, {10, 5, 0}});
        world.doc()->ModelSpace()->AddEntity(e);
        return e;
    }
};

TEST_F(PropertyInspectorTest, CircleListsTheCommonBlockThenItsGroups) {
    auto circle = world.doc()->ModelSpace()->AddCircle({1, 2.5, 0}, 2);
    circle->setColor(1);
    const Listing l = ListProperties(circle);
    EXPECT_EQ(l.title, "Circle");
    EXPECT_EQ(l.text, commonBlock(circle, "Red") + "Center:\t\t1.00,2.50,0.00\r\nRadius:\t\t2.00\r\nArea:\t\t12.57\r\n"
                                                   "Normal:\t\t0.00,0.00,1.00\r\nThickness:\t0.00\r\n");
}

TEST_F(PropertyInspectorTest, ColourNamesAndLinetypeScaleByTheWholeNumberPattern) {
    auto line = world.doc()->ModelSpace()->AddLine({0, 0, 0}, {1, 0, 0});
    struct Case {
        std::int16_t colour;
        const char* name;
    };
    for (const Case c : {Case{1, "Red"}, Case{2, "Yellow"}, Case{7, "White"}, Case{256, "ByLayer"}, Case{0, "ByBlock"},
                         Case{30, "30"}}) {
        line->setColor(c.colour);
        EXPECT_TRUE(listing(line).contains(QString("Color:\t\t") + c.name + "\r\n")) << c.colour;
    }
    line->setLinetypeScale(0.25);
    EXPECT_TRUE(listing(line).contains("Linetype Scale:\t0\r\n"));
    line->setLinetypeScale(2.4);
    EXPECT_TRUE(listing(line).contains("Linetype Scale:\t2\r\n"));
}

TEST_F(PropertyInspectorTest, ExtendedDataListsOneItemPerLineAndPointsWithTwoDecimals) {
    auto line = world.doc()->ModelSpace()->AddLine({0, 0, 0}, {3, 4, 0});
    line->setXData({1001, 1000, 1010, 1040}, {"APP", "note", cad::Point3(12.5, 0, 3.25), 2.5});
    EXPECT_EQ(listing(line), commonBlock(line) + "XData:\t\tAPP\r\n\t\tnote\r\n\t\t12.50,0.00,3.25\r\n\t\t2.5\r\n"
                                                 "Start Point:\t0.00,0.00,0.00\r\nEnd Point:\t3.00,4.00,0.00\r\n"
                                                 "Normal:\t\t0.00,0.00,1.00\r\nThickness:\t0.00\r\n");
}

TEST_F(PropertyInspectorTest, MultilineTextWritesItsAttachmentPointAsTheNumberItIs) {
    auto mtext = world.doc()->ModelSpace()->AddMText({1, 2, 0}, 10, "M");
    mtext->setAttachmentPoint(5);
    const Listing l = ListProperties(mtext);
    EXPECT_EQ(l.title, "MText");
    EXPECT_EQ(l.text, commonBlock(mtext) +
                          "Insertion Point:\t1.00,2.00,0.00\r\nAttachment Point:\t\t5\r\nRotation:\t\t0.00\r\n"
                          "Height:\t\t2.50\r\nWidth:\t\t10.00\r\nNormal:\t\t0.00,0.00,1.00\r\n"
                          "Style Name:\tStandard\r\n");
}

TEST_F(PropertyInspectorTest, FailingGroupKeepsWhatItWroteAndTheNextGroupsRun) {
    // A region whose solid properties stop at the second member.
    auto region = generic("AcDbRegion");
    region->setProperty("Perimeter", 30.0);
    region->setProperty("Area", 50.0);
    region->setProperty("Normal", cad::Point3(0, 0, 1));
    region->setProperty("Centroid", std::vector<double>{5, 2.5});
    EXPECT_EQ(listing(region), commonBlock(region) +
                                   "Perimeter:\t30.00\r\nArea:\t\t50.00\r\nNormal:\t\t0.00,0.00,1.00\r\n"
                                   "Centroid:\t\t5.00,2.50\r\n");
}

TEST_F(PropertyInspectorTest, LabelFirstLinesLeaveTheirLabelWhenTheReadFails) {
    auto spline = generic("AcDbSpline");
    spline->setProperty("Area", 1.0);
    // "Closed?" is written before its read, which fails: the next group goes on on that line.
    spline->setProperty("Degree", 3);
    EXPECT_EQ(listing(spline), commonBlock(spline) + "Area:\t\t1.00\r\nClosed?\t\tDegree:\t\t3\r\n");
}

TEST_F(PropertyInspectorTest, CoordinateListsPutEveryFurtherVertexUnderTheFirst) {
    auto light = generic("AcDbPolylineLight");
    light->setProperty("Coordinates", std::vector<double>{0, 0, 100, 0, 100, 50});
    light->setProperty("Area", 2500.0);
    light->setProperty("Normal", cad::Point3(0, 0, 1));
    light->setProperty("Thickness", 0.0);
    light->setProperty("Closed", false);
    EXPECT_EQ(listing(light), commonBlock(light) +
                                  "Coordinates:\t0.00, 0.00\r\n\t\t100.00, 0.00\r\n\t\t100.00, 50.00\r\n"
                                  "Area:\t\t2500.00\r\nNormal:\t\t0.00,0.00,1.00\r\nThickness:\t0.00\r\n"
                                  "Closed?\t\tNo\r\n");
    light->setProperty("Coordinates", std::vector<double>{});
    EXPECT_TRUE(listing(light).contains("Coordinates:Area:\t\t2500.00\r\n"));
}

TEST_F(PropertyInspectorTest, NamedValuesWithoutANameStillEndTheirLine) {
    auto text = generic("AcDbText");
    text->setProperty("TextString", "   ");
    text->setProperty("TextGenerationFlag", 6);
    text->setProperty("HorizontalAlignment", 7);
    text->setProperty("VerticalAlignment", 1);
    QString lines;
    RunGroup("DisplayTextString", lines, *text);
    RunGroup("DisplayTextGenFlag", lines, *text);
    EXPECT_EQ(lines, "Text String:\t   \r\nText Generation:\t\r\n");
    lines.clear();
    text->setProperty("TextAlignmentPoint", cad::Point3(1, 2, 3));
    RunGroup("DisplayAlignment", lines, *text);
    EXPECT_EQ(lines, "Alignment Point:\t1.00,2.00,3.00\r\nAlignment:\t, Bottom\r\n");
    text->setProperty("TextString", "");
    text->setProperty("HorizontalAlignment", 0);
    text->setProperty("VerticalAlignment", 0);
    lines.clear();
    RunGroup("DisplayTextString", lines, *text);
    RunGroup("DisplayAlignment", lines, *text);
    EXPECT_EQ(lines, "Text String:\t(Nothing)\r\nAlignment Point:\t1.00,2.00,3.00\r\nAlignment:\tLeft, Baseline\r\n");
}

TEST_F(PropertyInspectorTest, ValueKindsFollowTheirRules) {
    auto e = generic("AcDbShape");
    e->setProperty("Rotation", 2 * std::numbers::pi);
    e->setProperty("ObliqueAngle", 15 * std::numbers::pi / 180);
    e->setProperty("startAngle", std::numbers::pi);
    e->setProperty("endAngle", 0.0);
    e->setProperty("Normal", std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9});
    e->setProperty("Height", cad::Variant::null());
    e->setProperty("closed", cad::Variant::null());
    struct Case {
        const char* group;
        const char* lines;
    };
    for (const Case c :
         {Case{"DisplayRotation", "Rotation:\t\t360.00\r\n"}, Case{"DisplayObliqueAngle", "Oblique Angle:\t0\r\n"},
          Case{"DisplayStartEndAngles", "Start Angle:\t3.14\r\nEnd Angle:\t0.00\r\n"},
          Case{"DisplayNormal", "Normal:\t\t1.00,2.00,3.00\r\n"}, Case{"DisplayHeight", "Height:\t\t\r\n"},
          Case{"DisplayClosed", "Closed?\t\tNo\r\n"}, Case{"DisplayDisplayType", ""}}) {
        QString lines;
        RunGroup(c.group, lines, *e);
        EXPECT_EQ(lines, QString::fromUtf8(c.lines)) << c.group;
    }
}

TEST_F(PropertyInspectorTest, HatchAndPolymeshGroups) {
    auto hatch =
        world.doc()->ModelSpace()->AddEntity(cad::Hatch::create("ANSI31", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
    QString lines;
    RunGroup("DisplayHatchProps", lines, *hatch);
    EXPECT_TRUE(lines.startsWith("Name:\t\tANSI31\r\nAssociative Hatch?\t")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("Pattern Style:\t")) << lines.toStdString();
    EXPECT_TRUE(lines.endsWith("Hatch Style:\tNormal\r\n")) << lines.toStdString();

    auto mesh = generic("AcDbPolymesh");
    mesh->setProperty("Type", 7);
    for (const char* m : {"MClose", "NClose"}) mesh->setProperty(m, true);
    for (const char* m : {"MDensity", "NDensity", "MVertexCount", "NVertexCount"}) mesh->setProperty(m, 4);
    lines.clear();
    RunGroup("DisplayDisplayType", lines, *mesh);
    RunGroup("DisplayPolymeshProps", lines, *mesh);
    EXPECT_EQ(lines, "Type:\t\t\r\nM-Direction:\r\n\tClosed?\tYes\r\n\tDensity:\t4\r\n\tVertices:\t4\r\n"
                     "N-Direction:\r\n\tClosed?\tYes\r\n\tDensity:\t4\r\n\tVertices:\t4\r\n");
}

TEST_F(PropertyInspectorTest, BlockReferenceListsItsAttributesOnlyWhenItHasThem) {
    auto doc = world.doc();
    auto block = doc->Blocks()->Add({0, 0, 0}, "TAG");
    block->AddAttribute(2.5, 0, "No?", {0, 0, 0}, "NO", "A1");
    block->AddAttribute(2.5, 0, "Len?", {0, 5, 0}, "LEN", "1200");
    auto tagged = doc->ModelSpace()->InsertBlock({10, 20, 0}, "TAG", 1, 1, 1, 0);
    const QString lines = listing(tagged);
    EXPECT_TRUE(lines.endsWith("Normal:\t\t0.00,0.00,1.00\r\n    NO:\tA1\r\n    LEN:\t1200\r\n"))
        << lines.toStdString();
    EXPECT_TRUE(lines.contains("Name:\t\tTAG\r\nInsertion Point:\t10.00,20.00,0.00\r\nRotation:\t\t0.00\r\n"
                               "X Scale Factor:\t1.00\r\nY Scale Factor:\t1.00\r\n"));
    doc->Blocks()->Add({0, 0, 0}, "PLAIN")->AddLine({0, 0, 0}, {1, 1, 0});
    auto plain = doc->ModelSpace()->InsertBlock({0, 0, 0}, "PLAIN", 1, 1, 1, 0);
    EXPECT_TRUE(listing(plain).endsWith("Normal:\t\t0.00,0.00,1.00\r\n"));
}

TEST_F(PropertyInspectorTest, ShortOrUnknownClassNames) {
    auto odd = generic("Abc");
    const Listing shortName = ListProperties(odd);
    EXPECT_FALSE(shortName.titleSet);
    EXPECT_EQ(shortName.text, commonBlock(odd));
    auto unknown = generic("AcDbWipeout");
    EXPECT_EQ(ListProperties(unknown).title, "Wipeout");
    EXPECT_EQ(ListProperties(unknown).text, commonBlock(unknown));
    // Letter case counts in the dispatch.
    EXPECT_TRUE(GroupsForClass("acdbcircle").isEmpty());
}

// Every class of the dispatch table, with every member it reads, lists all its groups whole.
TEST_F(PropertyInspectorTest, EveryClassOfTheTableListsEveryGroupWithAllMembersPresent) {
    const QStringList classes{"AcDb3dPolyline",
                              "AcDb3dSolid",
                              "AcDbArc",
                              "AcDbAttributeReference",
                              "AcDbBlockReference",
                              "AcDbCircle",
                              "AcDbDim3PointAngular",
                              "AcDbDimAligned",
                              "AcDbDimAngular",
                              "AcDbDimDiametric",
                              "AcDbDimOrdinate",
                              "AcDbDimRadial",
                              "AcDbDimRotated",
                              "AcDbEllipse",
                              "AcDbHatch",
                              "AcDbLeader",
                              "AcDbLine",
                              "AcDbMText",
                              "AcDbPoint",
                              "AcDbPolyline",
                              "AcDbPolylineLight",
                              "AcDbPolymesh",
                              "AcDbPViewport",
                              "AcDbRaster",
                              "AcDbRay",
                              "AcDbRegion",
                              "AcDbShape",
                              "AcDbSolid",
                              "AcDbSpline",
                              "AcDbText",
                              "AcDbTolerance",
                              "AcDbTrace",
                              "AcDbXline"};
    const cad::Point3 p(1, 2, 3);
    const std::vector<std::pair<const char*, cad::Variant>> members{
        {"Coordinates", std::vector<double>{0, 0, 0, 1, 1, 1}},
        {"closed", true},
        {"Centroid", p},
        {"MomentOfInertia", p},
        {"PrincipalDirections", p},
        {"PrincipalMoments", p},
        {"ProductOfInertia", p},
        {"RadiiOfGyration", p},
        {"volume", 1.0},
        {"Center", p},
        {"radius", 1.0},
        {"StartPoint", p},
        {"EndPoint", p},
        {"startAngle", 0.5},
        {"endAngle", 1.5},
        {"Area", 2.0},
        {"Normal", p},
        {"Thickness", 0.0},
        {"TextString", "T"},
        {"InsertionPoint", p},
        {"Rotation", 0.0},
        {"Height", 2.5},
        {"TextGenerationPoint", p},
        {"TextAlignmentPoint", p},
        {"HorizontalAlignment", 0},
        {"VerticalAlignment", 0},
        {"TextGenerationFlag", 0},
        {"scaleFactor", 1.0},
        {"ObliqueAngle", 0.0},
        {"TagString", "TAG"},
        {"FieldLength", 0},
        {"StyleName", "Standard"},
        {"Name", "N"},
        {"XScaleFactor", 1.0},
        {"YScaleFactor", 1.0},
        {"HasAttributes", false},
        {"ExtLine1EndPoint", p},
        {"ExtLine2EndPoint", p},
        {"ExtLine1Point", p},
        {"ExtLine2Point", p},
        {"ExtLine1StartPoint", p},
        {"ExtLine2StartPoint", p},
        {"TextOverride", ""},
        {"TextPosition", p},
        {"TextRotation", 0.0},
        {"leaderlength", 1.0},
        {"StartParameter", 0.0},
        {"EndParameter", 1.0},
        {"majorAxis", p},
        {"MinorAxis", 1.0},
        {"RadiusRatio", 0.5},
        {"patternName", "ANSI31"},
        {"AssociativeHatch", true},
        {"Elevation", 0.0},
        {"NumberOfLoops", 1},
        {"PatternAngle", 0.0},
        {"patternSpace", 1.0},
        {"patternType", 1},
        {"HatchStyle", 0},
        {"Type", 0},
        {"Width", 1.0},
        {"AttachmentPoint", 1},
        {"MClose", false},
        {"MDensity", 2},
        {"MVertexCount", 2},
        {"NClose", false},
        {"NDensity", 2},
        {"NVertexCount", 2},
        {"direction", p},
        {"GridOn", false},
        {"LensLength", 50.0},
        {"RemoveHiddenLines", false},
        {"SnapOn", false},
        {"SnapBasePoint", p},
        {"SnapRotationAngle", 0.0},
        {"Target", p},
        {"TwistAngle", 0.0},
        {"UCSIconAtOrigin", true},
        {"UCSIconOn", true},
        {"ImageFile", "a.png"},
        {"Origin", p},
        {"Brightness", 50},
        {"Contrast", 50},
        {"Fade", 0},
        {"ImageVisibility", true},
        {"ClippingEnabled", false},
        {"Transparency", false},
        {"basePoint", p},
        {"DirectionVector", p},
        {"Perimeter", 4.0},
        {"Degree", 3},
        {"NumberOfControlPoints", 4},
        {"NumberOfFitPoints", 0},
        {"startTangent", p},
        {"endTangent", p},
        {"FitTolerance", 0.0},
        {"IsRational", false}};
    for (const QString& className : classes) {
        const QStringList groups = GroupsForClass(className);
        EXPECT_FALSE(groups.isEmpty()) << className.toStdString();
        auto e = generic(className);
        for (const auto& [member, value] : members) e->setProperty(member, value);
        const QString lines = listing(e);
        EXPECT_TRUE(lines.endsWith("\r\n")) << className.toStdString();
        // Every group wrote: no label ran into the next one.
        for (const QString& line : lines.split("\r\n", Qt::SkipEmptyParts))
            EXPECT_LE(line.count(':') + line.count('?'), 2) << className.toStdString() << ": " << line.toStdString();
        EXPECT_GT(lines.count("\r\n"), commonBlock(e).count("\r\n")) << className.toStdString();
    }
    // All 49 procedures are in the table.
    QSet<QString> used;
    for (const QString& className : classes)
        for (const QString& g : GroupsForClass(className)) used.insert(g);
    EXPECT_EQ(used.size(), 49);
    EXPECT_EQ(GroupNames().size(), 49);
}

// ---- the window ------------------------------------------------------------------------------

class PropertyWindowTest : public PropertyInspectorTest {
protected:
    FrmProperty& shown() {
        auto& form = forms::Forms().Get<FrmProperty>();
        world.palette->ShowToolForm(form, world.palette->Button("CmdProperty"));
        return form;
    }
};

TEST_F(PropertyWindowTest, StartsEmptyAndListsThePickedEntity) {
    auto& form = shown();
    EXPECT_EQ(form.lblEntityType->text(), "Property");
    EXPECT_TRUE(form.txtProperties->toPlainText().isEmpty());
    auto circle = world.doc()->ModelSpace()->AddCircle({0, 0, 0}, 1);
    world.script().pick(circle);
    form.Cmd확인_Click();
    EXPECT_EQ(form.lblEntityType->text(), "Circle");
    EXPECT_EQ(form.PropertyLines, ListProperties(circle).text);
    EXPECT_TRUE(form.txtProperties->toPlainText().startsWith("Handle:\t\t" + circle->Handle() + "\nID:"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

TEST_F(PropertyWindowTest, CancelledPicksFirstOrAfterAGoodOneSayNoObject) {
    auto& form = shown();
    world.script().escape();
    form.Cmd확인_Click();
    EXPECT_EQ(form.lblEntityType->text(), "No object");
    EXPECT_EQ(form.txtProperties->toPlainText(), "No object selected");
    EXPECT_TRUE(world.palette->Timer1Enabled());

    auto line = world.doc()->ModelSpace()->AddLine({0, 0, 0}, {1, 0, 0});
    world.script().pick(line);
    form.Cmd확인_Click();
    const QString good = form.PropertyLines;
    world.script().miss();
    form.Cmd확인_Click();
    EXPECT_EQ(form.lblEntityType->text(), "No object");
    EXPECT_EQ(form.txtProperties->toPlainText(), "No object selected");
    EXPECT_EQ(form.PropertyLines, good);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(PropertyWindowTest, EntityErasedBeforeTheListingSaysNoObject) {
    auto& form = shown();
    auto line = world.doc()->ModelSpace()->AddLine({0, 0, 0}, {1, 0, 0});
    form.PickedEntity = line;
    line->Erase();
    form.UpdateDisplay();
    EXPECT_EQ(form.lblEntityType->text(), "No object");
}

}  // namespace
