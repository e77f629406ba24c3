// The property inspector: its listing line by line on fixture entities, the dispatch of every
// class of its table, and the window around the pick.

#include "filters/FrmProperty.h"
#include "filters/PropertyGroups.h"
#include "filters/PropertyListing.h"
#include "platform/cad/Cad.h"
#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/entities/Polyline.h"
#include "platform/cad/memory/DxfDocument.h"
#include "support/PaletteWorld.h"

#include <QFile>

#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <numbers>

namespace {

using namespace filters;

// %1 is the handle, %2 the ID and %3 the colour name; layer, linetype, scale and visibility are
// fixed because every fixture entity keeps those defaults.
const QString common = "Handle:\t\t%1\r\nID:\t\t%2\r\nColor:\t\t%3\r\nLayer:\t\t0\r\nLinetype:\t\tBYLAYER\r\n"
                       "Linetype Scale:\t1\r\nVisible?\t\tYes\r\n";

class PropertyInspectorTest : public testsupport::PaletteTest {
protected:
    // Fixture entities carry no colour of their own, so "ByLayer" is the default colour name.
    QString commonBlock(const cad::EntityPtr& e, const QString& colour = "ByLayer") {
        return common.arg(e->Handle()).arg(e->ObjectID()).arg(colour);
    }
    QString listing(const cad::EntityPtr& e) { return ListProperties(e).text; }
    // A fixture entity of a class the built-in host does not compute.
    std::shared_ptr<cad::GenericEntity> generic(const QString& className) {
        // Built with the given class name and two points and added to model space so it has a
        // handle and an ID; the listing reads only members later set with setProperty, and any
        // other member fails to read.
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
    // Area 12.57 is pi times 2 squared, 12.566, written with two decimals; colour 1 is written as
    // its name.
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
    // The linetype scale is written without decimals: 0.25 gives 0 and 2.4 gives 2.
    EXPECT_TRUE(listing(line).contains("Linetype Scale:\t0\r\n"));
    line->setLinetypeScale(2.4);
    EXPECT_TRUE(listing(line).contains("Linetype Scale:\t2\r\n"));
}

TEST_F(PropertyInspectorTest, ExtendedDataListsOneItemPerLineAndPointsWithTwoDecimals) {
    auto line = world.doc()->ModelSpace()->AddLine({0, 0, 0}, {3, 4, 0});
    line->setXData({1001, 1000, 1010, 1040}, {"APP", "note", cad::Point3(12.5, 0, 3.25), 2.5});
    // The first extended data item follows the label and each later one gets its own line starting
    // with two tabs; the point is written with two decimals, while the real 2.5 keeps its own
    // form.
    EXPECT_EQ(listing(line), commonBlock(line) + "XData:\t\tAPP\r\n\t\tnote\r\n\t\t12.50,0.00,3.25\r\n\t\t2.5\r\n"
                                                 "Start Point:\t0.00,0.00,0.00\r\nEnd Point:\t3.00,4.00,0.00\r\n"
                                                 "Normal:\t\t0.00,0.00,1.00\r\nThickness:\t0.00\r\n");
}

TEST_F(PropertyInspectorTest, MultilineTextWritesItsAttachmentPointAsTheNumberItIs) {
    auto mtext = world.doc()->ModelSpace()->AddMText({1, 2, 0}, 10, "M");
    mtext->setAttachmentPoint(5);
    const Listing l = ListProperties(mtext);
    EXPECT_EQ(l.title, "MText");
    // Attachment point 5 is written as the number, not as a name; the height 2.50 is not set by
    // the test.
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
    // Centroid holds only two numbers and is written as "5.00,2.50"; the member read after it is
    // not set, so the listing ends there with the lines written so far.
    EXPECT_EQ(listing(region), commonBlock(region) +
                                   "Perimeter:\t30.00\r\nArea:\t\t50.00\r\nNormal:\t\t0.00,0.00,1.00\r\n"
                                   "Centroid:\t\t5.00,2.50\r\n");
}

TEST_F(PropertyInspectorTest, LabelFirstLinesLeaveTheirLabelWhenTheReadFails) {
    auto spline = generic("AcDbSpline");
    spline->setProperty("Area", 1.0);
    // "Closed?" is written before its read, which fails: the next group goes on on that line.
    spline->setProperty("Degree", 3);
    // No "Control Points:" label appears, so a line that reads before it writes leaves nothing
    // when its read fails.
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
    // An empty list writes the label but no line end, so the next group's label follows directly.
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
    // Three spaces are written as they are, and generation flag 6 has no name, yet its line still
    // ends.
    EXPECT_EQ(lines, "Text String:\t   \r\nText Generation:\t\r\n");
    lines.clear();
    text->setProperty("TextAlignmentPoint", cad::Point3(1, 2, 3));
    RunGroup("DisplayAlignment", lines, *text);
    // Horizontal alignment 7 has no name, so only ", Bottom" follows the label.
    EXPECT_EQ(lines, "Alignment Point:\t1.00,2.00,3.00\r\nAlignment:\t, Bottom\r\n");
    text->setProperty("TextString", "");
    text->setProperty("HorizontalAlignment", 0);
    text->setProperty("VerticalAlignment", 0);
    lines.clear();
    RunGroup("DisplayTextString", lines, *text);
    RunGroup("DisplayAlignment", lines, *text);
    // An empty text string is written as "(Nothing)", and alignment 0,0 gives "Left, Baseline".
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
    // Rotation 2π is written in degrees as 360.00. The oblique angle of 0.26 radians is written
    // without decimals as "0". Start π stays in radians as 3.14. A nine-number normal gives only
    // its first three numbers. A null height gives an empty value and a null closed gives "No".
    // DisplayDisplayType writes nothing when Type is not set.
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
    // Only the start, the middle and the end are checked, since the other values come from the
    // built-in host's own hatch.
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
    // Type 7 has no name, so its line is only "Type:\t\t"; each direction then gets a heading and
    // three tab-indented lines.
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
    // Each attribute follows the Normal line as four spaces, its tag, a tab and its value, in the
    // order the block defines them.
    EXPECT_TRUE(lines.endsWith("Normal:\t\t0.00,0.00,1.00\r\n    NO:\tA1\r\n    LEN:\t1200\r\n"))
        << lines.toStdString();
    EXPECT_TRUE(lines.contains("Name:\t\tTAG\r\nInsertion Point:\t10.00,20.00,0.00\r\nRotation:\t\t0.00\r\n"
                               "X Scale Factor:\t1.00\r\nY Scale Factor:\t1.00\r\n"));
    doc->Blocks()->Add({0, 0, 0}, "PLAIN")->AddLine({0, 0, 0}, {1, 1, 0});
    auto plain = doc->ModelSpace()->InsertBlock({0, 0, 0}, "PLAIN", 1, 1, 1, 0);
    // A block without attributes ends its listing at Normal.
    EXPECT_TRUE(listing(plain).endsWith("Normal:\t\t0.00,0.00,1.00\r\n"));
}

TEST_F(PropertyInspectorTest, ShortOrUnknownClassNames) {
    auto odd = generic("Abc");
    // For the three-letter class "Abc" no title is set and only the common block is listed.
    const Listing shortName = ListProperties(odd);
    EXPECT_FALSE(shortName.titleSet);
    EXPECT_EQ(shortName.text, commonBlock(odd));
    auto unknown = generic("AcDbWipeout");
    // A class missing from the table still gets a title, the name after "AcDb", and only the
    // common block.
    EXPECT_EQ(ListProperties(unknown).title, "Wipeout");
    EXPECT_EQ(ListProperties(unknown).text, commonBlock(unknown));
    // Letter case counts in the dispatch.
    EXPECT_TRUE(GroupsForClass("acdbcircle").isEmpty());
}

// Every class of the dispatch table, with every member it reads, lists all its groups whole.
TEST_F(PropertyInspectorTest, EveryClassOfTheTableListsEveryGroupWithAllMembersPresent) {
    // The 33 dispatch keys of the table; host class names differ for some kinds and are mapped to
    // these by DispatchKey.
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
    // One value for every member any group reads, spelled in the letter case the groups ask for,
    // so no read fails and every group can write all of its lines.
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
        // Each class must list at least one line beyond the common block.
        EXPECT_GT(lines.count("\r\n"), commonBlock(e).count("\r\n")) << className.toStdString();
    }
    // All 49 procedures are in the table.
    QSet<QString> used;
    for (const QString& className : classes)
        for (const QString& g : GroupsForClass(className)) used.insert(g);
    // The groups used by the 33 classes together must number 49, the same as GroupNames, so no
    // group is left out of the table.
    EXPECT_EQ(used.size(), 49);
    EXPECT_EQ(GroupNames().size(), 49);
}

// ---- entities read from a file -----------------------------------------------------------------

// One entity of each kind whose values the listing once lost, as a drawing file holds them: a
// hatch at 45 degrees, associative, style outer; a spline, a trace, a leader, an infinite line
// and a ray; a tolerance and a viewport, which the host names otherwise than the table.
const char* const KindsDxf[] = {
    "0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015", "0", "ENDSEC",
    "0", "SECTION", "2", "ENTITIES",
    "0", "HATCH", "5", "A1", "8", "0", "10", "0", "20", "0", "30", "0", "2", "ANSI31", "70", "0", "71", "1",
    "91", "1", "92", "3", "72", "0", "73", "1", "93", "4", "10", "0", "20", "0", "10", "10", "20", "0",
    "10", "10", "20", "10", "10", "0", "20", "10", "97", "0", "75", "1", "76", "1", "52", "45", "41", "1",
    "77", "0", "78", "0", "98", "0",
    "0", "SPLINE", "5", "A2", "8", "0", "70", "8", "71", "3", "72", "8", "73", "4", "74", "0",
    "40", "0", "40", "0", "40", "0", "40", "0", "40", "1", "40", "1", "40", "1", "40", "1",
    "10", "0", "20", "0", "30", "0", "10", "1", "20", "2", "30", "0", "10", "3", "20", "2", "30", "0",
    "10", "4", "20", "0", "30", "0",
    "0", "TRACE", "5", "A3", "8", "0", "39", "2", "10", "0", "20", "0", "30", "0", "11", "10", "21", "0", "31", "0",
    "12", "0", "22", "1", "32", "0", "13", "10", "23", "1", "33", "0",
    "0", "LEADER", "5", "A4", "8", "0", "3", "Standard", "71", "1", "72", "0", "76", "2",
    "10", "0", "20", "0", "30", "0", "10", "5", "20", "5", "30", "0",
    "0", "XLINE", "5", "A5", "8", "0", "10", "1", "20", "2", "30", "0", "11", "0.6", "21", "0.8", "31", "0",
    "0", "RAY", "5", "A6", "8", "0", "10", "-3", "20", "4", "30", "0", "11", "0", "21", "-1", "31", "0",
    "0", "TOLERANCE", "5", "A7", "8", "0", "3", "Standard", "10", "20", "20", "30", "30", "0", "1", "%%v0.1",
    "11", "1", "21", "0", "31", "0",
    "0", "VIEWPORT", "5", "A8", "8", "0", "10", "50", "20", "40", "30", "0", "40", "100", "41", "80", "68", "1",
    "69", "2", "12", "0", "22", "0", "13", "0", "23", "0", "14", "10", "24", "10", "15", "10", "25", "10",
    "16", "0", "26", "0", "36", "1", "17", "0", "27", "0", "37", "0", "42", "50", "43", "0", "44", "0",
    "45", "80", "50", "0", "51", "0", "72", "1000", "73", "1", "74", "3", "90", "544",
    "0", "ENDSEC", "0", "EOF"};

// The host reads drawing files through DxfDrawingFiles, so open() can load the lines of KindsDxf.
class FileEntitiesTest : public PropertyInspectorTest {
protected:
    void SetUp() override {
        PropertyInspectorTest::SetUp();
        world.host->setDrawingFiles(std::make_shared<cad::memory::DxfDrawingFiles>());
    }
    // Opens the drawing file of those lines; its entities in drawing order.
    std::vector<cad::EntityPtr> open(const QString& name) {
        // Each entry of KindsDxf is written as its own CRLF-ended line into a file under the
        // program directory and then opened.
        const QString path = world.programFile(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const char* line : KindsDxf) file.write(QByteArray(line) + "\r\n");
        file.close();
        return openFile(path);
    }
    std::vector<cad::EntityPtr> openFile(const QString& path) {
        world.host->Documents()->Open(path);
        // Model space entities in drawing order; the test's cases and indexes such as entities[4]
        // depend on that order.
        return world.doc()->modelSpaceEntities();
    }
};

TEST_F(FileEntitiesTest, EveryKindListsWhatItsFileHolds) {
    auto entities = open("kinds.dxf");
    // Eight entities in file order: hatch, spline, trace, leader, infinite line, ray, tolerance,
    // viewport.
    ASSERT_EQ(entities.size(), 8U);
    const struct {
        const char* title;
        const char* lines;  // what follows the common block
    } cases[] = {
        {"Hatch",
         "Normal:\t\t0.00,0.00,1.00\r\nName:\t\tANSI31\r\nAssociative Hatch?\tYes\r\nElevation:\t\t0.00\r\n"
         "Number of Loops:\t1\r\nPattern Angle:\t45.00\r\nPattern Spacing:\t1.00\r\nPattern Style:\tPredefined\r\n"
         "Hatch Style:\tOuter\r\n"},
        {"Spline",
         "Closed?\t\tNo\r\nDegree:\t\t3\r\nControl Points:\t4\r\nFit Points:\t\t0\r\n"
         "Start Tangent:\t0.00,0.00,0.00\r\nEnd Tangent:\t0.00,0.00,0.00\r\nFit Tolerance:\t0.00\r\n"
         "Rational?\t\tNo\r\n"},
        {"Trace",
         "Coordinates:\t0.00, 0.00, 0.00\r\n\t\t10.00, 0.00, 0.00\r\n\t\t0.00, 1.00, 0.00\r\n"
         "\t\t10.00, 1.00, 0.00\r\nNormal:\t\t0.00,0.00,1.00\r\nThickness:\t2.00\r\n"},
        {"Leader",
         "Coordinates:\t0.00, 0.00, 0.00\r\n\t\t5.00, 5.00, 0.00\r\nNormal:\t\t0.00,0.00,1.00\r\n"
         "Style Name:\tStandard\r\nType:\t\tLine, With Arrow\r\n"},
        // An infinite line has no bounding box.
        {"Xline", "Base Point:\t1.00,2.00,0.00\r\nDirection Vector:\t0.60,0.80,0.00\r\n"},
        {"Ray", "Base Point:\t-3.00,4.00,0.00\r\nDirection Vector:\t0.00,-1.00,0.00\r\n"},
        {"Fcf",
         "Text String:\t%%v0.1\r\nInsertion Point:\t20.00,30.00,0.00\r\nDirection Vector:\t1.00,0.00,0.00\r\n"
         "Normal:\t\t0.00,0.00,1.00\r\nStyle Name:\tStandard\r\n"},
        // Status 544 (hex 220): grid on and UCS icon on; snap, hidden lines and icon at origin off.
        {"Viewport",
         "Center:\t\t50.00,40.00,0.00\r\nHeight:\t\t80.00\r\nWidth:\t\t100.00\r\n"
         "Direction:\t\t0.00,0.00,1.00\r\nGrid On?\t\tYes\r\nLens Length:\t50.00\r\nHide Lines?\tNo\r\n"
         "Snap On?\tNo\r\nSnap Base Point:\t\t0.00,0.00,0.00\r\nSnap Rot Angle:\t0.00\r\n"
         "Target:\t\t0.00,0.00,0.00\r\nTwist Angle:\t0.00\r\nUCS Icon At Origin?\tNo\r\nUCS Icon On?\tYes\r\n"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.title);
        const cad::EntityPtr& e = entities[i];
        const Listing l = ListProperties(e);
        EXPECT_EQ(l.title, c.title);
        EXPECT_EQ(l.text, commonBlock(e) + QString::fromUtf8(c.lines)) << l.text.toStdString();
    }
    cad::Point3 lower, upper;
    // entities[4] is the infinite line, whose bounding box request throws cad::Error.
    EXPECT_THROW(entities[4]->GetBoundingBox(lower, upper), cad::Error);
}

TEST_F(FileEntitiesTest, StoredValuesFollowTheEntityAndSurviveASave) {
    auto entities = open("kinds.dxf");
    auto xline = entities[4];
    // The move adds 10 to X, taking the base point from (1,2) to (11,2); the quarter turn about
    // (11,2) leaves the base there and turns the direction (0.6,0.8) into (-0.8,0.6).
    xline->Move({0, 0, 0}, {10, 0, 0});
    xline->Rotate({11, 2, 0}, std::numbers::pi / 2);
    EXPECT_TRUE(listing(xline).contains("Base Point:\t11.00,2.00,0.00\r\nDirection Vector:\t-0.80,0.60,0.00\r\n"))
        << listing(xline).toStdString();
    // A changed hatch is written from what the host holds: its values go with it.
    entities[0]->Move({0, 0, 0}, {5, 5, 0});
    const QString saved = world.programFile("saved.dxf");
    cad::memory::DxfDrawingFiles().save(saved, *world.doc(), world.doc()->modelSpaceEntities());
    auto reread = openFile(saved);
    cad::EntityPtr hatch;
    // The reread hatch is found by its name and not by position, and it must be present.
    for (const auto& e : reread)
        if (e->EntityName() == "AcDbHatch") hatch = e;
    ASSERT_TRUE(hatch);
    EXPECT_TRUE(listing(hatch).contains("Associative Hatch?\tYes\r\nElevation:\t\t0.00\r\nNumber of Loops:\t1\r\n"
                                        "Pattern Angle:\t45.00\r\n"))
        << listing(hatch).toStdString();
    EXPECT_TRUE(listing(hatch).contains("Hatch Style:\tOuter\r\n"));
}

// The host names a few kinds as the tools know them; the table knows them by other names.
TEST_F(PropertyInspectorTest, HostClassNamesReachTheirRows) {
    const std::pair<const char*, const char*> names[] = {
        {"AcDbViewport", "AcDbPViewport"},
        {"AcDbFcf", "AcDbTolerance"},
        {"AcDbRotatedDimension", "AcDbDimRotated"},
        {"AcDbAlignedDimension", "AcDbDimAligned"},
        {"AcDb2LineAngularDimension", "AcDbDimAngular"},
        {"AcDb3PointAngularDimension", "AcDbDim3PointAngular"},
        {"AcDbRadialDimension", "AcDbDimRadial"},
        {"AcDbDiametricDimension", "AcDbDimDiametric"},
        {"AcDbOrdinateDimension", "AcDbDimOrdinate"},
        {"AcDbRasterImage", "AcDbRaster"},
        {"AcDbPolygonMesh", "AcDbPolymesh"},
        {"AcDbPolyline", "AcDbPolyline"},
    };
    for (const auto& [host, key] : names) {
        EXPECT_EQ(DispatchKey(host), key) << host;
        // Each host name must reach the same groups as its key; AcDbPolyline maps to itself.
        EXPECT_EQ(GroupsForClass(host), GroupsForClass(key)) << host;
        EXPECT_FALSE(GroupsForClass(host).isEmpty()) << host;
    }
    // The type names of a mesh follow its row.
    auto mesh = cad::Polyline::create({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, cad::Polyline::Kind::Mesh);
    world.doc()->ModelSpace()->AddEntity(mesh);
    // A polyline made as a mesh is named AcDbPolygonMesh by the host, which DispatchKey sends to
    // the AcDbPolymesh row.
    EXPECT_EQ(mesh->EntityName(), "AcDbPolygonMesh");
    EXPECT_TRUE(listing(mesh).contains("Coordinates:")) << listing(mesh).toStdString();
}

// ---- the window ------------------------------------------------------------------------------

class PropertyWindowTest : public PropertyInspectorTest {
protected:
    FrmProperty& shown() {
        // Shows the inspector as a tool window under the CmdProperty button, the way the palette
        // does.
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
    // The text box holds the listing with "\n" where the listing has "\r\n", hence "\nID:".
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
    // The listing of the good pick is kept so the later miss can be checked not to overwrite it.
    const QString good = form.PropertyLines;
    world.script().miss();
    form.Cmd확인_Click();
    EXPECT_EQ(form.lblEntityType->text(), "No object");
    EXPECT_EQ(form.txtProperties->toPlainText(), "No object selected");
    // A miss shows "No object" in label and box but leaves PropertyLines with the last good
    // listing.
    EXPECT_EQ(form.PropertyLines, good);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(PropertyWindowTest, HelpHeadingsAreCentredOnATint) {
    auto& form = shown();
    int headings = 0;
    for (QLabel* line : form.Pic도움말->findChildren<QLabel*>()) {
        // Exactly the two headings are centred and carry a style sheet; every other help line has
        // neither.
        const bool heading = line->text() == QStringLiteral("도움말") || line->text() == QStringLiteral("사용법");
        EXPECT_EQ(line->alignment().testFlag(Qt::AlignHCenter), heading) << line->text().toStdString();
        EXPECT_EQ(!line->styleSheet().isEmpty(), heading) << line->text().toStdString();
        headings += heading ? 1 : 0;
    }
    EXPECT_EQ(headings, 2);
    // Only when PROPERTY_SHOTS is set is the window image saved, to the path it names.
    if (!qEnvironmentVariableIsEmpty("PROPERTY_SHOTS")) form.grab().save(qEnvironmentVariable("PROPERTY_SHOTS"));
}

TEST_F(PropertyWindowTest, EntityErasedBeforeTheListingSaysNoObject) {
    auto& form = shown();
    auto line = world.doc()->ModelSpace()->AddLine({0, 0, 0}, {1, 0, 0});
    // The entity is set as picked and erased before UpdateDisplay, so the listing fails on an
    // entity that was really picked.
    form.PickedEntity = line;
    line->Erase();
    form.UpdateDisplay();
    EXPECT_EQ(form.lblEntityType->text(), "No object");
    // A picked entity is no empty pick: the host's failure to name it is told.
    EXPECT_TRUE(world.palette->Message().startsWith("AutoCAD 오류: ")) << world.palette->Message().toStdString();
}

// One way a pick or a read can end; each case runs as its own test on a fresh window.
struct PickEnd {
    const char* name;
    const char* failing;  // the member that fails, none: the pick is not failed
    bool escape;          // the user presses Escape at the pick
    bool lacksClosed;     // a spline without "Closed", whose group always ends at that read
    const char* title;
    const char* told;  // the start of the message line; empty: the line stays as it was
};

class PickAndReadEnds : public PropertyWindowTest, public ::testing::WithParamInterface<PickEnd> {};

// What the user sees after a pick that ends early or a read that the host fails: the user's own
// Escape and a member the entity does not have end quietly as ever; a failure of the host is told,
// and the listing keeps what could be read.
TEST_P(PickAndReadEnds, TellTheHostsFailuresOnly) {
    const PickEnd& end = GetParam();
    auto& form = shown();
    cad::EntityPtr picked = world.doc()->ModelSpace()->AddCircle({0, 0, 0}, 1);
    // The spline has only Area, so its group stops at the missing "Closed" read without any fault
    // being injected.
    if (end.lacksClosed) {
        auto spline = generic("AcDbSpline");
        spline->setProperty("Area", 1.0);
        picked = spline;
    }
    if (end.escape)
        world.script().escape();
    else
        world.script().pick(picked);
    // The fault is injected after the pick is queued, so the named member fails with HostBusy
    // during the click.
    if (end.failing != nullptr) world.host->injectFault(QString::fromLatin1(end.failing), cad::ErrorKind::HostBusy);

    // Read after the setup, so only a change the click makes is compared.
    const QString before = world.palette->Message();

    form.Cmd확인_Click();

    EXPECT_EQ(form.lblEntityType->text(), end.title);
    // An empty told means the message line must stay as it was.
    if (*end.told == '\0') {
        EXPECT_EQ(world.palette->Message(), before);
    } else {
        EXPECT_TRUE(world.palette->Message().startsWith(QString::fromUtf8(end.told)))
            << world.palette->Message().toStdString();
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

// A failing Radius or Layer read keeps the title "Circle" and reports one unread property. A
// failing GetEntity gives "No object" and is reported. Escape and a member the spline lacks change
// nothing on the message line.
INSTANTIATE_TEST_SUITE_P(Ends, PickAndReadEnds,
                         ::testing::Values(PickEnd{"escape", nullptr, true, false, "No object", ""},
                                           PickEnd{"pickFails", "GetEntity", false, false, "No object",
                                                   "AutoCAD 오류: "},
                                           PickEnd{"groupReadFails", "Radius", false, false, "Circle",
                                                   "속성 1개를 읽지 못함 (AutoCAD 오류: "},
                                           PickEnd{"commonReadFails", "Layer", false, false, "Circle",
                                                   "속성 1개를 읽지 못함 (AutoCAD 오류: "},
                                           PickEnd{"memberTheClassLacks", nullptr, false, true, "Spline", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
