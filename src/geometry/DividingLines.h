#pragma once

// Dividing the space between two lines into equal parts.

#include "platform/cad/Point3.h"

#include <utility>
#include <vector>

namespace geometry {

// Whether the second line runs the same way as the first: the diagonals S1-E2 and S2-E1
// cross (end points count), as the host's own intersection finds it.
bool RunSameWay(const cad::Point3& s1, const cad::Point3& e1, const cad::Point3& s2, const cad::Point3& e2);

// The lines at i / n of the way from the first line to the second (oriented alike), for every
// whole i with 1 <= i < n; none for n of 1 or less, or above 32767.
std::vector<std::pair<cad::Point3, cad::Point3>> DividingLines(const cad::Point3& s1, const cad::Point3& e1,
                                                               cad::Point3 s2, cad::Point3 e2, double n);

}  // namespace geometry
