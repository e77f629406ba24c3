#include "platform/cad/view/SmallPieces.h"

#include "platform/cad/entities/Attribute.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/Dimension.h"
#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/entities/LWPolyline.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryTextStyles.h"
#include "platform/cad/view/PixelClip.h"
#include "platform/cad/view/PixelWriter.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace cad::view {

namespace {

// Lines and polylines within this many pixels both ways are written as the pixels they pass;
// longer ones are drawn smooth by the painter.
constexpr double kPixelLineSpan = 8.0;
// A block reference or dimension within this many pixels both ways fills its box: its
// contents could not be told apart in it.
constexpr double kFilledReferenceSpan = 2.0;
// Letters lower than this many pixels cannot be read: their text is greeked.
constexpr double kGreekedLetterPixels = 3.0;
// Greeked lines of a multi-line text are at least this many pixels apart, so that they stay
// lines rather than a filled box.
constexpr double kGreekedLineGap = 2.0;
// Lines of a multi-line text stand 5/3 of their height apart, times its spacing factor.
constexpr double kTextLinePitch = 5.0 / 3.0;

}  // namespace

SmallPieces::SmallPieces(EntityPainter& painter, PixelWriter& pixels, const QTransform& worldToPixels,
                         const memory::MemoryDocument& document)
    : painter_(painter),
      pixels_(pixels),
      toPixels_(worldToPixels),
      pixelsPerUnit_(std::sqrt(std::abs(worldToPixels.determinant()))),
      document_(document) {}

void SmallPieces::draw(const Drawn& drawn) {
    const Entity& entity = *drawn.entity;
    const geometry::Box& b = drawn.box;
    if (!b.valid) {
        painter_.paint(entity, false);
        return;
    }
    // The transform is a scale and a shift: the box's corners stay its corners.
    const QPointF low = pixelOf(b.minX, b.minY), high = pixelOf(b.maxX, b.maxY);
    const double left = std::min(low.x(), high.x()), top = std::min(low.y(), high.y());
    const QRectF box(left, top, std::max(low.x(), high.x()) - left, std::max(low.y(), high.y()) - top);
    const Kind kind = kindOf(typeid(entity));
    if (box.width() < 1.0 && box.height() < 1.0) {
        if (const auto look = lookOf(entity, kind); look.shown) {
            pixels_.dot(box.center(), look.rgb);
            ++counts_.dots;
            ++counts_.pieces;
        }
        return;
    }
    if (box.width() < kPixelLineSpan && box.height() < kPixelLineSpan) {
        if (kind == Kind::Line && drawLine(entity)) return;
        if (kind == Kind::Polyline && drawPolyline(entity)) return;
        if (kind == Kind::Reference && box.width() < kFilledReferenceSpan && box.height() < kFilledReferenceSpan &&
            fillReference(entity, box))
            return;
    }
    if ((kind == Kind::Text || kind == Kind::MText) && greek(entity, kind, box)) return;
    painter_.paint(entity, false);
}

bool SmallPieces::drawLine(const Entity& entity) {
    const auto look = lookOf(entity, Kind::Line);
    if (!look.shown) return true;
    if (!look.solid) return false;
    geometry::Segment ends;
    static_cast<const Line&>(entity).ends(ends);
    pixels_.line(pixelOf(ends.a.x, ends.a.y), pixelOf(ends.b.x, ends.b.y), look.rgb);
    ++counts_.pieces;
    return true;
}

bool SmallPieces::drawPolyline(const Entity& entity) {
    const auto look = lookOf(entity, Kind::Polyline);
    if (!look.shown) return true;
    if (!look.solid) return false;
    const auto& polyline = static_cast<const LWPolyline&>(entity);
    // Straight and thin in the drawing's own plane; arcs, widths and other planes are the
    // painter's.
    const Point3 normal = polyline.extrusion();
    if (!(normal.z > 0 && std::abs(normal.x) < 1e-9 && std::abs(normal.y) < 1e-9) || !polyline.straightAndThin())
        return false;
    const std::vector<double>& xy = polyline.xyPairs();
    if (xy.size() >= 2) {
        // Each vertex taken to pixels once, though it ends one segment and starts the next.
        QPointF from = pixelOf(xy[0], xy[1]);
        const QPointF first = from;
        for (std::size_t i = 2; i + 1 < xy.size(); i += 2) {
            const QPointF to = pixelOf(xy[i], xy[i + 1]);
            pixels_.line(from, to, look.rgb);
            from = to;
        }
        if (polyline.isClosed()) pixels_.line(from, first, look.rgb);
    }
    ++counts_.pieces;
    return true;
}

bool SmallPieces::fillReference(const Entity& entity, const QRectF& box) {
    if (entity.isHighlighted()) return false;
    if (const auto look = lookOf(entity, Kind::Reference); look.shown) {
        pixels_.fill(box, look.rgb);
        ++counts_.blocksAsExtents;
        ++counts_.pieces;
    }
    return true;
}

bool SmallPieces::greek(const Entity& entity, Kind kind, const QRectF& box) {
    double height = 0, rotation = 0, pitch = 0;
    if (kind == Kind::MText) {
        const auto& text = static_cast<const MText&>(entity);
        height = text.Height();
        rotation = text.Rotation();
        pitch = height * kTextLinePitch * text.lineSpacing() * pixelsPerUnit_;
    } else {
        const auto& text = static_cast<const Text&>(entity);
        // A vertical text's characters stand one below the other: the painter's.
        if (verticalStyle(text.StyleName())) return false;
        height = text.Height();
        rotation = text.Rotation();
    }
    if (!(height * pixelsPerUnit_ < kGreekedLetterPixels) || !std::isfinite(rotation) || entity.isHighlighted())
        return false;
    const auto look = lookOf(entity, kind);
    if (!look.shown) return true;
    // Along the text's lines and across them, in pixels; most texts of a drawing share their
    // rotation.
    if (rotation != lastRotation_) {
        lastRotation_ = rotation;
        lastAlong_ = pixelOf(std::cos(rotation), std::sin(rotation)) - pixelOf(0, 0);
        lastAlong_ /= std::hypot(lastAlong_.x(), lastAlong_.y());
    }
    const QPointF along = lastAlong_;
    const QPointF across(-along.y(), along.x());
    // How far the box reaches across the lines: a stroke for each line, lines too close
    // together a stroke for every few pixels. A single-line text is one stroke through its middle.
    const double reach = std::abs(across.x()) * box.width() + std::abs(across.y()) * box.height();
    const double gap = std::max(pitch, kGreekedLineGap);
    const int strokes = pitch > 0 && reach > gap ? static_cast<int>(std::min(reach / gap, 1e4)) : 1;
    const double length = box.width() + box.height();
    for (int i = 0; i < strokes; ++i) {
        const QPointF middle = box.center() + across * ((i - (strokes - 1) / 2.0) * gap);
        QPointF a = middle - along * length, b = middle + along * length;
        if (clipSegment(a, b, box)) pixels_.line(a, b, look.rgb);
    }
    counts_.pieces += static_cast<std::size_t>(strokes);
    return true;
}

SmallPieces::Kind SmallPieces::kindOf(const std::type_info& type) {
    // Comparing type_info objects may compare their names: each kind is named once, and
    // found again by the object's address.
    for (const auto& [known, kind] : kinds_)
        if (known == &type) return kind;
    Kind kind = Kind::Other;
    if (type == typeid(Line))
        kind = Kind::Line;
    else if (type == typeid(LWPolyline))
        kind = Kind::Polyline;
    else if (type == typeid(BlockReference) || type == typeid(Dimension))
        kind = Kind::Reference;
    else if (type == typeid(Text) || type == typeid(AttributeDefinition) || type == typeid(Attribute))
        kind = Kind::Text;
    else if (type == typeid(MText))
        kind = Kind::MText;
    else if (type == typeid(GenericEntity))
        kind = Kind::Unlisted;
    kinds_.push_back({&type, kind});
    return kind;
}

EntityPainter::PixelLook SmallPieces::lookOf(const Entity& entity, Kind kind) {
    // What the painter's look depends on besides these: whether the entity shows at all, and
    // for an unlisted kind whether it is drawn.
    if (kind == Kind::Unlisted) return painter_.pixelLook(entity, true);
    if (entity.isErased() || !entity.Visible()) return {};
    const QString &layer = entity.layerName(), &linetype = entity.linetypeName();
    // The same characters are the same name: the drawing's entities share their layers' and
    // linetypes' names, and none of them changes while the picture is drawn.
    const LookKey key{layer.constData(), layer.size(),           linetype.constData(), linetype.size(),
                      entity.trueColor(), entity.colorNumber(), entity.isHighlighted()};
    for (const auto& [known, look] : looks_)
        if (known == key) return look;
    const EntityPainter::PixelLook look = painter_.pixelLook(entity, true);
    if (looks_.size() < kKeptLooks)
        looks_.push_back({key, look});
    else
        looks_[nextLook_++ % kKeptLooks] = {key, look};
    return look;
}

bool SmallPieces::verticalStyle(const QString& style) {
    if (!styleKnown_ || style != lastStyle_) {
        const auto found = document_.styleTable().find(style);
        lastStyle_ = style;
        lastVertical_ = found && found->vertical();
        styleKnown_ = true;
    }
    return lastVertical_;
}

}  // namespace cad::view
