#pragma once

#include "platform/cad/geometry/Shape.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cad {
class Entity;
}

namespace cad::memory {

// Spatial index of model space: a uniform hash grid over the entities' XY boxes. The cell size
// follows the drawing (the larger of the mean spacing and the median entity size) and is
// recomputed whenever the number of entities has doubled; an entity that would span more
// than 64 cells is kept in a short list checked by every query. Each entity remembers its slot
// (Entity::indexSlot).
class SpatialGrid {
public:
    void insert(Entity* entity, const geometry::Box& box);
    void update(Entity* entity, const geometry::Box& box);
    void remove(Entity* entity);
    struct Hit {
        Entity* entity;
        std::uint64_t order;  // the entity's drawing order (sorting needs no look at the entity)
        geometry::Box box;    // the box the entity was indexed with
    };
    // Entities whose boxes overlap the area (touching counts), each once, in no set order.
    void query(const geometry::Box& area, std::vector<Hit>& out) const;
    std::size_t size() const { return live_; }

private:
    struct Slot {
        Entity* entity = nullptr;
        std::uint64_t order = 0;
        geometry::Box box;
        std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool big = false;
        bool live = false;
    };
    std::int32_t cellX(double x) const;
    std::int32_t cellY(double y) const;
    static std::uint64_t key(std::int32_t x, std::int32_t y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
    }
    void place(std::uint32_t id);
    void unplace(std::uint32_t id);
    void rebuild();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> big_;
    double cell_ = 0.0;  // 0: no grid yet, every entity in big_
    double originX_ = 0.0, originY_ = 0.0;
    std::size_t live_ = 0;
    std::size_t builtAt_ = 0;
};

}  // namespace cad::memory
