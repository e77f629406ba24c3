#include "platform/cad/view/Thumbnail.h"

#include "platform/cad/geometry/Shape.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HostReads.h"
#include "platform/cad/view/PixelWriter.h"
#include "platform/cad/view/SheetViewports.h"
#include "platform/cad/view/SmallPieces.h"
#include "platform/cad/view/ViewTransform.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace cad::view {

namespace {

// Up to this many entities a preview draws each of them whole.
constexpr std::size_t kThumbnailDetailLimit = 1'000;

// Is the list model space's live entities themselves, in their order? A save's preview
// nearly always is: a look at the two lists' pointers, not at the entities.
bool wholeModelSpace(const memory::EntityContainer& model, const std::vector<EntityPtr>& entities) {
    const std::vector<EntityPtr>& live = model.liveEntities();
    if (live.size() != entities.size()) return false;
    for (std::size_t i = 0; i < live.size(); ++i)
        if (live[i].get() != entities[i].get()) return false;
    return true;
}

// The entities with their boxes, in the order model space is drawn in; the entities of other
// spaces after it. Model space's entities come with the boxes its spatial index keeps, found
// without a look at each entity (a text's or a reference's box is work to find); the few it
// keeps no box for (no extents) follow them.
std::vector<SmallPieces::Drawn> inDrawOrder(memory::EntityContainer& model, const std::vector<EntityPtr>& entities) {
    std::vector<SmallPieces::Drawn> drawn, rest;
    drawn.reserve(entities.size());
    constexpr double far = std::numeric_limits<double>::max();
    const geometry::Box everywhere = geometry::Box::of({-far, -far, 0}, {far, far, 0});
    if (wholeModelSpace(model, entities)) {
        // Every live entity of model space is asked for: the index hands them all, and only
        // those it keeps no box for are looked for after it.
        model.visitArea(everywhere, 0.0,
                        [&](const Entity& e, const geometry::Box& box) { drawn.push_back({&e, box}); });
        if (drawn.size() == entities.size()) return drawn;
    }
    // A bit per drawing order of model space: the entities asked for, until their box is found.
    std::vector<std::uint64_t> wanted;
    auto bit = [&wanted](std::uint64_t order) -> std::uint64_t& { return wanted[order / 64]; };
    std::size_t inModel = 0;
    for (const EntityPtr& e : entities) {
        if (!e || e->isErased()) continue;
        if (!model.holds(*e)) continue;
        const std::uint64_t order = memory::EntityContainer::orderOf(*e);
        if (wanted.size() <= order / 64) wanted.resize(order / 64 + 1, 0);
        bit(order) |= std::uint64_t{1} << (order % 64);
        ++inModel;
    }
    if (!drawn.empty()) {
        // Found already: taken off what is asked for.
        for (const auto& d : drawn) {
            const std::uint64_t order = memory::EntityContainer::orderOf(*d.entity);
            bit(order) &= ~(std::uint64_t{1} << (order % 64));
        }
    } else if (inModel > 0) {
        model.visitArea(everywhere, 0.0, [&](const Entity& e, const geometry::Box& box) {
            const std::uint64_t order = memory::EntityContainer::orderOf(e);
            if (order / 64 >= wanted.size() || !(bit(order) >> (order % 64) & 1)) return;
            bit(order) &= ~(std::uint64_t{1} << (order % 64));
            drawn.push_back({&e, box});
        });
    }
    for (const EntityPtr& e : entities) {
        if (!e || e->isErased()) continue;
        if (!model.holds(*e)) {
            rest.push_back({e.get(), e->box()});
        } else if (drawn.size() < inModel) {
            const std::uint64_t order = memory::EntityContainer::orderOf(*e);
            if (bit(order) >> (order % 64) & 1) drawn.push_back({e.get(), e->box()});
        }
    }
    drawn.insert(drawn.end(), rest.begin(), rest.end());
    return drawn;
}

// The box around the boxes, grown inline: a large drawing has many.
geometry::Box extentsOf(const std::vector<SmallPieces::Drawn>& drawn) {
    geometry::Box extents;
    for (const auto& d : drawn) {
        if (!d.box.valid) continue;
        extents.add(d.box.minX, d.box.minY);
        extents.add(d.box.maxX, d.box.maxY);
    }
    return extents;
}

}  // namespace

QImage RenderThumbnail(const memory::MemoryDocument& document, const std::vector<EntityPtr>& entities, QSize size,
                       PaintCounts* counts) {
    auto& drawing = const_cast<memory::MemoryDocument&>(document);
    HostReads reads(drawing.host());
    // The extents the host keeps (a block reference's from its definition's kept box), not the
    // automation's, which expands every reference.
    // Each entity's box once: the extents, and how it is drawn.
    const std::vector<SmallPieces::Drawn> drawn = inDrawOrder(drawing.modelSpace(), entities);
    const geometry::Box extents = extentsOf(drawn);
    if (!extents.valid) return {};
    const Point3 low{extents.minX, extents.minY, 0}, high{extents.maxX, extents.maxY, 0};
    // A margin, and a window of some size for a drawing that is a single point or line.
    const double margin = std::max({high.x - low.x, high.y - low.y, 1.0}) * 0.05;
    ViewTransform view;
    view.setViewSize(QSizeF(size));
    view.setWindow({low.x - margin, low.y - margin, 0}, {high.x + margin, high.y + margin, 0});

    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    PixelWriter pixels(image);  // before the painter opens the image
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    EntityPainter painterOfEntities(painter, view.worldToPixels(), drawing, Qt::white);
    PaintCounts written;
    if (drawn.size() > kThumbnailDetailLimit) {
        // A large drawing: what covers a pixel or a few is written as those pixels.
        SmallPieces small(painterOfEntities, pixels, view.worldToPixels(), drawing);
        // The entities lie anywhere in memory: each is asked for some turns before it is drawn.
        constexpr std::size_t kAhead = 8;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (i + kAhead < drawn.size()) drawn[i + kAhead].entity->askAhead();
            small.draw(drawn[i]);
        }
        written = small.counts();
    } else {
        for (const auto& d : drawn) painterOfEntities.paint(*d.entity, false);
    }
    if (counts) {
        *counts = painterOfEntities.counts();
        addPaintCounts(*counts, written);
    }
    return image;
}

}  // namespace cad::view
