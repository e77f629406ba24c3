/*
 * Paints entities onto a QPainter in pixels. Each entity is first turned into a Graphics list by
 * AppendGraphics, and drawList walks its primitives. For each one it resolves layer visibility,
 * colour, linetype and lineweight through caches of layers, patterns and block definitions, then
 * sets the pen and draws. Block placements recurse through drawPlaced with a Context that carries
 * the reference's layer, colour, pattern and lineweight to ByBlock and layer "0" pieces; a depth
 * limit, a work budget, a stack of definitions being drawn and a set of placements already drawn
 * bound that recursion. Pieces are checked against two rectangles: guard_, just beyond the
 * picture, decides whether anything is drawn, and safe_, far beyond it, decides whether the piece
 * must be cut first.
 */
#include "platform/cad/view/EntityPainter.h"

#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/memory/CommandLine.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryLayers.h"
#include "platform/cad/memory/PointStyle.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/view/AciColor.h"
#include "platform/cad/view/BlockGraphicsCache.h"
#include "platform/cad/view/PixelClip.h"
#include "platform/cad/view/TextPainter.h"

#include <QPaintDevice>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>

namespace cad::view {

namespace {

// The figures of a point style (PDMODE): the figure below 32, a circle and a square added.
constexpr int kPointDot = 0, kPointNothing = 1, kPointCross = 2, kPointX = 3, kPointTick = 4, kPointFigures = 31;
// These are bits added to the figure: mode 34 is figure 2 plus 32, a cross inside a circle, and 66
// is a cross inside a square.
constexpr int kPointCircle = 32, kPointSquare = 64;
// A point style's size when it gives none: this share of the view's height.
constexpr double kPointShareOfView = 0.05;
// The widest pen drawn, in pixels; what is drawn is cut a little more than half of it outside
// the picture, so no cut end shows.
constexpr double kWidestPen = 4096.0;
// That is 2048 + 8 = 2056 pixels on each side of the picture.
constexpr double kGuardMargin = kWidestPen / 2.0 + 8.0;
// Pieces reaching further than this outside the picture are cut before they are drawn; the
// painting engine's fixed point holds far more.
constexpr double kSafeMargin = 1e5;
// An arc is drawn in pieces of about four pixels, at least a few and at most this many.
constexpr double kMostArcPieces = 720.0;

// The square root of the determinant's size is the transform's mean linear scale: a uniform scale
// by 3 has determinant 9 and gives 3, and the abs keeps a mirrored transform's scale positive.
double scaleOf(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }

// Only the six affine terms are checked; a transform failing this is not used for a block's
// contents.
bool isFiniteTransform(const QTransform& t) {
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) && std::isfinite(t.m22()) &&
           std::isfinite(t.dx()) && std::isfinite(t.dy());
}

// Device-independent pixels: a 2000 by 1000 device at pixel ratio 2 gives a 1000 by 500 rectangle.
// Without a device the rectangle is empty, so guard_ and safe_ become just their margins around
// the origin.
QRectF pictureOf(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (!device) return {};
    const double ratio = device->devicePixelRatioF();
    return QRectF(0, 0, device->width() / ratio, device->height() / ratio);
}

// A pixel value to an eighth of a pixel, for telling placements apart.
double eighth(double v) { return std::nearbyint(v * 8.0) / 8.0; }

}  // namespace

// Either uses the caller's BlockGraphicsCache, so block lists can outlive this painter, or builds
// one owned by this painter for its own lifetime.
EntityPainter::EntityPainter(QPainter& painter, const QTransform& worldToPixels, memory::MemoryDocument& document,
                             const QColor& foreground, BlockGraphicsCache* blocks)
    : painter_(painter), document_(document), foreground_(foreground), worldToPixels_(worldToPixels) {
    // style_ always carries the constructor's foreground; setStyle restores it after copying a new
    // style.
    style_.foreground = foreground;
    const QRectF picture = pictureOf(painter);
    guard_ = picture.adjusted(-kGuardMargin, -kGuardMargin, kGuardMargin, kGuardMargin);
    safe_ = picture.adjusted(-kSafeMargin, -kSafeMargin, kSafeMargin, kSafeMargin);
    if (!blocks) {
        ownBlocks_ = std::make_unique<BlockGraphicsCache>();
        blocks = ownBlocks_.get();
    }
    blocks_ = blocks;
    // Only a positive, finite LTSCALE replaces linetypeScale_'s initial value; zero, negative or
    // unreadable values leave it.
    const double ltscale = document_.variables().get(QStringLiteral("LTSCALE")).toDouble();
    if (ltscale > 0 && std::isfinite(ltscale)) linetypeScale_ = ltscale;
    points_ = memory::pointStyleOf(document_.variables());
    // A size of 0 or below is a share of the view rather than drawing units.
    const double share = points_.size < 0 ? -points_.size / 100.0 : kPointShareOfView;
    // A non-finite share gives 0 pixels, which drawMark draws as a dot.
    viewPointPixels_ = std::isfinite(share) ? share * picture.height() : 0.0;
}

EntityPainter::~EntityPainter() = default;

// Mixes the graphics' address, the six rounded corner coordinates, the layer, the colour and the
// lineweight with the usual hash_combine step.
std::size_t EntityPainter::PlacedHash::operator()(const Placed& p) const {
    std::size_t h = std::hash<const void*>()(p.graphics);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    for (double c : p.corners) mix(std::hash<double>()(c));
    mix(qHash(p.layer));
    // The colour number doubled with the highlight as its low bit packs both into one value:
    // number 3 highlighted gives 7.
    mix(static_cast<std::size_t>(p.color.number) * 2 + (p.highlighted ? 1 : 0));
    // The lineweight goes through uint16 first so that a negative ByLayer or ByBlock code does not
    // sign-extend over the rgb bits.
    mix(static_cast<std::size_t>(p.color.rgb) ^ (static_cast<std::size_t>(static_cast<std::uint16_t>(p.lineweight)) << 32));
    return h;
}

// The same text is what reportSelfReference searches the command line for, so a notice already
// there is recognised.
QString EntityPainter::selfReferenceNotice(const QString& block) {
    return QStringLiteral("Block %1 refers to itself: it is drawn once, without the references to itself.").arg(block);
}

// scratch_ is reused across calls so its vectors keep their capacity; the top context has depth 0,
// so ByBlock colour, linetype and lineweight resolve to 7, solid and Default.
void EntityPainter::paint(const Entity& entity, bool highlighted) {
    scratch_.clear();
    AppendGraphics(entity, false, document_, scratch_);
    Context top;
    top.toPixels = worldToPixels_;
    top.highlighted = highlighted;
    drawList(scratch_, top);
}

// Returns the layer's look, or null when the entity is erased, invisible, a GenericEntity that is
// not drawn, or on a layer that is off, frozen or hidden.
const EntityPainter::LayerLook* EntityPainter::shownOn(const Entity& entity) {
    if (entity.isErased() || !entity.Visible()) return nullptr;
    // typeid matches GenericEntity exactly; a type derived from it is not asked whether it is
    // drawn.
    if (typeid(entity) == typeid(GenericEntity) && !static_cast<const GenericEntity&>(entity).drawn()) return nullptr;
    // The entities of a drawing share their layer's name with the layer table: the same
    // characters are the same layer, found without a hash.
    const QString& name = entity.layerName();
    const LayerLook* look = nullptr;
    // Matching compares the string's data pointer and length, not its characters: an equal name
    // held in another buffer misses here and is then found by layerLook's lookup, so only speed
    // depends on the sharing.
    for (const RecentLayer& recent : recentLayers_)
        if (recent.name.constData() == name.constData() && recent.name.size() == name.size()) {
            look = &recent.look;
            break;
        }
    if (!look) {
        // The ring grows to kRecentLayers entries, then nextRecent_ cycles through it, so each new
        // layer replaces the one stored longest ago: the (n+1)th distinct layer overwrites slot 0.
        if (recentLayers_.size() < kRecentLayers) recentLayers_.push_back({});
        RecentLayer& replaced = recentLayers_[nextRecent_++ % kRecentLayers];
        // The LayerLook is copied into the ring, so the pointer returned refers to the ring's
        // entry, not to layers_.
        replaced = {name, layerLook(name)};
        look = &replaced.look;
    }
    return look->visible ? look : nullptr;
}

// Draws the entity as one dot at the centre of its box in its resolved colour; an invalid box or a
// hidden entity draws nothing. With an empty Context, ByBlock resolves to 7.
void EntityPainter::paintDot(const Entity& entity, const geometry::Box& box, bool highlighted) {
    if (!box.valid) return;
    const LayerLook* onLayer = shownOn(entity);
    if (!onLayer) return;
    setPen(colourOf(entity.colorNumber(), entity.trueColor(), *onLayer, Context{}), highlighted || entity.isHighlighted(),
           0.0, worldToPixels_);
    // A box from (0,0) to (4,2) puts the dot at (2,1) before mapping to pixels.
    drawDot(worldToPixels_.map(QPointF((box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0)));
    ++counts_.dots;
    ++counts_.pieces;
}

// Gives the colour and, when asked, whether the line is solid, for callers that set pixels
// themselves. The last colour's rgb and the last linetype's pattern are remembered, so a run of
// entities sharing them skips the conversions.
EntityPainter::PixelLook EntityPainter::pixelLook(const Entity& entity, bool withLine) {
    const LayerLook* onLayer = shownOn(entity);
    if (!onLayer) return {};
    PixelLook out;
    out.shown = true;
    const Colour colour = colourOf(entity.colorNumber(), entity.trueColor(), *onLayer, Context{});
    if (!(colour == lastColour_)) {
        lastColour_ = colour;
        lastRgb_ = screenColour(colour).rgb();
    }
    out.rgb = lastRgb_;
    // A highlighted entity is dashed by the pen, so `solid` keeps its initial value for it.
    if (withLine && !entity.isHighlighted()) {
        // The layer's pattern pointer is compared too, since a ByLayer linetype resolves through
        // it.
        if (!lastPatternKnown_ || entity.linetypeName() != lastLinetype_ || onLayer->pattern != lastLayerPattern_) {
            // A Look holding only the linetype is enough here: patternOf reads nothing else of it.
            Look look;
            look.linetype = lastLinetype_ = entity.linetypeName();
            lastLayerPattern_ = onLayer->pattern;
            lastPattern_ = patternOf(look, *onLayer, Context{});
            lastPatternKnown_ = true;
        }
        out.solid = lastPattern_ == nullptr;
    }
    return out;
}

// pen_ is reset so that the next setPen builds a new pen instead of taking the painter's current
// one as matching.
void EntityPainter::setStyle(const PaintStyle& style) {
    const QColor foreground = foreground_;
    style_ = style;
    style_.foreground = foreground;
    pen_ = PenState{};
}

// Factors compound: calling with 2 and then with 3 scales linetypes by 6. Zero, negative or
// non-finite factors are ignored.
void EntityPainter::scaleLinetypes(double factor) {
    if (factor > 0 && std::isfinite(factor)) linetypeScale_ *= factor;
}

// Hidden names add up across calls. Both layer caches are emptied because their visible flags were
// worked out without the new names; patterns_ stays, as linetypes do not depend on hiding.
void EntityPainter::hideLayers(const std::vector<QString>& names) {
    // Layer names compare without regard to case, as the layer table does.
    for (const QString& name : names) hidden_.insert(name.toCaseFolded());
    layers_.clear();
    recentLayers_.clear();
}

// Worked out once per name and kept in layers_. A name not in the layer table keeps LayerLook's
// initial colour, visibility and lineweight, and still gets its linetype from the linetype table.
const EntityPainter::LayerLook& EntityPainter::layerLook(const QString& name) {
    auto it = layers_.find(name);
    if (it != layers_.end()) return *it;
    LayerLook look;
    if (auto layer = document_.layerTable().find(name)) {
        // A layer shows only when it is on and not frozen.
        look.visible = layer->LayerOn() && !layer->Freeze();
        look.color = layer->Color();
        look.trueColor = layer->trueColor();
        look.lineweight = layer->lineweight();
    }
    if (!hidden_.isEmpty() && hidden_.contains(name.toCaseFolded())) look.visible = false;
    // The layer's linetype is resolved here once, so each ByLayer piece on it reuses the pattern.
    look.pattern = patternNamed(document_.linetypes().layerLinetype(name));
    return *layers_.insert(name, look);
}

// Each linetype's DashPattern is built once by name and kept even when it draws nothing, so a
// continuous or unknown linetype is not looked up again; for those the result is null and callers
// draw solid. For patterns with shapes or texts, styleOf gives a text style's height and width
// factor, or 0 and 1 when the style is not found.
const DashPattern* EntityPainter::patternNamed(const QString& name) {
    auto it = patterns_.find(name);
    if (it == patterns_.end()) {
        const memory::LinetypeTable& linetypes = document_.linetypes();
        const auto& figures = linetypes.figures(name);
        auto styleOf = [this](const QString& style) {
            const auto found = document_.styleTable().find(style);
            return found ? std::pair{found->Height(), found->Width()} : std::pair{0.0, 1.0};
        };
        it = patterns_
                 .emplace(name, figures.empty() ? dashPatternOf(linetypes.pattern(name))
                                                : dashPatternOf(linetypes.pattern(name), figures, styleOf))
                 .first;
    }
    return it->second.drawsSomething() ? &it->second : nullptr;
}

// An empty or BYLAYER linetype takes the layer's pattern; BYBLOCK takes the enclosing reference's
// pattern inside a block and is solid at the top; any other name is looked up. Both keywords
// compare without regard to case.
const DashPattern* EntityPainter::patternOf(const Look& look, const LayerLook& onLayer,
                                                 const Context& context) {
    if (look.linetype.isEmpty() || look.linetype.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0)
        return onLayer.pattern;
    if (look.linetype.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
        return context.depth > 0 ? context.blockPattern : nullptr;
    return patternNamed(look.linetype);
}

// ByLayer takes the layer's number and true colour; ByBlock takes the reference's inside a block
// and 7 at the top; any other number stands as given, without a true colour.
EntityPainter::Colour EntityPainter::colourOf(std::int16_t number, std::uint32_t trueColor, const LayerLook& onLayer,
                                              const Context& context) const {
    // A true colour stands for itself whatever number stands beside it.
    if (trueColor) return {number, trueColor};
    if (number == ColorByLayer) return {onLayer.color, onLayer.trueColor};
    if (number == ColorByBlock)
        return context.depth > 0 ? Colour{context.blockColor, context.blockTrueColor} : Colour{7, 0};
    return {number, 0};
}

// Same order as colourOf: ByLayer from the layer, ByBlock from the reference inside a block or
// Default at the top, anything else as given.
std::int16_t EntityPainter::lineweightOf(const Look& look, const LayerLook& onLayer, const Context& context) const {
    if (look.lineweight == kLineweightByLayer) return onLayer.lineweight;
    if (look.lineweight == kLineweightByBlock)
        return context.depth > 0 ? context.blockLineweight : kLineweightDefault;
    return look.lineweight;
}

// Gives 0, so lineweights never widen a pen, when the style has no positive pixels-per-millimetre,
// NaN included. Negative codes count as 25 hundredths: at 3 pixels per millimetre 0.75 rounds to
// 1, and 50 hundredths at 4 pixels per millimetre gives 2.
double EntityPainter::weightPixels(std::int16_t lineweight) const {
    if (!(style_.lineweightPixelsPerMm > 0)) return 0.0;
    // The default weight a drawing leaves unset is a quarter of a millimetre.
    const double millimetres = (lineweight >= 0 ? lineweight : 25) / 100.0;
    return std::max(1.0, std::round(millimetres * style_.lineweightPixelsPerMm));
}

// The pen is cosmetic, so its width is in pixels whatever the transform: width units times scale,
// at least 1, at least the lineweight's pixels, at most kWidestPen. A width of 0.5 units at 10
// pixels per unit with a 2 pixel weight gives 5 pixels.
void EntityPainter::setPen(Colour color, bool highlighted, double widthUnits, const QTransform& toPixels,
                           const DashPattern* pattern, double patternScale, double weightPixels) {
    const double scale = scaleOf(toPixels);
    double width = widthUnits > 0 ? widthUnits * scale : 0.0;
    if (!(width >= 1.0)) width = 1.0;  // NaN included
    width = std::min(std::max(width, weightPixels), kWidestPen);
    const double dashScale = pattern ? patternScale * scale : 0.0;
    // When colour, highlight, width, pattern and dash scale are unchanged the painter keeps its
    // pen, so consecutive pieces of one look do not rebuild it.
    if (pen_.color == color && pen_.highlighted == highlighted && pen_.width == width && pen_.pattern == pattern &&
        pen_.dashScale == dashScale)
        return;
    pen_ = {color, highlighted, width, pattern, dashScale, {}, 0.0};
    QPen pen(screenColour(color));
    pen.setCosmetic(true);
    pen.setWidthF(width);
    // Wide pens end flat at their end points; a one pixel pen gets a square cap, which keeps the
    // line's last pixel.
    pen.setCapStyle(width > 1.0 ? Qt::FlatCap : Qt::SquareCap);
    if (highlighted) {
        // A highlighted piece is dashed by the engine whatever its linetype, and pen_.dashes stays
        // empty, so drawLine takes its plain path.
        pen.setStyle(Qt::DashLine);
    } else if (pattern) {
        // The engine measures a thin pen's dashes along the line's major axis, a slanted line's
        // up to a root of two too long: the dashes are cut along each line here (drawLine).
        pen_.dashes = dashPixels(*pattern, dashScale, pen_.dashOffset);
        if (!pen_.dashes.isEmpty()) pen.setCapStyle(Qt::FlatCap);
    }
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
}

// A true colour keeps its low 24 bits with full opacity, dropping the flag byte; a number goes
// through aciColor with the foreground.
QColor EntityPainter::screenColour(Colour color) const {
    return color.rgb ? QColor::fromRgb(static_cast<QRgb>(color.rgb & 0xFFFFFFu) | 0xFF000000u)
                     : aciColor(color.number, foreground_);
}

// blockWork_ counts pieces drawn inside blocks together with each block drawn in full
// (drawPlaced), and both are held against kBlockWorkBudget.
void EntityPainter::counted(const Context& context) {
    ++counts_.pieces;
    if (context.depth > 0) ++blockWork_;
}

void EntityPainter::drawList(const Graphics& graphics, const Context& context) {
    const Look* patternLook = nullptr;
    const DashPattern* pattern = nullptr;
    double patternScale = 1.0;
    for (const Primitive& item : graphics.items) {
        const Look& look = graphics.looks[item.look];
        // Entities of layer "0" inside a block belong to the reference's layer.
        const QString& layer = context.depth > 0 && look.layer == QLatin1String("0") ? context.layer : look.layer;
        const LayerLook& onLayer = layerLook(layer);
        if (!onLayer.visible) continue;
        const bool highlighted = context.highlighted || look.highlighted;
        // Pieces such as a text's frame are skipped unless the entity or an enclosing reference is
        // highlighted.
        if (item.onlyHighlighted && !highlighted) continue;
        const Colour color = colourOf(look.color, look.trueColor, onLayer, context);
        const std::int16_t lineweight = lineweightOf(look, onLayer, context);
        const double weight = weightPixels(lineweight);
        const QTransform& t = context.toPixels;
        // Pieces of one entity follow each other: its linetype is found once.
        if (&look != patternLook) {
            patternLook = &look;
            pattern = patternOf(look, onLayer, context);
            patternScale = linetypeScale_ * look.linetypeScale;
        }

        // A placement sets no pen here; its colour, pattern, lineweight and layer are handed down
        // so the block's ByBlock and layer "0" pieces resolve to them.
        if (const auto* placement = std::get_if<Placement>(&item.shape)) {
            drawPlacement(*placement, context, {layer, color, highlighted, pattern, lineweight});
            continue;
        }
        const bool withTexts = pattern && !pattern->texts.empty();
        if (const auto* segment = std::get_if<Segment>(&item.shape)) {
            setPen(color, highlighted, segment->width, t, pattern, patternScale, weight);
            drawLine({t.map(segment->a), t.map(segment->b)}, false);
            if (withTexts) drawPatternTexts({t.map(segment->a), t.map(segment->b)}, *pattern, patternScale, t);
        } else if (const auto* stroke = std::get_if<Stroke>(&item.shape)) {
            setPen(color, highlighted, 0.0, t, pattern, patternScale, weight);
            std::vector<QPointF> points;
            points.reserve(stroke->points.size() + 1);
            for (const QPointF& p : stroke->points) points.push_back(t.map(p));
            if (withTexts) {
                // The path is copied before drawLine takes the points; a closed path gets its
                // first point again so texts run along the closing side too.
                std::vector<QPointF> path = points;
                if (stroke->closed && !path.empty()) path.push_back(path.front());
                drawLine(std::move(points), stroke->closed);
                drawPatternTexts(std::move(path), *pattern, patternScale, t);
            } else {
                drawLine(std::move(points), stroke->closed);
            }
        } else if (const auto* fill = std::get_if<Fill>(&item.shape)) {
            // Fills, labels and marks get a pen without pattern or lineweight: solid and one pixel
            // wide.
            setPen(color, highlighted, 0.0, t);
            std::vector<QPointF> corners;
            corners.reserve(fill->corners.size());
            for (const QPointF& p : fill->corners) corners.push_back(t.map(p));
            // A mask is filled in the background colour even when highlighted; other highlighted
            // fills show only their outline.
            if (fill->mask)
                drawFill(corners, style_.background);
            else if (highlighted)
                drawStroke(std::move(corners), true);
            else
                drawFill(corners, painter_.pen().color());
        } else if (const auto* arc = std::get_if<ArcStroke>(&item.shape)) {
            setPen(color, highlighted, arc->width, t, pattern, patternScale, weight);
            std::vector<QPointF> points = arcPoints(*arc, t);
            // The line first: the texts take the pen over.
            if (withTexts) {
                drawLine(points, false);
                drawPatternTexts(std::move(points), *pattern, patternScale, t);
            } else {
                drawLine(std::move(points), false);
            }
        } else if (const auto* label = std::get_if<Label>(&item.shape)) {
            setPen(color, highlighted, 0.0, t);
            drawLabel(*label, t);
        } else if (const auto* hatching = std::get_if<Hatching>(&item.shape)) {
            // The hatch takes the resolved colour and highlight; no pen is set for it here.
            drawHatching(*hatching->area, t, color, highlighted);
        } else if (const auto* mark = std::get_if<Mark>(&item.shape)) {
            setPen(color, highlighted, 0.0, t);
            // A positive point size is in drawing units: size 2 at 10 pixels per unit gives 20
            // pixels; otherwise the size worked out from the view's height in the constructor.
            drawMark(t.map(mark->at), points_.size > 0 ? points_.size * scaleOf(t) : viewPointPixels_);
        } else {
            continue;
        }
        // Placements and unknown alternatives leave the loop before this; each other piece is
        // counted once.
        counted(context);
    }
}

// Columns and rows below 1 count as 1. Three columns and two rows give six drawPlaced calls,
// shifted by columnStep times the column plus rowStep times the row, the shift applied after the
// block's own transform.
void EntityPainter::drawPlacement(const Placement& placement, const Context& context, const Inherited& look) {
    // The product is taken in doubles so that huge column and row counts cannot overflow an int.
    const double places = double(std::max(placement.columns, 1)) * std::max(placement.rows, 1);
    if (places > double(kBlockWorkBudget)) {
        // More places than a painting's work on blocks: the array shows its extents.
        drawArrayExtents(placement, context, look.color, look.highlighted);
        return;
    }
    for (int row = 0; row < std::max(placement.rows, 1); ++row)
        for (int column = 0; column < std::max(placement.columns, 1); ++column) {
            const QPointF offset = placement.columnStep * column + placement.rowStep * row;
            drawPlaced(placement, QTransform::fromTranslate(offset.x(), offset.y()), context, look);
        }
}

// Maps the definition's content box through the four outer places of the array (first, last
// column, last row, and both last) and draws the upright pixel rectangle around those sixteen
// points.
void EntityPainter::drawArrayExtents(const Placement& placement, const Context& context, Colour color,
                                     bool highlighted) {
    auto known = definitions_.find(placement.block);
    // Lookups are kept in definitions_, a block not found included, so each name is searched in
    // the block table once.
    if (known == definitions_.end()) known = definitions_.insert(placement.block, document_.blockTable().find(placement.block));
    const memory::EntityContainer* definition = *known;
    const geometry::Box box = definition ? definition->contentBox() : geometry::Box{};
    if (!box.valid) return;
    const Point3& base = definition->origin();
    const QPointF last = placement.columnStep * (placement.columns - 1) + placement.rowStep * (placement.rows - 1);
    std::vector<QPointF> corners;
    for (const QPointF& shift : {QPointF(), placement.columnStep * (placement.columns - 1),
                                 placement.rowStep * (placement.rows - 1), last}) {
        // Applied left to right: the base point is taken off, then the block's transform, then the
        // array shift, then the view's mapping to pixels.
        const QTransform t = QTransform::fromTranslate(-base.x, -base.y) * placement.transform *
                             QTransform::fromTranslate(shift.x(), shift.y()) * context.toPixels;
        for (const QPointF& p : {QPointF(box.minX, box.minY), QPointF(box.maxX, box.minY),
                                 QPointF(box.maxX, box.maxY), QPointF(box.minX, box.maxY)})
            corners.push_back(t.map(p));
    }
    const QRectF extents = finiteBounds(corners.data(), static_cast<qsizetype>(corners.size()));
    if (!extents.isValid()) return;
    setPen(color, highlighted, 0.0, context.toPixels);
    ++counts_.blocksAsExtents;
    drawExtents(QPolygonF(extents));
    counted(context);
}

// Inside a block, pieces take the reference's look through `inner`. A definition already being
// drawn is treated as empty and reported. A visible block is drawn as a dot when under a pixel, as
// its box's outline when too deep or over the work budget, skipped when the same list was already
// placed at the same pixels with the same look, and drawn in full otherwise.
void EntityPainter::drawPlaced(const Placement& placement, const QTransform& shift, const Context& context,
                               const Inherited& look) {
    Context inner = context;
    inner.depth = context.depth + 1;
    inner.layer = look.layer;
    inner.blockColor = look.color.number;
    inner.blockTrueColor = look.color.rgb;
    inner.blockPattern = look.pattern;
    inner.blockLineweight = look.lineweight;
    inner.highlighted = look.highlighted;

    auto known = definitions_.find(placement.block);
    if (known == definitions_.end()) known = definitions_.insert(placement.block, document_.blockTable().find(placement.block));
    const memory::EntityContainer* definition = *known;
    // drawing_ holds the definitions being drawn, outermost first; finding this one there means
    // the block contains itself, directly or through others, as A holding B holding A.
    if (definition && std::find(drawing_.begin(), drawing_.end(), definition) != drawing_.end()) {
        ++counts_.selfReferences;
        reportSelfReference(definition->name());
        definition = nullptr;
    }
    const geometry::Box box = definition ? definition->contentBox() : geometry::Box{};
    if (box.valid) {
        const Point3& base = definition->origin();
        inner.toPixels = QTransform::fromTranslate(-base.x, -base.y) * placement.transform * shift * context.toPixels;
        // Corners 0, 1 and 3 fix an affine placement, so with the look they identify a placement
        // drawn before.
        const QPolygonF corners = inner.toPixels.map(
            QPolygonF({QPointF(box.minX, box.minY), QPointF(box.maxX, box.minY), QPointF(box.maxX, box.maxY),
                       QPointF(box.minX, box.maxY)}));
        const QRectF extents = finiteBounds(corners.constData(), corners.size());
        // A block whose box misses guard_ draws none of its contents.
        if (extents.isValid() && isFiniteTransform(inner.toPixels) && extents.intersects(guard_)) {
            // This pen is for the dot or outline below; the full drawing sets its own pens per
            // piece.
            setPen(look.color, look.highlighted, 0.0, context.toPixels);
            if (extents.width() < 1.0 && extents.height() < 1.0) {
                // Smaller than a pixel: a dot where it lies.
                ++counts_.blocksAsExtents;
                drawDot(extents.center());
                counted(context);
            } else if (inner.depth > kMaxBlockDepth || blockWork_ >= kBlockWorkBudget) {
                ++counts_.blocksAsExtents;
                drawExtents(corners);
                counted(context);
            } else if (const std::shared_ptr<const Graphics> graphics = blocks_->of(*definition, document_);
                       !placed_.insert({graphics.get(),
                                        {eighth(corners[0].x()), eighth(corners[0].y()), eighth(corners[1].x()),
                                         eighth(corners[1].y()), eighth(corners[3].x()), eighth(corners[3].y())},
                                        look.layer,
                                        look.color,
                                        look.lineweight,
                                        look.highlighted})
                            .second) {
                ++counts_.blocksRepeated;
            } else {
                ++counts_.blocksDrawn;
                ++blockWork_;
                // The definition stays on drawing_ while its list is drawn, so deeper references
                // to it are caught.
                drawing_.push_back(definition);
                drawList(*graphics, inner);
                drawing_.pop_back();
            }
        }
    }
    // The attributes stand in the reference's coordinates beside its own graphics.
    if (placement.attributes) {
        // Attributes are drawn even when the definition is empty, missing, off the picture or
        // repeated; their transform leaves out the base point and the block's transform, and
        // `inner` still carries the reference's look.
        inner.toPixels = shift * context.toPixels;
        drawList(*placement.attributes, inner);
    }
}

// blocks_->firstNotice gates the notice per cache; the command line's history is searched too, so
// another painter with its own cache does not prompt the same line again.
void EntityPainter::reportSelfReference(const QString& block) {
    if (!blocks_->firstNotice(block)) return;
    // Once for the drawing, also across the previews written on each save.
    const QString line = selfReferenceNotice(block);
    memory::CommandLine& commandLine = document_.commandLine();
    for (const auto& record : commandLine.records())
        if (record.source == memory::CommandRecord::Source::Prompt && record.text == line) return;
    commandLine.prompt(line);
}

// ---------------------------------------------------------------------------------- pieces

void EntityPainter::drawSegment(QPointF a, QPointF b) {
    // A segment with a non-finite end draws nothing.
    if (!isFinite(a) || !isFinite(b)) return;
    if (std::abs(a.x() - b.x()) < 1.0 && std::abs(a.y() - b.y()) < 1.0) {
        // Shorter than a pixel: a line this short still shows as its dot.
        drawDot((a + b) / 2.0);
        return;
    }
    // With both ends inside safe_ the engine copes; otherwise the segment is cut to guard_, where
    // its cut ends fall beyond half the widest pen.
    if (safe_.contains(a) && safe_.contains(b)) {
        painter_.drawLine(a, b);
        return;
    }
    if (clipSegment(a, b, guard_)) painter_.drawLine(a, b);
}

// Without dashes a lone segment or a stroke is drawn as it is. With dashes the line is cut into
// dashes here, in pixels, along each side and within guard_.
void EntityPainter::drawLine(std::vector<QPointF> points, bool closed) {
    if (pen_.dashes.isEmpty()) {
        if (points.size() == 2 && !closed)
            drawSegment(points[0], points[1]);
        else
            drawStroke(std::move(points), closed);
        return;
    }
    const QRectF bounds = finiteBounds(points.data(), static_cast<qsizetype>(points.size()));
    if (!bounds.isValid() || !bounds.intersects(guard_)) return;
    if (bounds.width() < 1.0 && bounds.height() < 1.0) {
        drawDot(bounds.center());
        return;
    }
    // The first point again, so the closing side is dashed too.
    if (closed && !points.empty()) points.push_back(points.front());
    // Straight dashes go to the engine together.
    QVector<QLineF> straight;
    for (std::vector<QPointF>& dash : dashesAlong(points, pen_.dashes, pen_.dashOffset, guard_)) {
        if (dash.size() == 2)
            straight.push_back(QLineF(dash[0], dash[1]));
        else
            painter_.drawPolyline(dash.data(), static_cast<int>(dash.size()));
    }
    // Two-point dashes go to the engine in one call.
    if (!straight.isEmpty()) painter_.drawLines(straight);
}

// Off the picture nothing is drawn and under a pixel a dot; within safe_ one polyline or polygon;
// otherwise each side through drawSegment, so each long side is cut on its own.
void EntityPainter::drawStroke(std::vector<QPointF> points, bool closed) {
    const QRectF bounds = finiteBounds(points.data(), static_cast<qsizetype>(points.size()));
    if (!bounds.isValid() || !bounds.intersects(guard_)) return;
    if (bounds.width() < 1.0 && bounds.height() < 1.0) {
        drawDot(bounds.center());
        return;
    }
    if (safe_.contains(bounds)) {
        // The brush is NoBrush here, as setPen and drawFill both leave it, so a closed stroke
        // draws only its outline.
        if (closed)
            painter_.drawPolygon(points.data(), static_cast<int>(points.size()));
        else
            painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
        return;
    }
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) drawSegment(points[i], points[i + 1]);
    // The closing side is drawn only with three or more points; for two it would repeat the one
    // side.
    if (closed && n > 2) drawSegment(points[n - 1], points[0]);
}

// A polygon reaching beyond safe_ is cut to guard_ first; a cut that leaves nothing draws nothing.
void EntityPainter::drawFill(const std::vector<QPointF>& corners, const QColor& color) {
    const QRectF bounds = finiteBounds(corners.data(), static_cast<qsizetype>(corners.size()));
    if (!bounds.isValid() || !bounds.intersects(guard_)) return;
    if (bounds.width() < 1.0 && bounds.height() < 1.0) {
        drawDot(bounds.center());
        return;
    }
    QPolygonF polygon(corners.begin(), corners.end());
    if (!safe_.contains(bounds)) polygon = clipPolygon(polygon, guard_);
    if (polygon.isEmpty()) return;
    painter_.setBrush(color);
    if (color != painter_.pen().color()) {
        // A mask's edge is its own colour too, so that nothing below it shows along its edge.
        QPen edge = painter_.pen();
        edge.setColor(color);
        edge.setStyle(Qt::SolidLine);
        painter_.setPen(edge);
        // pen_ is reset because the painter's pen no longer matches it, so the next setPen builds
        // a new one.
        pen_ = PenState{};
    }
    painter_.drawPolygon(polygon);
    painter_.setBrush(Qt::NoBrush);
}

// Radius 10 units over a quarter turn at 5 pixels per unit gives 10 × 1.5708 × 5 / 4 ≈ 19.6, so 19
// pieces and 20 points, both ends included. Fewer than 4, NaN included, gives 4; more than 720
// gives 720.
std::vector<QPointF> EntityPainter::arcPoints(const ArcStroke& arc, const QTransform& toPixels) {
    // Pieces of about four pixels, at least a few per arc; counted in doubles, so that no size
    // of arc turns into an integer it does not fit.
    double pieces = std::abs(arc.sweep) * arc.radius * scaleOf(toPixels) / 4.0;
    if (!(pieces >= 4.0)) pieces = 4.0;
    pieces = std::min(pieces, kMostArcPieces);
    // The count is truncated: 19.6 pieces become 19.
    const int count = static_cast<int>(pieces);
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const double a = arc.start + arc.sweep * i / count;
        points.push_back(toPixels.map(
            QPointF(arc.center.x() + arc.radius * std::cos(a), arc.center.y() + arc.radius * std::sin(a))));
    }
    return points;
}

// Walks the path in pixels, counting the distance travelled. Each of the pattern's texts repeats
// once a period, `at` along it, on the stretches of sides inside `near`, standing `across` to the
// left of the line.
void EntityPainter::drawPatternTexts(std::vector<QPointF> path, const DashPattern& pattern, double patternScale,
                                     const QTransform& toPixels) {
    const double unitsToPixels = patternScale * scaleOf(toPixels);
    const double period = pattern.textPeriod * unitsToPixels;
    // As fine as the dashes around them, the texts could not be read either.
    if (!(period >= kFinestPattern) || !std::isfinite(period)) return;
    double reach = 0.0;  // how far a text may stand from its place on the line
    for (const DashText& text : pattern.texts)
        reach = std::max(reach, (std::abs(text.across) + text.height + text.width) * unitsToPixels);
    if (!std::isfinite(reach)) return;
    // guard_ already has kGuardMargin beyond the picture, so this leaves `near` as the picture
    // grown by the texts' reach: a reach of 100 pixels grows it by 100.
    const double margin = reach - kGuardMargin;  // round the picture itself
    const QRectF near = guard_.adjusted(-margin, -margin, margin, margin);
    // The left of a direction along the line, in pixels: the picture's Y axis points down,
    // unless a mirroring block turns it once more.
    const double turn = toPixels.determinant() < 0 ? -1.0 : 1.0;
    auto leftOf = [turn](const QPointF& d) { return QPointF(-d.y(), d.x()) * turn; };
    // The drawing's X direction in pixels, for texts turned from it rather than from the line.
    QPointF xAxis = toPixels.map(QPointF(1, 0)) - toPixels.map(QPointF(0, 0));
    xAxis /= std::hypot(xAxis.x(), xAxis.y());

    // Letters are filled, whatever dashes the line's pen draws.
    QPen solid = painter_.pen();
    solid.setStyle(Qt::SolidLine);
    solid.setWidthF(1.0);
    painter_.setPen(solid);
    // pen_ is reset because the painter's pen no longer matches it, so the next setPen builds a
    // new one.
    pen_ = PenState{};
    double travelled = 0.0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const QPointF a = path[i], b = path[i + 1];
        if (!isFinite(a) || !isFinite(b)) return;
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (!(length > 0)) continue;
        const QPointF d = (b - a) / length;
        QPointF from = a, to = b;
        if (clipSegment(from, to, near)) {
            const double first = travelled + std::hypot(from.x() - a.x(), from.y() - a.y());
            const double last = travelled + std::hypot(to.x() - a.x(), to.y() - a.y());
            for (const DashText& text : pattern.texts) {
                const double at = text.at * unitsToPixels, height = text.height * unitsToPixels;
                // A text under a pixel high is skipped.
                if (height < 1.0) continue;
                const QPointF base = text.absolute ? xAxis : d;
                const double c = std::cos(text.rotation), s = std::sin(text.rotation);
                // The base direction turned by the text's rotation, and its left side as the way
                // up the letters.
                const QPointF along = base * c + leftOf(base) * s, rise = leftOf(base) * c - base * s;
                // k starts at the first repeat at or past `first`: period 50, at 10, first 120
                // give k = ceil(110 / 50) = 3, so texts at 160, 210 and 260 when last is 300.
                for (double k = std::ceil((first - at) / period); k * period + at <= last; ++k) {
                    // Each position is measured along the whole path, so travelled is taken off to
                    // place it on this side.
                    const QPointF origin = a + d * (k * period + at - travelled) + leftOf(d) * (text.across * unitsToPixels);
                    drawTextInBox(painter_, text.text, origin, origin + along * (text.width * unitsToPixels),
                                  origin + rise * height);
                }
            }
        }
        travelled += length;
    }
}

// The fourth corner completes the parallelogram from lowerLeft, lowerRight and upperLeft.
void EntityPainter::drawLabel(const Label& label, const QTransform& toPixels) {
    const QPointF lowerLeft = toPixels.map(label.lowerLeft), lowerRight = toPixels.map(label.lowerRight),
                  upperLeft = toPixels.map(label.upperLeft);
    const QPointF corners[4] = {lowerLeft, lowerRight, lowerRight + (upperLeft - lowerLeft), upperLeft};
    const QRectF bounds = finiteBounds(corners, 4);
    // A text reaching far beyond the picture cannot be read in it.
    if (!bounds.isValid() || !bounds.intersects(guard_) || !safe_.contains(bounds)) return;
    drawTextInBox(painter_, label.text, lowerLeft, lowerRight, upperLeft, label.tracking);
}

// Half the mark's size, at most half of kGuardMargin; the figure is the low five bits of the mode.
// Under a pixel the mark becomes a dot, and figure 1 with neither circle nor square draws nothing.
void EntityPainter::drawMark(const QPointF& at, double size) {
    if (!isFinite(at) || !guard_.contains(at)) return;
    const double half = std::isfinite(size) ? std::min(size, kGuardMargin) / 2.0 : 0.0;
    const int figure = points_.mode & kPointFigures;
    if (figure == kPointNothing && !(points_.mode & (kPointCircle | kPointSquare))) return;
    if (figure == kPointDot || half < 0.5) {
        drawDot(at);
    } else if (figure == kPointCross) {
        painter_.drawLine(at - QPointF(half, 0), at + QPointF(half, 0));
        painter_.drawLine(at - QPointF(0, half), at + QPointF(0, half));
    } else if (figure == kPointX) {
        painter_.drawLine(at - QPointF(half, half), at + QPointF(half, half));
        painter_.drawLine(at - QPointF(half, -half), at + QPointF(half, -half));
    } else if (figure == kPointTick) {
        painter_.drawLine(at, at - QPointF(0, half));  // up the screen
    }
    // Other figures draw nothing of their own.
    if (half < 0.5) return;
    if (points_.mode & kPointCircle) painter_.drawEllipse(at, half, half);
    if (points_.mode & kPointSquare) painter_.drawRect(QRectF(at - QPointF(half, half), at + QPointF(half, half)));
}

// A non-finite point or one outside guard_ draws nothing.
void EntityPainter::drawDot(const QPointF& at) {
    if (!isFinite(at) || !guard_.contains(at)) return;
    // Drawn on the pixel's centre, so that it fills that pixel rather than a quarter of four.
    painter_.drawPoint(QPointF(std::floor(at.x()) + 0.5, std::floor(at.y()) + 0.5));
}

// An outline goes through drawStroke, so it is cut and turned into a dot by the same rules as any
// closed stroke.
void EntityPainter::drawExtents(const QPolygonF& corners) {
    drawStroke(std::vector<QPointF>(corners.begin(), corners.end()), true);
}

}  // namespace cad::view
