/*
 * Defines the property inspector's groups and the writer they share. A group is either a row of
 * LineSpecs in tableGroups or a function in procedures; RunGroup looks in procedures first, then
 * in the table. WriteLine turns one spec into a line: label and tabs, the member read through
 * ReadMember, the value formatted by its ValueKind, then LineEnd. Limits of the listing (a list
 * too long, an index outside the list, no bounding box, a member the entity lacks) fail with their
 * own cad::Error kind. Other host failures are wrapped as ReadFailure so the caller can count
 * them.
 */
#include "filters/PropertyGroups.h"

#include "filters/PropertyListing.h"
#include "host/NumberText.h"
#include "platform/cad/Error.h"
#include "platform/cad/entities/Attribute.h"
#include "platform/cad/entities/BlockReference.h"

#include <functional>
#include <limits>
#include <map>
#include <vector>

namespace filters {

namespace {

using K = ValueKind;

// ---- name tables ---------------------------------------------------------------------------

constexpr NamedKey HorizontalAlignmentNames[] = {{0, "Left"},    {1, "Center"}, {2, "Right"},
                                                 {3, "Aligned"}, {4, "Middle"}, {5, "Fit"}};
constexpr NamedKey VerticalAlignmentNames[] = {{0, "Baseline"}, {1, "Bottom"}, {2, "Middle"}, {3, "Top"}};
constexpr NamedKey TextGenerationNames[] = {{0, "Normal"}, {2, "Backward"}, {4, "Upside Down"}};
constexpr NamedKey LeaderTypeNames[] = {
    {0, "Line, No Arrow"}, {2, "Line, With Arrow"}, {1, "Spline, No Arrow"}, {3, "Spline, With Arrow"}};
constexpr NamedKey PolylineTypeNames[] = {
    {0, "Simple"}, {1, "Fit Curve"}, {2, "Quadratic B-spline"}, {3, "Cubic B-spline"}};
constexpr NamedKey PolymeshTypeNames[] = {
    {0, "Simple"}, {5, "Quadratic B-spline surface fit"}, {6, "Cubic B-spline surface fit"}, {8, "Bezier surface fit"}};
constexpr NamedKey HatchPatternTypeNames[] = {{1, "Predefined"}, {0, "User Defined"}, {2, "Custom"}};
constexpr NamedKey HatchStyleNames[] = {{0, "Normal"}, {1, "Outer"}, {2, "Ignore"}};

// ---- the groups that are rows of lines -----------------------------------------------------

using Lines = std::vector<LineSpec>;

// Built once on first use and returned by reference. Each group's lines are written in the listed
// order, and a line's tabs count pads its label; for example, Center: with 2 is followed by two
// tabs. Heading lines have no member and read nothing. The polymesh lines are marked label-first,
// so each label appears even when its read fails.
const std::map<QString, Lines>& tableGroups() {
    static const std::map<QString, Lines> groups{
        {"DisplayStartEndPoints",
         {{"StartPoint", "Start Point:", 1, K::Point}, {"EndPoint", "End Point:", 1, K::Point}}},
        {"DisplayStartEndAngles",
         {{"startAngle", "Start Angle:", 1, K::Number00}, {"endAngle", "End Angle:", 1, K::Number00}}},
        // The host holds the parameters as numbers.
        {"DisplayStartEndParameters",
         {{"StartParameter", "Start Parameter:", 2, K::Held00}, {"EndParameter", "End Parameter:", 2, K::Held00}}},
        // The host holds the major axis as a vector.
        {"DisplayMajorMinorAxes",
         {{"majorAxis", "Major Axis:", 2, K::Held00}, {"MinorAxis", "Minor Axis:", 2, K::Held00}}},
        {"DisplayCenter", {{"Center", "Center:", 2, K::Point}}},
        {"DisplayRadius", {{"radius", "Radius:", 2, K::Number00}}},
        {"DisplayArea", {{"Area", "Area:", 2, K::Number00}}},
        {"DisplayPerimeter", {{"Perimeter", "Perimeter:", 1, K::Number00}}},
        {"DisplayHeight", {{"Height", "Height:", 2, K::Number00}}},
        {"DisplayWidth", {{"Width", "Width:", 2, K::Number00}}},
        {"DisplayThickness", {{"Thickness", "Thickness:", 1, K::Number00}}},
        {"DisplayInsertionPoint", {{"InsertionPoint", "Insertion Point:", 1, K::Point}}},
        {"DisplayExtLinePoints",
         {{"ExtLine1Point", "1st Ext. Line Origin:", 1, K::Point},
          {"ExtLine2Point", "2nd Ext. Line Origin:", 1, K::Point}}},
        {"DisplayExtLineEndPoints",
         {{"ExtLine1EndPoint", "1st Ext. Line End:", 1, K::Point},
          {"ExtLine2EndPoint", "2nd Ext. Line End:", 1, K::Point}}},
        {"DisplayExtLineStartEndPoints",
         {{"ExtLine1StartPoint", "1st Ext. Line Start:", 1, K::Point},
          {"ExtLine1EndPoint", "1st Ext. Line End:", 1, K::Point},
          {"ExtLine2StartPoint", "2nd Ext. Line Start:", 1, K::Point},
          {"ExtLine2EndPoint", "2nd Ext. Line End:", 1, K::Point}}},
        {"DisplayClosed", {{"closed", "Closed?", 2, K::YesNo}}},
        {"DisplayVolume", {{"volume", "Volume:", 2, K::Number00}}},
        {"DisplayName", {{"Name", "Name:", 2, K::Text}}},
        {"DisplayRotation", {{"Rotation", "Rotation:", 2, K::Angle}}},
        {"DisplayXYScaleFactors",
         {{"XScaleFactor", "X Scale Factor:", 1, K::Number00}, {"YScaleFactor", "Y Scale Factor:", 1, K::Number00}}},
        // The host holds the attachment point as its number.
        {"DisplayAttachmentPoint", {{"AttachmentPoint", "Attachment Point:", 2, K::Held0}}},
        {"DisplayBasePoint", {{"basePoint", "Base Point:", 1, K::Point}}},
        {"DisplayDirectionVector", {{"DirectionVector", "Direction Vector:", 1, K::Point}}},
        {"DisplayScaleFactor", {{"scaleFactor", "Scale Factor:", 1, K::Number00}}},
        {"DisplayObliqueAngle", {{"ObliqueAngle", "Oblique Angle:", 1, K::Number0}}},
        {"DisplayTagString", {{"TagString", "Tag String:", 2, K::Text}}},
        {"DisplayFieldLength", {{"FieldLength", "Field Length:", 2, K::Number0}}},
        {"DisplayStyleName", {{"StyleName", "Style Name:", 1, K::Text}}},
        {"DisplayLeaderLength", {{"leaderlength", "Leader Length:", 1, K::Number00}}},
        {"DisplayTextPosition", {{"TextPosition", "Text Position:", 1, K::Point}}},
        {"DisplayTextRotation", {{"TextRotation", "Text Rotation:", 1, K::Angle}}},
        {"DisplayTextGenFlag", {{"TextGenerationFlag", "Text Generation:", 1, K::Named, TextGenerationNames}}},
        {"DisplayTextGenPoint", {{"TextGenerationPoint", "Text Generation Point:", 2, K::Point}}},
        {"DisplayNormal", {{"Normal", "Normal:", 2, K::Point}}},
        // The host holds the ratio as a number.
        {"DisplayRadiusRatio", {{"RadiusRatio", "Radius Ratio:", 2, K::Held00}}},
        {"DisplayTextOverride", {{"TextOverride", "Text Override:", 1, K::OptionalText}}},
        {"DisplayTextString", {{"TextString", "Text String:", 1, K::OptionalText}}},
        {"DisplayHatchProps",
         {{"patternName", "Name:", 2, K::Text},
          {"AssociativeHatch", "Associative Hatch?", 1, K::YesNo},
          {"Elevation", "Elevation:", 2, K::Number00},
          {"NumberOfLoops", "Number of Loops:", 1, K::Number0},
          {"PatternAngle", "Pattern Angle:", 1, K::Angle},
          {"patternSpace", "Pattern Spacing:", 1, K::Number00},
          {"patternType", "Pattern Style:", 1, K::Named, HatchPatternTypeNames},
          {"HatchStyle", "Hatch Style:", 1, K::Named, HatchStyleNames}}},
        {"DisplayPolymeshProps",
         {{"", "M-Direction:", 0, K::Heading},
          {"MClose", "\tClosed?", 1, K::YesNo, {}, true},
          {"MDensity", "\tDensity:", 1, K::Number0, {}, true},
          {"MVertexCount", "\tVertices:", 1, K::Number0, {}, true},
          {"", "N-Direction:", 0, K::Heading},
          {"NClose", "\tClosed?", 1, K::YesNo, {}, true},
          {"NDensity", "\tDensity:", 1, K::Number0, {}, true},
          {"NVertexCount", "\tVertices:", 1, K::Number0, {}, true}}},
        {"DisplayPViewportProps",
         {{"direction", "Direction:", 2, K::Point},
          {"GridOn", "Grid On?", 2, K::YesNo},
          {"LensLength", "Lens Length:", 1, K::Number00},
          {"RemoveHiddenLines", "Hide Lines?", 1, K::YesNo},
          {"SnapOn", "Snap On?", 1, K::YesNo},
          {"SnapBasePoint", "Snap Base Point:", 2, K::Point},
          {"SnapRotationAngle", "Snap Rot Angle:", 1, K::Angle},
          {"Target", "Target:", 2, K::Point},
          {"TwistAngle", "Twist Angle:", 1, K::Angle},
          {"UCSIconAtOrigin", "UCS Icon At Origin?", 1, K::YesNo},
          {"UCSIconOn", "UCS Icon On?", 1, K::YesNo}}},
        {"DisplayRasterProps",
         {{"ImageFile", "File:", 2, K::Text},
          {"Origin", "Origin:", 2, K::Point},
          {"Height", "Height:", 2, K::Number00},
          {"Width", "Width:", 2, K::Number00},
          {"Brightness", "Brightness:", 1, K::Number0},
          {"Contrast", "Contrast:", 2, K::Number0},
          {"Fade", "Fade:", 2, K::Number0},
          {"ImageVisibility", "Image Visible?", 1, K::YesNo},
          {"ClippingEnabled", "Clipping Enabled?", 1, K::YesNo},
          {"Transparency", "Transparent?", 1, K::YesNo}}},
        // The host may hold a centroid of two elements (a flat region's).
        {"DisplaySolidProps",
         {{"Centroid", "Centroid:", 2, K::Held00},
          {"MomentOfInertia", "Moment of Inertia:", 1, K::Point},
          {"PrincipalDirections", "Principal Directions:", 1, K::Point},
          {"PrincipalMoments", "Principal Moments:", 1, K::Point},
          {"ProductOfInertia", "Product of Inertia:", 1, K::Point},
          {"RadiiOfGyration", "Radii of Gyration:", 1, K::Point}}},
        // The host names the counts NumberOfControlPoints and NumberOfFitPoints.
        {"DisplaySplineProps",
         {{"Degree", "Degree:", 2, K::Number0},
          {"NumberOfControlPoints", "Control Points:", 1, K::Number0},
          {"NumberOfFitPoints", "Fit Points:", 2, K::Number0},
          {"startTangent", "Start Tangent:", 1, K::Point},
          {"endTangent", "End Tangent:", 1, K::Point},
          {"FitTolerance", "Fit Tolerance:", 1, K::Number00},
          {"IsRational", "Rational?", 2, K::YesNo}}},
    };
    return groups;
}

// Label-first lines append their label and tabs before the read, so a failing read leaves them
// behind. All other lines are built whole and appended only after their read and format succeed,
// so a failure appends nothing.
bool labelFirst(const LineSpec& rule) {
    return rule.labelFirst || rule.kind == K::YesNo || rule.kind == K::OptionalText || rule.kind == K::Named;
}

// Picks the formatter by kind. Heading yields empty text, and the final return covers a value
// outside the enum's listed kinds.
QString formatted(const LineSpec& rule, const cad::Variant& value) {
    switch (rule.kind) {
    case K::Number00: return NumberValue(value, QStringLiteral("0.00"));
    case K::Number0: return NumberValue(value, QStringLiteral("0"));
    case K::Angle: return AngleValue(value);
    case K::Point: return PointValue(value);
    case K::FirstElement: return FirstElementValue(value);
    case K::Text: return TextValue(value);
    case K::OptionalText: return OptionalTextValue(value);
    case K::YesNo: return YesNoValue(value);
    case K::Named: return NamedValue(value, rule.names);
    case K::Held00: return HeldValue(value, QStringLiteral("0.00"));
    case K::Held0: return HeldValue(value, QStringLiteral("0"));
    case K::Heading: return {};
    }
    return {};
}

// For example, tabs(2) is two tab characters; zero gives empty text.
QString tabs(int count) { return QString(count, QLatin1Char('\t')); }

// Wraps the point in a Variant, so points from GetBoundingBox get the same three-element format as
// points read from members.
QString pointOf(const cad::Point3& p) { return PointValue(cad::Variant(p)); }

// ---- the procedures --------------------------------------------------------------------------

// One vertex per line: the first after the label and one tab, the others after two tabs.
void coordinates(QString& lines, const cad::Entity& entity, int stride) {
    lines += QStringLiteral("Coordinates:");
    const cad::Variant value = ReadMember(entity, QStringLiteral("Coordinates"));
    const std::vector<double> list = value.toDoubles();
    const long long lower = value.lowerBound();
    // Upper is the last index in the host's own numbering: a lower bound of 0 and six numbers give
    // 0..5. An empty list gives an upper below lower, so no vertex line follows and the label
    // stands alone without a line end.
    const long long upper = lower + static_cast<long long>(list.size()) - 1;
    // The positions are 16-bit: a longer list ends the group here.
    if (upper > std::numeric_limits<std::int16_t>::max())
        cad::fail(cad::ErrorKind::InvalidInput, QStringLiteral("Overflow"));
    // Each index is checked against lower..upper and shifted by lower into the vector. A vertex
    // cut short fails before its line is appended; for example, five numbers read with stride 2
    // fail at index 5.
    const auto element = [&](long long index) {
        if (index < lower || index > upper)
            cad::fail(cad::ErrorKind::InvalidInput, QStringLiteral("Subscript out of range"));
        return host::FormatByPattern(list[static_cast<std::size_t>(index - lower)], QStringLiteral("0.00"));
    };
    for (long long index = lower; index <= upper; index += stride) {
        QString line;
        // Traced with lower bound 0, six numbers and stride 2 (upper 5): index 0 fails the first
        // test and gets one tab, while indices 2 and 4 get two. With lower bound 1 the first
        // index, 1, also gets one tab. Only a vertex starting at upper would skip the second tab
        // for another reason, and such a vertex fails in element first.
        if (index > 1 && index < upper) line += QLatin1Char('\t');
        line += QLatin1Char('\t');
        line += element(index) + QStringLiteral(", ") + element(index + 1);
        // The third number is read only for stride 3, so 2D lists give x, y lines and 3D lists
        // give x, y, z lines.
        if (stride == 3) line += QStringLiteral(", ") + element(index + 2);
        lines += line + LineEnd;
    }
}

void boundingBox(QString& lines, const cad::Entity& entity) {
    cad::Point3 lower, upper;
    // The label is written only after the box is read, so a failure here appends nothing. Only
    // failures other than InvalidInput become ReadFailure.
    try {
        entity.GetBoundingBox(lower, upper);
    } catch (const cad::Error& failure) {
        // The host's answer for an object that reaches infinitely far: there is no box to list.
        if (failure.kind() == cad::ErrorKind::InvalidInput) throw;
        throw ReadFailure(failure);
    }
    // The result is the Bounding Box label, a tab and the lower point, then a line of two tabs and
    // the upper point.
    lines += QStringLiteral("Bounding Box:");
    lines += tabs(1) + pointOf(lower) + LineEnd;
    lines += tabs(2) + pointOf(upper) + LineEnd;
}

// The Alignment Point line is written whole first. The Alignment label and tab then go in before
// the two reads, so a failed horizontal or vertical read leaves a partial line. The two names are
// joined as horizontal, comma, vertical.
void alignment(QString& lines, const cad::Entity& entity) {
    WriteLine(lines, entity, {"TextAlignmentPoint", "Alignment Point:", 1, K::Point});
    lines += QStringLiteral("Alignment:") + tabs(1);
    lines += NamedValue(ReadMember(entity, QStringLiteral("HorizontalAlignment")), HorizontalAlignmentNames);
    lines += QStringLiteral(", ");
    lines += NamedValue(ReadMember(entity, QStringLiteral("VerticalAlignment")), VerticalAlignmentNames);
    lines += LineEnd;
}

void displayType(QString& lines, const cad::Entity& entity) {
    // The class name goes through DispatchKey, so a host name such as AcDbPolygonMesh matches
    // AcDbPolymesh here just as in the dispatch table. Only leaders, polylines and polymeshes have
    // a Type table; any other class appends nothing.
    const QString className = DispatchKey(ReadFromHost([&] { return entity.EntityName(); }));
    NameTable names;
    if (className == QLatin1String("AcDbLeader"))
        names = LeaderTypeNames;
    else if (className == QLatin1String("AcDbPolyline"))
        names = PolylineTypeNames;
    else if (className == QLatin1String("AcDbPolymesh"))
        names = PolymeshTypeNames;
    else
        return;
    WriteLine(lines, entity, {"Type", "Type:", 2, K::Named, names});
}

void attributes(QString& lines, const cad::Entity& entity) {
    // Only the exact text Yes lets the attributes be listed; any other answer appends nothing. A
    // failing HasAttributes read ends the group before anything is written.
    if (YesNoValue(ReadMember(entity, QStringLiteral("HasAttributes"))) != QLatin1String("Yes")) return;
    const auto* reference = dynamic_cast<const cad::BlockReference*>(&entity);
    // An entity that reports attributes but is not a BlockReference fails with NotSupported. The
    // caller's step does not count this as a read failure.
    if (reference == nullptr) cad::fail(cad::ErrorKind::NotSupported, QStringLiteral("GetAttributes"));
    for (const auto& attribute : ReadFromHost([&] { return reference->GetAttributes(); })) {
        const QString tag = TextValue(ReadMember(*attribute, QStringLiteral("TagString")));
        const QString text = TextValue(ReadMember(*attribute, QStringLiteral("TextString")));
        // For example, tag NO and text 12 give four spaces, NO:, a tab and 12.
        lines += QStringLiteral("    ") + tag + QLatin1Char(':') + tabs(1) + text + LineEnd;
    }
}

using Procedure = std::function<void(QString&, const cad::Entity&)>;

// Built once, like the tables. The two coordinate procedures differ only in stride: 2 reads x, y
// pairs and 3 reads x, y, z triples from the same Coordinates member.
const std::map<QString, Procedure>& procedures() {
    static const std::map<QString, Procedure> all{
        {"DisplayBoundingBox", &boundingBox},
        {"Display2dCoordinates", [](QString& l, const cad::Entity& e) { coordinates(l, e, 2); }},
        {"Display3dCoordinates", [](QString& l, const cad::Entity& e) { coordinates(l, e, 3); }},
        {"DisplayAlignment", &alignment},
        {"DisplayDisplayType", &displayType},
        {"DisplayAttributes", &attributes},
    };
    return all;
}

}  // namespace

// A NotSupported failure for a member the entity lacks passes unchanged, so the group ends
// uncounted. NotSupported for a member the entity does have, and any other failure kind, becomes
// ReadFailure and is counted.
cad::Variant ReadMember(const cad::Entity& entity, const QString& member) {
    try {
        return entity.Property(member);
    } catch (const cad::Error& failure) {
        if (failure.kind() == cad::ErrorKind::NotSupported && !entity.HasMember(member)) throw;
        throw ReadFailure(failure);
    }
}

void WriteLine(QString& lines, const cad::Entity& entity, const LineSpec& rule) {
    // For example, the Center spec with 2 tabs and kind Point gives Center:, two tabs, the
    // formatted point and LineEnd. A Heading line is just its label, its tabs and LineEnd, with no
    // read.
    const QString head = QString::fromUtf8(rule.label) + tabs(rule.tabs);
    if (rule.kind == K::Heading) {
        lines += head + LineEnd;
        return;
    }
    const QString member = QString::fromUtf8(rule.member);
    if (labelFirst(rule)) {
        lines += head;
        lines += formatted(rule, ReadMember(entity, member));
        lines += LineEnd;
        return;
    }
    // Head, value and line end are joined before the append, so a failing read or format leaves
    // lines as it was.
    const QString line = head + formatted(rule, ReadMember(entity, member)) + LineEnd;
    lines += line;
}

void RunGroup(const QString& group, QString& lines, const cad::Entity& entity) {
    // Procedures are looked up first; the two maps share no name, so each name has one meaning. An
    // unknown name fails with NotSupported and the name as message, before any line is written.
    if (const auto procedure = procedures().find(group); procedure != procedures().end()) {
        procedure->second(lines, entity);
        return;
    }
    const auto table = tableGroups().find(group);
    if (table == tableGroups().end()) cad::fail(cad::ErrorKind::NotSupported, group);
    for (const LineSpec& rule : table->second) WriteLine(lines, entity, rule);
}

// Procedure names come first, then table names, each in the maps' sorted order. The maps share no
// name, so no name appears twice.
QStringList GroupNames() {
    QStringList names;
    for (const auto& [name, procedure] : procedures()) names << name;
    for (const auto& [name, lines] : tableGroups()) names << name;
    return names;
}

}  // namespace filters
