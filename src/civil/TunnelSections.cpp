#include "civil/TunnelSections.h"

#include "host/NumberText.h"

#include <cmath>
#include <limits>

namespace civil {

namespace {

cad::Point3 Polar(const cad::Point3& from, double degrees, double distance) {
    const double radians = degrees * TunnelPi / 180;
    return {from.x + distance * std::cos(radians), from.y + distance * std::sin(radians), from.z};
}

TunnelInputError RangeError() {
    return {QStringLiteral("반지름은 1 이상 32767 이하의 숫자로,  \r\n\r\n변화량은 1 이상의 숫자로 입력하시오.  "),
            QStringLiteral("터널단면 입력오류")};
}

bool InShortRange(double value) { return value >= -32768.5 && value < 32767.5; }

}  // namespace

RadiusRange ReadRadiusRange(const QString& text) {
    const qsizetype tilde = text.indexOf(u'~');
    if (tilde < 0) {
        const double value = host::ParseLeadingNumber(text);
        return {value, value, false};
    }
    return {host::ParseLeadingNumber(text.left(tilde)), host::ParseLeadingNumber(text.mid(tilde + 1)), true};
}

bool TunnelInputsUsable(const TunnelInputs& inputs) {
    double product = host::ParseLeadingNumber(inputs.thickness);
    for (const QString& radius : inputs.radii) product *= host::ParseLeadingNumber(radius);
    return product > 0;
}

double TunnelAngle(const QString& angleText) {
    const double angle = host::ParseLeadingNumber(angleText);
    return angle <= 0 ? 120 : angle;
}

std::vector<int> WholeRange::Values() const {
    std::vector<int> values;
    for (int v = from; v <= to; v += step) values.push_back(v);
    return values;
}

std::variant<std::array<WholeRange, 3>, TunnelInputError> TunnelRanges(const TunnelInputs& inputs) {
    std::array<WholeRange, 3> ranges;
    for (int i = 0; i < 3; ++i) {
        const RadiusRange range = ReadRadiusRange(inputs.radii[i]);
        if (!InShortRange(range.from) || !InShortRange(range.to)) return RangeError();
        WholeRange& whole = ranges[static_cast<std::size_t>(i)];
        whole.from = host::RoundHalfEven<std::int32_t>(range.from);
        whole.to = host::RoundHalfEven<std::int32_t>(range.to);
        if (whole.from < 1 || whole.to < 1) return RangeError();
        if (range.ranged) {
            const double step = std::trunc(host::ParseLeadingNumber(inputs.steps[i]));
            if (step < 1 || step > 32767) return RangeError();
            whole.step = static_cast<int>(step);
        } else {
            // A single value: its step box is disabled and plays no part.
            whole.step = 1;
        }
    }
    if (ranges[0].from > ranges[0].to) return RangeError();
    return ranges;
}

TunnelPlan PlanTunnel(const std::array<WholeRange, 3>& ranges, double thickness, double angle,
                      const cad::Point3& picked) {
    TunnelPlan plan;
    const double crownTo = ranges[0].to;
    const double a1 = 90 - angle / 2;
    const double a2 = 90 + angle / 2;
    cad::Point3 c = picked;
    for (int ro : ranges[0].Values()) {
        TunnelSection s;
        s.center = c;
        s.crownRadius = ro;
        s.zoomFrom = {c.x - 1.5 * crownTo, c.y + 1.5 * crownTo, 0};
        s.zoomTo = {c.x + 1.5 * crownTo, c.y - 1.5 * crownTo, 0};
        s.lines.push_back({c, Polar(c, a1, ro), 1});
        s.lines.push_back({c, Polar(c, a2, ro), 1});
        s.arcs.push_back({c, static_cast<double>(ro), a1, a2, 7});
        s.arcs.push_back({c, ro + thickness, a1, a2, 3});
        s.label = QStringLiteral("R=") + QString::number(ro);
        s.labelHeight = 1.5 * thickness;
        for (int r1 : ranges[1].Values()) {
            const double d = ro - r1;
            s.arcs.push_back({Polar(c, a2, d), static_cast<double>(r1), a2, a2 + 60, 2});
            s.arcs.push_back({Polar(c, a1, d), static_cast<double>(r1), a1 - 60, a1, 2});
        }
        for (int r2 : ranges[2].Values()) {
            const double d = ro - r2 + thickness;
            s.arcs.push_back({Polar(c, a2, d), static_cast<double>(r2), a2, a2 + 60, 3});
            s.arcs.push_back({Polar(c, a1, d), static_cast<double>(r2), a1 - 60, a1, 3});
        }
        plan.sections.push_back(std::move(s));
        c.x += 3 * crownTo;
    }
    plan.closingZoomFrom = {picked.x - 1.5 * crownTo, picked.y + 1.5 * crownTo, 0};
    plan.closingZoomTo = {c.x - 1.5 * crownTo, c.y - 1.5 * crownTo, 0};
    return plan;
}

}  // namespace civil
