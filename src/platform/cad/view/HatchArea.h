#pragma once

#include "platform/cad/entities/Hatch.h"
#include "platform/cad/geometry/HatchFill.h"
#include "platform/cad/geometry/Shape.h"

#include <memory>
#include <vector>

namespace cad::view {

// What the window draws of a hatch, in world XY: the loops that bound its filled area for its
// style (filled under the odd-parity rule), whether it is a solid fill, and otherwise the
// families of its pattern lines, drawn clipped to those loops at the scale of the painting.
struct HatchArea {
    std::shared_ptr<const std::vector<Hatch::Loop>> boundary;  // the hatch's loops, which `loops` point into
    geometry::LoopList loops;
    bool solid = false;
    std::vector<geometry::LineFamily> families;
    geometry::Box box;
};

// Null for a hatch without a loop that bounds anything.
std::shared_ptr<const HatchArea> hatchAreaOf(const Hatch& hatch);

}  // namespace cad::view
