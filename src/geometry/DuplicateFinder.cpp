#include "geometry/DuplicateFinder.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace geometry {

namespace {

struct CellKey {
    std::int64_t x, y;
    bool operator==(const CellKey&) const = default;
};

struct CellHash {
    std::size_t operator()(const CellKey& k) const {
        return std::hash<std::int64_t>()(k.x * 0x9E3779B97F4A7C15LL ^ (k.y + 0x632BE59BD9B4E019LL));
    }
};

// Points in a grid of square cells at least as wide as the largest distance of a match, so
// that a match lies in the point's own cell or one of its eight neighbours.
class PointGrid {
public:
    PointGrid(const std::vector<cad::Point3>& points, double reach) : cell_(std::max(reach, 1e-9)) {
        cells_.reserve(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) cells_[KeyOf(points[i])].push_back(static_cast<int>(i));
    }

    template <class Visit>
    void Near(const cad::Point3& p, Visit&& visit) const {
        const CellKey k = KeyOf(p);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto found = cells_.find({k.x + dx, k.y + dy});
                if (found == cells_.end()) continue;
                for (int index : found->second) visit(index);
            }
    }

private:
    CellKey KeyOf(const cad::Point3& p) const {
        return {static_cast<std::int64_t>(std::floor(p.x / cell_)), static_cast<std::int64_t>(std::floor(p.y / cell_))};
    }

    double cell_;
    std::unordered_map<CellKey, std::vector<int>, CellHash> cells_;
};

template <class Duplicate>
std::vector<bool> Greedy(const std::vector<cad::Point3>& keys, double reach, Duplicate&& duplicate) {
    const int n = static_cast<int>(keys.size());
    std::vector<bool> erased(keys.size(), false);
    const PointGrid grid(keys, reach);
    for (int i = 0; i < n; ++i) {
        if (erased[i]) continue;
        grid.Near(keys[i], [&](int j) {
            if (j > i && !erased[j] && duplicate(i, j)) erased[j] = true;
        });
    }
    return erased;
}

template <class Duplicate>
std::vector<bool> Pairwise(std::size_t count, Duplicate&& duplicate) {
    std::vector<int> remaining(count);
    for (std::size_t i = 0; i < count; ++i) remaining[i] = static_cast<int>(i);
    std::vector<bool> erased(count, false);
    std::size_t a = 0;
    while (a + 1 < remaining.size()) {
        bool found = false;
        for (std::size_t b = a + 1; b < remaining.size(); ++b) {
            if (!duplicate(remaining[a], remaining[b])) continue;
            erased[remaining[b]] = true;
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(b));
            found = true;
            break;
        }
        if (!found) ++a;
    }
    return erased;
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
    std::vector<cad::Point3> starts;
    starts.reserve(lines.size());
    for (const LineEnds& line : lines) starts.push_back(line.start);
    return Greedy(starts, 1e-3, [&](int i, int j) { return IsDuplicateLine(lines[i], lines[j]); });
}

std::vector<bool> FindDuplicateCircles(const std::vector<cad::Point3>& centres, double distance) {
    // A distance below 0 matches nothing; 0 matches equal centres only.
    if (distance < 0) return std::vector<bool>(centres.size(), false);
    return Greedy(centres, std::max(distance, 1e-3),
                  [&](int i, int j) { return IsDuplicateCircle(centres[i], centres[j], distance); });
}

std::vector<bool> ScanDuplicateLinesPairwise(const std::vector<LineEnds>& lines) {
    return Pairwise(lines.size(), [&](int i, int j) { return IsDuplicateLine(lines[i], lines[j]); });
}

std::vector<bool> ScanDuplicateCirclesPairwise(const std::vector<cad::Point3>& centres, double distance) {
    return Pairwise(centres.size(), [&](int i, int j) { return IsDuplicateCircle(centres[i], centres[j], distance); });
}

}  // namespace geometry
