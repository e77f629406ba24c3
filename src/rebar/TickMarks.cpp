/*
 * Works out where the bar tick marker draws its ticks. DirectionOf picks the axis to sort along,
 * and TickedCrossings keeps every crossing or every second one starting from the first point's
 * end. TickAt builds each tick centred on its crossing, at the angle TickAngle converts from
 * degrees.
 */
#include "rebar/TickMarks.h"

#include <algorithm>
#include <cmath>

namespace rebar {

namespace {

// The value of pi this tool has always turned degrees with.
constexpr double kPi = 3.141592654;

}  // namespace

FenceDirection DirectionOf(const cad::Point3& first, const cad::Point3& second) {
    // Equal extents give Down. For example, a fence from (0,0) to (5,5) is Down.
    return std::abs(second.x - first.x) > std::abs(second.y - first.y) ? FenceDirection::Across : FenceDirection::Down;
}

std::vector<Crossing> TickedCrossings(std::vector<Crossing> crossings, const cad::Point3& first,
                                      const cad::Point3& second, bool alternate) {
    if (!alternate) return crossings;
    const FenceDirection direction = DirectionOf(first, second);
    const bool across = direction == FenceDirection::Across;
    std::stable_sort(crossings.begin(), crossings.end(),
                     [across](const Crossing& a, const Crossing& b) { return across ? a.x < b.x : a.y < b.y; });
    // True when the first point lies at the larger coordinate, so the walk starts at the last
    // sorted crossing. With five crossings it keeps indices 4, 2, 0, and otherwise 0, 2, 4.
    const bool fromLast = across ? first.x > second.x : first.y > second.y;
    std::vector<Crossing> ticked;
    const auto n = static_cast<std::ptrdiff_t>(crossings.size());
    if (fromLast) {
        // The signed index lets k fall below zero to end the loop. An empty list gives an empty
        // result.
        for (std::ptrdiff_t k = n - 1; k >= 0; k -= 2) ticked.push_back(crossings[static_cast<std::size_t>(k)]);
    } else {
        for (std::ptrdiff_t k = 0; k < n; k += 2) ticked.push_back(crossings[static_cast<std::size_t>(k)]);
    }
    return ticked;
}

TickEnds TickAt(const Crossing& crossing, float halfLength, double angle) {
    const double h = halfLength;
    const double dx = h * std::cos(angle);
    const double dy = h * std::sin(angle);
    // Example: half length 2 at angle 0 on crossing (10,5) gives ends (8,5,0) and (12,5,0).
    return {{crossing.x - dx, crossing.y - dy, 0}, {crossing.x + dx, crossing.y + dy, 0}};
}

double TickAngle(double degrees) { return degrees * kPi / 180; }

}  // namespace rebar
