#include "civil/SlopeBenching.h"

#include "host/NumberText.h"

#include <cmath>
#include <limits>

namespace civil {

namespace {

// A bound far above any real walk: every pass lowers the foot, this only guards against
// ground lines that make the descent creep.
constexpr int kMaxProbes = 100000;

bool Steep(const GroundLine& line, double slope) {
    const double dx = std::abs(line.start.x - line.end.x);
    const double dy = std::abs(line.start.y - line.end.y);
    // A horizontal line has no finite ratio: it is not steep.
    if (dy == 0) return false;
    return slope >= dx / dy;
}

}  // namespace

std::optional<cad::Point3> ProbeGround(const std::vector<GroundLine>& lines, double x, double y) {
    const double left = x - ProbeHalfLength;
    const double right = x + ProbeHalfLength;
    for (const GroundLine& line : lines) {
        const double y1 = line.start.y;
        const double y2 = line.end.y;
        if (y1 == y2) continue;
        if (y < std::min(y1, y2) || y > std::max(y1, y2)) continue;
        const double t = (y - y1) / (y2 - y1);
        const double px = line.start.x + t * (line.end.x - line.start.x);
        if (px < left || px > right) continue;
        return cad::Point3{px, y, 0};
    }
    return std::nullopt;
}

BenchingResult WalkBenches(const std::vector<GroundLine>& lines, const BenchingInputs& inputs) {
    BenchingResult result;
    cad::Point3 top{0, -9999999, 0};
    double lowest = 9999999;
    bool anySteep = false;
    for (const GroundLine& line : lines) {
        if (Steep(line, inputs.slope)) {
            anySteep = true;
            for (const cad::Point3& p : {line.start, line.end})
                if (p.y > top.y) top = {p.x, p.y, 0};
        }
        for (const cad::Point3& p : {line.start, line.end}) lowest = std::min(lowest, p.y);
    }
    if (!anySteep) {
        result.end = WalkEnd::NothingSteep;
        return result;
    }

    cad::Point3 foot{top.x, top.y - inputs.riser, 0};
    bool probeAgain = false;
    std::optional<cad::Point3> lastProbe;
    for (int probes = 0; probes < kMaxProbes; ++probes) {
        if (!probeAgain && !(lowest < foot.y)) break;
        probeAgain = false;
        if (lastProbe && *lastProbe == foot) {
            result.end = WalkEnd::NoProgress;
            break;
        }
        lastProbe = foot;
        const std::optional<cad::Point3> ground = ProbeGround(lines, foot.x, foot.y);
        if (!ground) {
            result.end = WalkEnd::NoGround;
            break;
        }
        const double width = std::abs(ground->x - foot.x);
        if (width < inputs.tread) {
            // Deepen the riser until the tread reaches the minimum width; ground straight
            // below the top has no slope and sends the foot below everything.
            const double s = width > 0 ? std::abs((ground->y - top.y) / (ground->x - foot.x))
                                       : std::numeric_limits<double>::infinity();
            const double deeper = top.y - s * inputs.tread;
            if (deeper < lowest || !std::isfinite(deeper)) {
                if (std::isfinite(deeper)) foot.y = deeper;
                result.end = WalkEnd::BelowGround;
                break;
            }
            foot.y = deeper;
            probeAgain = true;
            continue;
        }
        const double tread = width;
        const double riser = std::abs(top.y - foot.y);
        if (inputs.slope >= tread / riser) {
            result.steps.push_back({top, foot, *ground});
            result.area += tread * riser / 2;
        }
        top = *ground;
        foot = {ground->x, ground->y - inputs.riser, 0};
    }
    result.textPoint = foot;
    return result;
}

std::optional<BenchingInputError> CheckBenchingInputs(const QString& slope, const QString& riser, const QString& tread,
                                                      const QString& textHeight) {
    bool ok = true;
    try {
        ok = host::ParseNumberStrict<double>(slope) > 0;
    } catch (const host::NumberError&) {
        ok = false;
    }
    for (const QString& text : {riser, tread, textHeight}) ok = ok && host::ParseLeadingNumber(text) > 0;
    if (ok) return std::nullopt;
    return BenchingInputError{QStringLiteral("설치구배, 높이, 폭과 글자크기는  \r\n\r\n0 보다 큰 숫자로 입력하시오.  "),
                              QStringLiteral("층따기 입력오류")};
}

}  // namespace civil
