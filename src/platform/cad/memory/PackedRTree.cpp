#include "platform/cad/memory/PackedRTree.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

namespace cad::memory {

namespace {

// A level with at least one node in this many dirty is refit by one sweep through it.
constexpr std::size_t kSweepShare = 8;

// Alike to the bit, NaNs included.
[[maybe_unused]] bool sameRect(const PackedRTree::Rect& a, const PackedRTree::Rect& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool isHiddenRect(const PackedRTree::Rect& r) {
    return std::isnan(r.minX) && std::isnan(r.minY) && std::isnan(r.maxX) && std::isnan(r.maxY);
}

// The lesser and the greater of two coordinates, a NaN giving way to a number: a node around
// hidden items is NaN itself and matches nothing.
double lesserOf(double a, double b) { return (b < a || a != a) ? b : a; }
double greaterOf(double a, double b) { return (b > a || a != a) ? b : a; }

void widen(PackedRTree::Rect& r, const PackedRTree::Rect& by) {
    r.minX = lesserOf(r.minX, by.minX);
    r.minY = lesserOf(r.minY, by.minY);
    r.maxX = greaterOf(r.maxX, by.maxX);
    r.maxY = greaterOf(r.maxY, by.maxY);
}

// The box around boxOf(first) ... boxOf(last - 1), as widen() makes it from kHidden. A refit
// after a tool's run spans every leaf anew: the first pass is plain minimum and maximum
// instructions, which skip NaNs, and only a box left without finite sides (hidden items,
// infinite ones) is made again the careful way.
template <class BoxOf>
PackedRTree::Rect spanOf(std::size_t first, std::size_t last, BoxOf boxOf) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    PackedRTree::Rect r{kInf, kInf, -kInf, -kInf};
    for (std::size_t i = first; i < last; ++i) PackedRTree::cover(r, boxOf(i));
    if (std::isfinite(r.minX) && std::isfinite(r.minY) && std::isfinite(r.maxX) && std::isfinite(r.maxY)) return r;
    r = PackedRTree::kHidden;
    for (std::size_t i = first; i < last; ++i) widen(r, boxOf(i));
    return r;
}
}  // namespace

// The index of cell (x, y) of a 65536 x 65536 grid along the Hilbert curve, found by bit
// operations on all sixteen levels at once rather than level by level.
std::uint32_t PackedRTree::hilbertIndex(std::uint32_t x, std::uint32_t y) {
    std::uint32_t a = x ^ y;
    std::uint32_t b = 0xFFFF ^ a;
    std::uint32_t c = 0xFFFF ^ (x | y);
    std::uint32_t d = x & (y ^ 0xFFFF);
    std::uint32_t na = a | (b >> 1);
    std::uint32_t nb = (a >> 1) ^ a;
    std::uint32_t nc = ((c >> 1) ^ (b & (d >> 1))) ^ c;
    std::uint32_t nd = ((a & (c >> 1)) ^ (d >> 1)) ^ d;
    a = na, b = nb, c = nc, d = nd;
    na = (a & (a >> 2)) ^ (b & (b >> 2));
    nb = (a & (b >> 2)) ^ (b & ((a ^ b) >> 2));
    nc ^= (a & (c >> 2)) ^ (b & (d >> 2));
    nd ^= (b & (c >> 2)) ^ ((a ^ b) & (d >> 2));
    a = na, b = nb, c = nc, d = nd;
    na = (a & (a >> 4)) ^ (b & (b >> 4));
    nb = (a & (b >> 4)) ^ (b & ((a ^ b) >> 4));
    nc ^= (a & (c >> 4)) ^ (b & (d >> 4));
    nd ^= (b & (c >> 4)) ^ ((a ^ b) & (d >> 4));
    a = na, b = nb, c = nc, d = nd;
    nc ^= (a & (c >> 8)) ^ (b & (d >> 8));
    nd ^= (b & (c >> 8)) ^ ((a ^ b) & (d >> 8));
    a = nc ^ (nc >> 1);
    b = nd ^ (nd >> 1);
    const std::uint32_t low = x ^ y;
    const std::uint32_t high = b | (0xFFFF ^ (low | a));
    auto spread = [](std::uint32_t v) {
        v = (v | (v << 8)) & 0x00FF00FF;
        v = (v | (v << 4)) & 0x0F0F0F0F;
        v = (v | (v << 2)) & 0x33333333;
        v = (v | (v << 1)) & 0x55555555;
        return v;
    };
    return (spread(high) << 1) | spread(low);
}

void PackedRTree::sortKeys() {
    // Three passes of eleven bits over the upper half: a tenth of the time of a comparison sort
    // at a hundred thousand items.
    constexpr int kBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    sortSpare_.resize(keys_.size());
    for (int shift = 32; shift < 64; shift += kBits) {
        std::array<std::size_t, kBuckets> start{};
        for (const std::uint64_t key : keys_) ++start[(key >> shift) & (kBuckets - 1)];
        std::size_t at = 0;
        for (std::size_t& s : start) {
            const std::size_t n = s;
            s = at;
            at += n;
        }
        for (const std::uint64_t key : keys_) sortSpare_[start[(key >> shift) & (kBuckets - 1)]++] = key;
        keys_.swap(sortSpare_);
    }
}

void PackedRTree::buildNodes() {
    levelCount_.clear();
    strayedLeaves_ = 0;
    hidden_ = 0;
    std::size_t total = 0;
    for (std::size_t count = items_.size(); count > 0;) {
        count = (count + kNodeSize - 1) / kNodeSize;
        levelStart_[levelCount_.size()] = total;
        levelCount_.push_back(static_cast<std::uint32_t>(count));
        total += count;
        if (count == 1) break;
    }
    largeRoomFor(nodes_, total);
    nodes_.resize(total);
    dirty_.assign(total, 0);
    dirtyNodes_.resize(levelCount_.size());
    for (std::size_t level = 0; level < levelCount_.size(); ++level) {
        dirtyNodes_[level].clear();
        dirtyNodes_[level].reserve(levelCount_[level]);
    }
    largeRoomFor(shown_, items_.size());
    shown_.resize(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i)
        shown_[i] = isHiddenRect(items_[i].box) ? kNone : items_[i].payload;
    const std::size_t leaves = leafCount();
    reach_.resize(leaves);
    strays_.assign(leaves, 0);
    for (std::size_t leaf = 0; leaf < leaves; ++leaf) {
        const std::size_t first = leaf * kNodeSize, last = std::min(first + kNodeSize, items_.size());
        const Rect box = spanOfNode(0, leaf);
        nodes_[leaf] = box;
        const double margin = std::max(box.maxX - box.minX, box.maxY - box.minY) / 2;
        reach_[leaf] = {box.minX - margin, box.minY - margin, box.maxX + margin, box.maxY + margin};
        for (std::size_t i = first; i < last; ++i) {
            if (isHiddenRect(items_[i].box))
                ++hidden_;
            else if (!inReach(static_cast<std::uint32_t>(leaf), items_[i].box))
                ++strays_[leaf];
        }
        if (strays_[leaf] > 0) ++strayedLeaves_;
    }
    for (std::size_t level = 1; level < levelCount_.size(); ++level) {
        Rect* here = nodes_.data() + levelStart_[level];
        for (std::size_t node = 0; node < levelCount_[level]; ++node) here[node] = spanOfNode(level, node);
    }
}

PackedRTree::Rect PackedRTree::spanOfNode(std::size_t level, std::size_t node) const {
    const std::size_t first = node * kNodeSize;
    if (level == 0)
        return spanOf(first, std::min(first + kNodeSize, items_.size()),
                      [&](std::size_t i) -> const Rect& { return items_[i].box; });
    const Rect* below = nodes_.data() + levelStart_[level - 1];
    return spanOf(first, std::min<std::size_t>(first + kNodeSize, levelCount_[level - 1]),
                  [&](std::size_t c) -> const Rect& { return below[c]; });
}

void PackedRTree::moveCounted(std::uint32_t place, const Rect from, const Rect& box) {
    assert(sameRect(items_[place].box, from));
    const std::uint32_t leaf = place / kNodeSize;
    // Nearly every box stays in reach; a hidden one (NaN) is never in reach.
    auto strayed = [&](const Rect& r) { return !inReach(leaf, r) && !isHiddenRect(r); };
    // A leaf without strays has none to lose.
    const bool wasStray = strays_[leaf] != 0 && strayed(from);
    hidden_ -= isHiddenRect(from) ? 1 : 0;
    items_[place].box = box;
    hidden_ += isHiddenRect(box) ? 1 : 0;
    shown_[place] = isHiddenRect(box) ? kNone : items_[place].payload;
    const bool stray = strayed(box);
    if (stray != wasStray) {
        std::uint16_t& count = strays_[leaf];
        if (stray) {
            if (count++ == 0) ++strayedLeaves_;
        } else if (--count == 0) {
            --strayedLeaves_;
        }
    }
    markDirty(0, leaf);
}

void PackedRTree::refit() {
    for (std::size_t level = 0; level < levelCount_.size(); ++level) {
        std::vector<std::uint32_t>& list = dirtyNodes_[level];
        if (list.empty()) continue;
        Rect* here = nodes_.data() + levelStart_[level];
        std::uint8_t* dirty = dirty_.data() + levelStart_[level];
        const bool above = level + 1 < levelCount_.size();
        auto fit = [&](std::uint32_t node) {
            dirty[node] = 0;
            here[node] = spanOfNode(level, node);
            if (above) markDirty(level + 1, node / kNodeSize);
        };
        // A run that changed much of the drawing leaves dirty nodes all over the level: taken in
        // the level's order, their children are read as one stream and not line by line.
        if (list.size() * kSweepShare >= levelCount_[level]) {
            for (std::uint32_t node = 0; node < levelCount_[level]; ++node)
                if (dirty[node]) fit(node);
        } else {
            for (const std::uint32_t node : list) fit(node);
        }
        list.clear();
    }
}

bool PackedRTree::bounds(Rect& out) const {
    if (levelCount_.empty()) return false;
    const Rect& root = nodes_[levelStart_[levelCount_.size() - 1]];
    if (std::isnan(root.minX) || std::isnan(root.minY) || std::isnan(root.maxX) || std::isnan(root.maxY)) return false;
    out = root;
    return true;
}

}  // namespace cad::memory
