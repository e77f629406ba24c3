#include "platform/cad/view/Thumbnail.h"

#include "platform/cad/geometry/Shape.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HostReads.h"
#include "platform/cad/view/ViewTransform.h"

#include <QPainter>

#include <algorithm>

namespace cad::view {

QImage RenderThumbnail(const memory::MemoryDocument& document, const std::vector<EntityPtr>& entities, QSize size,
                       PaintCounts* counts) {
    auto& drawing = const_cast<memory::MemoryDocument&>(document);
    HostReads reads(drawing.host());
    // The extents the host keeps (a block reference's from its definition's kept box), not the
    // automation's, which expands every reference.
    geometry::Box extents;
    for (const EntityPtr& e : entities)
        if (e && !e->isErased()) extents.add(e->box());
    if (!extents.valid) return {};
    const Point3 low{extents.minX, extents.minY, 0}, high{extents.maxX, extents.maxY, 0};
    // A margin, and a window of some size for a drawing that is a single point or line.
    const double margin = std::max({high.x - low.x, high.y - low.y, 1.0}) * 0.05;
    ViewTransform view;
    view.setViewSize(QSizeF(size));
    view.setWindow({low.x - margin, low.y - margin, 0}, {high.x + margin, high.y + margin, 0});

    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    EntityPainter painterOfEntities(painter, view.worldToPixels(), drawing, Qt::white);
    // In the order model space is drawn in; the entities of other spaces after it.
    std::vector<const Entity*> drawn;
    drawn.reserve(entities.size());
    for (const EntityPtr& e : entities)
        if (e && !e->isErased()) drawn.push_back(e.get());
    drawing.modelSpace().drawOrder().arrange(drawn, [](const Entity* e) -> const Entity& { return *e; });
    for (const Entity* e : drawn) painterOfEntities.paint(*e, false);
    if (counts) *counts = painterOfEntities.counts();
    return image;
}

}  // namespace cad::view
