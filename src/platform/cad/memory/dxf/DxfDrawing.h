#pragma once

// A drawing as a DXF file holds it, in plain values, between the file and the in-memory
// drawing database. Nothing here knows the database; nothing in the database knows DXF.
//
// Units and conventions, the same everywhere below:
// - Text is QString, already decoded (code page, UTF-8, \U+XXXX and \M+ escapes, ^J and the
//   like); the writer encodes it again.
// - Angles are radians, counter-clockwise from +X (the file has degrees for most of them).
// - Colours are AutoCAD colour numbers: 0 ByBlock, 1-255, 256 ByLayer.
// - Handles are upper-case hexadecimal without leading zeros ("2A"); "" means none yet, and
//   the writer then gives one.
// - Points are as stored in the file: for the planar kinds (circle, arc, text, 2D polylines,
//   solid, hatch ...) in the plane of `DxfCommon::normal`, which is the world XY plane in
//   all but mirrored or 3D work.

#include "platform/cad/Point3.h"

#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <numbers>
#include <utility>
#include <variant>
#include <vector>

namespace cad::dxf {

// One group of the file: its code and its value as text.
struct DxfGroup {
    int code = 0;
    QString value;
    friend bool operator==(const DxfGroup&, const DxfGroup&) = default;
};

// Header variables the host uses.
struct DxfHeader {
    QString acadVersion = QStringLiteral("AC1015");  // $ACADVER as read; files are saved as AC1015
    QString codePage = QStringLiteral("ANSI_949");   // $DWGCODEPAGE
    bool codePageAssumed = false;                    // the file named none: `codePage` is what its bytes read as
    double dimScale = 1.0;                           // $DIMSCALE
    QString textStyle = QStringLiteral("Standard");  // $TEXTSTYLE, the current text style
    QString currentLayer = QStringLiteral("0");      // $CLAYER
    int insUnits = 0;                                // $INSUNITS: 0 unitless, 4 mm, 6 m ...
    // $HANDSEED: the next free handle as read (0 when the file has none). The saved file's
    // seed is always above every handle in it.
    std::uint64_t handleSeed = 0;
    // Every other variable as read ($DIMTXT, $EXTMIN ...), name and groups, saved again as it
    // was. Variables that only point at objects by handle are left out.
    struct Variable {
        QString name;
        std::vector<DxfGroup> groups;
        friend bool operator==(const Variable&, const Variable&) = default;
    };
    std::vector<Variable> others;

    friend bool operator==(const DxfHeader&, const DxfHeader&) = default;
};

struct DxfLayer {
    QString name;
    int color = 7;  // 1-255 (the file's sign means off)
    bool on = true;
    bool frozen = false;
    bool locked = false;
    QString linetype = QStringLiteral("CONTINUOUS");
    std::vector<DxfGroup> extra;  // what else the file gave (line weight, plotting ...)

    friend bool operator==(const DxfLayer&, const DxfLayer&) = default;
};

struct DxfLinetype {
    QString name;
    QString description;
    std::vector<double> pattern;  // dash (+), gap (-) and dot (0) lengths
    // The pattern's groups as read when they hold more than lengths (shapes and texts in the
    // line); a text style they use is named in group 340. Empty: `pattern` says it all.
    std::vector<DxfGroup> elements;

    friend bool operator==(const DxfLinetype&, const DxfLinetype&) = default;
};

struct DxfTextStyle {
    QString name;
    QString fontFile;     // "txt", "romans.shx", "gulim.ttf" ...
    QString bigFontFile;  // "whgtxt.shx" ... or ""
    double height = 0.0;  // fixed height; 0 = asked for each text
    double widthFactor = 1.0;
    double obliqueAngle = 0.0;
    int generationFlags = 0;  // 2 backwards, 4 upside down
    int flags = 0;            // 1 shape file entry (not a text style), 4 vertical
    std::vector<DxfGroup> extra;

    friend bool operator==(const DxfTextStyle&, const DxfTextStyle&) = default;
};

// Properties every entity has.
struct DxfCommon {
    QString handle;
    QString layer = QStringLiteral("0");
    int color = 256;
    int trueColor = -1;      // 420: 0xRRGGBB, drawn instead of `color`; -1 none
    QString colorBookName;   // 430: "BOOK$ENTRY" the true colour was taken from
    int lineweight = -1;     // 370: hundredths of a millimetre; -1 ByLayer, -2 ByBlock, -3 default
    QString linetype = QStringLiteral("BYLAYER");
    double linetypeScale = 1.0;
    double thickness = 0.0;
    Point3 normal{0.0, 0.0, 1.0};  // extrusion direction
    bool paperSpace = false;       // drawn on the active layout, not in model space
    std::vector<DxfGroup> xdata;   // extended data as read: 1001 application, then its groups

    friend bool operator==(const DxfCommon&, const DxfCommon&) = default;
};

struct DxfLine {
    Point3 start;
    Point3 end;
    friend bool operator==(const DxfLine&, const DxfLine&) = default;
};

struct DxfCircle {
    Point3 center;
    double radius = 0.0;
    friend bool operator==(const DxfCircle&, const DxfCircle&) = default;
};

struct DxfArc {
    Point3 center;
    double radius = 0.0;
    double startAngle = 0.0;  // runs counter-clockwise to endAngle
    double endAngle = 0.0;
    friend bool operator==(const DxfArc&, const DxfArc&) = default;
};

struct DxfPoint {
    Point3 position;
    friend bool operator==(const DxfPoint&, const DxfPoint&) = default;
};

// What TEXT, ATTRIB and ATTDEF share. `insertion` is the left end of the baseline;
// `alignment` the anchor of any other justification (and the second point of aligned and
// fit text). Justifications use the automation's numbers: horizontal 0 left, 1 centre,
// 2 right, 3 aligned, 4 middle, 5 fit; vertical 0 baseline, 1 bottom, 2 middle, 3 top.
struct DxfTextProperties {
    Point3 insertion;
    Point3 alignment;
    double height = 1.0;
    double rotation = 0.0;
    double widthFactor = 1.0;
    double obliqueAngle = 0.0;
    QString style = QStringLiteral("Standard");
    int horizontal = 0;
    int vertical = 0;
    int generationFlags = 0;  // 2 backwards, 4 upside down

    friend bool operator==(const DxfTextProperties&, const DxfTextProperties&) = default;
};

struct DxfText : DxfTextProperties {
    QString text;  // as stored: %%c, %%d ... kept
    friend bool operator==(const DxfText&, const DxfText&) = default;
};

struct DxfMText {
    QString text;  // with its format codes (\P, {\H2.5;...})
    Point3 insertion;
    double height = 1.0;
    double width = 0.0;  // box width; 0 = not wrapped
    int attachment = 1;  // 1 top left ... 9 bottom right
    double rotation = 0.0;
    QString style = QStringLiteral("Standard");
    double lineSpacing = 1.0;  // factor
    // The copy of the text that programs since R2018 add after a 101 group ("Embedded
    // Object"), as read from that group on: its values are not the text's own.
    std::vector<DxfGroup> embeddedObject;
    friend bool operator==(const DxfMText&, const DxfMText&) = default;
};

// A vertex of a light-weight polyline or of a hatch boundary. The bulge is the tangent of a
// quarter of the included angle of the arc to the next vertex (0 straight, 1 half circle
// counter-clockwise, negative clockwise).
struct DxfBulgeVertex {
    double x = 0.0;
    double y = 0.0;
    double bulge = 0.0;
    double startWidth = 0.0;  // light-weight polylines only
    double endWidth = 0.0;
    friend bool operator==(const DxfBulgeVertex&, const DxfBulgeVertex&) = default;
};

struct DxfLwPolyline {
    std::vector<DxfBulgeVertex> vertices;
    bool closed = false;
    double constantWidth = 0.0;
    double elevation = 0.0;
    friend bool operator==(const DxfLwPolyline&, const DxfLwPolyline&) = default;
};

struct DxfVertex {
    Point3 position;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    // As in the file: 32 3D polyline vertex, 64 mesh vertex, 128 polyface face record ...
    // The writer adds the 32 or 64 the polyline's kind calls for.
    int flags = 0;
    std::array<int, 4> faceIndices{};  // polyface face records: 1-based vertex numbers (71-74)
    friend bool operator==(const DxfVertex&, const DxfVertex&) = default;
};

// The old-style POLYLINE with its VERTEX records.
struct DxfPolyline {
    enum Flag { Closed = 1, CurveFit = 2, SplineFit = 4, Is3d = 8, PolygonMesh = 16, MeshClosedN = 32, Polyface = 64 };
    int flags = 0;
    double elevation = 0.0;  // 2D polylines: Z of the plane
    int meshM = 0;           // polygon meshes: vertex counts
    int meshN = 0;
    std::vector<DxfVertex> vertices;

    bool closed() const { return (flags & Closed) != 0; }
    bool is3d() const { return (flags & Is3d) != 0; }
    bool isMesh() const { return (flags & (PolygonMesh | Polyface)) != 0; }
    friend bool operator==(const DxfPolyline&, const DxfPolyline&) = default;
};

// An attribute on a block reference. Its vertical justification sits in code 74 in the
// file; here it is `vertical` like every text.
struct DxfAttribute : DxfTextProperties {
    DxfCommon common;
    QString tag;
    QString text;
    int flags = 0;  // 1 invisible, 2 constant, 4 verify, 8 preset
    friend bool operator==(const DxfAttribute&, const DxfAttribute&) = default;
};

// An attribute definition inside a block definition; `insertion` is its position.
struct DxfAttributeDefinition : DxfTextProperties {
    DxfCommon common;
    QString tag;
    QString prompt;
    QString defaultValue;
    int flags = 0;
    friend bool operator==(const DxfAttributeDefinition&, const DxfAttributeDefinition&) = default;
};

struct DxfInsert {
    QString blockName;
    Point3 insertion;
    double xScale = 1.0;
    double yScale = 1.0;
    double zScale = 1.0;
    double rotation = 0.0;
    int columns = 1;  // more than 1: an array insert (MINSERT)
    int rows = 1;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
    std::vector<DxfAttribute> attributes;  // in the file's order
    friend bool operator==(const DxfInsert&, const DxfInsert&) = default;
};

// Corners in the file's order (10, 11, 12, 13): the fill runs 1-2-4-3, and a triangle
// repeats its third corner as the fourth.
struct DxfSolid {
    std::array<Point3, 4> corners{};
    friend bool operator==(const DxfSolid&, const DxfSolid&) = default;
};

// A boundary as a closed polyline. Boundaries the file gives as lines, arcs, elliptic arcs
// or splines are turned into vertices (arcs into bulges; ellipses and splines into short
// straight steps); their edges are kept as read too, and a save writes those.
struct DxfHatchLoop {
    int flags = 0;  // 1 external, 4 derived, 16 outermost ...
    std::vector<DxfBulgeVertex> vertices;
    int edgeCount = 0;             // of an edge boundary as read; 0: a polyline boundary
    std::vector<DxfGroup> edges;   // their groups, from the first edge's 72 on
    friend bool operator==(const DxfHatchLoop&, const DxfHatchLoop&) = default;
};

struct DxfHatchPatternLine {
    double angle = 0.0;
    Point3 base;    // X, Y used
    Point3 offset;  // X, Y used
    std::vector<double> dashes;
    friend bool operator==(const DxfHatchPatternLine&, const DxfHatchPatternLine&) = default;
};

struct DxfHatch {
    QString patternName = QStringLiteral("SOLID");
    bool solidFill = true;
    int patternType = 1;  // 0 user defined, 1 predefined, 2 custom
    double patternAngle = 0.0;
    double patternScale = 1.0;
    bool patternDouble = false;
    int style = 0;  // 0 normal (odd parity), 1 outer, 2 ignore
    bool associative = false;
    double elevation = 0.0;
    std::vector<DxfHatchLoop> loops;
    std::vector<DxfHatchPatternLine> patternLines;
    friend bool operator==(const DxfHatch&, const DxfHatch&) = default;
};

struct DxfEllipse {
    Point3 center;
    Point3 majorAxis{1.0, 0.0, 0.0};  // end of the major axis, from the centre
    double ratio = 1.0;               // minor / major
    double startParameter = 0.0;
    double endParameter = 2.0 * std::numbers::pi;
    friend bool operator==(const DxfEllipse&, const DxfEllipse&) = default;
};

// The points keep the file's numbering because their meaning depends on the type:
//   rotated, aligned (0, 1): 10 on the dimension line, 13 and 14 the extension line origins;
//   angular two lines (2):   13-14 first line, 10-15 second line, 16 on the arc;
//   angular three points (5): 13 and 14 the ends, 15 the vertex, 10 on the arc;
//   diameter (3):            10 and 15 the ends of the chord;
//   radius (4):              10 the centre, 15 on the curve;
//   ordinate (6):            10 the origin, 13 the feature, 14 the leader end.
// 11 is the middle of the text everywhere.
struct DxfDimension {
    enum Type { Rotated = 0, Aligned = 1, Angular = 2, Diameter = 3, Radius = 4, Angular3Point = 5, Ordinate = 6 };
    int type = Rotated;
    int flags = 0;      // the file's 70 above the type: 32 own block, 64 ordinate X, 128 text moved
    QString blockName;  // the anonymous block with its graphics ("*D5")
    QString style = QStringLiteral("Standard");
    QString textOverride;  // "" = measured text; "<>" stands for the measurement
    bool hasMeasurement = false;
    double measurement = 0.0;  // lengths in drawing units, angles in radians
    Point3 point10;
    Point3 textPosition;  // 11
    Point3 point13;
    Point3 point14;
    Point3 point15;
    Point3 point16;
    double rotation = 0.0;      // rotated dimensions: angle of the dimension line
    double obliqueAngle = 0.0;  // of the extension lines
    double textRotation = 0.0;
    double leaderLength = 0.0;  // radius and diameter
    int attachment = 5;         // of the text, 1-9
    friend bool operator==(const DxfDimension&, const DxfDimension&) = default;
};

// An entity of a kind the host does not model (SPLINE, LEADER, 3DFACE, IMAGE ...): its own
// groups as read, without the common ones. It is saved again without its references to
// objects the host does not keep (owner, reactors, dictionaries).
struct DxfUnknown {
    QString type;
    std::vector<DxfGroup> groups;
    friend bool operator==(const DxfUnknown&, const DxfUnknown&) = default;
};

using DxfGeometry = std::variant<DxfLine, DxfCircle, DxfArc, DxfPoint, DxfText, DxfMText, DxfLwPolyline, DxfPolyline,
                                 DxfInsert, DxfSolid, DxfHatch, DxfEllipse, DxfDimension, DxfUnknown>;

struct DxfEntity {
    DxfCommon common;
    DxfGeometry geometry;

    // The DXF type name ("LINE", "LWPOLYLINE" ... or the unknown kind's own name).
    QString typeName() const;
    friend bool operator==(const DxfEntity&, const DxfEntity&) = default;
};

struct DxfBlock {
    QString name;
    Point3 basePoint;
    int flags = 0;                                             // 1 anonymous, 2 has attribute definitions
    std::vector<DxfEntity> entities;                           // in drawing order
    std::vector<DxfAttributeDefinition> attributeDefinitions;  // in the file's order
    friend bool operator==(const DxfBlock&, const DxfBlock&) = default;
};

// An entry of a table the host keeps only for saving (VPORT, VIEW, UCS, APPID, DIMSTYLE):
// its groups as read, without handles and class markers. References of a dimension style
// to its text style (340) and arrow blocks (341-344) are kept as those entries' names.
struct DxfTableEntry {
    QString name;
    int flags = 0;
    std::vector<DxfGroup> groups;
    friend bool operator==(const DxfTableEntry&, const DxfTableEntry&) = default;
};

struct DxfTable {
    QString type;  // "VPORT", "VIEW", "UCS", "APPID", "DIMSTYLE"
    std::vector<DxfTableEntry> entries;
    friend bool operator==(const DxfTable&, const DxfTable&) = default;
};

// A tab of the drawing: model space ("Model", block "*Model_Space") or a paper-space layout.
// The active layout's block is "*Paper_Space", and its entities are those of
// DxfDrawing::entities that carry `paperSpace`; every other paper-space layout holds its
// entities here (its block name may be "" when the file did not name one).
struct DxfLayout {
    QString name;
    QString blockName;
    int tabOrder = 0;
    // The LAYOUT object's own groups (plot settings, limits, extents ...) without references.
    std::vector<DxfGroup> settings;
    std::vector<DxfEntity> entities;
    friend bool operator==(const DxfLayout&, const DxfLayout&) = default;
};

// An object of the OBJECTS section that an entity refers to (the IMAGEDEF of an IMAGE ...),
// kept so that the reference still finds it after a save.
struct DxfObject {
    QString handle;                // as read: what the entity's groups name
    QString type;                  // "IMAGEDEF"
    QString dictionary;            // the entry of the root dictionary that holds it ("ACAD_IMAGE_DICT")
    QString entryName;             // its name in that dictionary
    std::vector<DxfGroup> groups;  // without handle, owner and reactors
    friend bool operator==(const DxfObject&, const DxfObject&) = default;
};

// The order the author set for drawing the entities of a space or block (its SORTENTSTABLE):
// each entity named is drawn as if its handle were its sort handle; the others by their own.
struct DxfDrawOrder {
    QString blockName;  // "*Model_Space", "*Paper_Space", another layout's block or a block
    std::vector<std::pair<QString, QString>> sortHandles;  // entity handle, sort handle
    friend bool operator==(const DxfDrawOrder&, const DxfDrawOrder&) = default;
};

// The layout blocks (*Model_Space, *Paper_Space ...) are not in `blocks`: model space is
// `entities`, entities of the active layout carry `paperSpace`, and the other layouts are
// in `layouts`.
struct DxfDrawing {
    DxfHeader header;
    std::vector<DxfLayer> layers;
    std::vector<DxfLinetype> linetypes;
    std::vector<DxfTextStyle> textStyles;
    std::vector<DxfTable> tables;  // the other tables, in the file's order
    std::vector<DxfBlock> blocks;
    std::vector<DxfEntity> entities;             // model space and the active layout, in drawing order
    std::vector<DxfLayout> layouts;              // in tab order; empty: "Model" and "Layout1"
    std::vector<std::vector<DxfGroup>> classes;  // the CLASSES section's records as read
    std::vector<DxfObject> objects;
    std::vector<DxfDrawOrder> drawOrders;
    // What the file held that is not kept ("2 XRECORD objects"), for the warning a save gives.
    std::vector<QString> notKept;
    friend bool operator==(const DxfDrawing&, const DxfDrawing&) = default;
};

// Table entries a drawing names without defining them: layers and text styles its entities,
// blocks, attributes and header name (layer "0" and style "Standard" always belong), and
// linetypes its entities and layers name (BYLAYER, BYBLOCK and CONTINUOUS are always there).
// Names compare without regard to case, as the tables do. New entries take the defaults.
struct DxfMissingEntries {
    std::vector<DxfLayer> layers;
    std::vector<DxfTextStyle> textStyles;
    std::vector<DxfLinetype> linetypes;
};
// `handedOn` adds the names of entities a reader handed on rather than keeping them;
// `handedOnInBlocks` those of blocks whose entities it handed on, which count before the
// blocks the drawing holds whole.
class DxfNamesUsed;
DxfMissingEntries missingTableEntries(const DxfDrawing& drawing, const DxfNamesUsed* handedOn = nullptr,
                                      const DxfNamesUsed* handedOnInBlocks = nullptr);

// Layer, linetype and text style names that entities use, each kind in first-use order.
class DxfNamesUsed {
public:
    void add(const DxfEntity& entity);
    void add(const DxfAttributeDefinition& definition);

private:
    friend DxfMissingEntries missingTableEntries(const DxfDrawing&, const DxfNamesUsed*, const DxfNamesUsed*);
    struct Ordered {
        QSet<QString> seen;
        std::vector<QString> names;
        void add(const QString& name) {
            if (!seen.contains(name)) {
                seen.insert(name);
                names.push_back(name);
            }
        }
    };
    Ordered layers_, linetypes_, styles_;
};

}  // namespace cad::dxf
