#pragma once

// The sample drawing of the repository (samples/rebar-sample.dxf): a small reinforcement
// drawing of a wall, made here and written with the host's own DXF writer.

#include "platform/cad/Point3.h"

#include <QString>

namespace cad::memory {
class MemoryDocument;
}

namespace apptest {

// Radius of the bar-mark bubbles, the tools' default.
inline constexpr double kBubbleRadius = 200.0;
// Height of marks, labels and detail texts.
inline constexpr double kMarkHeight = 150.0;

// Where the bubble of bar mark A1 stands; its label and details run to its right.
inline constexpr cad::Point3 kBubbleA1{800.0, 3700.0, 0.0};

void buildRebarSample(cad::memory::MemoryDocument& drawing);

// The sample in the source tree.
QString samplePath();

}  // namespace apptest
