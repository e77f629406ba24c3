// HATCH records: boundaries, pattern lines and seed points come as nested counted lists
// that reuse the same group codes, so they are read in order rather than by code.

#include "platform/cad/memory/dxf/DxfEntityDecoder.h"

#include "platform/cad/geometry/SplineCurve.h"
#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfUnits.h"

#include <cmath>
#include <numbers>

namespace cad::dxf {

namespace {

// Example: a 90-degree elliptic edge gets ceil(90 / 360 * 72) = 18 steps of 5 degrees; any sweep
// gets at least 2.
constexpr int kCurveSteps = 72;  // straight steps for a whole elliptic turn

// Reads a record's groups strictly in order from the first one; expect() throws a DxfError when
// the group at the cursor has another code or the groups have run out, so the readers below must
// ask for codes in exactly the order the nested lists hold them.
class HatchCursor {
public:
    HatchCursor(const DxfRecord& record, const DxfEntityDecoder& decoder) : record_(record), decoder_(decoder) {}

    bool done() const { return index_ >= record_.groups.size(); }
    bool at(int code) const { return !done() && record_.groups[index_].code == code; }
    // Peeks one group past the current one without moving, and is false when there is none;
    // readEdges uses it to tell what a 97 is.
    bool atAfterNext(int code) const {
        return index_ + 1 < record_.groups.size() && record_.groups[index_ + 1].code == code;
    }
    // There is no bounds check here: callers test done() or at() first.
    const DxfRawGroup& take() { return record_.groups[index_++]; }
    std::size_t position() const { return index_; }
    // The groups from `from` to the cursor, as the file has them.
    std::vector<DxfGroup> groupsSince(std::size_t from) const {
        std::vector<DxfGroup> out;
        for (std::size_t i = from; i < index_; ++i)
            out.push_back({record_.groups[i].code, decoder_.text(record_.groups[i])});
        return out;
    }

    const DxfRawGroup& expect(int code) {
        if (!at(code))
            fail(QStringLiteral("the HATCH is damaged: group %1 was expected in its boundary or pattern").arg(code));
        return take();
    }
    [[noreturn]] void fail(const QString& reason) const {
        // The error names the line of the group that did not fit, or the record's own line when
        // the groups ran out.
        const long long line = done() ? record_.line : record_.groups[index_].line;
        throw DxfError(decoder_.fileName(), reason, line);
    }
    // Both take the group only after expect() has matched its code; turning its text into a number
    // is left to the decoder.
    double number(int code) { return decoder_.number(expect(code)); }
    int integer(int code) { return decoder_.integer(expect(code)); }

private:
    const DxfRecord& record_;
    const DxfEntityDecoder& decoder_;
    std::size_t index_ = 0;
};

// Maps any angle difference into (0, 360]: -90 gives 270, 450 gives 90, and 0 or 720 give 360, a
// whole turn.
double positiveSweep(double degrees) {
    double sweep = std::fmod(degrees, 360.0);
    if (sweep <= 0.0) sweep += 360.0;
    return sweep;
}

// An arc from `startDegrees` sweeping `sweepDegrees` (negative: clockwise) as bulge vertices,
// without the end point.
void appendArc(std::vector<DxfBulgeVertex>& vertices, double cx, double cy, double radius, double startDegrees,
               double sweepDegrees) {
    // Sweeps above 180 degrees are halved, so no single bulge spans more than a half turn. Each
    // vertex's bulge is tan(step / 4), negative for a clockwise sweep; a 270-degree sweep gives
    // two vertices 135 degrees apart, each with bulge tan(33.75°) ≈ 0.67.
    const int pieces = std::abs(sweepDegrees) > 180.0 ? 2 : 1;
    const double step = sweepDegrees / pieces;
    for (int i = 0; i < pieces; ++i) {
        const double angle = radiansFromDegrees(startDegrees + step * i);
        vertices.push_back(
            {cx + radius * std::cos(angle), cy + radius * std::sin(angle), std::tan(radiansFromDegrees(step) / 4.0)});
    }
}

// Stands in straight segments for the elliptic arc: the point at parameter t is the centre plus
// cos t times the major axis (mx, my) plus sin t times the axis turned a quarter left, (-my, mx),
// scaled by ratio. Like appendArc it leaves out the end point.
void appendEllipse(std::vector<DxfBulgeVertex>& vertices, double cx, double cy, double mx, double my, double ratio,
                   double startDegrees, double sweepDegrees) {
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweepDegrees) / 360.0 * kCurveSteps)));
    for (int i = 0; i < steps; ++i) {
        const double t = radiansFromDegrees(startDegrees + sweepDegrees * i / steps);
        vertices.push_back(
            {cx + std::cos(t) * mx - std::sin(t) * ratio * my, cy + std::cos(t) * my + std::sin(t) * ratio * mx});
    }
}

// An elliptic edge gives its ends as angles seen from the centre, measured from the major
// axis, not as parameters of the ellipse: the parameter of the point at `degrees`, in the same
// turn (a point and its parameter lie in the same quadrant).
double parameterDegrees(double degrees, double ratio) {
    // Solves tan a = ratio * tan t for t; atan2 gives t in (-180, 180] degrees, so remainder()
    // brings t - a into [-pi, pi] before it is added to the given angle, keeping its turn.
    // Example: 405 degrees with ratio 0.5 gives t = 63.43, difference 18.43, result 423.43.
    const double a = radiansFromDegrees(degrees);
    const double t = std::atan2(std::sin(a), ratio * std::cos(a));
    return degrees + std::remainder(t - a, 2.0 * std::numbers::pi) * 180.0 / std::numbers::pi;
}

// Angles so large that their difference is no number make no curve.
void checkSweep(HatchCursor& cursor, double start, double end) {
    // An infinite or NaN angle, or two finite angles whose difference overflows, fails the whole
    // HATCH read.
    if (!std::isfinite(end - start))
        cursor.fail(QStringLiteral("the HATCH has a boundary arc whose angles are not usable numbers"));
}

void readEdges(HatchCursor& cursor, int edgeCount, DxfHatchLoop& loop) {
    for (int edge = 0; edge < edgeCount; ++edge) {
        // Edge types 1 to 4 are a line, a circular arc, an elliptic arc and a spline; each adds
        // its points without its end point, so consecutive edges do not repeat the point they
        // share.
        const int type = cursor.integer(72);
        if (type == 1) {
            const double x = cursor.number(10);
            const double y = cursor.number(20);
            // The line's end is read only to move past it, as the next edge starts there.
            cursor.number(11);
            cursor.number(21);
            loop.vertices.push_back({x, y});
        } else if (type == 2) {
            const double cx = cursor.number(10);
            const double cy = cursor.number(20);
            const double radius = cursor.number(40);
            const double start = cursor.number(50);
            const double end = cursor.number(51);
            checkSweep(cursor, start, end);
            // A nonzero 73 means counter-clockwise. Example: start 30, end 120, clockwise gives
            // one vertex at -30 degrees with a sweep of -90 and bulge tan(-22.5°).
            const bool counterClockwise = cursor.integer(73) != 0;
            // Clockwise arcs keep their angles mirrored.
            if (counterClockwise)
                appendArc(loop.vertices, cx, cy, radius, start, positiveSweep(end - start));
            else
                appendArc(loop.vertices, cx, cy, radius, -start, -positiveSweep(end - start));
        } else if (type == 3) {
            const double cx = cursor.number(10);
            const double cy = cursor.number(20);
            const double mx = cursor.number(11);
            const double my = cursor.number(21);
            const double ratio = cursor.number(40);
            const double start = cursor.number(50);
            const double end = cursor.number(51);
            checkSweep(cursor, start, end);
            const bool counterClockwise = cursor.integer(73) != 0;
            // Equal end angles, 0 and 0 as much as 0 and 360, make a whole turn, since
            // positiveSweep maps a zero difference to 360; other ends are turned into ellipse
            // parameters before the sweep is taken.
            const double from = parameterDegrees(start, ratio);
            // A whole turn stays one, though both its ends have the same parameter.
            const double sweep = positiveSweep(end - start) == 360.0
                                     ? 360.0
                                     : positiveSweep(parameterDegrees(end, ratio) - from);
            // A NaN ratio makes the parameters NaN; failing here rejects the whole HATCH.
            if (!std::isfinite(from) || !std::isfinite(sweep))
                cursor.fail(QStringLiteral("the HATCH has a boundary ellipse whose axis ratio is not a usable number"));
            // Clockwise ellipses are mirrored like clockwise arcs: both the start parameter and
            // the sweep are negated.
            if (counterClockwise)
                appendEllipse(loop.vertices, cx, cy, mx, my, ratio, from, sweep);
            else
                appendEllipse(loop.vertices, cx, cy, mx, my, ratio, -from, -sweep);
        } else if (type == 4) {
            // Spline groups come in fixed order: degree, rational and periodic flags, knot and
            // control counts, the knots (40), then each control point (10, 20) with an optional
            // weight (42).
            const int degree = cursor.integer(94);
            const bool rational = cursor.integer(73) != 0;
            // Read only to move past it; the periodic flag does not change the points.
            cursor.integer(74);  // periodic
            const int knotCount = cursor.integer(95);
            const int controls = cursor.integer(96);
            std::vector<double> knots;
            for (int i = 0; i < knotCount; ++i) knots.push_back(cursor.number(40));
            std::vector<Point3> control;
            std::vector<double> weights;
            for (int i = 0; i < controls; ++i) {
                const double x = cursor.number(10);
                const double y = cursor.number(20);
                control.push_back({x, y, 0.0});
                // A weight is read only when the rational flag is set and a 42 follows; otherwise
                // it is 1.
                weights.push_back(rational && cursor.at(42) ? cursor.number(42) : 1.0);
            }
            // Control points are checked before the curve is evaluated from them.
            for (const Point3& p : control)
                if (!std::isfinite(p.x) || !std::isfinite(p.y))
                    cursor.fail(QStringLiteral("the HATCH has a boundary point that is not a finite number"));
            std::vector<DxfBulgeVertex> points;
            for (const Point3& p : geometry::splineCurvePoints(degree, control, std::move(knots), std::move(weights)))
                points.push_back({p.x, p.y});
            // Fit data (2010 on) share 97 with the loop's source count. A 97 is the fit count
            // when fit points or tangents follow it, when another edge does (a count of 0 with
            // nothing after it), or when the source count follows it.
            const bool moreEdges = edge + 1 < edgeCount;
            // Example: on the last edge, 97 0 followed by 97 1 and a 330 reads the first 97 as a
            // fit count of 0 and leaves the second to readLoops; 97 1 followed by a 330 is left
            // alone as the source count.
            if (cursor.at(97) &&
                (moreEdges || cursor.atAfterNext(11) || cursor.atAfterNext(12) || cursor.atAfterNext(97))) {
                const int fits = cursor.integer(97);
                std::vector<DxfBulgeVertex> fitPoints;
                for (int i = 0; i < fits; ++i) {
                    const double x = cursor.number(11);
                    const double y = cursor.number(21);
                    fitPoints.push_back({x, y});
                }
                // The start tangent (12, 22) and end tangent (13, 23) are skipped, each only when
                // it comes in this order.
                for (const int code : {12, 22, 13, 23})
                    if (cursor.at(code)) cursor.take();
                // Fit points are all there is of a curve without control points.
                if (control.empty() && fitPoints.size() >= 2) {
                    std::vector<Point3> fit;
                    for (const auto& v : fitPoints) fit.push_back({v.x, v.y, 0.0});
                    points.clear();
                    for (const Point3& p : geometry::fitCurvePoints(fit, false)) points.push_back({p.x, p.y});
                }
            }
            // The curve's end is where the next edge starts.
            if (!points.empty()) points.pop_back();
            loop.vertices.insert(loop.vertices.end(), points.begin(), points.end());
        } else {
            // An unknown type stops the read, as the cursor cannot tell where that edge's groups
            // end.
            cursor.fail(QStringLiteral("the HATCH has a boundary edge of unknown type %1").arg(type));
        }
    }
}

// Each loop starts with its flags (92); bit 2 marks a polyline boundary whose vertices are listed
// directly, otherwise an edge count (93) and that many edges follow. Either way an optional source
// list (97, then 330 handles) may close the loop.
void readLoops(HatchCursor& cursor, int loopCount, DxfHatch& hatch) {
    for (int index = 0; index < loopCount; ++index) {
        DxfHatchLoop loop;
        loop.flags = cursor.integer(92);
        if (loop.flags & 2) {
            // Group 72 says whether vertices may carry a bulge (42); even then a 42 is read only
            // when present.
            const bool hasBulge = cursor.integer(72) != 0;
            cursor.integer(73);  // closed: boundaries always are
            const int count = cursor.integer(93);
            for (int i = 0; i < count; ++i) {
                DxfBulgeVertex vertex;
                vertex.x = cursor.number(10);
                vertex.y = cursor.number(20);
                if (hasBulge && cursor.at(42)) vertex.bulge = cursor.number(42);
                loop.vertices.push_back(vertex);
            }
            // Bit 2 is cleared once the vertices are read, so no stored loop's flags carry it.
            loop.flags &= ~2;
        } else {
            loop.edgeCount = cursor.integer(93);
            // The raw edge groups are kept in loop.edges beside the flattened vertices, from the
            // first edge group to where readEdges stopped.
            const std::size_t first = cursor.position();
            readEdges(cursor, loop.edgeCount, loop);
            loop.edges = cursor.groupsSince(first);
        }
        if (cursor.at(97)) {
            const int sources = cursor.integer(97);
            // Stops at the first group that is not a 330, so a count larger than the handles given
            // does not take the hatch's following groups.
            for (int i = 0; i < sources && cursor.at(330); ++i) cursor.take();
        }
        // Checked once the loop is complete, so points made from arcs, ellipses and splines are
        // covered, and bulges too.
        for (const auto& vertex : loop.vertices)
            if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.bulge))
                cursor.fail(QStringLiteral("the HATCH has a boundary point that is not a finite number"));
        hatch.loops.push_back(std::move(loop));
    }
}

// Each pattern line is read in fixed order: angle (53, degrees turned to radians), base point (43,
// 44), offset (45, 46), dash count (79) and that many dash lengths (49).
void readPatternLines(HatchCursor& cursor, int lineCount, DxfHatch& hatch) {
    for (int index = 0; index < lineCount; ++index) {
        DxfHatchPatternLine line;
        line.angle = radiansFromDegrees(cursor.number(53));
        line.base.x = cursor.number(43);
        line.base.y = cursor.number(44);
        line.offset.x = cursor.number(45);
        line.offset.y = cursor.number(46);
        const int dashes = cursor.integer(79);
        for (int i = 0; i < dashes; ++i) line.dashes.push_back(cursor.number(49));
        hatch.patternLines.push_back(std::move(line));
    }
}

}  // namespace

// Takes the groups one at a time; the counted lists 91 (loops), 78 (pattern lines) and 98 (seed
// points) go to readers that carry on with the same cursor, and every other group goes to
// takeCommon and then the switch.
DxfEntity DxfEntityDecoder::decodeHatch(const DxfRecord& record) {
    DxfEntity entity{{}, DxfHatch{}};
    auto& hatch = std::get<DxfHatch>(entity.geometry);
    HatchCursor cursor(record, *this);
    bool loopsRead = false;
    while (!cursor.done()) {
        const DxfRawGroup& group = cursor.take();
        // Only the first 91 starts the loop list; a later 91 goes through takeCommon and the
        // switch like an ordinary group. integer(group) is the decoder's conversion of the group
        // already taken.
        if (group.code == 91 && !loopsRead) {
            readLoops(cursor, integer(group), hatch);
            loopsRead = true;
            continue;
        }
        if (group.code == 78) {
            readPatternLines(cursor, integer(group), hatch);
            continue;
        }
        if (group.code == 98) {
            // Seed points are read only to move past them; any group other than 10 then 20 in
            // their place fails the read.
            const int seeds = integer(group);
            for (int i = 0; i < seeds; ++i) {
                cursor.number(10);
                cursor.number(20);
            }
            continue;
        }
        if (takeCommon(group, entity.common)) continue;
        switch (group.code) {
        case 30:
            // Only a 30 met before the loops sets the elevation; a 30 after them is ignored.
            if (!loopsRead) hatch.elevation = number(group);
            break;
        case 2: hatch.patternName = name(group); break;
        case 70: hatch.solidFill = integer(group) != 0; break;
        case 71: hatch.associative = integer(group) != 0; break;
        case 75: hatch.style = integer(group); break;
        case 76: hatch.patternType = integer(group); break;
        case 52: hatch.patternAngle = radiansFromDegrees(number(group)); break;
        case 41: hatch.patternScale = number(group); break;
        case 77: hatch.patternDouble = integer(group) != 0; break;
        default: break;
        }
    }
    return entity;
}

}  // namespace cad::dxf
