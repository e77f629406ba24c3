#pragma once

#include "platform/cad/memory/dxf/DxfDrawing.h"

namespace viewtest {

// A small architectural plan as a drafter would send it: walls, doors placed from one block
// (mirrored by a negative X scale, and once by a plane seen from below), wall sections hatched
// with ANSI31 and a solid hatch with a hole, grid lines in the CENTER and DASHED linetypes of
// the linetype table, a dimension, and on the sheet "Layout1" a title block with Korean texts
// and a viewport showing the plan at 1:50.
cad::dxf::DxfDrawing architecturalPlan();

// Where things of the plan stand: the building's outer corners in model space, and the
// viewport's frame on the sheet (it shows model point `viewTarget` at its centre).
constexpr double kPlanWidth = 8000.0, kPlanDepth = 6000.0, kWall = 200.0;
constexpr double kSheetCentreX = 175.0, kSheetCentreY = 160.0, kFrameWidth = 290.0, kFrameHeight = 210.0;
constexpr double kViewTargetX = 4000.0, kViewTargetY = 2900.0, kPlanScale = 50.0;

}  // namespace viewtest
