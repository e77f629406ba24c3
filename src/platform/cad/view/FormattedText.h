#pragma once

#include "platform/cad/entities/MTextFormat.h"

namespace cad::view {

// How wide a run is, in text heights (characters are estimated a height wide, stacked parts at
// the stack's smaller height).
double runWidth(const TextRun& run);

// Height of the parts of a stack against the line's height.
constexpr double kStackScale = 0.7;

}  // namespace cad::view
