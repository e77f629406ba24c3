#pragma once

// Benching of a cross-section's steep ground: from the top of the steep ground line the
// walk goes down one riser at a time; each step at least as steep as 1 : n gets a riser and
// a tread, a tread narrower than the minimum width deepens its riser, and the triangles cut
// out of the ground add up to the area.

#include "platform/cad/Point3.h"

#include <QString>

#include <optional>
#include <vector>

namespace civil {

struct GroundLine {
    cad::Point3 start;
    cad::Point3 end;
};

struct BenchingInputs {
    double slope = 4;    // n of 1 : n
    double riser = 0.6;  // H
    double tread = 1.0;  // B, the minimum tread width
};

struct BenchStep {
    cad::Point3 top;
    cad::Point3 foot;
    cad::Point3 ground;
    bool operator==(const BenchStep&) const = default;
};

enum class WalkEnd {
    Descended,    // the foot reached the lowest ground
    BelowGround,  // a deepened foot fell below the lowest ground
    NoGround,     // a probe met no ground line
    NoProgress,   // a probe would have been made at the same place again
    NothingSteep  // no ground line is steep: no walk at all
};

struct BenchingResult {
    std::vector<BenchStep> steps;
    double area = 0;
    cad::Point3 textPoint;  // where the area text goes (the last foot point)
    WalkEnd end = WalkEnd::Descended;
};

// Half the length of the horizontal probe line, drawing units.
inline constexpr double ProbeHalfLength = 15;

// The first point where the horizontal probe from (x - 15, y) to (x + 15, y) meets one of the
// lines, in their order; nullopt when it meets none. Horizontal lines never meet it.
std::optional<cad::Point3> ProbeGround(const std::vector<GroundLine>& lines, double x, double y);

BenchingResult WalkBenches(const std::vector<GroundLine>& lines, const BenchingInputs& inputs);

// The inputs as the window holds them, or the box to show: the slope a number as a whole,
// the riser, tread and text height leading numbers, all above 0.
struct BenchingInputError {
    QString text;
    QString title;
};
std::optional<BenchingInputError> CheckBenchingInputs(const QString& slope, const QString& riser, const QString& tread,
                                                      const QString& textHeight);

}  // namespace civil
