#pragma once

#include <cmath>
#include <vector>

namespace cad {

// A point or vector as the automation passes it: three doubles. Angles elsewhere are radians,
// counter-clockwise from +X.
struct Point3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Point3() = default;
    constexpr Point3(double px, double py, double pz = 0.0) : x(px), y(py), z(pz) {}

    friend constexpr bool operator==(const Point3&, const Point3&) = default;
    friend constexpr Point3 operator+(const Point3& a, const Point3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Point3 operator-(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Point3 operator*(const Point3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }

    // The flat array form (x, y, z) that vertex lists and filters use.
    std::vector<double> toArray() const { return {x, y, z}; }
};

inline double distance(const Point3& a, const Point3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// p turned about base by angle (radians, counter-clockwise) in the XY plane; Z kept.
inline Point3 rotatedAbout(const Point3& p, const Point3& base, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.x - base.x, dy = p.y - base.y;
    return {base.x + dx * c - dy * s, base.y + dx * s + dy * c, p.z};
}

}  // namespace cad
