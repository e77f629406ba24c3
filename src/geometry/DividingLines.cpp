/*
 * Uses the host's shape intersection to test whether two lines run the same way. It then
 * interpolates evenly between them, reversing the second line when they run opposite ways so the
 * dividing lines don't cross.
 */
#include "geometry/DividingLines.h"

#include "platform/cad/geometry/Shape.h"

#include <cmath>

namespace geometry {

bool RunSameWay(const cad::Point3& s1, const cad::Point3& e1, const cad::Point3& s2, const cad::Point3& e2) {
    cad::geometry::Shape first, second;
    first.addSegment(s1, e2);
    second.addSegment(s2, e1);
    return !cad::geometry::intersect(first, second).empty();
}

std::vector<std::pair<cad::Point3, cad::Point3>> DividingLines(const cad::Point3& s1, const cad::Point3& e1,
                                                               cad::Point3 s2, cad::Point3 e2, double n) {
    std::vector<std::pair<cad::Point3, cad::Point3>> lines;
    if (!(n > 1) || n > 32767) return lines;
    if (!RunSameWay(s1, e1, s2, e2)) std::swap(s2, e2);
    const auto step = [n](const cad::Point3& d) { return cad::Point3{d.x / n, d.y / n, d.z / n}; };
    const cad::Point3 stepStart = step(s2 - s1);
    const cad::Point3 stepEnd = step(e2 - e1);
    // With n = 4, i runs 1 to 3 at quarter steps. A fractional n such as 3.5 also gives three
    // lines, at steps of 1/3.5.
    for (int i = 1; i < n; ++i) lines.emplace_back(s1 + stepStart * i, e1 + stepEnd * i);
    return lines;
}

}  // namespace geometry
