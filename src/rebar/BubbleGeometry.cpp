#include "rebar/BubbleGeometry.h"

#include <cmath>

namespace rebar {

namespace {

constexpr double kMarkFactor = 0.707;

// The label window once the side of the pi/4 test is known.
Window2 LabelWindowFor(PlanPoint c, double r, double rot, bool belowQuarter) {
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

Window2 MarkWindow(PlanPoint c, double r) {
    return {{c.x - kMarkFactor * r, c.y + kMarkFactor * r}, {c.x + kMarkFactor * r, c.y - kMarkFactor * r}};
}

Window2 LabelWindow(PlanPoint c, double r, double rot) { return LabelWindowFor(c, r, rot, rot < kLabelPi / 4); }

Window2 LabelWindowSingle(PlanPoint c, double r, float rot) {
    const float quarter = static_cast<float>(kLabelPi / 4);
    return LabelWindowFor(c, r, static_cast<double>(rot), rot < quarter);
}

Window2 ZoomWindowFor(const std::vector<PlanPoint>& centres, double r) {
    double minX = centres.front().x, maxX = minX;
    double minY = centres.front().y, maxY = minY;
    for (const PlanPoint& p : centres) {
        if (p.x < minX)
            minX = p.x;
        else if (p.x > maxX)
            maxX = p.x;
        if (p.y < minY)
            minY = p.y;
        else if (p.y > maxY)
            maxY = p.y;
    }
    return {{minX - 5 * r, minY - 5 * r}, {maxX + 30 * r, maxY + 5 * r}};
}

PlanPoint CheckMarkPoint(PlanPoint c, double r) { return {c.x, c.y + r}; }

float CheckMarkScale(double r) { return static_cast<float>(r / 4); }

const std::array<CheckMarkSolid, 6>& CheckMarkSolids() {
    static const std::array<CheckMarkSolid, 6> solids{{
        {8, {{{-60, 66}, {-49, 80}, {-46.261, 75.542}, {-46.261, 75.542}}}},
        {8, {{{-50, 92}, {-43, 90}, {-3, 24}, {-1.0122, 28.4956}}}},
        {8, {{{0, 0}, {7, 1}, {91, 237}, {91, 237}}}},
        {2, {{{0, 0}, {-49, 80}, {-3, 24}, {-50, 92}}}},
        {2, {{{0, 0}, {-3, 24}, {91, 237}, {91, 237}}}},
        {2, {{{-60, 66}, {-49, 80}, {-50, 92}, {-50, 92}}}},
    }};
    return solids;
}

}  // namespace rebar
