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

namespace {

// Up to this many entities a preview draws each of them whole.
constexpr std::size_t kThumbnailDetailLimit = 1'000;

}  // namespace

QImage RenderThumbnail(const memory::MemoryDocument& document, const std::vector<EntityPtr>& entities, QSize size,
                       PaintCounts* counts) {
    auto& drawing = const_cast<memory::MemoryDocument&>(document);
    HostReads reads(drawing.host());
    // The extents the host keeps (a block reference's from its definition's kept box), not the
    // automation's, which expands every reference.
    // Each entity's box once: the extents, and whether it is drawn whole or as a dot.
    std::vector<std::pair<const Entity*, geometry::Box>> drawn;
    drawn.reserve(entities.size());
    geometry::Box extents;
    for (const EntityPtr& e : entities)
        if (e && !e->isErased()) {
            drawn.emplace_back(e.get(), e->box());
            extents.add(drawn.back().second);
        }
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
    // In the order model space is drawn in; the entities of other spaces after it. In a large
    // drawing an entity smaller than a pixel of the preview is a dot, as the window draws it.
    drawing.modelSpace().drawOrder().arrange(drawn, [](const auto& d) -> const Entity& { return *d.first; });
    const double pixel = drawn.size() > kThumbnailDetailLimit ? view.toUnits(1.0) : 0.0;
    for (const auto& [e, box] : drawn) {
        if (box.valid && box.maxX - box.minX < pixel && box.maxY - box.minY < pixel)
            painterOfEntities.paintDot(*e, box, false);
        else
            painterOfEntities.paint(*e, false);
    }
    if (counts) *counts = painterOfEntities.counts();
    return image;
}

}  // namespace cad::view
