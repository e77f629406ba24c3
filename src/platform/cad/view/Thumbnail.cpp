#include "platform/cad/view/Thumbnail.h"

#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HostReads.h"
#include "platform/cad/view/ViewTransform.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace cad::view {

QImage RenderThumbnail(const memory::MemoryDocument& document, const std::vector<EntityPtr>& entities, QSize size,
                       PaintCounts* counts) {
    auto& drawing = const_cast<memory::MemoryDocument&>(document);
    HostReads reads(drawing.host());
    Point3 low{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), 0};
    Point3 high{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(), 0};
    bool any = false;
    for (const EntityPtr& e : entities) {
        if (!e || e->isErased()) continue;
        Point3 a, b;
        try {
            e->GetBoundingBox(a, b);
        } catch (...) {
            continue;
        }
        low = {std::min(low.x, a.x), std::min(low.y, a.y), 0};
        high = {std::max(high.x, b.x), std::max(high.y, b.y), 0};
        any = true;
    }
    if (!any) return {};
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
    for (const EntityPtr& e : entities)
        if (e && !e->isErased()) painterOfEntities.paint(*e, false);
    if (counts) *counts = painterOfEntities.counts();
    return image;
}

}  // namespace cad::view
