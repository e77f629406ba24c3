#pragma once

// The sample drawing of the repository (samples/rebar-sample.dxf), made here and written
// with the host's own DXF writer: two A1 sheets side by side, each framed by an inserted
// title block at scale 1/20. The first holds a reinforced wall on its footing with four bar
// marks, each with its underline, diameter label, length and count; the second a slab plan
// whose grid lines are partly drawn twice, with span lengths and axis names as texts.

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

// The sheet frame: an A1 sheet (841 x 594) drawn at 1:1 with its base point at the lower
// left corner, inserted at the drawing's scale. The drawing number stands as a text in
// the box from kNumberBoxLow to kNumberBoxHigh (frame units), so the drawing-number tool
// can erase and write it there and the sheet splitter can name each sheet by it.
inline constexpr double kFrameScale = 20.0;
inline constexpr cad::Point3 kNumberBoxLow{731.0, 10.0, 0.0};
inline constexpr cad::Point3 kNumberBoxHigh{831.0, 30.0, 0.0};
// Where the two frames are inserted.
inline constexpr cad::Point3 kSheet1{-2000.0, -5000.0, 0.0};
inline constexpr cad::Point3 kSheet2{15000.0, -5000.0, 0.0};

// An empty place of the first sheet where the rebar schedule fits.
inline constexpr cad::Point3 kScheduleOrigin{7500.0, 3000.0, 0.0};

void buildRebarSample(cad::memory::MemoryDocument& drawing);

// The sample in the source tree.
QString samplePath();

}  // namespace apptest
