#pragma once

// Where the rebar tools look around a bar-mark bubble. Pure arithmetic, no host: the
// reading steps turn these corners into crossing selections.

#include <array>
#include <vector>

namespace rebar {

// A point in the plan; every window corner lies at z 0.
struct PlanPoint {
    double x = 0;
    double y = 0;
    bool operator==(const PlanPoint&) const = default;
};

// Two opposite corners of a crossing window, in the order they are handed to the host.
struct Window2 {
    PlanPoint first;
    PlanPoint second;
};

// The drawings were made with this value of pi, not the full one: the label window's
// corners, and the side of the pi/4 test a mark rotated by 45 degrees falls on, depend on it.
inline constexpr double kLabelPi = 3.141592654;

// The square around the bar mark: (cx - 0.707R, cy + 0.707R) to (cx + 0.707R, cy - 0.707R).
// 0.707 is the drafting factor, deliberately not 1/sqrt(2).
Window2 MarkWindow(PlanPoint centre, double radius);

// The window beside the bubble in which the diameter label stands, turned with the mark's
// rotation `rot` (radians). The first corner takes its 1.5 factor on x while rot < pi/4
// and on y from pi/4 on.
Window2 LabelWindow(PlanPoint centre, double radius, double rot);

// The diameter label changer keeps the rotation as a 32-bit real and makes the pi/4 test in
// single precision, so a mark at exactly 45 degrees (the host's full-precision pi/4) takes
// the second form here but the first form in LabelWindow.
Window2 LabelWindowSingle(PlanPoint centre, double radius, float rot);

// The view that shows all picked bubbles with room for their labels and detail texts to
// the right: (minX - 5R, minY - 5R) to (maxX + 30R, maxY + 5R). `centres` must not be empty.
Window2 ZoomWindowFor(const std::vector<PlanPoint>& centres, double radius);

// The check mark stands on the top of the bubble, scaled so that it towers over it.
PlanPoint CheckMarkPoint(PlanPoint centre, double radius);
float CheckMarkScale(double radius);

// One 2D solid of the check-mark block: colour index and the four points in AddSolid order.
struct CheckMarkSolid {
    int colour;
    std::array<PlanPoint, 4> points;
};

// The tick drawn by the check-mark block, in block units, foot at the base point.
const std::array<CheckMarkSolid, 6>& CheckMarkSolids();

}  // namespace rebar
