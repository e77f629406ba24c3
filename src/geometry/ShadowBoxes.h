#pragma once

// The box of the box tool and its drop shadow.

#include "platform/cad/Point3.h"

#include <vector>

namespace geometry {

struct BoxCorners {
    cad::Point3 p1, p2;  // as the box is drawn: from p1 along X to p2's X, up to p2's Y
};

// An A1 sheet (841 x 594) times k, from the picked point.
BoxCorners ScaledSheetBox(const cad::Point3& pick, double k);
// Typed width and height from the picked point (negative sizes extend left or down).
BoxCorners TypedSizeBox(const cad::Point3& pick, double width, double height);
// Two picked corners in any order: the smaller X and Y make p1.
BoxCorners PickedBox(const cad::Point3& a, const cad::Point3& b);

// The box's closed run of five vertices at Z 0, flat triples.
std::vector<double> BoxVertices(const BoxCorners& box);
// The shadow's three vertices at Z 0, along the outside of the bottom and right edges of the
// box as it stands (corners taken in order, so a box of negative size gets it on its true
// right and bottom).
std::vector<double> ShadowVertices(const BoxCorners& box, double width);

}  // namespace geometry
