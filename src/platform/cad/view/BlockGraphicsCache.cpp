#include "platform/cad/view/BlockGraphicsCache.h"

#include "platform/cad/memory/EntityContainer.h"

namespace cad::view {

std::shared_ptr<const Graphics> BlockGraphicsCache::of(const memory::EntityContainer& definition,
                                                       const memory::MemoryDocument& document) {
    Entry& entry = entries_[&definition];
    // Stamps never repeat, so a definition made anew where a removed one lived is built anew.
    if (entry.graphics && entry.stamp == definition.changeStamp()) return entry.graphics;
    auto graphics = std::make_shared<Graphics>();
    std::vector<EntityPtr> entities = definition.entities();
    definition.drawOrder().arrange(entities, [](const EntityPtr& e) -> const Entity& { return *e; });
    for (const EntityPtr& e : entities) AppendGraphics(*e, true, document, *graphics);
    entry.stamp = definition.changeStamp();
    entry.graphics = std::move(graphics);
    ++builds_;
    return entry.graphics;
}

bool BlockGraphicsCache::firstNotice(const QString& block) {
    const QString key = block.toUpper();
    if (noticed_.contains(key)) return false;
    noticed_.insert(key);
    return true;
}

}  // namespace cad::view
