#pragma once

// Slope lines: the end point of a line of a 1:n or p % gradient from two picks, corrected
// for a plan skew, its label, and the two readings of a drawn line.

#include "platform/cad/Point3.h"

#include <QString>

#include <optional>

namespace geometry {

enum class SlopeMode { Ratio, Percent };

// 1 for a skew of 0, else sin(skew) (degrees).
double SkewFactor(double skewDegrees);

// Ratio mode: the rise is picked and the run computed (towards P2's side in X). Percent
// mode: the run is picked and the rise computed (towards P2's side in Y).
cad::Point3 SlopeEndPoint(SlopeMode mode, double value, const cad::Point3& p1, const cad::Point3& p2, double factor);

// The draw action's label: "1:" and the ratio, or the percentage and "%"; the typed text
// when there is no skew, else the corrected value by "0.###" / "0.###%".
QString SlopeDrawLabel(SlopeMode mode, const QString& typed, double value, double skewDegrees, double factor);

// Where a slope label stands and how it turns: centred above the middle of the line by
// h / 1.5 in the drawing's Y, turned to read left to right. A vertical line gets a quarter
// turn; a line without length gets no label.
struct SlopeLabelPlace {
    cad::Point3 at;
    double rotation = 0;
};
std::optional<SlopeLabelPlace> SlopeLabelPlacement(const cad::Point3& a, const cad::Point3& b, double height);

// The readings of a drawn line: 1 : r and q %. Nothing for a line parallel to an axis.
struct SlopeReading {
    float ratio = 0;
    float percent = 0;
};
std::optional<SlopeReading> ReadSlope(const cad::Point3& s, const cad::Point3& e);

// "1 : r" or "q %" as the read action labels the line.
QString SlopeReadLabel(const SlopeReading& reading, SlopeMode mode);
// The read action's message with both readings.
QString SlopeReadMessage(const SlopeReading& reading);

}  // namespace geometry
