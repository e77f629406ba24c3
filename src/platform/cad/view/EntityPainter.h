#pragma once

#include "platform/cad/Entity.h"

#include <QColor>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <map>

class QPainter;

namespace cad {
class Dimension;
class Hatch;
class MText;
class Text;
class BlockReference;
namespace memory {
class MemoryDocument;
}
}  // namespace cad

namespace cad::view {

// Draws the entities of one drawing onto a painter in pixel space: every class of the
// built-in host, in its colour (colour numbers, ByLayer and ByBlock resolved, entities of
// layer "0" inside a block taking the reference's layer), leaving out entities on layers that
// are off or frozen. Highlighted entities are drawn dashed. Reads go through the automation
// members, so the caller holds HostReads while it paints.
class EntityPainter {
public:
    EntityPainter(QPainter& painter, const QTransform& worldToPixels, memory::MemoryDocument& document,
                  const QColor& foreground);

    void paint(const Entity& entity, bool highlighted);

private:
    // What a block reference hands down to the entities of its definition.
    struct Context {
        QTransform toPixels;
        QString layer;                // "" at the top level
        std::int16_t blockColor = 7;  // resolved colour of the reference (ByBlock)
        bool highlighted = false;
        int depth = 0;
    };
    struct LayerLook {
        bool visible = true;
        std::int16_t color = 7;
    };

    void draw(const Entity& entity, const Context& context);
    const LayerLook& layerLook(const QString& name);
    std::int16_t resolvedColor(const Entity& entity, const QString& layer, const Context& context);
    void setPen(std::int16_t color, bool highlighted, double widthPixels = 0.0);

    void drawShape(const geometry::Shape& shape, const Context& context, const Entity& entity);
    void drawArc(const geometry::Arc& arc, const QTransform& toPixels);
    void drawText(const Text& text, const QString& shown, const Context& context);
    void drawMText(const MText& text, const Context& context);
    void drawBlockReference(const BlockReference& reference, const Context& context, std::int16_t color);
    // Solid hatches are filled (when `fill`); others show their boundary.
    void drawHatch(const Hatch& hatch, const QTransform& toPixels, bool fill);
    void drawDimension(const Dimension& dimension, const Context& context, std::int16_t color);
    void drawPolygon(const std::vector<Point3>& corners, const QTransform& toPixels, bool filled);

    QPainter& painter_;
    memory::MemoryDocument& document_;
    QColor foreground_;
    QTransform worldToPixels_;
    std::map<QString, LayerLook> layers_;  // by upper-case name
};

}  // namespace cad::view
