#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/geometry/Shape.h"
#include "platform/cad/view/EntityPainter.h"

#include <QRectF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <limits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace cad::memory {
class MemoryDocument;
}

namespace cad::view {

class PixelWriter;

// A small picture of a large drawing (the preview a save writes), drawn as such a picture is
// drawn: most entities cover a pixel or a few, and each costs no more than its pixels. An
// entity within a pixel is a dot in its colour; a short line or polyline is the pixels it
// passes; a block reference or dimension within a couple of pixels fills its box; a text too
// small to read is greeked, a stroke along each of its lines. Whatever is larger goes to the
// entity painter and is drawn as the host's window draws it. The drawing's entities are taken
// with the boxes the host keeps, so nothing is measured again.
class SmallPieces {
public:
    struct Drawn {
        const Entity* entity;
        geometry::Box box;
    };

    SmallPieces(EntityPainter& painter, PixelWriter& pixels, const QTransform& worldToPixels,
                const memory::MemoryDocument& document);

    void draw(const Drawn& drawn);
    // What was written as pixels (the painter counts its own).
    const PaintCounts& counts() const { return counts_; }

private:
    // The kinds drawn otherwise than by the painter; an unlisted one is drawn or not by a
    // look of its own.
    enum class Kind { Other, Line, Polyline, Reference, Text, MText, Unlisted };
    Kind kindOf(const std::type_info& type);
    // The painter's pixelLook with the line's look, kept for the few looks last asked for:
    // a large drawing's entities share a few layers, colours and linetypes.
    EntityPainter::PixelLook lookOf(const Entity& entity, Kind kind);
    bool drawLine(const Entity& entity);
    bool drawPolyline(const Entity& entity);
    bool fillReference(const Entity& entity, const QRectF& box);
    bool greek(const Entity& entity, Kind kind, const QRectF& box);
    bool verticalStyle(const QString& style);
    // QTransform::map without a call into the library: an entity of a few pixels costs a few
    // of these.
    QPointF pixelOf(double x, double y) const {
        return {toPixels_.m11() * x + toPixels_.m21() * y + toPixels_.dx(),
                toPixels_.m12() * x + toPixels_.m22() * y + toPixels_.dy()};
    }

    EntityPainter& painter_;
    PixelWriter& pixels_;
    QTransform toPixels_;
    double pixelsPerUnit_;
    const memory::MemoryDocument& document_;
    PaintCounts counts_;
    // The text style last asked about: texts of one style often follow each other.
    QString lastStyle_;
    bool lastVertical_ = false;
    bool styleKnown_ = false;
    std::vector<std::pair<const std::type_info*, Kind>> kinds_;
    // The direction of the last rotation greeked, in pixels (none yet: no number equals NaN).
    double lastRotation_ = std::numeric_limits<double>::quiet_NaN();
    QPointF lastAlong_;
    struct LookKey {
        const QChar* layer;
        qsizetype layerSize;
        const QChar* linetype;
        qsizetype linetypeSize;
        std::uint32_t trueColor;
        std::int16_t color;
        bool highlighted;
        bool operator==(const LookKey&) const = default;
    };
    static constexpr std::size_t kKeptLooks = 8;
    std::vector<std::pair<LookKey, EntityPainter::PixelLook>> looks_;
    std::size_t nextLook_ = 0;
};

}  // namespace cad::view
