/*
 * Works out where the rebar tools look beside a bar-mark bubble and where its check mark goes,
 * from the bubble's centre, its radius and the mark's rotation. Both label-window entry points
 * share one builder and differ only in the precision of the pi/4 test that picks the first
 * corner's form.
 */
#include "rebar/BubbleGeometry.h"

#include <cmath>

namespace rebar {

namespace {

// The label window once the side of the pi/4 test is known.
Window2 LabelWindowFor(PlanPoint c, double r, double rot, bool belowQuarter) {
    // The first corner lies a quarter turn past rot, stretched 1.5 times on x or on y; the second
    // lies 3.5 radii out at rot less pi/13. For rot 0, r 200 and centre (0,0) the corners are
    // about (212.1, 141.4) and (679.6, -167.5).
    const double quarter = kLabelPi / 4;
    const double theta = rot + quarter;
    const double phi = rot - kLabelPi / 13;
    Window2 w;
    if (belowQuarter)
        w.first = {c.x + 1.5 * r * std::cos(theta), c.y + r * std::sin(theta)};
    else
        w.first = {c.x + r * std::cos(theta), c.y + 1.5 * r * std::sin(theta)};
    w.second = {c.x + 3.5 * r * std::cos(phi), c.y + 3.5 * r * std::sin(phi)};
    return w;
}

}  // namespace

Window2 LabelWindow(PlanPoint c, double r, double rot) { return LabelWindowFor(c, r, rot, rot < kLabelPi / 4); }

Window2 LabelWindowSingle(PlanPoint c, double r, float rot) {
    const float quarter = static_cast<float>(kLabelPi / 4);
    // The test is made on the float rotation against a float quarter, and only then is the
    // rotation widened for the arithmetic.
    return LabelWindowFor(c, r, static_cast<double>(rot), rot < quarter);
}

PlanPoint CheckMarkPoint(PlanPoint c, double r) { return {c.x, c.y + r}; }

// A quarter of the radius: a radius of 200 gives a scale of 50.
float CheckMarkScale(double r) { return static_cast<float>(r / 4); }

}  // namespace rebar
