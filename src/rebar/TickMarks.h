#pragma once

// Where the bar tick marker puts its ticks: the direction of the fence, which crossings get a
// tick (all, or every second one counted from the fence's first point), and the two ends of
// one tick.

#include "platform/cad/Point3.h"

#include <vector>

namespace rebar {

enum class FenceDirection { Across, Down };  // "가로" (wider than high), "세로"

// "가로" when the fence's X extent is strictly larger than its Y extent, else "세로".
FenceDirection DirectionOf(const cad::Point3& first, const cad::Point3& second);

struct Crossing {
    double x = 0;
    double y = 0;
};

// The crossings that get a tick, in drawing order. Every crossing in the order given, or,
// alternating, every second crossing along the fence from the first point's end: ordered by
// X across, by Y down (equal keys keep their order), then the first, third, fifth ... from
// the end nearer the first point.
std::vector<Crossing> TickedCrossings(std::vector<Crossing> crossings, const cad::Point3& first,
                                      const cad::Point3& second, bool alternate);

// The ends of a tick of half length `halfLength` at `angle` radians from the drawing's X
// axis, centred on the crossing, at Z 0.
struct TickEnds {
    cad::Point3 start;
    cad::Point3 end;
};
TickEnds TickAt(const Crossing& crossing, float halfLength, double angle);

// The tick angle in radians from the degrees typed.
double TickAngle(double degrees);

}  // namespace rebar
