#pragma once

#include <QVector>

#include <vector>

namespace cad::view {

// A linetype's pattern as the painting engine takes it: lengths that alternate dash and gap,
// starting with a dash, and how far into them the line starts, all in drawing units. Dots
// (length 0) stay 0: they are given a pixel's length when drawn.
struct DashPattern {
    QVector<double> lengths;  // even count, dash first
    double offset = 0.0;
    double period = 0.0;      // the lengths' sum
    bool dashed() const { return !lengths.isEmpty(); }
};

// The pattern of a linetype table entry (dashes +, gaps -, dots 0); one that draws no gaps, or
// draws nothing, is continuous (no lengths).
DashPattern dashPatternOf(const std::vector<double>& pattern);

// The engine's dash lengths for a pattern at `unitsToPixels` (drawing units times the scales
// of the drawing and the entity, to pixels) with a pen `penWidth` pixels wide: in pen widths,
// dots a pixel long. Empty (solid) when the pattern repeats in fewer than kFinestPattern pixels,
// since its dashes could not be told apart; `offset` receives the start in pen widths.
QVector<double> engineDashes(const DashPattern& pattern, double unitsToPixels, double penWidth, double& offset);

constexpr double kFinestPattern = 6.0;

}  // namespace cad::view
