/*
 * Builds the sample drawing that the read and round-trip tests share, and supplies two helpers for
 * checking output. everyKindDrawing fills the header, layers, linetypes, text styles and two
 * blocks. It adds model-space entities covering each geometry kind used here and a paper-space
 * line, all with fixed hex handles from 20 to 3B. normalizeAngles folds each angle it knows of
 * into one turn rounded to 1e-9, so a drawing compares equal before writing and after reading.
 * groupsOf splits written DXF text into code/value pairs for tests that inspect the file itself.
 */
#include "DxfTestDrawings.h"

#include <cmath>
#include <numbers>
#include <sstream>

using namespace cad;
using namespace cad::dxf;

namespace dxftest {

namespace {

constexpr double pi = std::numbers::pi;

// The handle is Latin-1 hex text; the layer defaults to "0".
DxfCommon common(const char* handle, const QString& layer = QStringLiteral("0")) {
    DxfCommon c;
    c.handle = QString::fromLatin1(handle);
    c.layer = layer;
    return c;
}

// Moves both parts into a new DxfEntity.
DxfEntity entity(DxfCommon c, DxfGeometry geometry) { return DxfEntity{std::move(c), std::move(geometry)}; }

}  // namespace

DxfDrawing everyKindDrawing() {
    DxfDrawing d;
    // AC1015 and ANSI_949 are the version and code page the Korean-text test expects to find
    // written.
    d.header.acadVersion = QStringLiteral("AC1015");
    d.header.codePage = QStringLiteral("ANSI_949");
    d.header.dimScale = 100.0;
    d.header.textStyle = QStringLiteral("한글체");
    d.header.currentLayer = QStringLiteral("벽체");
    d.header.insUnits = 4;

    // Layers 0 and 벽체 share the flags true, false, false; OFF, FROZEN and LOCKED each change one
    // of those three. 벽체 uses the DASHED linetype defined below.
    d.layers = {
        {QStringLiteral("0"), 7, true, false, false, QStringLiteral("CONTINUOUS"), {}},
        {QStringLiteral("벽체"), 1, true, false, false, QStringLiteral("DASHED"), {}},
        {QStringLiteral("OFF"), 3, false, false, false, QStringLiteral("CONTINUOUS"), {}},
        {QStringLiteral("FROZEN"), 5, true, true, false, QStringLiteral("CONTINUOUS"), {}},
        {QStringLiteral("LOCKED"), 250, true, false, true, QStringLiteral("CONTINUOUS"), {}},
    };
    // DASHED carries three numbers, one of them negative; CONTINUOUS carries none.
    d.linetypes = {
        {QStringLiteral("CONTINUOUS"), QStringLiteral("Solid line"), {}, {}},
        {QStringLiteral("DASHED"), QStringLiteral("__ __ __"), {12.7, 6.35, -6.35}, {}},
    };
    // 한글체 is both the header's text style and the style several entities below name, and it has a
    // second font file where Standard has an empty one.
    d.textStyles = {
        {QStringLiteral("Standard"), QStringLiteral("txt"), QString(), 0.0, 1.0, 0.0, 0, 0, {}},
        {QStringLiteral("한글체"),
         QStringLiteral("romans.shx"),
         QStringLiteral("whgtxt.shx"),
         0.0,
         0.8,
         pi / 12,
         0,
         0,
         {}},
    };

    // Blocks: one with attribute definitions, one anonymous with a dimension's graphics.
    DxfBlock title;
    // The title block holds plain entities (handles 21 to 23) and two attribute definitions whose
    // tags, 번호 and NAME, match the attributes of the insert below.
    title.name = QStringLiteral("표제");
    title.basePoint = {10.0, 20.0, 0.0};
    title.flags = 2;
    title.entities.push_back(entity(common("21"), DxfLine{{0, 0, 0}, {100, 0, 0}}));
    title.entities.push_back(entity(common("22"), DxfCircle{{50, 25, 0}, 1.0 / 3.0}));
    DxfText blockText;
    blockText.text = QStringLiteral("설계");
    blockText.insertion = {5, 5, 0};
    blockText.height = 2.5;
    title.entities.push_back(entity(common("23"), blockText));
    DxfAttributeDefinition number;
    number.common = common("24");
    number.tag = QStringLiteral("번호");
    number.prompt = QStringLiteral("번호 입력");
    number.defaultValue = QStringLiteral("1");
    number.insertion = {1, 2, 0};
    number.height = 2.5;
    DxfAttributeDefinition name;
    name.common = common("25", QStringLiteral("벽체"));
    name.tag = QStringLiteral("NAME");
    name.prompt = QStringLiteral("Name");
    name.insertion = {3, 4, 0};
    name.alignment = {5, 5, 0};
    name.height = 3.0;
    name.rotation = 0.5;
    name.flags = 8;
    name.horizontal = 1;
    name.vertical = 2;
    name.style = QStringLiteral("한글체");
    title.attributeDefinitions = {number, name};
    DxfBlock dimensionGraphics;
    // *D1 is the block name the rotated dimension refers to.
    dimensionGraphics.name = QStringLiteral("*D1");
    dimensionGraphics.flags = 1;
    dimensionGraphics.entities.push_back(entity(common("26"), DxfLine{{0, 0, 0}, {1500, 0, 0}}));
    d.blocks = {title, dimensionGraphics};

    // Model space: handles from 20 (hex) on, where the frame's own fixed handles lie too.
    DxfCommon lineCommon = common("20", QStringLiteral("벽체"));
    lineCommon.color = 1;
    lineCommon.linetype = QStringLiteral("DASHED");
    lineCommon.linetypeScale = 2.0;
    lineCommon.thickness = 0.25;
    // Coordinates with long or tiny decimal forms (1/3, pi, 1e-7, 123456.789) and a negative zero
    // exercise the writer's number formatting.
    d.entities.push_back(entity(lineCommon, DxfLine{{1.0 / 3.0, pi, -0.0}, {123456.789, 1e-7, 7.5}}));

    DxfCommon mirrored = common("27");
    // A normal of (0,0,-1) gives this circle a reversed extrusion direction.
    mirrored.normal = {0, 0, -1};
    d.entities.push_back(entity(mirrored, DxfCircle{{-5, 5, 0}, 2.5}));
    d.entities.push_back(entity(common("28"), DxfArc{{0, 0, 0}, 10, pi / 6, 3 * pi / 2}));
    d.entities.push_back(entity(common("29"), DxfPoint{{1, 2, 3}}));

    DxfText title1;
    // %%c100 is kept as literal text in the entity, and must be written and read back unchanged.
    title1.text = QStringLiteral("도면 제목 %%c100");
    title1.insertion = {100, 200, 0};
    title1.alignment = {110, 205, 0};
    title1.height = 5;
    title1.rotation = pi / 6;
    title1.widthFactor = 0.8;
    title1.obliqueAngle = pi / 12;
    title1.style = QStringLiteral("한글체");
    title1.horizontal = 1;
    title1.vertical = 2;
    d.entities.push_back(entity(common("2A", QStringLiteral("벽체")), title1));
    DxfText spaced;
    // The leading and trailing spaces have to survive in both directions.
    spaced.text = QStringLiteral("  spaced  ");
    spaced.insertion = {0, -10, 0};
    spaced.height = 2.5;
    d.entities.push_back(entity(common("2B"), spaced));

    DxfMText note;
    QString long_;
    // 60 repetitions of a three-character word make 180 characters, long enough that the written
    // note has to be split into pieces.
    for (int i = 0; i < 60; ++i) long_ += QStringLiteral("철근 ");
    // Inline formatting codes (\H, \P and braces) surround the long middle part.
    note.text = QStringLiteral("{\\H2.5;굵게}\\P") + long_ + QStringLiteral("\\Pend");
    note.insertion = {0, 50, 0};
    note.height = 3.5;
    note.width = 100;
    note.attachment = 5;
    note.rotation = 3 * pi / 2;
    note.style = QStringLiteral("한글체");
    note.lineSpacing = 1.5;
    d.entities.push_back(entity(common("2C"), note));

    DxfLwPolyline lw;
    // Every value after x and y is set in at least one vertex, including a negative, so each field
    // is checked after reading.
    lw.vertices = {{0, 0, 0.5, 1, 2}, {10, 0, 0, 2, 1}, {10, 10, -1, 0, 0}};
    lw.closed = true;
    lw.elevation = 5;
    d.entities.push_back(entity(common("2D"), lw));
    DxfLwPolyline wide;
    wide.vertices = {{0, 0}, {5, 5}};
    // A constant width with plain two-number vertices.
    wide.constantWidth = 0.7;
    d.entities.push_back(entity(common("2E"), wide));

    DxfPolyline flat;
    flat.flags = DxfPolyline::Closed;
    flat.elevation = 2;
    // The vertices give a point alone or with one or three further values, so defaulted fields are
    // covered too.
    flat.vertices = {{{0, 0, 2}, 0.25}, {{5, 0, 2}}, {{5, 5, 2}, 0, 1, 1}};
    d.entities.push_back(entity(common("2F"), flat));
    DxfPolyline spatial;
    spatial.flags = DxfPolyline::Is3d;
    spatial.vertices = {{{0, 0, 0}, 0, 0, 0, 32}, {{1, 2, 3}, 0, 0, 0, 32}};
    d.entities.push_back(entity(common("30"), spatial));

    DxfInsert insert;
    // Refers to the title block by name. The two attributes reuse its definitions' tags, and the
    // second one's text is the value whose code-page bytes the Korean-text test looks for.
    insert.blockName = QStringLiteral("표제");
    insert.insertion = {500, 500, 0};
    insert.xScale = 2;
    insert.yScale = 2;
    insert.rotation = pi / 2;
    DxfAttribute first;
    first.common = common("32");
    first.tag = QStringLiteral("번호");
    first.text = QStringLiteral("A-101");
    first.insertion = {502, 504, 0};
    first.height = 5;
    first.rotation = pi / 2;
    DxfAttribute second;
    second.common = common("33", QStringLiteral("벽체"));
    second.tag = QStringLiteral("NAME");
    second.text = QStringLiteral("홍길동");
    second.insertion = {506, 508, 0};
    second.alignment = {510, 510, 0};
    second.height = 6;
    second.horizontal = 1;
    second.vertical = 2;
    second.flags = 8;
    second.style = QStringLiteral("한글체");
    insert.attributes = {first, second};
    d.entities.push_back(entity(common("31"), insert));

    DxfSolid solid;
    solid.corners = {Point3{0, 0, 0}, Point3{1, 0, 0}, Point3{0, 1, 0}, Point3{1, 1, 0}};
    DxfCommon solidCommon = common("34");
    solidCommon.color = 0;
    d.entities.push_back(entity(solidCommon, solid));

    DxfHatch fill;
    // One loop of four vertices, where only the second vertex has a third value.
    fill.loops = {{1, {{0, 0}, {10, 0, 1}, {10, 10}, {0, 10}}, 0, {}}};
    d.entities.push_back(entity(common("35"), fill));
    DxfHatch pattern;
    pattern.patternName = QStringLiteral("ANSI31");
    pattern.solidFill = false;
    pattern.patternAngle = pi / 4;
    pattern.patternScale = 2;
    pattern.elevation = 1.5;
    // Two loops with flags 1 and 16; the second one is a triangle.
    pattern.loops = {{1, {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, 0, {}}, {16, {{5, 5}, {6, 5}, {6, 6}}, 0, {}}};
    // Two pattern lines at π/4; only the second has dash values.
    pattern.patternLines = {{pi / 4, {0, 0, 0}, {-2.2450640303, 2.2450640303, 0}, {}},
                            {pi / 4, {0.5, 0, 0}, {-2.2450640303, 2.2450640303, 0}, {3.175, -1.5875}}};
    d.entities.push_back(entity(common("36"), pattern));

    DxfEllipse ellipse;
    ellipse.center = {3, 4, 0};
    ellipse.majorAxis = {10, 0, 0};
    ellipse.ratio = 0.5;
    ellipse.startParameter = 0.25;
    // Ellipse parameters are not folded by normalizeAngles, so they must read back exactly as
    // given.
    ellipse.endParameter = pi;
    d.entities.push_back(entity(common("37"), ellipse));

    // The rotated dimension uses the *D1 block above and a text override containing <>.
    DxfDimension rotated;
    rotated.type = DxfDimension::Rotated;
    rotated.blockName = QStringLiteral("*D1");
    rotated.textOverride = QStringLiteral("<> 치수");
    rotated.hasMeasurement = true;
    rotated.measurement = 1500;
    rotated.point10 = {1500, 100, 0};
    rotated.textPosition = {750, 110, 0};
    rotated.point13 = {0, 0, 0};
    rotated.point14 = {1500, 0, 0};
    rotated.rotation = 0.1;
    rotated.obliqueAngle = pi / 3;
    d.entities.push_back(entity(common("38"), rotated));
    DxfDimension radius;
    radius.type = DxfDimension::Radius;
    radius.flags = 32;
    // ISO-25 names a dimension style that none of the tables set here define.
    radius.style = QStringLiteral("ISO-25");
    radius.point10 = {0, 0, 0};
    radius.textPosition = {7, 7, 0};
    radius.point15 = {10, 0, 0};
    radius.leaderLength = 5;
    radius.textRotation = pi / 2;
    radius.attachment = 1;
    d.entities.push_back(entity(common("39"), radius));

    DxfUnknown xline;
    // XLINE is kept as a DxfUnknown holding its raw groups with values as text, so they are
    // written back as given.
    xline.type = QStringLiteral("XLINE");
    xline.groups = {{100, QStringLiteral("AcDbEntity")}, {100, QStringLiteral("AcDbXline")},
                    {10, QStringLiteral("1.5")},         {20, QStringLiteral("2")},
                    {30, QStringLiteral("0")},           {11, QStringLiteral("1")},
                    {21, QStringLiteral("0")},           {31, QStringLiteral("0")}};
    DxfCommon xlineCommon = common("3A");
    // Extended data under the application TOLVANE, which the round-trip test expects to find
    // registered.
    xlineCommon.xdata = {
        {1001, QStringLiteral("TOLVANE")}, {1000, QStringLiteral("메모")}, {1040, QStringLiteral("2.5")}};
    d.entities.push_back(entity(xlineCommon, xline));

    DxfCommon paper = common("3B");
    // The only paper-space entity, and the one with the highest handle, 3B.
    paper.paperSpace = true;
    d.entities.push_back(entity(paper, DxfLine{{0, 0, 0}, {297, 210, 0}}));
    return d;
}

namespace {

// Folds an angle in radians into [0, 2π) and rounds it to nine decimals. Example: -π/2 has fmod
// -1.5707963…, adding 2π gives 4.71238898…, and rounding gives 4.712388980. By contrast, 2π −
// 1e-12 rounds to 6.283185307, which lies within 1e-9 of a full turn and so becomes 0.
void normalize(double& angle) {
    constexpr double turn = 2 * std::numbers::pi;
    angle = std::fmod(angle, turn);
    if (angle < 0) angle += turn;
    angle = std::round(angle * 1e9) / 1e9;
    // Without this step, an angle just under a full turn would stay near 6.283185307 while the
    // same direction written as 0 stays 0.
    if (angle >= turn - 1e-9) angle = 0.0;
}

// TEXT and attribute properties both carry a rotation and an oblique angle, and both are folded.
void normalizeText(DxfTextProperties& text) {
    normalize(text.rotation);
    normalize(text.obliqueAngle);
}

// Only arcs, texts, multi-line texts, inserts with their attributes, hatches with their pattern
// lines, and dimensions have their angles folded; other geometry is left as it is.
void normalizeEntities(std::vector<DxfEntity>& entities) {
    for (auto& entity : entities) {
        std::visit(
            [](auto& g) {
                using T = std::decay_t<decltype(g)>;
                if constexpr (std::is_same_v<T, DxfArc>) {
                    normalize(g.startAngle);
                    normalize(g.endAngle);
                } else if constexpr (std::is_same_v<T, DxfText>) {
                    normalizeText(g);
                } else if constexpr (std::is_same_v<T, DxfMText>) {
                    normalize(g.rotation);
                } else if constexpr (std::is_same_v<T, DxfInsert>) {
                    normalize(g.rotation);
                    for (auto& attribute : g.attributes) normalizeText(attribute);
                } else if constexpr (std::is_same_v<T, DxfHatch>) {
                    normalize(g.patternAngle);
                    for (auto& line : g.patternLines) normalize(line.angle);
                } else if constexpr (std::is_same_v<T, DxfDimension>) {
                    normalize(g.rotation);
                    normalize(g.obliqueAngle);
                    normalize(g.textRotation);
                }
            },
            entity.geometry);
    }
}

}  // namespace

// Folds the text styles' oblique angles, every entity in the drawing's list, and each block's
// entities and attribute definitions; the header is not touched.
void normalizeAngles(DxfDrawing& drawing) {
    for (auto& style : drawing.textStyles) normalize(style.obliqueAngle);
    normalizeEntities(drawing.entities);
    for (auto& block : drawing.blocks) {
        normalizeEntities(block.entities);
        for (auto& definition : block.attributeDefinitions) normalizeText(definition);
    }
}

// Reads the text two lines at a time, the first as the group code and the second as its value; a
// final unpaired line is dropped.
std::vector<Group> groupsOf(const std::string& content) {
    std::vector<Group> groups;
    std::istringstream in(content);
    std::string code;
    std::string value;
    while (std::getline(in, code) && std::getline(in, value)) {
        // Only the value's trailing '\r' is removed. std::stoi parses the code line itself,
        // skipping leading spaces and stopping at the '\r', so "  0\r" gives 0.
        if (!value.empty() && value.back() == '\r') value.pop_back();
        // A code line that is not a number makes std::stoi throw std::invalid_argument. Example: "
        // 0\nSECTION\n" gives {0, "SECTION"}.
        groups.push_back({std::stoi(code), value});
    }
    return groups;
}

}  // namespace dxftest
