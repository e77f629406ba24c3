/*
 * Indexes entity boxes in a square grid whose cells live in a hash map keyed by cell coordinates.
 * Each entity takes a slot, reached through its indexSlot, and slot ids are reused from a free
 * list. A small box is listed in every cell it covers. A box covering more than 64 cells, or any
 * box placed while no cell size is set, goes to the big_ list, which every query scans. Insert
 * rebuilds the whole grid each time the live count doubles, picking a new cell size and origin.
 */
#include "platform/cad/memory/SpatialGrid.h"

#include "platform/cad/Entity.h"

#include <algorithm>
#include <cmath>

namespace cad::memory {

namespace {
// Insert rebuilds once the live count reaches the larger of this and twice the count at the last
// build, for example 600 live after a build at 300.
constexpr std::size_t kFirstBuild = 256;
constexpr double kMaxCellsPerEntity = 64.0;
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// A NaN fails the first test and so maps to the low bound. Flooring keeps cell indices right for
// negatives: 3.7 gives 3 and -0.2 gives -1.
std::int32_t clampIndex(double v) {
    if (!(v > -2e9)) return -2000000000;
    if (v > 2e9) return 2000000000;
    return static_cast<std::int32_t>(std::floor(v));
}
}  // namespace

std::int32_t SpatialGrid::cellX(double x) const { return clampIndex((x - originX_) / cell_); }
std::int32_t SpatialGrid::cellY(double y) const { return clampIndex((y - originY_) / cell_); }

// Freed ids are reused before the slot vector grows, so slot ids stay dense.
void SpatialGrid::insert(Entity* entity, const geometry::Box& box) {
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
    s.order = entity->drawOrder;
    s.box = box;
    s.live = true;
    entity->indexSlot = id;
    ++live_;
    if (live_ >= std::max(kFirstBuild, 2 * builtAt_))
        rebuild();
    else
        place(id);
}

// An entity that is not in the grid, with indexSlot kNoSlot or past the slots, is ignored.
void SpatialGrid::update(Entity* entity, const geometry::Box& box) {
    if (entity->indexSlot == kNoSlot || entity->indexSlot >= slots_.size()) return;
    const auto id = static_cast<std::uint32_t>(entity->indexSlot);
    unplace(id);
    slots_[id].box = box;
    place(id);
}

void SpatialGrid::remove(Entity* entity) {
    if (entity->indexSlot == kNoSlot || entity->indexSlot >= slots_.size()) return;
    const auto id = static_cast<std::uint32_t>(entity->indexSlot);
    unplace(id);
    slots_[id] = Slot{};
    free_.push_back(id);
    entity->indexSlot = kNoSlot;
    --live_;
}

void SpatialGrid::place(std::uint32_t id) {
    Slot& s = slots_[id];
    // With x0 greater than x1 the cell range is empty; unplace returns before reading it because
    // the box is invalid.
    if (!s.box.valid) {
        s.big = false;  // no extents: found by no area
        s.x0 = 1;
        s.x1 = 0;
        return;
    }
    // The cell size is 0 after a rebuild that found no valid boxes, so there are no cells to place
    // into.
    if (cell_ <= 0.0) {
        s.big = true;
        big_.push_back(id);
        return;
    }
    s.x0 = cellX(s.box.minX);
    s.y0 = cellY(s.box.minY);
    s.x1 = cellX(s.box.maxX);
    s.y1 = cellY(s.box.maxY);
    // The count is taken in doubles so that clamped indices cannot overflow. A box over cells x
    // 2..9 and y 0..7 covers 64 cells and stays in the cells; x 2..10 covers 72 and goes to big_.
    const double cells = (static_cast<double>(s.x1) - s.x0 + 1) * (static_cast<double>(s.y1) - s.y0 + 1);
    if (cells > kMaxCellsPerEntity) {
        s.big = true;
        big_.push_back(id);
        return;
    }
    s.big = false;
    for (std::int32_t x = s.x0; x <= s.x1; ++x)
        for (std::int32_t y = s.y0; y <= s.y1; ++y) cells_[key(x, y)].push_back(id);
}

// Removes by swapping with the last element, so list order is not kept. Emptied cells are erased,
// which keeps cells_.size() equal to the number of occupied cells that query compares against.
void SpatialGrid::unplace(std::uint32_t id) {
    Slot& s = slots_[id];
    if (!s.box.valid) return;
    if (s.big) {
        auto it = std::find(big_.begin(), big_.end(), id);
        if (it != big_.end()) {
            *it = big_.back();
            big_.pop_back();
        }
        return;
    }
    for (std::int32_t x = s.x0; x <= s.x1; ++x)
        for (std::int32_t y = s.y0; y <= s.y1; ++y) {
            auto cell = cells_.find(key(x, y));
            if (cell == cells_.end()) continue;
            auto& ids = cell->second;
            auto it = std::find(ids.begin(), ids.end(), id);
            if (it != ids.end()) {
                *it = ids.back();
                ids.pop_back();
            }
            if (ids.empty()) cells_.erase(cell);
        }
}

// The cell size is the larger of the spacing sqrt(area / n) and the median of the boxes' longest
// sides. For example, with bounds of 1000 by 1000, 10000 boxes and a median side of 4, the spacing
// is 10 and so is the cell. Slots with invalid boxes add nothing to the bounds or sizes but are
// still placed, so that they stay unfound.
void SpatialGrid::rebuild() {
    geometry::Box bounds;
    std::vector<double> sizes;
    sizes.reserve(live_);
    for (const Slot& s : slots_)
        if (s.live && s.box.valid) {
            bounds.add(s.box);
            sizes.push_back(std::max(s.box.maxX - s.box.minX, s.box.maxY - s.box.minY));
        }
    cells_.clear();
    big_.clear();
    builtAt_ = live_;
    if (sizes.empty()) {
        cell_ = 0.0;
    } else {
        const double area = std::max(bounds.maxX - bounds.minX, 1e-9) * std::max(bounds.maxY - bounds.minY, 1e-9);
        const double spacing = std::sqrt(area / static_cast<double>(sizes.size()));
        auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
        std::nth_element(sizes.begin(), middle, sizes.end());
        cell_ = std::max({spacing, *middle, 1e-9});
        originX_ = bounds.minX;
        originY_ = bounds.minY;
        cells_.reserve(sizes.size());
    }
    for (std::uint32_t id = 0; id < slots_.size(); ++id)
        if (slots_[id].live) place(id);
}

// The big list is checked even when no cell size is set.
void SpatialGrid::query(const geometry::Box& area, std::vector<Hit>& out) const {
    if (!area.valid) return;
    for (std::uint32_t id : big_)
        if (slots_[id].box.overlaps(area)) out.push_back({slots_[id].entity, slots_[id].order, slots_[id].box});
    if (cell_ <= 0.0) return;
    const std::int32_t qx0 = cellX(area.minX), qy0 = cellY(area.minY);
    const std::int32_t qx1 = cellX(area.maxX), qy1 = cellY(area.maxY);
    // The cell max(s.x0,qx0), max(s.y0,qy0) is the lowest corner of the overlap between the
    // entity's cell range and the query's cell range, so exactly one visited cell matches it.
    auto visit = [&](std::int32_t x, std::int32_t y, const std::vector<std::uint32_t>& ids) {
        for (std::uint32_t id : ids) {
            const Slot& s = slots_[id];
            // Report each entity from one cell only: the first cell of the overlap.
            if (x != std::max(s.x0, qx0) || y != std::max(s.y0, qy0)) continue;
            if (s.box.overlaps(area)) out.push_back({s.entity, s.order, s.box});
        }
    };
    // When the query spans more cells than are occupied, for example 1000 by 1000 cells against
    // 500 entries, walking the map is cheaper. Each key holds x in its high 32 bits and y in its
    // low 32 bits.
    const double span = (static_cast<double>(qx1) - qx0 + 1) * (static_cast<double>(qy1) - qy0 + 1);
    if (span > static_cast<double>(cells_.size())) {
        for (const auto& [k, ids] : cells_) {
            const auto x = static_cast<std::int32_t>(static_cast<std::uint32_t>(k >> 32));
            const auto y = static_cast<std::int32_t>(static_cast<std::uint32_t>(k & 0xffffffffu));
            if (x >= qx0 && x <= qx1 && y >= qy0 && y <= qy1) visit(x, y, ids);
        }
        return;
    }
    // Otherwise each cell of the query range is looked up, skipping empty ones.
    for (std::int32_t x = qx0; x <= qx1; ++x)
        for (std::int32_t y = qy0; y <= qy1; ++y) {
            auto cell = cells_.find(key(x, y));
            if (cell != cells_.end()) visit(x, y, cell->second);
        }
}

}  // namespace cad::memory
