/*
 * Builds the corner pairs of the box tool's rectangle in three ways and turns them into polyline
 * vertex lists for the box and its shadow.
 */
#include "geometry/ShadowBoxes.h"

#include <algorithm>

namespace geometry {

BoxCorners ScaledSheetBox(const cad::Point3& pick, double k) {
    // Example: k = 2 from (0,0) gives the far corner (1682,1188).
    return {pick, {pick.x + 841 * k, pick.y + 594 * k, pick.z}};
}

BoxCorners TypedSizeBox(const cad::Point3& pick, double width, double height) {
    return {pick, {pick.x + width, pick.y + height, pick.z}};
}

BoxCorners PickedBox(const cad::Point3& a, const cad::Point3& b) {
    // Picked corners lose their Z, and both come out at 0.
    return {{std::min(a.x, b.x), std::min(a.y, b.y), 0}, {std::max(a.x, b.x), std::max(a.y, b.y), 0}};
}

std::vector<double> BoxVertices(const BoxCorners& box) {
    const auto& [p1, p2] = box;
    return {p1.x, p1.y, 0, p2.x, p1.y, 0, p2.x, p2.y, 0, p1.x, p2.y, 0, p1.x, p1.y, 0};
}

std::vector<double> ShadowVertices(const BoxCorners& box, double w) {
    const BoxCorners n = PickedBox(box.p1, box.p2);
    // Example: box (0,0)-(10,5) with width 2 gives (2,-1), (11,-1) and (11,3).
    return {n.p1.x + w, n.p1.y - w / 2, 0, n.p2.x + w / 2, n.p1.y - w / 2, 0, n.p2.x + w / 2, n.p2.y - w, 0};
}

}  // namespace geometry
