/*
 * Computes the geometry and text of slope lines. For drawing, SkewFactor gives one factor that
 * both SlopeEndPoint and SlopeDrawLabel take, so the end point and its label agree. For reading,
 * ReadSlope gives the two readings, which SlopeReadLabel and SlopeReadMessage format with the
 * shared "0.###" pattern.
 */
#include "geometry/SlopeLines.h"

#include "host/NumberText.h"

#include <cmath>
#include <numbers>

namespace geometry {

namespace {
const QString ReadPattern = QStringLiteral("0.###");
}

double SkewFactor(double skewDegrees) {
    // An exact 0 gives 1, not sin(0) = 0, which would make the ratio end point divide by zero.
    if (skewDegrees == 0) return 1;
    return std::sin(skewDegrees * 3.141592654 / 180);
}

cad::Point3 SlopeEndPoint(SlopeMode mode, double value, const cad::Point3& p1, const cad::Point3& p2, double factor) {
    const double dx = std::abs(p2.x - p1.x);
    const double dy = std::abs(p2.y - p1.y);
    if (mode == SlopeMode::Ratio) {
        const double s = p1.x > p2.x ? -1 : 1;
        // Example: value 2, p1 (0,0), p2 (5,3) and factor 1 give the run 2*3/1 = 6, so the end is
        // (6,3).
        return {p1.x + s * value * dy / factor, p2.y, p1.z};
    }
    const double s = p1.y > p2.y ? -1 : 1;
    // Example: value 10, p1 (0,0), p2 (20,-7) and factor 1 give the rise 10*20/100 = 2 downwards,
    // so the end is (20,-2).
    return {p2.x, p1.y + s * value * dx * factor / 100, p1.z};
}

QString SlopeDrawLabel(SlopeMode mode, const QString& typed, double value, double skewDegrees, double factor) {
    if (mode == SlopeMode::Ratio)
        return QStringLiteral("1:") + (skewDegrees != 0 ? host::FormatByPattern(value / factor, ReadPattern) : typed);
    return skewDegrees != 0 ? host::FormatByPattern(value * factor / 100, QStringLiteral("0.###%"))
                            : typed + QStringLiteral("%");
}

std::optional<SlopeLabelPlace> SlopeLabelPlacement(const cad::Point3& a, const cad::Point3& b, double height) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (dx == 0 && dy == 0) return std::nullopt;
    // atan keeps the angle between -90 and 90 degrees, so the text reads left to right. The result
    // is rounded through float.
    const double rotation = dx == 0 ? std::numbers::pi / 2 : std::atan(dy / dx);
    // The label sits at the midpoint of the line, raised by height/1.5.
    return SlopeLabelPlace{{(a.x + b.x) / 2, (a.y + b.y) / 2 + height / 1.5, a.z},
                           static_cast<double>(static_cast<float>(rotation))};
}

std::optional<SlopeReading> ReadSlope(const cad::Point3& s, const cad::Point3& e) {
    const double dx = s.x - e.x;
    const double dy = s.y - e.y;
    // A zero dx or dy would divide by zero in one of the two readings, so neither is given.
    if (dx == 0 || dy == 0) return std::nullopt;
    // Example: s (0,0) and e (8,2) give a ratio of 4 and 25 percent.
    return SlopeReading{static_cast<float>(std::abs(dx / dy)), static_cast<float>(std::abs(100 * dy / dx))};
}

QString SlopeReadLabel(const SlopeReading& reading, SlopeMode mode) {
    if (mode == SlopeMode::Ratio) return QStringLiteral("1 : ") + host::FormatByPattern(reading.ratio, ReadPattern);
    return host::FormatByPattern(reading.percent, ReadPattern) + QStringLiteral(" %");
}

QString SlopeReadMessage(const SlopeReading& reading) {
    return QStringLiteral("선택하신 선의 기울기는   \n\n     ①  1 : ") +
           host::FormatByPattern(reading.ratio, ReadPattern) + QStringLiteral("\n\n     ②  ") +
           host::FormatByPattern(reading.percent, ReadPattern) + QStringLiteral(" %");
}

}  // namespace geometry
