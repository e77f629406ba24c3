#include "platform/cad/memory/EntityUpkeep.h"
#include "platform/cad/memory/SpatialIndex.h"

#include "platform/cad/Entity.h"

namespace cad::memory {

namespace {
constexpr std::uint32_t kNoSlot = EntityUpkeep::kNoSlot;
// Waiting entities, hidden entries or stretched leaves beyond this share of the tree make
// packing the whole tree cheaper than what they cost each query.
constexpr std::size_t kRepackShare = 8;
// Room the waiting list keeps after a packing, at the least: a drawing's load leaves it long.
constexpr std::size_t kWaitingRoom = 1024;

PackedRTree::Rect rectOf(const geometry::Box& box) { return {box.minX, box.minY, box.maxX, box.maxY}; }
// What the tree holds for a slot placed in it: a box without extents matches nothing.
PackedRTree::Rect entryOf(const geometry::Box& box) { return box.valid ? rectOf(box) : PackedRTree::kHidden; }
}  // namespace

bool SpatialIndex::holds(const Entity& entity) const {
    const std::uint32_t slot = EntityUpkeep::indexSlot(entity);
    return slot != kNoSlot && slot < slots_.size() && slots_[slot].entity == &entity && slots_[slot].live;
}

void SpatialIndex::reserve(std::size_t count) {
    slots_.reserve(slots_.size() + count);
    waiting_.reserve(waiting_.size() + count);
}

void SpatialIndex::insert(Entity* entity, std::uint32_t order, const geometry::Box& box) {
    std::uint32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[id];
    s.entity = entity;
    s.order = order;
    s.box = box;
    s.live = true;
    EntityUpkeep::setIndexSlot(*entity, id);
    ++live_;
    if (box.valid) wait(id);
}

void SpatialIndex::wait(std::uint32_t id) {
    slots_[id].waiting = static_cast<std::uint32_t>(waiting_.size());
    waiting_.push_back(id);
}

void SpatialIndex::stopWaiting(std::uint32_t id) {
    const std::uint32_t at = slots_[id].waiting;
    const std::uint32_t last = waiting_.back();
    waiting_[at] = last;
    slots_[last].waiting = at;
    waiting_.pop_back();
    slots_[id].waiting = kNone;
}

void SpatialIndex::update(Entity* entity, const geometry::Box& box) {
    if (holds(*entity)) updateHeld(*entity, box);
}

void SpatialIndex::updateHeld(Entity& entity, const geometry::Box& box) { put(EntityUpkeep::indexSlot(entity), box); }

bool SpatialIndex::refresh(Entity& entity) {
    const std::uint32_t id = EntityUpkeep::indexSlot(entity);
    if (id == kNoSlot || id >= slots_.size() || slots_[id].entity != &entity || !slots_[id].live) return false;
    put(id, entity.box());
    return true;
}

void SpatialIndex::put(std::uint32_t id, const geometry::Box& box) {
    Slot& s = slots_[id];
    if (s.place != kNone) {
        // The entry keeps its place in the tree, hidden while the entity has no extents; it is
        // rewritten before the next query.
        const bool same = box.valid == s.box.valid && (!box.valid || (box.minX == s.box.minX && box.minY == s.box.minY &&
                                                                       box.maxX == s.box.maxX && box.maxY == s.box.maxY));
        if (!same) {
            moves_.push_back({s.place, entryOf(box)});
            // One entity changed over and over with no query between (a script's loop) would
            // grow the list without end: beyond one move per entry the tree takes them now.
            if (moves_.size() > slots_.size()) writeMoves();
        }
        s.box = box;
        return;
    }
    s.box = box;
    if (box.valid && s.waiting == kNone)
        wait(id);
    else if (!box.valid && s.waiting != kNone)
        stopWaiting(id);
}

void SpatialIndex::remove(Entity* entity) {
    if (!holds(*entity)) return;
    const std::uint32_t id = EntityUpkeep::indexSlot(*entity);
    // The entry is hidden where it stands, after any move of it that waits (which would show
    // it again).
    if (const std::uint32_t place = slots_[id].place; place != kNone) {
        if (!moves_.empty()) writeMoves();
        tree_.hide(place, tree_.at(place).box);
    }
    if (slots_[id].waiting != kNone) stopWaiting(id);
    slots_[id] = Slot{};
    free_.push_back(id);
    EntityUpkeep::setIndexSlot(*entity, kNoSlot);
    --live_;
}

bool SpatialIndex::repackDue() const {
    const std::size_t shown = tree_.size() - tree_.hidden();
    return (!waiting_.empty() && waiting_.size() * kRepackShare >= shown) ||
           tree_.hidden() * kRepackShare > tree_.size() || tree_.strayedLeaves() * kRepackShare > tree_.leafCount();
}

void SpatialIndex::pack() {
    ++packings_;
    for (Slot& s : slots_) s.place = s.waiting = kNone;
    moves_.clear();
    tree_.pack(static_cast<std::uint32_t>(slots_.size()), [this](std::uint32_t id, PackedRTree::Item& item) {
        const Slot& s = slots_[id];
        if (!s.live || !s.box.valid) return false;
        item = {rectOf(s.box), id, s.order};
        return true;
    });
    for (std::uint32_t place = 0; place < tree_.size(); ++place) slots_[tree_.at(place).id].place = place;
    // The list keeps room for what may wait before the next packing; beyond that (after a
    // drawing's load, when it held every entity) its memory goes.
    if (waiting_.capacity() > kWaitingRoom && waiting_.capacity() > 2 * tree_.size() / kRepackShare)
        std::vector<std::uint32_t>().swap(waiting_);
    else
        waiting_.clear();
}

void SpatialIndex::writeMoves() {
    // In the order they were made, each entry's lines asked for well before it is written; the
    // slots are not read again.
    constexpr std::size_t kAhead = 16;
    const std::size_t count = moves_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) tree_.askAhead(moves_[i + kAhead].place);
        const Move& m = moves_[i];
        tree_.move(m.place, tree_.at(m.place).box, m.box);
    }
    moves_.clear();
}

void SpatialIndex::settle() {
    writeMoves();
    if (repackDue())
        pack();
    else
        tree_.refit();
}

void SpatialIndex::query(const geometry::Box& area, std::vector<Hit>& out) {
    if (!area.valid) return;
    settle();
    const PackedRTree::Rect a = rectOf(area);
    tree_.query(a, [&out](const PackedRTree::Item& item) {
        const PackedRTree::Rect& b = item.box;
        out.push_back({item.payload, {b.minX, b.minY, b.maxX, b.maxY, true}});
    });
    for (const std::uint32_t id : waiting_) {
        const Slot& s = slots_[id];
        if (PackedRTree::overlaps(rectOf(s.box), a)) out.push_back({s.order, s.box});
    }
}

void SpatialIndex::query(const geometry::Box& area, std::vector<Row>& rows, std::vector<std::uint32_t>& inside,
                         std::vector<Hit>& across) {
    if (!area.valid) return;
    settle();
    const PackedRTree::Rect a = rectOf(area);
    tree_.query(
        a,
        [&rows, &inside, plain = tree_.hidden() == 0](const std::uint32_t* row, std::size_t count, bool kept) {
            // A whole node's row is handed out where the tree keeps it while nothing is hidden;
            // else written in a row, the hidden ones written over by the next. A leaf's row at
            // the border lives no longer than the call.
            if (plain && kept) {
                rows.push_back({row, count});
                return;
            }
            if (plain) {
                inside.insert(inside.end(), row, row + count);
                return;
            }
            const std::size_t at = inside.size();
            inside.resize(at + count);
            std::uint32_t* out = inside.data() + at;
            std::size_t taken = 0;
            for (std::size_t i = 0; i < count; ++i) {
                out[taken] = row[i];
                taken += row[i] != kNone;
            }
            inside.resize(at + taken);
        },
        [&across](const PackedRTree::Item& item) {
            const PackedRTree::Rect& b = item.box;
            across.push_back({item.payload, {b.minX, b.minY, b.maxX, b.maxY, true}});
        });
    for (const std::uint32_t id : waiting_) {
        const Slot& s = slots_[id];
        const PackedRTree::Rect b = rectOf(s.box);
        if (PackedRTree::contains(a, b))
            inside.push_back(s.order);
        else if (PackedRTree::overlaps(b, a))
            across.push_back({s.order, s.box});
    }
}

const geometry::Box* SpatialIndex::boxOf(const Entity& entity) const {
    return holds(entity) ? &slots_[EntityUpkeep::indexSlot(entity)].box : nullptr;
}

geometry::Box SpatialIndex::bounds() {
    settle();
    geometry::Box box;
    PackedRTree::Rect r;
    if (tree_.bounds(r)) {
        box.add(r.minX, r.minY);
        box.add(r.maxX, r.maxY);
    }
    for (const std::uint32_t id : waiting_) box.add(slots_[id].box);
    return box;
}

}  // namespace cad::memory
