#pragma once

#include "platform/cad/memory/LargePages.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cad::memory {

// An R-tree packed in flat arrays: items in Hilbert order of their centres, sixteen to a leaf,
// each level above grouping sixteen nodes of the one below, so that a node's children are found
// by arithmetic alone. It is packed anew in one go and otherwise changed in place: an item's box
// is rewritten where it stands and the boxes above it are refit later, all at once, so a tool
// that moves thousands of items costs neither a sort nor an allocation. Packing again reuses the
// arrays of the last packing.
//
// Items moved in place may leave the area their leaf was packed for, and then their leaf grows
// and queries slow down: the tree counts the leaves holding such strays (and the items hidden)
// so that its owner knows when packing anew is worth it.
class PackedRTree {
public:
    static constexpr std::uint32_t kNodeSize = 16;
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    struct Rect {
        double minX, minY, maxX, maxY;
    };
    // The box of an item that matches nothing.
    static constexpr Rect kHidden{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    struct Item {
        Rect box;
        std::uint32_t id;       // the owner's name for the item, kept for it
        std::uint32_t payload;  // handed back with each hit
    };

    // Packs the tree anew from the items `itemAt(id, item)` gives for each id below `idCount`
    // (it returns false for ids to leave out). Each item is asked for three times and copied
    // once, into the tree: no list of all of them is made beside it.
    template <class ItemAt>
    void pack(std::uint32_t idCount, ItemAt&& itemAt);

    std::size_t size() const { return items_.size(); }
    // The item at a place (below size()): after packing, the owner learns from it where each of
    // its ids went, for moves and hides.
    const Item& at(std::uint32_t place) const { return items_[place]; }
    // Rewrites the box of the item at `place`, which is `from` now (a copy: the owner may hand
    // in the item's own box); its leaf is refit at the next refit(), or widened at once when the
    // box only grew. Nothing above the leaf is touched before then: an owner moving thousands
    // of items, their lines asked for ahead (see askAhead), waits for none of the nodes above
    // them.
    void move(std::uint32_t place, Rect from, const Rect& box) {
        assert(std::memcmp(&items_[place].box, &from, sizeof from) == 0);
        const std::uint32_t leaf = place / kNodeSize;
        // Nearly every move takes a shown item to a box in reach of a leaf without strays:
        // nothing is counted, and a tool moving thousands of items pays for no more.
        if (strays_[leaf] == 0 && from.minX == from.minX && inReach(leaf, box)) {
            items_[place].box = box;
            if (box.minX <= from.minX && box.minY <= from.minY && from.maxX <= box.maxX && from.maxY <= box.maxY) {
                // A box that only grew (a text made longer) widens its leaf's box exactly: the
                // refit has only the levels above it left to do.
                cover(nodes_[leaf], box);
                if (levelCount_.size() > 1) markDirty(1, leaf / kNodeSize);
            } else {
                markDirty(0, leaf);
            }
            return;
        }
        moveCounted(place, from, box);
    }
    // A hint that the item at `place` will be moved soon: the items of a drawing's order lie
    // all over the tree, and a move that finds its item's line away holds up every write
    // after it until the line comes.
    void askAhead(std::uint32_t place) const {
        // Items and reaches are not aligned to lines: one may end in the next line.
        const char* const item = reinterpret_cast<const char*>(&items_[place]);
        __builtin_prefetch(item, 1);
        __builtin_prefetch(item + sizeof(Item) - 1, 1);
        const char* const reach = reinterpret_cast<const char*>(&reach_[place / kNodeSize]);
        __builtin_prefetch(reach);
        __builtin_prefetch(reach + sizeof(Rect) - 1);
    }
    // The item at `place`, whose box is `from` now, matches nothing until moved again.
    void hide(std::uint32_t place, const Rect& from) { move(place, from, kHidden); }
    // Brings the boxes of the nodes above moved or hidden items up to date.
    void refit();

    // Calls visit(item) for each item whose box overlaps the area, touching included. Only
    // after refit() since the last move.
    template <class Visit>
    void query(const Rect& area, Visit&& visit) const;
    // The same split in two: inside(row, count, kept) for the items whose boxes lie inside the
    // area (their border included), across(item) for each other one whose box overlaps it.
    // `row` holds `count` payloads, kNone for hidden items to pass over (none while hidden() is
    // 0): a node inside the area hands on its items' row without a test of each, and a window
    // over thousands of items reads four bytes of each. `kept`: the row is the tree's own, which
    // stays as it is until the tree changes; else it lasts only for the call.
    template <class Inside, class Across>
    void query(const Rect& area, Inside&& inside, Across&& across) const;
    // The box around every shown item; false when there is none.
    bool bounds(Rect& out) const;

    std::size_t hidden() const { return hidden_; }
    std::size_t leafCount() const { return levelCount_.empty() ? 0 : levelCount_[0]; }
    // Leaves holding an item moved out of the area its leaf was packed for, widened by half the
    // leaf's longer side on each side: growth within that keeps each leaf under four times its
    // packed area, a stray may stretch it without bound.
    std::size_t strayedLeaves() const { return strayedLeaves_; }

    // `inner` inside `outer`, borders included; never a hidden box.
    static bool contains(const Rect& outer, const Rect& inner) {
        return inner.minX >= outer.minX && inner.maxX <= outer.maxX && inner.minY >= outer.minY &&
               inner.maxY <= outer.maxY;
    }
    static bool overlaps(const Rect& a, const Rect& b) {
        // A hidden box is NaN, which no comparison lets through.
        return a.minX <= b.maxX && a.maxX >= b.minX && a.minY <= b.maxY && a.maxY >= b.minY;
    }
    // Widens `r` to take in `by` by plain minimum and maximum, which pass over a NaN in `by`.
    static void cover(Rect& r, const Rect& by) {
        r.minX = by.minX < r.minX ? by.minX : r.minX;
        r.minY = by.minY < r.minY ? by.minY : r.minY;
        r.maxX = by.maxX > r.maxX ? by.maxX : r.maxX;
        r.maxY = by.maxY > r.maxY ? by.maxY : r.maxY;
    }

private:
    static constexpr std::size_t kMaxLevels = 16;  // 16^16 items: more than 32-bit ids reach

    static std::uint32_t hilbertIndex(std::uint32_t x, std::uint32_t y);
    static double centreOf(double low, double high) { return low / 2 + high / 2; }
    // Sorts keys_ by their upper 32 bits, keeping the order of equal ones.
    void sortKeys();
    // Builds the levels above the items and the bookkeeping of moves.
    void buildNodes();
    // The box around a node's children: the items of a leaf (level 0), the nodes below others.
    Rect spanOfNode(std::size_t level, std::size_t node) const;
    bool inReach(std::uint32_t leaf, const Rect& box) const {
        const Rect& r = reach_[leaf];
        return r.minX <= box.minX && r.minY <= box.minY && box.maxX <= r.maxX && box.maxY <= r.maxY;
    }
    void markDirty(std::size_t level, std::uint32_t node) {
        std::uint8_t& flag = dirty_[levelStart_[level] + node];
        if (flag) return;
        flag = 1;
        dirtyNodes_[level].push_back(node);
    }
    // move() for an item whose leaf's strays or the hidden items may change in number.
    void moveCounted(std::uint32_t place, Rect from, const Rect& box);
    template <class Visit>
    void visitNode(std::size_t level, std::uint32_t node, const Rect& area, Visit& visit) const;
    // Where a box lies against an area: kInside (borders included, so touching too), kTouches
    // alone (across the border), or 0. Both tests are made two sides at a time; a hidden box
    // (NaN) is neither.
    class AreaTest {
    public:
        static constexpr unsigned kInside = 1, kTouches = 2;
        explicit AreaTest(const Rect& area) : area_(area) {
#if defined(__SSE2__)
            low_ = _mm_loadu_pd(&area.minX);
            high_ = _mm_loadu_pd(&area.maxX);
#endif
        }
        unsigned operator()(const Rect& b) const {
#if defined(__SSE2__)
            const __m128d bl = _mm_loadu_pd(&b.minX), bh = _mm_loadu_pd(&b.maxX);
            const int in = _mm_movemask_pd(_mm_and_pd(_mm_cmple_pd(low_, bl), _mm_cmple_pd(bh, high_)));
            const int touches = _mm_movemask_pd(_mm_and_pd(_mm_cmple_pd(bl, high_), _mm_cmple_pd(low_, bh)));
            return unsigned{in == 3} | (unsigned{touches == 3} << 1);
#else
            return unsigned{contains(area_, b)} | (unsigned{overlaps(b, area_)} << 1);
#endif
        }

    private:
        [[maybe_unused]] Rect area_;
#if defined(__SSE2__)
        __m128d low_, high_;
#endif
    };
    template <class Inside, class Across>
    void splitLeaf(std::uint32_t leaf, const AreaTest& test, Inside& inside, Across& across) const;
    // Asks for every line of the cache that [from, to) lies on; `kLocality` as the compiler's
    // prefetch takes it (3: the nearest cache, 1: an outer one).
    template <int kLocality = 3, class T>
    static void askForLines(const T* from, const T* to) {
        const char* const end = reinterpret_cast<const char*>(to);
        for (const char* at = reinterpret_cast<const char*>(from); at < end; at += 64) __builtin_prefetch(at, 0, kLocality);
        if (from < to) __builtin_prefetch(end - 1, 0, kLocality);
    }

    std::vector<Item> items_;
    // Per item, its payload, or kNone while it is hidden.
    std::vector<std::uint32_t> shown_;
    std::vector<Rect> nodes_;  // every level's nodes, the leaves first, the root last
    std::array<std::size_t, kMaxLevels> levelStart_{};
    std::vector<std::uint32_t> levelCount_;
    std::vector<Rect> reach_;            // per leaf: where its items may move without straying
    std::vector<std::uint16_t> strays_;  // per leaf: its items out of reach
    std::size_t strayedLeaves_ = 0;
    std::size_t hidden_ = 0;
    std::vector<std::uint8_t> dirty_;                     // per node
    std::vector<std::vector<std::uint32_t>> dirtyNodes_;  // per level
    std::vector<std::uint64_t> keys_, sortSpare_;
    // A split query's nodes across the area's border, on the level it is at and the next: kept
    // for the next query (only the owner's thread queries).
    mutable std::vector<std::uint32_t> border_, nextBorder_;
};

template <class ItemAt>
void PackedRTree::pack(std::uint32_t idCount, ItemAt&& itemAt) {
    keys_.clear();
    Item item{};
    double lowX = std::numeric_limits<double>::infinity(), lowY = lowX;
    double highX = -lowX, highY = -lowX;
    for (std::uint32_t id = 0; id < idCount; ++id) {
        if (!itemAt(id, item)) continue;
        keys_.push_back(id);
        const double x = centreOf(item.box.minX, item.box.maxX), y = centreOf(item.box.minY, item.box.maxY);
        // Boxes reaching to infinity have no place on the curve: they go to its ends.
        if (x - x == 0) {
            lowX = x < lowX ? x : lowX;
            highX = x > highX ? x : highX;
        }
        if (y - y == 0) {
            lowY = y < lowY ? y : lowY;
            highY = y > highY ? y : highY;
        }
    }
    constexpr double kCells = 65535.0;
    const double scaleX = highX > lowX ? kCells / (highX - lowX) : 0.0;
    const double scaleY = highY > lowY ? kCells / (highY - lowY) : 0.0;
    auto cell = [](double at, double low, double scale) {
        const double t = (at - low) * scale;
        if (!(t > 0)) return std::uint32_t{0};  // NaN included
        return t >= kCells ? static_cast<std::uint32_t>(kCells) : static_cast<std::uint32_t>(t);
    };
    for (std::uint64_t& key : keys_) {
        const auto id = static_cast<std::uint32_t>(key);
        itemAt(id, item);
        const std::uint32_t h = hilbertIndex(cell(centreOf(item.box.minX, item.box.maxX), lowX, scaleX),
                                             cell(centreOf(item.box.minY, item.box.maxY), lowY, scaleY));
        key = (std::uint64_t{h} << 32) | id;
    }
    sortKeys();
    largeRoomFor(items_, keys_.size());
    items_.resize(keys_.size());
    for (std::size_t i = 0; i < keys_.size(); ++i) itemAt(static_cast<std::uint32_t>(keys_[i]), items_[i]);
    buildNodes();
}

template <class Visit>
void PackedRTree::visitNode(std::size_t level, std::uint32_t node, const Rect& area, Visit& visit) const {
    const std::size_t first = std::size_t{node} * kNodeSize;
    if (level == 0) {
        const std::size_t last = std::min(first + kNodeSize, items_.size());
        for (std::size_t i = first; i < last; ++i)
            if (overlaps(items_[i].box, area)) visit(items_[i]);
        return;
    }
    const std::size_t below = level - 1;
    const std::size_t last = std::min<std::size_t>(first + kNodeSize, levelCount_[below]);
    const Rect* boxes = nodes_.data() + levelStart_[below];
    for (std::size_t c = first; c < last; ++c)
        if (overlaps(boxes[c], area)) visitNode(below, static_cast<std::uint32_t>(c), area, visit);
}

template <class Inside, class Across>
void PackedRTree::splitLeaf(std::uint32_t leaf, const AreaTest& test, Inside& inside, Across& across) const {
    // A leaf at the area's border holds items inside it and outside it in no order a branch
    // could foresee: the payloads of those inside are written into a row one after the other,
    // each written over by the next unless it is inside, the row handed on as a whole node's
    // is. Only those across the border, few, take a branch of their own.
    const std::size_t first = std::size_t{leaf} * kNodeSize;
    const std::size_t last = std::min(first + kNodeSize, items_.size());
    std::array<std::uint32_t, kNodeSize> row;
    std::size_t kept = 0;
    for (std::size_t i = first; i < last; ++i) {
        const unsigned found = test(items_[i].box);
        row[kept] = items_[i].payload;
        kept += found & AreaTest::kInside;
        if (found == AreaTest::kTouches) across(items_[i]);
    }
    if (kept > 0) inside(row.data(), kept, false);
}

template <class Inside, class Across>
void PackedRTree::query(const Rect& area, Inside&& inside, Across&& across) const {
    if (levelCount_.empty()) return;
    const std::size_t top = levelCount_.size() - 1;
    if (!overlaps(nodes_[levelStart_[top]], area)) return;
    const AreaTest test(area);
    // Level by level, the nodes across the area's border on one level making the list the
    // next one looks into. The nodes of a level that a query reads lie far apart in memory,
    // and much of the tree may have left the cache since the last query: with the whole list
    // known, all their lines are asked for at once into an outer cache, and those of the nodes
    // a few places ahead into the nearest while one is tested, so that the waits overlap
    // rather than follow one another. The leaves across the border are most of what a query
    // reads.
    constexpr std::size_t kAhead = 8;
    auto walk = [&](const std::vector<std::uint32_t>& nodes, const auto* first, std::size_t count, auto&& split) {
        auto askFor = [&]<int kLocality>(std::uint32_t node) {
            const std::size_t from = std::size_t{node} * kNodeSize;
            askForLines<kLocality>(first + from, first + std::min<std::size_t>(from + kNodeSize, count));
        };
        for (const std::uint32_t node : nodes) askFor.template operator()<1>(node);
        for (std::size_t i = 0; i < std::min(kAhead, nodes.size()); ++i) askFor.template operator()<3>(nodes[i]);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (i + kAhead < nodes.size()) askFor.template operator()<3>(nodes[i + kAhead]);
            split(nodes[i]);
        }
    };
    std::vector<std::uint32_t>& border = border_;
    std::vector<std::uint32_t>& next = nextBorder_;
    border.assign(1, 0);
    std::size_t span = kNodeSize;  // the items under a node of the level below
    for (std::size_t l = 0; l < top; ++l) span *= kNodeSize;
    for (std::size_t level = top; level > 0; --level) {
        span /= kNodeSize;
        const Rect* const boxes = nodes_.data() + levelStart_[level - 1];
        const std::size_t count = levelCount_[level - 1];
        next.clear();
        walk(border, boxes, count, [&](std::uint32_t node) {
            // The children are sorted into those inside and those across the border without a
            // branch; each list is then taken in turn.
            const std::size_t first = std::size_t{node} * kNodeSize;
            const std::size_t last = std::min<std::size_t>(first + kNodeSize, count);
            std::uint32_t insideMask = 0, acrossMask = 0;
            for (std::size_t c = first; c < last; ++c) {
                const unsigned found = test(boxes[c]);
                insideMask |= (found & AreaTest::kInside) << (c - first);
                acrossMask |= std::uint32_t{found == AreaTest::kTouches} << (c - first);
            }
            for (; insideMask != 0; insideMask &= insideMask - 1) {
                const std::size_t c = first + static_cast<std::size_t>(std::countr_zero(insideMask));
                const std::size_t end = std::min((c + 1) * span, items_.size());
                inside(shown_.data() + c * span, end - c * span, true);
            }
            for (; acrossMask != 0; acrossMask &= acrossMask - 1)
                next.push_back(static_cast<std::uint32_t>(first + static_cast<std::size_t>(std::countr_zero(acrossMask))));
        });
        std::swap(border, next);
    }
    walk(border, items_.data(), items_.size(), [&](std::uint32_t leaf) { splitLeaf(leaf, test, inside, across); });
}

template <class Visit>
void PackedRTree::query(const Rect& area, Visit&& visit) const {
    if (levelCount_.empty()) return;
    const std::size_t top = levelCount_.size() - 1;
    if (overlaps(nodes_[levelStart_[top]], area)) visitNode(top, 0, area, visit);
}

}  // namespace cad::memory
