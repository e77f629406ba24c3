#include "platform/cad/view/DashPattern.h"

#include "platform/cad/entities/TextMeasure.h"
#include "platform/cad/memory/LinetypeTable.h"
#include "platform/cad/view/PixelClip.h"

#include <algorithm>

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

QVector<double> dashPixels(const DashPattern& pattern, double unitsToPixels, double& offset) {
    offset = 0.0;
    if (!pattern.dashed() || !(unitsToPixels > 0)) return {};
    const double period = pattern.period * unitsToPixels;
    if (!(period >= kFinestPattern) || !std::isfinite(period)) return {};
    QVector<double> out;
    out.reserve(pattern.lengths.size());
    // A dot, a dash shorter than a pixel or a gap the eye could not see: a pixel.
    for (double length : pattern.lengths) out.push_back(std::max(length * unitsToPixels, 1.0));
    offset = pattern.offset * unitsToPixels;
    return out;
}

std::vector<std::vector<QPointF>> dashesAlong(const std::vector<QPointF>& path, const QVector<double>& lengths,
                                              double offset, const QRectF& clip) {
    std::vector<std::vector<QPointF>> dashes;
    double period = 0.0;
    for (double length : lengths) {
        if (!(length > 0) || !std::isfinite(length)) return dashes;
        period += length;
    }
    if (lengths.size() % 2 != 0 || !(period > 0) || !std::isfinite(offset)) return dashes;
    std::vector<QPointF> run;  // the dash being drawn
    auto endRun = [&] {
        if (run.size() >= 2) dashes.push_back(std::move(run));
        run.clear();
    };
    double travelled = 0.0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const QPointF a = path[i], b = path[i + 1];
        if (!isFinite(a) || !isFinite(b)) break;
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (!(length > 0)) continue;
        const QPointF d = (b - a) / length;
        QPointF from = a, to = b;
        if (!clipSegment(from, to, clip)) {
            endRun();
            travelled += length;
            continue;
        }
        const double first = std::hypot(from.x() - a.x(), from.y() - a.y());
        const double last = std::hypot(to.x() - a.x(), to.y() - a.y());
        if (first > 0) endRun();
        // Which element of the pattern the visible part starts in, and how much of it is left.
        double into = std::fmod(travelled + first + offset, period);
        if (into < 0) into += period;
        qsizetype k = 0;
        while (k + 1 < lengths.size() && into >= lengths[k]) into -= lengths[k++];
        double left = lengths[k] - into;
        // Counted from where the visible part starts, which stays small however far away the
        // path's own start lies.
        const double visible = last - first;
        for (double at = 0.0; at < visible;) {
            const double step = std::min(left, visible - at);
            if (k % 2 == 0) {
                if (run.empty()) run.push_back(from + d * at);
                run.push_back(from + d * (at + step));
            }
            at += step;
            left -= step;
            if (left <= 1e-9) {
                if (k % 2 == 0) endRun();
                k = (k + 1) % lengths.size();
                left = lengths[k];
            }
        }
        if (last < length) endRun();
        travelled += length;
    }
    endRun();
    return dashes;
}

}  // namespace cad::view
