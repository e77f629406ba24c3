/*
 * Turns a draw order table's pairs of entity handle and sort handle into a sort key for each
 * entity pointer, built once from the container's entities. arrange() then stable-sorts drawn
 * items by those keys.
 */
#include "platform/cad/memory/DrawOrder.h"

#include "platform/cad/memory/dxf/DxfRecord.h"

#include <limits>

namespace cad::memory {

DrawOrder::DrawOrder(const std::vector<std::pair<QString, QString>>& sortHandles,
                     const std::vector<EntityPtr>& entities) {
    std::unordered_map<std::uint64_t, std::uint64_t> sortOf;
    for (const auto& [entity, sort] : sortHandles) {
        const auto from = dxf::handleValue(entity), to = dxf::handleValue(sort);
        // Pairs where either handle does not parse are dropped.
        if (from && to) sortOf[*from] = *to;
    }
    // With no usable pair keys_ stays empty, and arrange() leaves the kept order.
    if (sortOf.empty()) return;
    keys_.reserve(entities.size());
    for (const EntityPtr& e : entities) {
        // An entity whose handle does not parse gets key 0 and is drawn first.
        const std::uint64_t handle = dxf::handleValue(e->handleText()).value_or(0);
        const auto sort = sortOf.find(handle);
        keys_[e.get()] = sort != sortOf.end() ? sort->second : handle;
    }
}

std::uint64_t DrawOrder::keyOf(const Entity& entity) const {
    const auto found = keys_.find(&entity);
    // Entities added after this order was built get the largest key, so they are drawn last, in
    // kept order.
    return found != keys_.end() ? found->second : std::numeric_limits<std::uint64_t>::max();
}

}  // namespace cad::memory
