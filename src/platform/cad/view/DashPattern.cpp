#include "platform/cad/view/DashPattern.h"

#include "platform/cad/entities/TextMeasure.h"
#include "platform/cad/memory/LinetypeTable.h"

#include <cmath>

namespace cad::view {

DashPattern dashPatternOf(const std::vector<double>& pattern) {
    // Runs of dashes (dots among them) and of gaps merged, as lengths with their sign: a gap
    // negative, a dash or dot not.
    std::vector<double> runs;
    bool anyGap = false, anyDash = false;
    for (double length : pattern) {
        if (!std::isfinite(length)) return {};
        const bool gap = length < 0;
        (gap ? anyGap : anyDash) = true;
        if (!runs.empty() && (runs.back() < 0) == gap)
            runs.back() += length;
        else
            runs.push_back(length);
    }
    if (!anyGap || !anyDash) return {};
    DashPattern out;
    // Leading gaps go to the end, so that the line starts that far into its pattern.
    std::size_t first = 0;
    while (runs[first] < 0) ++first;
    std::vector<double> rotated(runs.begin() + static_cast<std::ptrdiff_t>(first), runs.end());
    double lead = 0.0;
    for (std::size_t i = 0; i < first; ++i) {
        rotated.push_back(runs[i]);
        lead += -runs[i];
    }
    // Merge again where the rotation joined two gaps.
    std::vector<double> merged;
    for (double length : rotated) {
        if (!merged.empty() && (merged.back() < 0) == (length < 0))
            merged.back() += length;
        else
            merged.push_back(length);
    }
    // Ending on a dash: it joins the first one, the line starting partway into the joined dash.
    double into = 0.0;
    if (merged.size() % 2 == 1) {
        into = merged.back();
        merged.front() += merged.back();
        merged.pop_back();
    }
    for (double length : merged) {
        out.lengths.push_back(std::abs(length));
        out.period += std::abs(length);
    }
    // The original start: after `lead` of gaps that now stand at the end, `into` into the joint dash.
    out.offset = lead > 0 ? out.period - lead : into;
    if (!(out.period > 0)) return {};
    return out;
}

DashPattern dashPatternOf(std::vector<double> pattern, const std::vector<memory::LinetypeFigure>& figures,
                          const TextStyleLookup& style) {
    for (const memory::LinetypeFigure& figure : figures)
        if (!figure.text && figure.element < pattern.size() && pattern[figure.element] < 0)
            pattern[figure.element] = -pattern[figure.element];
    DashPattern out = dashPatternOf(pattern);
    std::vector<double> ends;  // where each element ends, into the pattern
    double length = 0.0;
    for (double element : pattern) {
        length += std::abs(element);
        ends.push_back(length);
    }
    if (!(length > 0) || !std::isfinite(length)) return out;
    for (const memory::LinetypeFigure& figure : figures) {
        if (!figure.text || figure.element >= ends.size() || figure.string.trimmed().isEmpty()) continue;
        const auto [fixedHeight, widthFactor] = style(figure.style);
        DashText text;
        text.text = figure.string;
        text.at = ends[figure.element] + figure.x;
        text.across = figure.y;
        text.height = figure.scale * (fixedHeight > 0 ? fixedHeight : 1.0);
        // Measured as every other text of the host is.
        text.width = text.height * (widthFactor > 0 ? widthFactor : 1.0) * textAdvance(figure.string);
        text.rotation = figure.rotation;
        text.absolute = figure.absolute;
        if (text.height > 0 && std::isfinite(text.height) && std::isfinite(text.at)) out.texts.push_back(text);
    }
    if (!out.texts.empty()) out.textPeriod = length;
    return out;
}

QVector<double> engineDashes(const DashPattern& pattern, double unitsToPixels, double penWidth, double& offset) {
    offset = 0.0;
    if (!pattern.dashed() || !(unitsToPixels > 0) || !(penWidth > 0)) return {};
    const double period = pattern.period * unitsToPixels;
    if (!(period >= kFinestPattern) || !std::isfinite(period)) return {};
    QVector<double> out;
    out.reserve(pattern.lengths.size());
    for (qsizetype i = 0; i < pattern.lengths.size(); ++i) {
        double pixels = pattern.lengths[i] * unitsToPixels;
        if (i % 2 == 0 && pixels < 1.0) pixels = 1.0;  // a dot, or a dash shorter than a pixel
        if (i % 2 == 1 && pixels < 1.0) pixels = 1.0;  // a gap the eye can still see
        out.push_back(pixels / penWidth);
    }
    offset = pattern.offset * unitsToPixels / penWidth;
    return out;
}

}  // namespace cad::view
