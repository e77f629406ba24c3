#include "geometry/DuplicateFinder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace geometry {

namespace {

// Points of N coordinates (a line's two ends in plan, a circle's centre in plan) in a grid of
// cells at least as wide as the largest coordinate difference of a match. A point looks only
// into the cells its reach touches, so nearly every look-up reads one cell. The cells sit in
// one open-addressed table of chain heads (a cell is known by the key of its first point) and
// chain their points through one array: two flat arrays, no allocation per cell.
template <std::size_t N>
class PointGrid {
public:
    using Coords = std::array<double, N>;

    PointGrid(const std::vector<Coords>& points, double reach)
        // The reach is widened past any rounding of the match tests, so that a match is never
        // left in a cell that is not looked at; looking at one cell too many costs only time.
        : points_(points), margin_(reach * (1 + 1e-9) + 1e-150), perCell_(1 / std::max(2 * margin_, 1e-3)),
          next_(points.size(), -1) {
        std::size_t capacity = 16;
        while (capacity < 2 * points.size()) capacity *= 2;
        heads_.assign(capacity, -1);
        mask_ = capacity - 1;
        // Chained from the back so that each cell lists its points in their order.
        for (std::size_t i = points.size(); i-- > 0;) {
            int& head = heads_[Find(KeyOf(points[i]))];
            next_[i] = head;
            head = static_cast<int>(i);
        }
    }

    template <class Visit>
    void Near(const Coords& p, Visit&& visit) const {
        Key low, high;
        for (std::size_t d = 0; d < N; ++d) {
            low[d] = CellOf(p[d] - margin_);
            high[d] = CellOf(p[d] + margin_);
        }
        Key key = low;
        for (;;) {
            for (int i = heads_[Find(key)]; i >= 0; i = next_[static_cast<std::size_t>(i)]) visit(i);
            std::size_t d = 0;
            while (d < N && key[d] == high[d]) key[d] = low[d], ++d;
            if (d == N) return;
            ++key[d];
        }
    }

private:
    using Key = std::array<std::int64_t, N>;

    // Monotonic in v (a product with a positive number rounds monotonically), so a point
    // within the margin lies between the cells of v - margin and v + margin. Coordinates beyond
    // the range of a cell number share the outermost cells; a NaN, which matches nothing, goes
    // to cell 0.
    std::int64_t CellOf(double v) const {
        const double cell = std::floor(v * perCell_);
        constexpr double limit = 4.0e18;
        if (!(cell > -limit)) return std::isnan(cell) ? 0 : static_cast<std::int64_t>(-limit);
        if (cell > limit) return static_cast<std::int64_t>(limit);
        return static_cast<std::int64_t>(cell);
    }

    Key KeyOf(const Coords& p) const {
        Key key;
        for (std::size_t d = 0; d < N; ++d) key[d] = CellOf(p[d]);
        return key;
    }

    std::size_t Hash(const Key& key) const {
        std::uint64_t h = 0x9E3779B97F4A7C15ULL;
        for (std::int64_t k : key) {
            h ^= static_cast<std::uint64_t>(k) + 0x632BE59BD9B4E019ULL + (h << 6) + (h >> 2);
            h *= 0xBF58476D1CE4E5B9ULL;
        }
        return static_cast<std::size_t>(h ^ (h >> 31)) & mask_;
    }

    // The slot of the cell, or the free slot where it would go. The table is at most half
    // full, so every probe ends.
    std::size_t Find(const Key& key) const {
        for (std::size_t at = Hash(key);; at = (at + 1) & mask_) {
            const int head = heads_[at];
            if (head < 0 || KeyOf(points_[static_cast<std::size_t>(head)]) == key) return at;
        }
    }

    const std::vector<Coords>& points_;
    double margin_;
    double perCell_;  // cells per drawing unit
    std::vector<int> heads_;
    std::size_t mask_ = 0;
    std::vector<int> next_;
};

template <std::size_t N, class Duplicate>
std::vector<bool> Greedy(const std::vector<std::array<double, N>>& keys, double reach, Duplicate&& duplicate) {
    const int n = static_cast<int>(keys.size());
    std::vector<bool> erased(keys.size(), false);
    const PointGrid<N> grid(keys, reach);
    for (int i = 0; i < n; ++i) {
        if (erased[static_cast<std::size_t>(i)]) continue;
        grid.Near(keys[static_cast<std::size_t>(i)], [&](int j) {
            if (j > i && !erased[static_cast<std::size_t>(j)] && duplicate(i, j))
                erased[static_cast<std::size_t>(j)] = true;
        });
    }
    return erased;
}

// Every pair once, in the order of the rule: an object still there against each later one
// still there. `first` holds one coordinate of each object and `reach` how far apart a match
// may have it (widened past the rounding of the full test), so that most pairs are ruled out
// by one subtraction over a flat array before the full test is made.
template <class Duplicate>
std::vector<bool> Pairwise(const std::vector<double>& first, double reach, Duplicate&& duplicate) {
    const std::size_t count = first.size();
    std::vector<char> erased(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (erased[i]) continue;
        const double at = first[i];
        for (std::size_t j = i + 1; j < count; ++j) {
            if (std::abs(first[j] - at) <= reach && !erased[j] &&
                duplicate(static_cast<int>(i), static_cast<int>(j)))
                erased[j] = 1;
        }
    }
    return std::vector<bool>(erased.begin(), erased.end());
}

}  // namespace

bool IsDuplicateLine(const LineEnds& a, const LineEnds& b) {
    return std::abs(b.start.x - a.start.x) <= LineTolerance && std::abs(b.start.y - a.start.y) <= LineTolerance &&
           std::abs(b.end.x - a.end.x) <= LineTolerance && std::abs(b.end.y - a.end.y) <= LineTolerance;
}

bool IsDuplicateCircle(const cad::Point3& a, const cad::Point3& b, double distance) {
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)) <= distance;
}

std::vector<bool> FindDuplicateLines(const std::vector<LineEnds>& lines) {
    // Both ends make the key: lines that share only a start point fall into different cells.
    std::vector<std::array<double, 4>> ends;
    ends.reserve(lines.size());
    for (const LineEnds& line : lines) ends.push_back({line.start.x, line.start.y, line.end.x, line.end.y});
    return Greedy(ends, LineTolerance, [&](int i, int j) { return IsDuplicateLine(lines[i], lines[j]); });
}

std::vector<bool> FindDuplicateCircles(const std::vector<cad::Point3>& centres, double distance) {
    // A distance below 0 matches nothing; 0 matches equal centres only.
    if (distance < 0) return std::vector<bool>(centres.size(), false);
    std::vector<std::array<double, 2>> plan;
    plan.reserve(centres.size());
    for (const cad::Point3& c : centres) plan.push_back({c.x, c.y});
    return Greedy(plan, distance, [&](int i, int j) { return IsDuplicateCircle(centres[i], centres[j], distance); });
}

std::vector<bool> ScanDuplicateLinesPairwise(const std::vector<LineEnds>& lines) {
    std::vector<double> startX;
    startX.reserve(lines.size());
    for (const LineEnds& line : lines) startX.push_back(line.start.x);
    // The start X is compared exactly as the full test compares it.
    return Pairwise(startX, LineTolerance, [&](int i, int j) { return IsDuplicateLine(lines[i], lines[j]); });
}

std::vector<bool> ScanDuplicateCirclesPairwise(const std::vector<cad::Point3>& centres, double distance) {
    if (distance < 0) return std::vector<bool>(centres.size(), false);
    std::vector<double> x;
    x.reserve(centres.size());
    for (const cad::Point3& c : centres) x.push_back(c.x);
    // The distance's square may vanish or round below a difference in X that the root of the
    // sum would still take in: the reach is widened as the finder's cells are.
    return Pairwise(x, distance * (1 + 1e-9) + 1e-150,
                    [&](int i, int j) { return IsDuplicateCircle(centres[i], centres[j], distance); });
}

}  // namespace geometry
