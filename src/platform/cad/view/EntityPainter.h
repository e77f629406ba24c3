#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/memory/PointStyle.h"
#include "platform/cad/view/DashPattern.h"
#include "platform/cad/view/EntityGraphics.h"

#include <QColor>
#include <QRgb>
#include <QHash>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QTransform>

#include <array>
#include <map>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

class QPainter;

namespace cad::memory {
class EntityContainer;
class MemoryDocument;
}  // namespace cad::memory

namespace cad::view {

class BlockGraphicsCache;

// What one painter drew: the measure of its work.
struct PaintCounts {
    std::size_t pieces = 0;           // strokes, fills, texts and marks handed to the painting engine
    std::size_t blocksDrawn = 0;      // block references drawn from their definition's graphics
    std::size_t blocksAsExtents = 0;  // drawn as their extents: below a pixel, too deep, or past the budget
    std::size_t blocksRepeated = 0;   // left out: the same block in the same look at the same place again
    std::size_t selfReferences = 0;   // references to a definition that is being drawn: not drawn
    std::size_t dots = 0;             // entities smaller than a pixel, drawn as a dot
};

// How a painting shows the drawing beyond each entity's own look.
struct PaintStyle {
    QColor foreground = Qt::white;  // colour 7
    QColor background = Qt::black;  // what hides what a wipeout covers
    // Lineweights drawn this many pixels wide per millimetre (at least one pixel); 0 draws
    // every line one pixel wide.
    double lineweightPixelsPerMm = 0.0;
};

// Draws the entities of one drawing onto a painter in pixel space: every class of the
// built-in host, in its colour (colour numbers, ByLayer and ByBlock resolved, entities of
// layer "0" inside a block taking the reference's layer), leaving out entities on layers that
// are off or frozen. Highlighted entities are drawn dashed. Reads go through the automation
// members, so the caller holds HostReads while it paints.
//
// Block references are drawn from their definition's graphics, built once (BlockGraphicsCache)
// and placed by the reference's transform, so the work stays bounded whatever the drawing
// holds: a reference outside the picture is left out and one smaller than a pixel is a dot;
// a block placed again in the same look at the same place is drawn once; a definition that
// refers to itself is drawn once and named on the command line; and past a budget of work on
// blocks, or deeper than kMaxBlockDepth, references show their extents.
class EntityPainter {
public:
    // Work on block definitions in one painting (pieces drawn and references drawn from their
    // definition) before further references show their extents: about 100 ms of drawing.
    static constexpr std::size_t kBlockWorkBudget = 100'000;
    static constexpr int kMaxBlockDepth = 16;

    // `blocks` keeps the definitions' graphics between paintings; without one the painter
    // keeps its own for its lifetime.
    EntityPainter(QPainter& painter, const QTransform& worldToPixels, memory::MemoryDocument& document,
                  const QColor& foreground, BlockGraphicsCache* blocks = nullptr);
    ~EntityPainter();

    // Entities on these layers are left out, as on a frozen layer (a viewport's own frozen
    // layers).
    void hideLayers(const std::vector<QString>& names);
    // The background and lineweights (the foreground stays the one given above).
    void setStyle(const PaintStyle& style);
    // Linetype dashes this many times as long as the drawing's scales make them (a layout's
    // viewport that scales them to the sheet).
    void scaleLinetypes(double factor);

    void paint(const Entity& entity, bool highlighted);
    // An entity whose extents `box` lie within one pixel: a dot there in its colour, as a
    // block reference that small is drawn.
    void paintDot(const Entity& entity, const geometry::Box& box, bool highlighted);
    // How an entity shows when its pixels are written without this painter (a small picture of
    // a large drawing): its colour at the top level, ByLayer and ByBlock resolved. `shown` is
    // false where it shows nothing (erased, invisible, a kind not drawn, its layer off, frozen
    // or hidden); `solid`, asked for `withLine`, where a one pixel line of that colour is what
    // this painter would draw of its lines: continuous and not highlighted.
    struct PixelLook {
        bool shown = false;
        bool solid = false;
        QRgb rgb = 0;
    };
    PixelLook pixelLook(const Entity& entity, bool withLine);
    const PaintCounts& counts() const { return counts_; }

    // The line the command line shows for a block that refers to itself.
    static QString selfReferenceNotice(const QString& block);

private:
    // What a block reference hands down to the entities of its definition.
    struct Context {
        QTransform toPixels;
        QString layer;                // "" at the top level
        std::int16_t blockColor = 7;  // resolved colour of the reference (ByBlock)
        std::uint32_t blockTrueColor = 0;
        const DashPattern* blockPattern = nullptr;  // resolved linetype of the reference (ByBlock)
        std::int16_t blockLineweight = kLineweightDefault;  // resolved lineweight of the reference
        bool highlighted = false;
        int depth = 0;
    };
    struct LayerLook {
        bool visible = true;
        std::int16_t color = 7;
        std::uint32_t trueColor = 0;
        const DashPattern* pattern = nullptr;  // null: continuous
        std::int16_t lineweight = kLineweightDefault;
    };
    // An entity's colour with ByLayer and ByBlock resolved: the number and a true colour (0: none).
    struct Colour {
        std::int16_t number;
        std::uint32_t rgb;
        bool operator==(const Colour&) const = default;
    };
    // `number` and `trueColor` as a Look gives them.
    Colour colourOf(std::int16_t number, std::uint32_t trueColor, const LayerLook& onLayer, const Context& context) const;
    std::int16_t lineweightOf(const Look& look, const LayerLook& onLayer, const Context& context) const;
    // The width in pixels a lineweight is drawn at (0: the thinnest line).
    double weightPixels(std::int16_t lineweight) const;
    // A linetype's pattern by the name an entity or layer gives; null for a continuous line.
    const DashPattern* patternNamed(const QString& name);
    const DashPattern* patternOf(const Look& look, const LayerLook& onLayer, const Context& context);
    // A block placement already drawn in this painting: the definition's graphics, where three
    // corners of its extents land (to an eighth of a pixel) and the look it inherits.
    struct Placed {
        const Graphics* graphics;
        std::array<double, 6> corners;
        QString layer;
        Colour color;
        std::int16_t lineweight;
        bool highlighted;
        bool operator==(const Placed& o) const = default;
    };
    struct PlacedHash {
        std::size_t operator()(const Placed& p) const;
    };

    void drawList(const Graphics& graphics, const Context& context);
    // What a reference hands to the entities of its definition that take it (ByBlock).
    struct Inherited {
        QString layer;
        Colour color;
        bool highlighted;
        const DashPattern* pattern;
        std::int16_t lineweight;
    };
    void drawPlacement(const Placement& placement, const Context& context, const Inherited& look);
    void drawArrayExtents(const Placement& placement, const Context& context, Colour color, bool highlighted);
    // One place of a placement, moved by `shift` in the reference's coordinates.
    void drawPlaced(const Placement& placement, const QTransform& shift, const Context& context, const Inherited& look);
    const LayerLook& layerLook(const QString& name);
    // The look of the layer of an entity drawn at the top level; null when it shows nothing.
    const LayerLook* shownOn(const Entity& entity);
    QColor screenColour(Colour color) const;
    // `pattern` dashes the line, its lengths times `patternScale` (the drawing's and entity's
    // linetype scales) in drawing units.
    // `weightPixels` is the least width in pixels (a lineweight).
    void setPen(Colour color, bool highlighted, double widthUnits, const QTransform& toPixels,
                const DashPattern* pattern = nullptr, double patternScale = 1.0, double weightPixels = 0.0);

    // The pieces, in pixels, kept within what the painting engine takes.
    // A line of an entity through the points, in the dashes of the pen's linetype.
    void drawLine(std::vector<QPointF> points, bool closed);
    void drawSegment(QPointF a, QPointF b);
    void drawStroke(std::vector<QPointF> points, bool closed);
    void drawFill(const std::vector<QPointF>& corners, const QColor& color);
    // An arc as points about four pixels apart.
    static std::vector<QPointF> arcPoints(const ArcStroke& arc, const QTransform& toPixels);
    // The texts of a linetype's pattern along a line drawn through `path` (in pixels), its
    // lengths times `patternScale`.
    void drawPatternTexts(std::vector<QPointF> path, const DashPattern& pattern, double patternScale,
                          const QTransform& toPixels);
    void drawLabel(const Label& label, const QTransform& toPixels);
    // A point object at `at` in the drawing's point style, `size` pixels across.
    void drawMark(const QPointF& at, double size);
    // A dot on the pixel that holds the point: what is smaller than a pixel shows.
    void drawDot(const QPointF& at);
    void drawExtents(const QPolygonF& corners);
    // A hatch at the scale of `toPixels` (HatchPainting.cpp).
    void drawHatching(const HatchArea& area, const QTransform& toPixels, Colour color, bool highlighted);
    void fillLoops(const HatchArea& area, const QTransform& toPixels, const QRectF& bounds, double opacity);
    void counted(const Context& context);
    void reportSelfReference(const QString& block);

    QPainter& painter_;
    memory::MemoryDocument& document_;
    QColor foreground_;
    PaintStyle style_;
    QTransform worldToPixels_;
    QRectF guard_;  // the picture with a margin: what is drawn is cut to it
    QRectF safe_;   // pieces within this go to the engine as they are
    std::unique_ptr<BlockGraphicsCache> ownBlocks_;
    BlockGraphicsCache* blocks_;
    QHash<QString, LayerLook> layers_;
    // The layers shownOn() looked at last: a small picture of a large drawing asks for
    // thousands of entities, most on a few layers.
    struct RecentLayer {
        QString name;
        LayerLook look;
    };
    static constexpr std::size_t kRecentLayers = 8;
    std::vector<RecentLayer> recentLayers_;
    std::size_t nextRecent_ = 0;
    // The colour pixelLook() last gave, on the screen.
    Colour lastColour_{-1, 0};
    QRgb lastRgb_ = 0;
    // The same for the linetype pixelLook() last resolved, on a layer of that pattern.
    QString lastLinetype_;
    const DashPattern* lastLayerPattern_ = nullptr;
    const DashPattern* lastPattern_ = nullptr;
    bool lastPatternKnown_ = false;
    QSet<QString> hidden_;                     // case-folded names of layers left out
    std::map<QString, DashPattern> patterns_;  // by the names used, continuous ones without lengths
    double linetypeScale_ = 1.0;            // the drawing's
    memory::PointStyle points_;             // how point objects are drawn
    double viewPointPixels_ = 0.0;          // their size in pixels where the style sizes them by the view
    // Block definitions by the names references use; the drawing does not change while painted.
    QHash<QString, const memory::EntityContainer*> definitions_;
    Graphics scratch_;  // the graphics of the entity being painted
    std::vector<const memory::EntityContainer*> drawing_;  // definitions being drawn, outermost first
    std::unordered_set<Placed, PlacedHash> placed_;
    std::size_t blockWork_ = 0;
    PaintCounts counts_;
    // The pen in use, set again only when it changes.
    struct PenState {
        Colour color{-1, 0};
        bool highlighted = false;
        double width = -1.0;
        const DashPattern* pattern = nullptr;
        double dashScale = 0.0;  // pattern units to pixels
        QVector<double> dashes;  // dash and gap lengths in pixels (none: solid)
        double dashOffset = 0.0;
    } pen_;
};

}  // namespace cad::view
