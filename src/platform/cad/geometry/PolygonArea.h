#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace cad::geometry {

// Area enclosed by the vertices of a flat coordinate list, read in XY; `stride` is the number of
// values per vertex (2 for x,y pairs, 3 for x,y,z triples). The ring is always closed back to the
// first vertex, and the sign of the winding is dropped.
inline double planarPolygonArea(const std::vector<double>& coordinates, std::size_t stride) {
    const std::size_t n = coordinates.size() / stride;
    double twice = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        twice += coordinates[stride * i] * coordinates[stride * j + 1] -
                 coordinates[stride * j] * coordinates[stride * i + 1];
    }
    return std::fabs(twice) / 2;
}

}  // namespace cad::geometry
