#pragma once

// The file keeps most angles in degrees; DxfDrawing keeps radians.

#include <numbers>

namespace cad::dxf {

constexpr double radiansFromDegrees(double degrees) { return degrees * (std::numbers::pi / 180.0); }
constexpr double degreesFromRadians(double radians) { return radians * (180.0 / std::numbers::pi); }

}  // namespace cad::dxf
