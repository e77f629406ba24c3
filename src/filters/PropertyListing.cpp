/*
 * Builds the property inspector's listing of one entity. ListProperties reads the class name and
 * sets the title to that name without its first four characters. It then writes the common
 * properties and runs each group that GroupsForClass finds for the class in the dispatch table.
 * Each of these parts runs through step: a failure ends only that part, a ReadFailure is counted
 * in the listing with the first one kept, and other cad::Error or std::exception failures are
 * dropped. DispatchKey turns host class names into the table's names.
 */
#include "filters/PropertyListing.h"

#include "filters/PropertyGroups.h"
#include "host/NumberText.h"
#include "platform/cad/Error.h"

#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace filters {

namespace {

// One class name, as DispatchKey returns it, and its groups in the order they are written.
struct DispatchRow {
    const char* className;
    std::vector<const char*> groups;
};

// Built once on first use. GroupsForClass walks the rows in order and stops at the first exact
// match. A class with no row gets an empty list, so only the common properties are written for it.
const std::vector<DispatchRow>& dispatchTable() {
    static const std::vector<DispatchRow> rows{
        {"AcDb3dPolyline", {"Display3dCoordinates", "DisplayClosed"}},
        {"AcDb3dSolid", {"DisplaySolidProps", "DisplayVolume"}},
        {"AcDbArc",
         {"DisplayCenter", "DisplayRadius", "DisplayStartEndPoints", "DisplayStartEndAngles", "DisplayArea",
          "DisplayNormal", "DisplayThickness"}},
        {"AcDbAttributeReference",
         {"DisplayTextString", "DisplayInsertionPoint", "DisplayRotation", "DisplayHeight", "DisplayNormal",
          "DisplayThickness", "DisplayTextGenPoint", "DisplayAlignment", "DisplayTextGenFlag", "DisplayScaleFactor",
          "DisplayObliqueAngle", "DisplayTagString", "DisplayFieldLength", "DisplayStyleName"}},
        {"AcDbBlockReference",
         {"DisplayName", "DisplayInsertionPoint", "DisplayRotation", "DisplayXYScaleFactors", "DisplayNormal",
          "DisplayAttributes"}},
        {"AcDbCircle", {"DisplayCenter", "DisplayRadius", "DisplayArea", "DisplayNormal", "DisplayThickness"}},
        {"AcDbDim3PointAngular",
         {"DisplayExtLineEndPoints", "DisplayRotation", "DisplayNormal", "DisplayStyleName", "DisplayTextOverride",
          "DisplayTextPosition", "DisplayTextRotation"}},
        {"AcDbDimAligned",
         {"DisplayExtLinePoints", "DisplayRotation", "DisplayNormal", "DisplayStyleName", "DisplayTextOverride",
          "DisplayTextPosition", "DisplayTextRotation"}},
        {"AcDbDimAngular",
         {"DisplayExtLineStartEndPoints", "DisplayRotation", "DisplayNormal", "DisplayStyleName", "DisplayTextOverride",
          "DisplayTextPosition", "DisplayTextRotation"}},
        {"AcDbDimDiametric",
         {"DisplayRotation", "DisplayNormal", "DisplayLeaderLength", "DisplayStyleName", "DisplayTextOverride",
          "DisplayTextPosition", "DisplayTextRotation"}},
        {"AcDbDimOrdinate",
         {"DisplayRotation", "DisplayNormal", "DisplayStyleName", "DisplayTextOverride", "DisplayTextPosition",
          "DisplayTextRotation"}},
        {"AcDbDimRadial",
         {"DisplayRotation", "DisplayNormal", "DisplayLeaderLength", "DisplayStyleName", "DisplayTextOverride",
          "DisplayTextPosition", "DisplayTextRotation"}},
        {"AcDbDimRotated",
         {"DisplayRotation", "DisplayNormal", "DisplayStyleName", "DisplayTextOverride", "DisplayTextPosition",
          "DisplayTextRotation"}},
        {"AcDbEllipse",
         {"DisplayCenter", "DisplayStartEndPoints", "DisplayStartEndAngles", "DisplayStartEndParameters",
          "DisplayMajorMinorAxes", "DisplayRadiusRatio", "DisplayNormal", "DisplayArea"}},
        {"AcDbHatch", {"DisplayNormal", "DisplayHatchProps"}},
        {"AcDbLeader", {"Display3dCoordinates", "DisplayNormal", "DisplayStyleName", "DisplayDisplayType"}},
        {"AcDbLine", {"DisplayStartEndPoints", "DisplayNormal", "DisplayThickness"}},
        {"AcDbMText",
         {"DisplayInsertionPoint", "DisplayAttachmentPoint", "DisplayRotation", "DisplayHeight", "DisplayWidth",
          "DisplayNormal", "DisplayStyleName"}},
        {"AcDbPoint", {"Display3dCoordinates", "DisplayNormal", "DisplayThickness"}},
        {"AcDbPolyline",
         {"Display2dCoordinates", "DisplayArea", "DisplayNormal", "DisplayThickness", "DisplayClosed",
          "DisplayDisplayType"}},
        {"AcDbPolylineLight",
         {"Display2dCoordinates", "DisplayArea", "DisplayNormal", "DisplayThickness", "DisplayClosed"}},
        {"AcDbPolymesh", {"Display3dCoordinates", "DisplayDisplayType", "DisplayPolymeshProps"}},
        {"AcDbPViewport", {"DisplayCenter", "DisplayHeight", "DisplayWidth", "DisplayPViewportProps"}},
        {"AcDbRaster", {"DisplayRasterProps"}},
        {"AcDbRay", {"DisplayBasePoint", "DisplayDirectionVector", "DisplayBoundingBox"}},
        {"AcDbRegion", {"DisplayPerimeter", "DisplayArea", "DisplayNormal", "DisplaySolidProps"}},
        {"AcDbShape",
         {"DisplayName", "DisplayInsertionPoint", "DisplayRotation", "DisplayHeight", "DisplayWidth", "DisplayNormal",
          "DisplayThickness", "DisplayScaleFactor", "DisplayObliqueAngle"}},
        {"AcDbSolid", {"Display3dCoordinates", "DisplayNormal", "DisplayThickness", "DisplaySolidProps"}},
        {"AcDbSpline", {"DisplayArea", "DisplayClosed", "DisplaySplineProps"}},
        {"AcDbText",
         {"DisplayTextString", "DisplayInsertionPoint", "DisplayRotation", "DisplayHeight", "DisplayWidth",
          "DisplayNormal", "DisplayThickness", "DisplayTextGenFlag", "DisplayStyleName", "DisplayAlignment",
          "DisplayScaleFactor", "DisplayObliqueAngle"}},
        {"AcDbTolerance",
         {"DisplayTextString", "DisplayInsertionPoint", "DisplayDirectionVector", "DisplayNormal", "DisplayStyleName"}},
        {"AcDbTrace", {"Display3dCoordinates", "DisplayNormal", "DisplayThickness"}},
        {"AcDbXline", {"DisplayBasePoint", "DisplayDirectionVector", "DisplayBoundingBox"}},
    };
    return rows;
}

// Extended data point items (the first, second ... of a pair of coordinates groups).
bool isPointCode(int code) { return code >= 1010 && code <= 1013; }

// Codes 1010 to 1013 are written as three numbers by 0.00, joined with commas and no spaces: 1,
// 2.5, 0 gives 1.00,2.50,0.00. Fewer than three numbers fails. Any other code is written as text.
QString xdataItem(int code, const cad::Variant& value) {
    if (!isPointCode(code)) return TextValue(value);
    const std::vector<double> xyz = value.toDoubles();
    if (xyz.size() < 3) cad::fail(cad::ErrorKind::InvalidInput, QStringLiteral("Subscript out of range"));
    QStringList parts;
    for (int i = 0; i < 3; ++i) parts << host::FormatByPattern(xyz[i], QStringLiteral("0.00"));
    return parts.join(QLatin1Char(','));
}

// Runs a step; a failure ends only that step. A failure of the host is counted in the listing.
void step(Listing& listing, const std::function<void()>& body) {
    try {
        body();
    } catch (const ReadFailure&) {
        if (listing.unread++ == 0) listing.firstUnread = std::current_exception();
    } catch (const cad::Error&) {
    } catch (const std::exception&) {}
}

}  // namespace

// Codes 1 to 7, 0 and 256 have names; any other, such as 42, is written as its number.
QString ColorName(int color) {
    switch (color) {
    case 1: return QStringLiteral("Red");
    case 2: return QStringLiteral("Yellow");
    case 3: return QStringLiteral("Green");
    case 4: return QStringLiteral("Cyan");
    case 5: return QStringLiteral("Blue");
    case 6: return QStringLiteral("Magenta");
    case 7: return QStringLiteral("White");
    case 0: return QStringLiteral("ByBlock");
    case 256: return QStringLiteral("ByLayer");
    default: return QString::number(color);
    }
}

// Each value is read before its line is appended, except Color and Visible, whose labels and tabs
// go in first; a failing read there leaves the label without a value. The first failing read ends
// the rest, extended data included.
void DisplayCommonProperties(QString& lines, const cad::Entity& entity) {
    const QString twoTabs = QStringLiteral("\t\t");
    lines += QStringLiteral("Handle:") + twoTabs + ReadFromHost([&] { return entity.Handle(); }) + LineEnd;
    lines +=
        QStringLiteral("ID:") + twoTabs + QString::number(ReadFromHost([&] { return entity.ObjectID(); })) + LineEnd;
    lines += QStringLiteral("Color:") + twoTabs;
    lines += ColorName(ReadFromHost([&] { return entity.Color(); })) + LineEnd;
    lines += QStringLiteral("Layer:") + twoTabs + ReadFromHost([&] { return entity.Layer(); }) + LineEnd;
    lines += QStringLiteral("Linetype:") + twoTabs + ReadFromHost([&] { return entity.Linetype(); }) + LineEnd;
    lines += QStringLiteral("Linetype Scale:\t") +
             host::FormatByPattern(ReadFromHost([&] { return entity.LinetypeScale(); }), QStringLiteral("0")) + LineEnd;
    lines += QStringLiteral("Visible?") + twoTabs;
    lines += (ReadFromHost([&] { return entity.Visible(); }) ? QStringLiteral("Yes") : QStringLiteral("No")) + LineEnd;

    std::vector<std::int16_t> codes;
    std::vector<cad::Variant> values;
    // Extended data comes back as parallel lists of group codes and values.
    ReadFromHost([&] { entity.GetXData(QString(), codes, values); });
    // No codes means no XData section at all.
    if (codes.empty()) return;
    lines += QStringLiteral("XData:");
    // The first item follows the XData label on the same line, after two tabs; each later item
    // gets its own line starting with two tabs. Fewer values than codes fails at the first missing
    // value, and the earlier items stay.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i >= values.size()) cad::fail(cad::ErrorKind::InvalidInput, QStringLiteral("Subscript out of range"));
        lines += twoTabs + xdataItem(codes[i], values[i]) + LineEnd;
    }
}

QString DispatchKey(const QString& className) {
    // The host names these kinds as the tools know them; the table knows them by other names.
    // A name the table has itself is never translated.
    static const std::map<QString, QString> keys{
        {QStringLiteral("AcDbViewport"), QStringLiteral("AcDbPViewport")},
        {QStringLiteral("AcDbFcf"), QStringLiteral("AcDbTolerance")},
        {QStringLiteral("AcDbRotatedDimension"), QStringLiteral("AcDbDimRotated")},
        {QStringLiteral("AcDbAlignedDimension"), QStringLiteral("AcDbDimAligned")},
        {QStringLiteral("AcDb2LineAngularDimension"), QStringLiteral("AcDbDimAngular")},
        {QStringLiteral("AcDb3PointAngularDimension"), QStringLiteral("AcDbDim3PointAngular")},
        {QStringLiteral("AcDbRadialDimension"), QStringLiteral("AcDbDimRadial")},
        {QStringLiteral("AcDbDiametricDimension"), QStringLiteral("AcDbDimDiametric")},
        {QStringLiteral("AcDbOrdinateDimension"), QStringLiteral("AcDbDimOrdinate")},
        {QStringLiteral("AcDbRasterImage"), QStringLiteral("AcDbRaster")},
        {QStringLiteral("AcDbPolygonMesh"), QStringLiteral("AcDbPolymesh")},
    };
    const auto it = keys.find(className);
    // Names not in the map, the table's own names included, come back unchanged.
    return it == keys.end() ? className : it->second;
}

QStringList GroupsForClass(const QString& className) {
    const QString key = DispatchKey(className);
    for (const DispatchRow& row : dispatchTable()) {
        if (key == QLatin1String(row.className)) {
            QStringList groups;
            for (const char* group : row.groups) groups << QString::fromUtf8(group);
            return groups;
        }
    }
    return {};
}

// A missing entity and one the host cannot name both get the no-object title and text, and found
// is not set. Only the second case counts a failure.
Listing ListProperties(const cad::EntityPtr& entity) {
    Listing listing;
    QString className;
    try {
        if (!entity) cad::fail(cad::ErrorKind::KeyNotFound, QStringLiteral("No object"));
        className = entity->EntityName();
    } catch (const cad::Error&) {
        listing.titleSet = true;
        listing.title = NoObjectTitle;
        listing.text = NoObjectText;
        // A picked entity the host cannot name is no empty pick: the user is told.
        if (entity) {
            listing.unread = 1;
            listing.firstUnread = std::current_exception();
        }
        return listing;
    }
    listing.found = true;
    // A class name shorter than four characters leaves the title as it was.
    if (className.size() >= 4) {
        listing.title = className.mid(4);
        listing.titleSet = true;
    }
    QString lines;
    step(listing, [&] { DisplayCommonProperties(lines, *entity); });
    // Each group runs in its own step, so a failing group keeps what it appended and the following
    // groups still run. The text is stored only after all of them.
    for (const QString& group : GroupsForClass(className)) step(listing, [&] { RunGroup(group, lines, *entity); });
    listing.text = lines;
    return listing;
}

}  // namespace filters
