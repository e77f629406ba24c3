#pragma once

#include <QString>
#include <QVector>

#include <functional>
#include <vector>

namespace cad::memory {
struct LinetypeFigure;
}

namespace cad::view {

// A text that stands in a linetype's pattern, in drawing units: its start `at` that far into
// each repeat of the pattern along the line and `across` to the left of it, turned by
// `rotation` from the line's direction (from the X axis where `absolute`).
struct DashText {
    QString text;
    double at = 0.0, across = 0.0;
    double height = 0.0, width = 0.0;
    double rotation = 0.0;
    bool absolute = false;
};

// A linetype's pattern as the painting engine takes it: lengths that alternate dash and gap,
// starting with a dash, and how far into them the line starts, all in drawing units. Dots
// (length 0) stay 0: they are given a pixel's length when drawn. Texts in the pattern repeat
// every `textPeriod` (the pattern's length) from the line's start.
struct DashPattern {
    QVector<double> lengths;  // even count, dash first
    double offset = 0.0;
    double period = 0.0;      // the lengths' sum
    std::vector<DashText> texts;
    double textPeriod = 0.0;
    bool dashed() const { return !lengths.isEmpty(); }
    bool drawsSomething() const { return dashed() || !texts.empty(); }
};

// The pattern of a linetype table entry (dashes +, gaps -, dots 0); one that draws no gaps, or
// draws nothing, is continuous (no lengths).
DashPattern dashPatternOf(const std::vector<double>& pattern);

// The pattern of a linetype with texts and shapes in it. A shape's file is not at hand, so the
// line stays drawn over the gap the shape stands after, rather than leaving a line of small
// dashes with nothing between them. `style` gives a text style's fixed height (0 for none) and
// width factor by its name.
using TextStyleLookup = std::function<std::pair<double, double>(const QString& style)>;
DashPattern dashPatternOf(std::vector<double> pattern, const std::vector<memory::LinetypeFigure>& figures,
                          const TextStyleLookup& style);

// The engine's dash lengths for a pattern at `unitsToPixels` (drawing units times the scales
// of the drawing and the entity, to pixels) with a pen `penWidth` pixels wide: in pen widths,
// dots a pixel long. Empty (solid) when the pattern repeats in fewer than kFinestPattern pixels,
// since its dashes could not be told apart; `offset` receives the start in pen widths.
QVector<double> engineDashes(const DashPattern& pattern, double unitsToPixels, double penWidth, double& offset);

constexpr double kFinestPattern = 6.0;

}  // namespace cad::view
