#pragma once

#include <QPointF>
#include <QRectF>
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

// The dash and gap lengths of a pattern in pixels at `unitsToPixels` (drawing units times the
// scales of the drawing and the entity, to pixels), dots and gaps at least a pixel long. Empty
// (solid) when the pattern repeats in fewer than kFinestPattern pixels, since its dashes could
// not be told apart; `offset` receives how far into them the line starts, in pixels.
QVector<double> dashPixels(const DashPattern& pattern, double unitsToPixels, double& offset);

// The dashes of a line drawn through `path` (in pixels), cut along its length: `lengths`
// alternate dash and gap (dash first) and the path starts `offset` into them, so that a
// slanted line or a curve repeats its pattern as often as a level one of the same length.
// Each dash is a run of points; a dash round a corner of the path keeps the corner. Only the
// parts within `clip` are returned, the pattern still counted from the path's start.
std::vector<std::vector<QPointF>> dashesAlong(const std::vector<QPointF>& path, const QVector<double>& lengths,
                                              double offset, const QRectF& clip);

constexpr double kFinestPattern = 6.0;

}  // namespace cad::view
