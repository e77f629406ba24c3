#pragma once

#include "platform/cad/Entity.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cad::memory {

// The order the author of a drawing set for drawing the entities of one space or block, apart
// from the order they are kept in (the drawing's draw order table): each entity is drawn as if
// its handle were its sort handle, those the table leaves out by their own handle, entities
// added since after all of them, and entities of one key in the kept order. Empty for most
// drawings: the kept order is the drawn one.
class DrawOrder {
public:
    // `sortHandles`: entity handle and sort handle; `entities`: those of the space or block.
    DrawOrder(const std::vector<std::pair<QString, QString>>& sortHandles, const std::vector<EntityPtr>& entities);
    DrawOrder() = default;

    bool empty() const { return keys_.empty(); }
    // `items`, in the kept order, into the drawn order; `entityOf` gives each one's entity.
    template <class T, class EntityOf>
    void arrange(std::vector<T>& items, EntityOf entityOf) const {
        if (empty()) return;
        std::stable_sort(items.begin(), items.end(),
                         [&](const T& a, const T& b) { return keyOf(entityOf(a)) < keyOf(entityOf(b)); });
    }

private:
    std::uint64_t keyOf(const Entity& entity) const;

    std::unordered_map<const Entity*, std::uint64_t> keys_;
};

}  // namespace cad::memory
