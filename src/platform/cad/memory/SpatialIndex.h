#pragma once

#include "platform/cad/geometry/Shape.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cad {
class Entity;
}

namespace cad::memory {

// Spatial index of model space: an R-tree over the entities' XY boxes. Entities taken in or
// moved wait in a list until the next query, and so do the tree's entries of moved ones: a
// tool that changes thousands of texts costs one update of the tree, not one per text. A long
// list (a drawing being loaded, a tool moving thousands of objects) packs the whole tree anew
// in one bulk load, a short one is taken out and inserted one by one. Each entity remembers
// its slot (Entity::indexSlot).
class SpatialIndex {
public:
    SpatialIndex();
    ~SpatialIndex();

    void insert(Entity* entity, const geometry::Box& box);
    // Room for `count` more entities.
    void reserve(std::size_t count);
    void update(Entity* entity, const geometry::Box& box);
    void remove(Entity* entity);
    struct Hit {
        std::uint64_t order;  // the entity's drawing order: its place in its container
        geometry::Box box;    // the box the entity was indexed with
    };
    // Entities whose boxes overlap the area (touching counts), each once, in no set order. The
    // answer comes from the tree alone, without a look at the entities.
    void query(const geometry::Box& area, std::vector<Hit>& out) const;
    // The box the entity is indexed with; null when the index does not hold it.
    const geometry::Box* boxOf(const Entity& entity) const;
    // The box around every indexed entity (invalid when none has extents).
    geometry::Box bounds() const;
    std::size_t size() const { return live_; }

private:
    struct Tree;  // the R-tree of (box, drawing order) pairs

    struct Slot {
        Entity* entity = nullptr;
        geometry::Box box;
        // The entity's drawOrder, which never changes once indexed: kept here, the tree is
        // packed and its entries taken out without a look at the entities themselves. 32 bits
        // fit in the room the slot has anyway (a container's order counts its entities, which
        // memory bounds far below 2^32).
        std::uint32_t order = 0;
        bool live = false;
        mutable bool inTree = false;  // the tree holds the slot with `box`
    };
    // A tree entry whose entity has moved or gone, to be taken out before the next query.
    struct Outdated {
        geometry::Box box;
        std::uint64_t order;
    };
    bool owns(const Entity& entity) const;
    void takeOut(std::uint32_t id);
    // Puts a live slot with extents on the list of those waiting to go into the tree.
    void wait(std::uint32_t id);
    // The lists have grown long enough that packing the whole tree costs less.
    bool repackDue() const;
    void flush() const;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::unique_ptr<Tree> tree_;
    mutable std::vector<std::uint32_t> pending_;  // live slots with extents not yet in the tree
    mutable std::vector<Outdated> outdated_;
    // Set once the lists are long enough: from then on the next query packs the whole tree and
    // nothing more is listed.
    mutable bool repackDue_ = false;
    std::size_t live_ = 0;
};

}  // namespace cad::memory
