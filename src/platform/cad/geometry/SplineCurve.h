#pragma once

#include "platform/cad/Point3.h"

#include <vector>

namespace cad::geometry {

// Points along a (rational) B-spline of `degree` from its control points, knots and weights,
// close enough together to draw it as a polyline. Knots that do not fit the control points are
// replaced by clamped uniform ones, missing or unusable weights by 1, and a degree the control
// points cannot carry is lowered; fewer than two control points give them back as they are.
std::vector<Point3> splineCurvePoints(int degree, const std::vector<Point3>& control, std::vector<double> knots,
                                      std::vector<double> weights);

// Points along a smooth curve through `fit` in their order (a cubic spline, parameterised by
// the distance between the points); `closed` goes on from the last point back to the first.
std::vector<Point3> fitCurvePoints(const std::vector<Point3>& fit, bool closed);

}  // namespace cad::geometry
