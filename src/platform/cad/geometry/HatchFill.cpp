/*
 * Fills hatch areas with pattern lines by clipping each family of parallel lines to the hatch's
 * loops. `loopsForStyle` first chooses which loops bound the area. `clipFamily` then moves the
 * loops and the window into the family's own frame, where a line number and a distance along the
 * line replace X and Y. It collects where the loop edges cross each whole line number and pairs
 * those crossings into inside spans. Each span is narrowed to the window and then split into
 * dashes. `familySpacing` and `dashPeriod` give the measures that clipping and its callers share.
 */
#include "platform/cad/geometry/HatchFill.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cad::geometry {

namespace {

// The Z component of the 2D cross product: positive when b turns left from a. `FamilyFrame` uses
// it as the determinant of the frame.
double crossOf(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Crossing parity of a ray to +X: the point inside the closed loop?
bool insideLoop(const PointLoop& loop, double x, double y) {
    bool inside = false;
    const std::size_t n = loop.size();
    // `j` trails `i`, so the pairs are (0,n-1), (1,0), ... and the closing edge is included. An
    // edge counts only when its ends lie on opposite sides of `y`, so `b.y - a.y` is never zero in
    // the division.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point3& a = loop[i];
        const Point3& b = loop[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// The family's coordinates of a point: along the lines (in lengths of `direction`) and across
// them (in line numbers).
struct Across {
    double along;
    double line;
};

// Solves p - origin = along * direction + line * offset by Cramer's rule, and `at` maps back.
// Example: direction (1,0), offset (0,2), origin 0 gives det 2, and the point (3,4) gives along
// (3*2-4*0)/2 = 3 and line (1*4-0*3)/2 = 2.
class FamilyFrame {
public:
    explicit FamilyFrame(const LineFamily& f)
        : f_(f), det_(crossOf(f.direction.x, f.direction.y, f.offset.x, f.offset.y)) {}
    // False when direction and offset are parallel or not finite, because no point then has a
    // unique line number.
    bool usable() const { return std::isfinite(det_) && std::abs(det_) > 1e-300; }
    Across of(double x, double y) const {
        const double rx = x - f_.origin.x, ry = y - f_.origin.y;
        return {crossOf(rx, ry, f_.offset.x, f_.offset.y) / det_, crossOf(f_.direction.x, f_.direction.y, rx, ry) / det_};
    }
    Point3 at(double along, double line) const {
        return {f_.origin.x + f_.offset.x * line + f_.direction.x * along,
                f_.origin.y + f_.offset.y * line + f_.direction.y * along, 0.0};
    }

private:
    // Held by reference, so a frame must not outlive the family it was built from.
    const LineFamily& f_;
    double det_;
};

}  // namespace

// The loops are filtered first, so an index into `flags` is the caller's loop index, while
// `outermost` stays parallel to `usable`.
LoopList loopsForStyle(const LoopList& loops, int style, const std::vector<int>& flags) {
    constexpr int kOutermost = 16;
    LoopList usable;
    std::vector<bool> outermost;
    usable.reserve(loops.size());
    for (std::size_t i = 0; i < loops.size(); ++i) {
        if (loops[i]->size() < 3) continue;
        usable.push_back(loops[i]);
        outermost.push_back(i < flags.size() && (flags[i] & kOutermost) != 0);
    }
    // Style 0, and any unknown style, keeps every loop that has at least three points.
    if (style != 1 && style != 2) return usable;
    // Loops do not cross: one lies inside another when any of its points does.
    LoopList out;
    for (std::size_t i = 0; i < usable.size(); ++i) {
        const PointLoop* loop = usable[i];
        if (style == 1 && outermost[i]) {
            out.push_back(loop);
            continue;
        }
        // Depth is the number of other loops that contain this loop's first point. Example: outer,
        // hole, island have depths 0, 1, 2. Style 1 keeps the first two and style 2 keeps only the
        // outer.
        int depth = 0;
        for (const PointLoop* other : usable)
            if (other != loop && insideLoop(*other, loop->front().x, loop->front().y)) ++depth;
        if (depth == 0 || (style == 1 && depth == 1)) out.push_back(loop);
    }
    return out;
}

// The part of the offset that is perpendicular to the direction. Example: direction (2,0), offset
// (1,3) gives |2*3 - 0*1| / 2 = 3. A zero or NaN length fails the test on the next line.
double familySpacing(const LineFamily& family) {
    const double length = std::hypot(family.direction.x, family.direction.y);
    if (!(length > 0)) return 0.0;
    const double spacing =
        std::abs(crossOf(family.direction.x, family.direction.y, family.offset.x, family.offset.y)) / length;
    return std::isfinite(spacing) ? spacing : 0.0;
}

// Sums the dash lengths with their signs dropped. Example: {0.5, -0.25} gives 0.75. {1, 0} has no
// gap and gives 0. Any non-finite dash gives 0.
double dashPeriod(const LineFamily& family) {
    double period = 0.0;
    bool gap = false;
    for (const double dash : family.dashes) {
        if (!std::isfinite(dash)) return 0.0;
        period += std::abs(dash);
        gap = gap || dash < 0.0;
    }
    // Dashes without a gap between them make a solid line.
    return gap ? period : 0.0;
}

bool clipFamily(const LoopList& loops, const LineFamily& family, const Box& window, bool solid,
                std::size_t limit, std::vector<Segment>& out) {
    const FamilyFrame frame(family);
    // Nothing to draw is a success: true, with `out` untouched.
    if (!frame.usable() || !window.valid) return true;
    // The lines that can meet both the window and the loops.
    double lowest = HUGE_VAL, highest = -HUGE_VAL, first = HUGE_VAL, last = -HUGE_VAL;
    // The frame map is linear, so the window's four corners give the extremes of line number and
    // along value over the whole window, even when the frame is skewed.
    for (const auto& [x, y] : {std::pair{window.minX, window.minY}, std::pair{window.maxX, window.minY},
                               std::pair{window.maxX, window.maxY}, std::pair{window.minX, window.maxY}}) {
        const Across c = frame.of(x, y);
        lowest = std::min(lowest, c.line);
        highest = std::max(highest, c.line);
        first = std::min(first, c.along);
        last = std::max(last, c.along);
    }
    double loopLowest = HUGE_VAL, loopHighest = -HUGE_VAL, loopFirst = HUGE_VAL, loopLast = -HUGE_VAL;
    std::vector<std::vector<Across>> mapped;
    mapped.reserve(loops.size());
    for (const PointLoop* loop : loops) {
        if (loop->size() < 3) continue;
        std::vector<Across> points;
        points.reserve(loop->size());
        for (const Point3& p : *loop) {
            points.push_back(frame.of(p.x, p.y));
            loopLowest = std::min(loopLowest, points.back().line);
            loopHighest = std::max(loopHighest, points.back().line);
            loopFirst = std::min(loopFirst, points.back().along);
            loopLast = std::max(loopLast, points.back().along);
        }
        mapped.push_back(std::move(points));
    }
    // Only lines that lie in both ranges are walked. With no usable loops the loop bounds stay at
    // ±HUGE_VAL, and the test below returns true.
    lowest = std::max(lowest, loopLowest);
    highest = std::min(highest, loopHighest);
    if (!(lowest <= highest) || !std::isfinite(lowest) || !std::isfinite(highest)) return true;
    // Refuses before anything is appended, so `out` is unchanged.
    if (highest - lowest > static_cast<double>(limit)) return false;
    const auto firstLine = static_cast<long long>(std::ceil(lowest));
    const auto lastLine = static_cast<long long>(std::floor(highest));
    if (lastLine < firstLine) return true;

    // Where each edge crosses each line: a line through a vertex is counted for the edge whose
    // other end lies above it, so that it enters and leaves the area in pairs.
    std::vector<std::pair<long long, double>> crossings;
    for (const auto& points : mapped) {
        const std::size_t n = points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Across& a = points[i];
            const Across& b = points[(i + 1) % n];
            // An edge lying along a line adds no crossing. Its ends are counted by the edges next
            // to it.
            if (a.line == b.line) continue;
            const double low = std::min(a.line, b.line), high = std::max(a.line, b.line);
            const long long from = std::max(firstLine, static_cast<long long>(std::ceil(low)));
            long long to = std::min(lastLine, static_cast<long long>(std::ceil(high)) - 1);
            for (long long k = from; k <= to; ++k) {
                const double along = a.along + (static_cast<double>(k) - a.line) * (b.along - a.along) / (b.line - a.line);
                crossings.emplace_back(k, along);
            }
            // Checked while collecting, so the memory held stays bounded; `out` is still untouched
            // at this point.
            if (crossings.size() > 2 * limit) return false;
        }
    }
    // Sorting by line and then by along leaves each line's crossings in order, so consecutive
    // pairs enter and leave the area.
    std::sort(crossings.begin(), crossings.end());

    const double period = solid ? 0.0 : dashPeriod(family);
    // A line through a corner of the area enters and leaves it at once, give or take rounding.
    const double touching = 1e-9 * (loopLast - loopFirst);
    const std::size_t before = out.size();
    // Gives false once this call has appended more than `limit` pieces.
    auto add = [&](long long line, double from, double to) {
        out.push_back({frame.at(from, static_cast<double>(line)), frame.at(to, static_cast<double>(line))});
        return out.size() - before <= limit;
    };
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const long long line = crossings[i].first;
        if (crossings[i + 1].first != line) {
            // An odd count on a line (a loop that is not closed in the plane): skip to the next.
            --i;
            continue;
        }
        // Narrows the span to the window's along range.
        const double from = std::max(crossings[i].second, first), to = std::min(crossings[i + 1].second, last);
        // The negated test also rejects NaN.
        if (!(to - from > touching)) continue;
        bool kept = true;
        if (period <= 0.0) {
            kept = add(line, from, to);
        } else {
            // The dash pattern starts again at each repetition from the line's origin.
            const double start = std::floor(from / period) * period;
            // An upper estimate of the pieces this span needs, checked before any are appended.
            if ((to - start) / period * static_cast<double>(family.dashes.size()) > static_cast<double>(limit))
                kept = false;
            for (double cycle = start; kept && cycle < to; cycle += period) {
                double at = cycle;
                for (const double dash : family.dashes) {
                    const double end = at + std::abs(dash);
                    // Positive dashes are drawn clipped to the span. Zero dashes become dots only
                    // when they lie inside it. Negative dashes only advance `at`.
                    if (dash > 0.0 && end > from && at < to)
                        kept = add(line, std::max(at, from), std::min(end, to));
                    else if (dash == 0.0 && at >= from && at <= to)
                        kept = add(line, at, at);
                    if (!kept || at >= to) break;
                    at = end;
                }
            }
        }
        if (!kept) {
            // Drops everything this call appended, so `out` is as it was on entry.
            out.resize(before);
            return false;
        }
    }
    return true;
}

}  // namespace cad::geometry
