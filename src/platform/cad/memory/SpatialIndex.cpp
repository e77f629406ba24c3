#include "platform/cad/memory/SpatialIndex.h"

#include "platform/cad/Entity.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include <cstddef>
#include <iterator>
#include <utility>

namespace cad::memory {

namespace {
constexpr std::uint32_t kNoSlot = static_cast<std::uint32_t>(-1);
// Pending entities beyond this share of the tree make packing the whole tree cheaper than
// inserting them one by one.
constexpr std::size_t kRepackShare = 8;
}  // namespace

namespace bgi = boost::geometry::index;

namespace {
using IndexPoint = boost::geometry::model::point<double, 2, boost::geometry::cs::cartesian>;
using Rect = boost::geometry::model::box<IndexPoint>;
using Value = std::pair<Rect, std::uint64_t>;

Rect rectOf(const geometry::Box& box) { return Rect(IndexPoint(box.minX, box.minY), IndexPoint(box.maxX, box.maxY)); }

// Reads a list of slots as the tree's values, for packing: the packing keeps one of these
// beside each value's centre while it sorts, so it is a single pointer, and it reads the
// value straight from the slot each time it needs it.
template <class Slot>
class SlotValues {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = const Value*;
    using reference = Value;

    SlotValues() = default;
    explicit SlotValues(const Slot* const* at) : at_(at) {}
    Value operator*() const { return Value{rectOf((*at_)->box), (*at_)->order}; }
    SlotValues& operator++() {
        ++at_;
        return *this;
    }
    SlotValues operator++(int) {
        SlotValues before = *this;
        ++at_;
        return before;
    }
    bool operator==(const SlotValues& other) const { return at_ == other.at_; }
    bool operator!=(const SlotValues& other) const { return at_ != other.at_; }

private:
    const Slot* const* at_ = nullptr;
};
}  // namespace

struct SpatialIndex::Tree {
    bgi::rtree<Value, bgi::rstar<16>> values;
};

SpatialIndex::SpatialIndex() : tree_(std::make_unique<Tree>()) {}
SpatialIndex::~SpatialIndex() = default;

bool SpatialIndex::owns(const Entity& entity) const {
    return entity.indexSlot != kNoSlot && entity.indexSlot < slots_.size() &&
           slots_[entity.indexSlot].entity == &entity && slots_[entity.indexSlot].live;
}

void SpatialIndex::reserve(std::size_t count) {
    slots_.reserve(slots_.size() + count);
    pending_.reserve(pending_.size() + count);
}

void SpatialIndex::insert(Entity* entity, const geometry::Box& box) {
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
    s.order = static_cast<std::uint32_t>(entity->drawOrder);
    s.box = box;
    s.live = true;
    s.inTree = false;
    entity->indexSlot = id;
    ++live_;
    if (box.valid) wait(id);
}

bool SpatialIndex::repackDue() const {
    return (pending_.size() + outdated_.size()) * kRepackShare >= tree_->values.size();
}

void SpatialIndex::wait(std::uint32_t id) {
    // Once the whole tree is to be packed anew, the lists are of no more use: the packing reads
    // every slot.
    if (repackDue_) return;
    pending_.push_back(id);
    repackDue_ = repackDue();
}

void SpatialIndex::takeOut(std::uint32_t id) {
    Slot& s = slots_[id];
    if (!s.inTree) return;
    s.inTree = false;
    if (repackDue_) return;
    outdated_.push_back({s.box, s.order});
    repackDue_ = repackDue();
}

void SpatialIndex::update(Entity* entity, const geometry::Box& box) {
    if (!owns(*entity)) return;
    const auto id = static_cast<std::uint32_t>(entity->indexSlot);
    Slot& s = slots_[id];
    if (s.inTree) {
        if (box.valid && s.box.valid && box.minX == s.box.minX && box.minY == s.box.minY && box.maxX == s.box.maxX &&
            box.maxY == s.box.maxY)
            return;
        takeOut(id);
        s.box = box;
        if (box.valid) wait(id);
        return;
    }
    // Still waiting: the new box is taken when it goes in (a slot may wait only once).
    const bool waiting = s.box.valid;
    s.box = box;
    if (box.valid && !waiting) wait(id);
}

void SpatialIndex::remove(Entity* entity) {
    if (!owns(*entity)) return;
    const auto id = static_cast<std::uint32_t>(entity->indexSlot);
    takeOut(id);
    // A pending entry of this slot finds it dead (and a reuse of the slot live again, which
    // the inTree flag keeps from going in twice).
    slots_[id] = Slot{};
    free_.push_back(id);
    entity->indexSlot = kNoSlot;
    --live_;
}

void SpatialIndex::flush() const {
    if (!repackDue_ && pending_.empty() && outdated_.empty()) return;
    if (repackDue_ || repackDue()) {
        repackDue_ = false;
        // Pack everything anew: one bulk load gives a better tree than any insert order. The
        // values are made as the packing reads them, from the slots, so that a large drawing
        // needs no copy of them all beside the tree.
        std::vector<const Slot*> live;
        live.reserve(tree_->values.size() + pending_.size());
        // The list goes with its room first: after a drawing's load it held every entity.
        std::vector<std::uint32_t>().swap(pending_);
        std::vector<Outdated>().swap(outdated_);
        for (const Slot& s : slots_) {
            s.inTree = s.live && s.box.valid;
            if (s.inTree) live.push_back(&s);
        }
        tree_->values =
            decltype(tree_->values)(SlotValues<Slot>(live.data()), SlotValues<Slot>(live.data() + live.size()));
        return;
    }
    for (const Outdated& o : outdated_) tree_->values.remove(Value{rectOf(o.box), o.order});
    outdated_.clear();
    for (std::uint32_t id : pending_) {
        const Slot& s = slots_[id];
        if (!s.live || s.inTree || !s.box.valid) continue;
        tree_->values.insert(Value{rectOf(s.box), s.order});
        s.inTree = true;
    }
    pending_.clear();
}

void SpatialIndex::query(const geometry::Box& area, std::vector<Hit>& out) const {
    if (!area.valid) return;
    flush();
    tree_->values.query(bgi::intersects(rectOf(area)), boost::make_function_output_iterator([&](const Value& v) {
                            const IndexPoint& low = v.first.min_corner();
                            const IndexPoint& high = v.first.max_corner();
                            out.push_back({v.second, {low.get<0>(), low.get<1>(), high.get<0>(), high.get<1>(), true}});
                        }));
}

const geometry::Box* SpatialIndex::boxOf(const Entity& entity) const {
    return owns(entity) ? &slots_[entity.indexSlot].box : nullptr;
}

geometry::Box SpatialIndex::bounds() const {
    flush();
    geometry::Box box;
    if (tree_->values.empty()) return box;
    const Rect r = tree_->values.bounds();
    box.add(r.min_corner().get<0>(), r.min_corner().get<1>());
    box.add(r.max_corner().get<0>(), r.max_corner().get<1>());
    return box;
}

}  // namespace cad::memory
