#pragma once

#include "platform/cad/Entity.h"

#include <QPointF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace cad::memory {
class MemoryDocument;
}

namespace cad::view {

// What the window shows of entities, in their own drawing coordinates: strokes, fills, arcs,
// texts, point marks and placed blocks. A block definition's list is built once and drawn
// through each reference's transform; colours and layers are resolved only when drawn, since
// a layer may be switched off or recoloured without any entity changing.
//
// Each entity kind is turned into these pieces in one place (AppendGraphics), so a richer
// drawing of a kind (hatch patterns, linetypes, splines) changes what it appends here and
// nothing in the painter.

// The entity a piece comes from: its layer, colour number (ByLayer and ByBlock included),
// linetype, lineweight and whether it is highlighted.
struct Look {
    QString layer;
    std::int16_t color = 7;
    bool highlighted = false;
    std::uint32_t trueColor = 0;  // 0x1RRGGBB: drawn in this colour instead of the number's
    QString linetype;             // as the entity names it, ByLayer and ByBlock included
    double linetypeScale = 1.0;
    std::int16_t lineweight = kLineweightByLayer;  // hundredths of a millimetre, ByLayer, ByBlock or Default
};

// A straight piece; width in drawing units (0 draws the thinnest line).
struct Segment {
    QPointF a, b;
    double width = 0.0;
};
// Connected straight pieces; closed joins the last point to the first.
struct Stroke {
    std::vector<QPointF> points;
    bool closed = false;
};
// A filled polygon; a highlighted one shows its outline instead. A mask is filled in the
// background's colour: it hides what was drawn below it.
struct Fill {
    std::vector<QPointF> corners;
    bool mask = false;
};
// Counter-clockwise from `start` by `sweep` (radians), in pieces fitted to the scale drawn at.
struct ArcStroke {
    QPointF center;
    double radius = 0.0, start = 0.0, sweep = 0.0;
    double width = 0.0;
};
// One line of text stretched into its box: the baseline runs from lowerLeft to lowerRight and
// capitals reach up to upperLeft (a slanted text's upperLeft leans along the baseline);
// tracking spreads its characters apart.
struct Label {
    QString text;
    QPointF lowerLeft, lowerRight, upperLeft;
    double tracking = 1.0;
};
// A point object: a small cross of a fixed size in pixels.
struct Mark {
    QPointF at;
};
struct HatchArea;
// A hatch: filled, or its pattern's lines clipped to its loops (HatchArea).
struct Hatching {
    std::shared_ptr<const HatchArea> area;
};
struct Graphics;
// A block definition placed into these coordinates: `transform` maps the definition's units,
// counted from its base point, into them. The reference's attributes stand in these
// coordinates and take the reference's layer and colour where they ask for it.
// An array reference places the block, attributes included, again at each column and row,
// the steps given in these coordinates.
struct Placement {
    QString block;
    QTransform transform;
    std::shared_ptr<const Graphics> attributes;
    int columns = 1, rows = 1;
    QPointF columnStep, rowStep;
};

struct Primitive {
    std::uint32_t look = 0;        // index into Graphics::looks
    bool onlyHighlighted = false;  // shown only while highlighted (the frame around a text)
    std::variant<Segment, Stroke, Fill, ArcStroke, Label, Mark, Placement, Hatching> shape;
};

struct Graphics {
    std::vector<Look> looks;
    std::vector<Primitive> items;

    void clear() {
        looks.clear();
        items.clear();
    }
};

// Appends what the entity shows (nothing when it is erased or invisible). `inBlock` is set
// for the entities of a block definition: its attribute definitions show nothing there, the
// references' attributes stand for them. Reads go through the automation members, so the
// caller holds HostReads.
void AppendGraphics(const Entity& entity, bool inBlock, const memory::MemoryDocument& document, Graphics& out);


}  // namespace cad::view
