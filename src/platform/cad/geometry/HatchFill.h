#pragma once

// The area a hatch fills and the pattern lines inside it, in XY. A hatch's boundary is a set
// of closed loops that do not cross: outer loops, holes in them, islands in the holes. Which
// of them bound the filled area depends on the hatch's style; the area is then what lies
// inside an odd number of the loops that take part.

#include "platform/cad/Point3.h"
#include "platform/cad/geometry/Shape.h"

#include <cstddef>
#include <vector>

namespace cad::geometry {

using PointLoop = std::vector<Point3>;
// Loops held elsewhere (a hatch's own), not copied for each drawing.
using LoopList = std::vector<const PointLoop*>;

// The loops that bound the filled area for a hatch style: 0 "normal" every loop (hole,
// island, hole in the island ... alternate); 1 "outer" the loops inside no other and those
// inside exactly one (islands in holes are not filled); 2 "ignore" only the loops inside no
// other (everything within them is filled). Loops of fewer than three points bound nothing.
// `flags` (one for each loop, or none) are the loops' boundary flags as the file gave them:
// for the "outer" style a loop the file marks outermost (16) takes part however deep it lies,
// as the program that made the hatch had found it to.
LoopList loopsForStyle(const LoopList& loops, int style, const std::vector<int>& flags = {});

// A family of parallel pattern lines in XY: line k (any whole number) runs through
// origin + k * offset along `direction`, whose length is the unit the dashes are measured in.
// Dashes as a pattern gives them: positive drawn, negative a gap, zero a dot; none: solid.
// The dash pattern of every line starts at its own origin.
struct LineFamily {
    Point3 origin;
    Point3 direction{1.0, 0.0, 0.0};
    Point3 offset{0.0, 1.0, 0.0};
    std::vector<double> dashes;
};

// The distance between neighbouring lines of the family; 0 when the offset does not move a
// line off itself (such a family draws nothing).
double familySpacing(const LineFamily& family);
// The length of one repetition of the family's dashes (0: drawn solid).
double dashPeriod(const LineFamily& family);

// Appends the pieces of the family's lines that lie inside `loops` (odd parity) and may meet
// `window`; a dot is a piece whose ends coincide. With `solid` the dashes are not followed
// (a pattern too fine to show its dashes). Gives false, with `out` as it was, when more than
// `limit` pieces or lines would come of it.
bool clipFamily(const LoopList& loops, const LineFamily& family, const Box& window, bool solid,
                std::size_t limit, std::vector<Segment>& out);

}  // namespace cad::geometry
