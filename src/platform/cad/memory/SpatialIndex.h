#pragma once

#include "platform/cad/geometry/Shape.h"
#include "platform/cad/memory/EntityUpkeep.h"
#include "platform/cad/memory/PackedRTree.h"

#include <cstdint>
#include <vector>

namespace cad {
class Entity;
}

namespace cad::memory {

// Spatial index of model space: a packed R-tree over the entities' XY boxes. A moved entity's
// entry is rewritten where it stands, at the next query, and the tree's boxes above it are refit
// then, all of them at once: a tool that changes thousands of texts costs no sort and no
// allocation, and its loop does not wait for their entries, which lie all over the tree.
// A removed entity's entry is hidden where it stands. Entities taken in wait in a short list
// that queries scan; once that list, the hidden entries or the leaves stretched by entries
// moved far grow past a share of the tree, the next query packs the whole tree anew in one
// bulk load (a drawing being loaded, a tool moving the whole drawing). Each entity remembers
// its slot (EntityUpkeep::indexSlot).
//
// A query settles the tree first, so it writes: only the thread that owns the drawing (the one
// that runs the tools and the host's window) calls any member. The host window's file worker
// only parses a file; the drawing is filled from it on the owning thread afterwards.
class SpatialIndex {
public:
    // `order`: the entity's place in its container's drawing order, which queries answer.
    void insert(Entity* entity, std::uint32_t order, const geometry::Box& box);
    // Room for `count` more entities.
    void reserve(std::size_t count);
    void update(Entity* entity, const geometry::Box& box);
    // The same for an entity holds() was asked about and said yes.
    void updateHeld(Entity& entity, const geometry::Box& box);
    // update() with the entity's box, asked for only when the index holds the entity (what it
    // returns): a tool changing thousands of texts finds each one's slot once.
    bool refresh(Entity& entity);
    // A hint that the entity will change soon: asks for its slot.
    void askAhead(const Entity& entity) const {
        if (const std::uint32_t id = EntityUpkeep::indexSlot(entity); id < slots_.size()) __builtin_prefetch(&slots_[id], 1);
    }
    void remove(Entity* entity);
    struct Hit {
        std::uint64_t order;  // the entity's drawing order: its place in its container
        geometry::Box box;    // the box the entity was indexed with
    };
    // Entities whose boxes overlap the area (touching counts), each once, in no set order. The
    // answer comes from the index alone, without a look at the entities. The changes since the
    // last query are settled first.
    void query(const geometry::Box& area, std::vector<Hit>& out);
    // Orders the index hands out where it keeps them, `count` from `orders`: valid until the
    // index changes.
    struct Row {
        const std::uint32_t* orders;
        std::size_t count;
    };
    // The same split by what a window takes: the orders of those whose boxes lie inside the
    // area (borders included) into `rows` and `inside`, the others whose boxes overlap it into
    // `across`. A window over thousands of entities takes most of them as whole nodes of the
    // tree, handed out as rows and not copied. No list is cleared first.
    void query(const geometry::Box& area, std::vector<Row>& rows, std::vector<std::uint32_t>& inside,
               std::vector<Hit>& across);
    bool holds(const Entity& entity) const;
    // The box the entity is indexed with; null when the index does not hold it.
    const geometry::Box* boxOf(const Entity& entity) const;
    // The box around every indexed entity (invalid when none has extents), settled as a query.
    geometry::Box bounds();
    std::size_t size() const { return live_; }
    // How many times the tree was packed whole: what the changes in place are to spare.
    std::size_t packings() const { return packings_; }
    // Changed boxes not yet written into the tree.
    std::size_t movesWaiting() const { return moves_.size(); }

private:
    static constexpr std::uint32_t kNone = PackedRTree::kNone;

    // One line of the cache each: a tool changing thousands of entities reads and writes
    // one slot per entity, each a line of its own.
    struct alignas(64) Slot {
        Entity* entity = nullptr;
        geometry::Box box;
        // The entity's drawing order, which never changes once indexed: kept here, the tree is
        // packed without a look at the entities themselves. 32 bits fit in the room the slot
        // has anyway (a container's order counts its entities, which memory bounds far below
        // 2^32).
        std::uint32_t order = 0;
        std::uint32_t place = kNone;    // the slot's entry in the tree
        std::uint32_t waiting = kNone;  // its place in the list of those not in the tree
        bool live = false;
    };
    // A new box for the entry at a place in the tree, to be written there before the next query.
    struct Move {
        std::uint32_t place;
        PackedRTree::Rect box;
    };
    void wait(std::uint32_t id);
    void put(std::uint32_t id, const geometry::Box& box);
    void stopWaiting(std::uint32_t id);
    // Writes the moves made since the last query into the tree.
    void writeMoves();
    // The waiting list, the hidden entries or the stretched leaves have grown far enough that
    // packing the whole tree costs less than what they cost the queries.
    bool repackDue() const;
    void pack();
    void settle();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    PackedRTree tree_;
    // Live slots with extents that the tree does not hold: the entities taken in since the
    // last packing.
    std::vector<std::uint32_t> waiting_;
    // The boxes of entries in the tree changed since the last query, in the order of the
    // changes: what the tree is to hold, so that the write touches no slot again.
    std::vector<Move> moves_;
    std::size_t live_ = 0;
    std::size_t packings_ = 0;
};

}  // namespace cad::memory
