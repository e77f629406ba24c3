#pragma once

#include "platform/cad/Entity.h"

#include <cstdint>

namespace cad::memory {

class ChangeSummary;
class EntityContainer;
class SpatialIndex;
class UndoHistory;

// The built-in host's upkeep of an entity, kept in the room the entity has for it: a tool's
// loop over thousands of entities finds it beside each one instead of in a table of its own.
// Only the parts of the host that keep it (the container, its spatial index, the undo history
// and the change summary) reach it; none of it is copied with the entity. The marks are
// written through a const entity: they are the host's, not the entity's state.
class EntityUpkeep {
public:
    // The slot of an entity the spatial index does not hold.
    static constexpr std::uint32_t kNoSlot = static_cast<std::uint32_t>(-1);

private:
    friend class ChangeSummary;
    friend class EntityContainer;
    friend class SpatialIndex;
    friend class UndoHistory;

    // Its place in its container's drawing order (a container counts its entities, which
    // memory bounds far below 2^32).
    static std::uint32_t drawOrder(const Entity& entity) { return entity.hostRoom_[0]; }
    static void setDrawOrder(Entity& entity, std::uint32_t order) { entity.hostRoom_[0] = order; }

    // Its slot in the spatial index, or kNoSlot (the room keeps the slot + 1, so that a new
    // entity holds none).
    static std::uint32_t indexSlot(const Entity& entity) { return entity.hostRoom_[1] - 1; }
    static void setIndexSlot(Entity& entity, std::uint32_t slot) { entity.hostRoom_[1] = slot + 1; }

    // What the open undo step holds of the entity already (see UndoHistory).
    static std::uint32_t undoMark(const Entity& entity) { return entity.hostRoom_[2]; }
    static void setUndoMark(const Entity& entity, std::uint32_t mark) { entity.hostRoom_[2] = mark; }

    // Its entry in the change summary + 1 (0: none); an entry of another entity means none.
    static std::uint32_t summaryEntry(const Entity& entity) { return entity.hostRoom_[3]; }
    static void setSummaryEntry(const Entity& entity, std::uint32_t entry) { entity.hostRoom_[3] = entry; }
};

}  // namespace cad::memory
