/*
 * Builds a DXF drawing of a floor plan for the view tests, starting from an empty DxfDrawing. It
 * adds layers with colours and linetypes and a door block inserted three ways: as drawn, mirrored
 * by X scale, and under a -Z normal. It adds walls with a pattern hatch and a solid hatch with a
 * hole, grid lines with marked bubbles, a beam, an overall dimension, and an A3 paper-space sheet
 * with two viewports and a title block. The small helpers in the anonymous namespace fill in the
 * common fields and geometry that architecturalPlan puts together; the sizes come from the
 * header's k-constants.
 */
#include "PlanSheet.h"

#include <cmath>
#include <numbers>

namespace viewtest {

namespace {

using namespace cad::dxf;
using cad::Point3;

// Sets only the layer and the paper-space flag; linetype, colour and normal keep their defaults
// unless a caller changes them afterwards.
DxfCommon on(const char* layer, bool paper = false) {
    DxfCommon c;
    c.layer = QString::fromUtf8(layer);
    c.paperSpace = paper;
    return c;
}

DxfEntity line(const char* layer, const Point3& a, const Point3& b, bool paper = false) {
    return {on(layer, paper), DxfLine{a, b}};
}

// Closed four-vertex outline going (x0,y0), (x1,y0), (x1,y1), (x0,y1); with x0 < x1 and y0 < y1
// that runs counter-clockwise.
DxfLwPolyline rectangle(double x0, double y0, double x1, double y1) {
    DxfLwPolyline p;
    p.vertices = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    p.closed = true;
    return p;
}

// The same four corners as rectangle, as a hatch boundary loop; the caller chooses the flags for
// each loop.
DxfHatchLoop loop(double x0, double y0, double x1, double y1, int flags) {
    DxfHatchLoop l;
    l.flags = flags;
    l.vertices = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    return l;
}

// The content is read as UTF-8, so the Korean title strings below reach the drawing unchanged.
DxfEntity text(const char* layer, const char* content, const Point3& at, double height, bool paper) {
    DxfText t;
    t.text = QString::fromUtf8(content);
    t.insertion = at;
    t.height = height;
    return {on(layer, paper), t};
}

// Written as raw group-code pairs under the VIEWPORT entity name; the arguments fill the centre,
// size, id and view centre/height pairs and the rest are fixed; id 1 gets "1" in pair 68 and every
// other id gets "2".
DxfEntity paperViewport(int id, double cx, double cy, double width, double height, double viewX, double viewY,
                        double viewHeight) {
    // Seventeen significant digits, so each double comes back exactly when the text is parsed
    // again.
    auto n = [](double v) { return QString::number(v, 'g', 17); };
    DxfEntity e{on("VPORT", true), DxfUnknown{QStringLiteral("VIEWPORT"),
                                              {{100, "AcDbViewport"},
                                               {10, n(cx)},
                                               {20, n(cy)},
                                               {30, "0"},
                                               {40, n(width)},
                                               {41, n(height)},
                                               {68, id == 1 ? "1" : "2"},
                                               {69, n(id)},
                                               {12, n(viewX)},
                                               {22, n(viewY)},
                                               {13, "0"},
                                               {23, "0"},
                                               {14, "10"},
                                               {24, "10"},
                                               {15, "10"},
                                               {25, "10"},
                                               {16, "0"},
                                               {26, "0"},
                                               {36, "1"},
                                               {17, "0"},
                                               {27, "0"},
                                               {37, "0"},
                                               {42, "50"},
                                               {43, "0"},
                                               {44, "0"},
                                               {45, n(viewHeight)},
                                               {50, "0"},
                                               {51, "0"},
                                               {72, "1000"},
                                               {90, "32864"},
                                               {1, ""},
                                               {281, "0"},
                                               {71, "1"},
                                               {74, "0"}}}};
    return e;
}

}  // namespace

// Every entity is on a named layer; those marked paper go to the sheet and the rest to model
// space.
DxfDrawing architecturalPlan() {
    DxfDrawing d;
    d.header.dimScale = kPlanScale;
    d.header.insUnits = 4;
    // These two header variables are carried as raw pairs in `others`: LTSCALE 20 and PSLTSCALE 0.
    d.header.others.push_back({QStringLiteral("$LTSCALE"), {{40, "20"}}});
    d.header.others.push_back({QStringLiteral("$PSLTSCALE"), {{70, "0"}}});

    // Positive lengths are dashes and negative ones gaps; CENTER repeats every
    // 31.75+6.35+6.35+6.35 = 50.8 units, which LTSCALE 20 makes 1016 drawing units.
    d.linetypes.push_back(
        {QStringLiteral("CENTER"), QStringLiteral("Center ____ _ ____ _ ____"), {31.75, -6.35, 6.35, -6.35}, {}});
    d.linetypes.push_back({QStringLiteral("DASHED"), QStringLiteral("Dashed __ __ __ __"), {12.7, -6.35}, {}});
    // Layers default to CONTINUOUS; only GRID is given CENTER below.
    auto layer = [&d](const char* name, int color, const char* linetype = "CONTINUOUS") {
        DxfLayer l;
        l.name = QString::fromUtf8(name);
        l.color = color;
        l.linetype = QString::fromUtf8(linetype);
        d.layers.push_back(l);
    };
    layer("0", 7);
    layer("WALL", 7);
    layer("HATCH", 8);
    layer("DOOR", 3);
    layer("GRID", 1, "CENTER");
    layer("HIDDEN", 6);
    layer("DIM", 2);
    layer("TITLE", 7);
    layer("VPORT", 4);

    // A door 900 wide: its leaf standing open along +Y from the hinge, its swing, its stop.
    DxfBlock door;
    door.name = QStringLiteral("DOOR");
    door.entities.push_back(line("0", {0, 0, 0}, {0, 900, 0}));
    // The swing arc of radius 900 runs from angle 0 to pi/2, from the stop's end (900,0) to the
    // leaf's end (0,900).
    door.entities.push_back({on("0"), DxfArc{{0, 0, 0}, 900, 0, std::numbers::pi / 2}});
    door.entities.push_back(line("0", {0, 0, 0}, {900, 0, 0}));
    d.blocks.push_back(door);

    const double W = kPlanWidth, D = kPlanDepth, t = kWall;
    // The walls: outer and inner faces, and a partition at X 4000.
    d.entities.push_back({on("WALL"), rectangle(0, 0, W, D)});
    d.entities.push_back({on("WALL"), rectangle(t, t, W - t, D - t)});
    // The partition is a strip t wide starting at X 4000, between the inner faces.
    d.entities.push_back({on("WALL"), rectangle(4000, t, 4000 + t, D - t)});

    // The outer walls cut: ANSI31 between the faces, as the pattern's one line family at 45
    // degrees, 3.175 apart, scaled 20.
    DxfHatch section;
    section.patternName = QStringLiteral("ANSI31");
    section.solidFill = false;
    section.patternScale = 20;
    section.style = 0;
    // Outer boundary and inner face as two loops; the region between them is the wall section.
    section.loops = {loop(0, 0, W, D, 1), loop(t, t, W - t, D - t, 0)};
    // The offset (-step, step) has length step times the square root of 2 = 3.175 × 20 = 63.5, at
    // right angles to the 45-degree lines, so the scaled spacing is carried in the pattern line
    // itself.
    const double step = 3.175 * 20 / std::sqrt(2.0);
    section.patternLines.push_back({45.0, {0, 0, 0}, {-step, step, 0}, {}});
    d.entities.push_back({on("HATCH"), section});
    // The partition poured solid, with a duct through it.
    DxfHatch poured;
    // Left with the hatch defaults, which the view tests treat as a solid fill; the second loop is
    // the duct.
    poured.loops = {loop(4000, t, 4000 + t, D - t, 1), loop(4050, 2800, 4150, 3200, 0)};
    d.entities.push_back({on("HATCH"), poured});

    // Doors: as drawn, mirrored by X scale -1, and mirrored by a plane seen from below
    // (extrusion -Z, where the insertion's X runs the other way).
    DxfInsert plain;
    plain.blockName = QStringLiteral("DOOR");
    plain.insertion = {1000, t, 0};
    d.entities.push_back({on("DOOR"), plain});
    DxfInsert mirrored = plain;
    mirrored.insertion = {3800, t, 0};
    // X scale -1 sends the stop line and the swing toward -X from the hinge at 3800.
    mirrored.xScale = -1;
    d.entities.push_back({on("DOOR"), mirrored});
    DxfCommon below = on("DOOR");
    below.normal = {0, 0, -1};
    DxfInsert flipped = plain;
    // Under the DXF arbitrary-axis rule a normal of (0,0,-1) gives an object X axis of world -X
    // and keeps Y, so (-7000, t) lands at world (7000, t) and the block opens toward world -X.
    flipped.insertion = {-7000, t, 0};  // X 7000 in the world
    d.entities.push_back({below, flipped});

    // Grid lines on the walls' middles (CENTER by layer), a beam above shown DASHED by its own
    // linetype, and the grid marks.
    const double grid[] = {t / 2, 4000 + t / 2, W - t / 2};
    // Each vertical runs down to -1500, exactly where the top of its bubble (centre -1900, radius
    // 400) is.
    for (double x : grid) d.entities.push_back(line("GRID", {x, -1500, 0}, {x, D + 1000, 0}));
    for (double y : {t / 2, D - t / 2}) d.entities.push_back(line("GRID", {-1000, y, 0}, {W + 1000, y, 0}));
    DxfEntity beam = line("HIDDEN", {t, 3000, 0}, {4000, 3000, 0});
    // The entity's own linetype overrides the HIDDEN layer's CONTINUOUS.
    beam.common.linetype = QStringLiteral("DASHED");
    d.entities.push_back(beam);
    const char* names[] = {"X1", "X2", "X3"};
    for (int i = 0; i < 3; ++i) {
        const double x = grid[i];
        DxfCommon bubble = on("GRID");
        // Set explicitly, so the circle is not drawn with the GRID layer's CENTER dashes.
        bubble.linetype = QStringLiteral("CONTINUOUS");
        d.entities.push_back({bubble, DxfCircle{{x, -1900, 0}, 400}});
        DxfEntity mark = text("GRID", names[i], {x, -1900, 0}, 300, false);
        auto& centred = std::get<DxfText>(mark.geometry);
        // Horizontal 1 and vertical 2 align the text by its alignment point rather than its
        // insertion point; that point is set to the bubble's centre.
        centred.alignment = centred.insertion;
        centred.horizontal = 1;
        centred.vertical = 2;
        d.entities.push_back(mark);
    }

    // The overall length below the plan.
    DxfDimension length;
    length.type = DxfDimension::Rotated;
    length.point13 = {0, 0, 0};
    length.point14 = {W, 0, 0};
    length.point10 = {W, -900, 0};
    length.textPosition = {W / 2, -800, 0};
    // The measurement is given explicitly as W and is not left to be worked out from the points.
    length.hasMeasurement = true;
    length.measurement = W;
    d.entities.push_back({on("DIM"), length});

    // The sheet: A3 with its border, the title block in its lower right corner and the
    // viewport on the plan.
    d.entities.push_back(paperViewport(1, 210, 148.5, 500, 350, 210, 148.5, 350));
    d.entities.push_back({on("TITLE", true), rectangle(10, 10, 410, 287)});
    // The view height is the frame height times kPlanScale, so one sheet unit shows kPlanScale
    // plan units.
    d.entities.push_back(paperViewport(2, kSheetCentreX, kSheetCentreY, kFrameWidth, kFrameHeight, kViewTargetX,
                                       kViewTargetY, kFrameHeight * kPlanScale));
    // An 80 by 50 title block in the border's lower right corner, split by the line at Y 35 into a
    // name row and a row of details.
    d.entities.push_back({on("TITLE", true), rectangle(330, 10, 410, 60)});
    d.entities.push_back(line("TITLE", {330, 35, 0}, {410, 35, 0}, true));
    d.entities.push_back(text("TITLE", "1층 평면도", {335, 45, 0}, 6, true));
    d.entities.push_back(text("TITLE", "축척 1:50", {335, 27, 0}, 3.5, true));
    d.entities.push_back(text("TITLE", "도면번호 A-101", {335, 17, 0}, 3.5, true));
    d.entities.push_back(text("TITLE", "구조설계", {375, 27, 0}, 3.5, true));

    // Model first at tab order 0, then the one sheet at order 1.
    d.layouts = {DxfLayout{QStringLiteral("Model"), QStringLiteral("*Model_Space"), 0, {}, {}},
                 DxfLayout{QStringLiteral("Layout1"), QStringLiteral("*Paper_Space"), 1, {}, {}}};
    return d;
}

}  // namespace viewtest
