/*
 * Works out a dimension's drawn geometry from the three points the host keeps: the two extension
 * line origins and the text position. dimensionLineOf places the dimension line.
 * dimensionGraphicsOf builds on it the extension lines and ticks of rotated and aligned dimensions
 * and plain lines for the other kinds. It also sets the text, with the measurement cut to at most
 * two decimals, turned so it never reads upside down.
 */
#include "platform/cad/memory/DimensionLayout.h"

#include "platform/cad/entities/Dimension.h"

#include <cmath>
#include <numbers>

namespace cad::memory {

namespace {
// The text's middle stands this many text heights above the line.
constexpr double kTextAboveLine = 0.8;
// Extension lines reach past the dimension line, and ticks are as long, by half a text height.
constexpr double kOvershoot = 0.5;

// A zero-length vector gives the x axis, so coincident points still yield a direction.
Point3 unit(const Point3& v) {
    const double length = std::hypot(v.x, v.y);
    return length > 0 ? Point3{v.x / length, v.y / length, 0.0} : Point3{1.0, 0.0, 0.0};
}

double dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y; }

QString measuredText(double value) {
    QString text = QString::number(value, 'f', 2);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}
}  // namespace

DimensionLine dimensionLineOf(const Dimension& dimension, double textHeight) {
    const Point3 p1 = dimension.ExtLine1Point(), p2 = dimension.ExtLine2Point();
    DimensionLine line;
    // A rotated dimension follows its own angle; any other kind follows the origins, first to
    // second.
    line.direction = dimension.kind() == Dimension::Kind::Rotated
                         ? Point3{std::cos(dimension.Rotation()), std::sin(dimension.Rotation()), 0.0}
                         : unit(p2 - p1);
    line.normal = {-line.direction.y, line.direction.x, 0.0};
    // The text's middle stands textHeight times 0.8 above the line, so stepping back along the
    // normal lands on it: with height 2.5 and text at (5,10) on a horizontal line, the line runs
    // at y = 8.
    const Point3 onLine = dimension.TextPosition() - line.normal * (textHeight * kTextAboveLine);
    // Each origin is moved along the normal by its distance to the line: with p1 at (0,0), start
    // becomes (0,8).
    line.start = p1 + line.normal * dot(onLine - p1, line.normal);
    line.end = p2 + line.normal * dot(onLine - p2, line.normal);
    // dot() ignores z, so each end takes the elevation of its own origin.
    line.start.z = p1.z;
    line.end.z = p2.z;
    return line;
}

DimensionGraphics dimensionGraphicsOf(const Dimension& dimension) {
    DimensionGraphics g;
    const double h = dimension.TextHeight() * dimension.ScaleFactor();
    const Point3 p1 = dimension.ExtLine1Point(), p2 = dimension.ExtLine2Point();
    g.textAt = dimension.TextPosition();
    g.textHeight = h;
    g.textAngle = dimension.TextRotation();
    switch (dimension.kind()) {
    case Dimension::Kind::Rotated:
    case Dimension::Kind::Aligned: {
        const DimensionLine line = dimensionLineOf(dimension, h);
        g.lines.push_back({line.start, line.end});
        // The tick lies halfway between direction and normal, reaching half a text height each way
        // from the foot.
        const Point3 tick = unit(line.direction + line.normal) * (h * kOvershoot);
        for (const auto& [origin, foot] : {std::pair{p1, line.start}, std::pair{p2, line.end}}) {
            const Point3 out = unit(foot - origin);
            // Each extension line starts half a text height beyond its origin and ends the same
            // distance past the foot; if foot and origin coincide, unit() points it along x.
            g.lines.push_back({origin + out * (h * kOvershoot), foot + out * (h * kOvershoot)});
            g.lines.push_back({foot - tick, foot + tick});
        }
        // An angle of exactly zero counts as unset and is taken from the line's direction.
        if (g.textAngle == 0.0) g.textAngle = std::atan2(line.direction.y, line.direction.x);
        break;
    }
    case Dimension::Kind::Radial:
    case Dimension::Kind::Diametric:
    case Dimension::Kind::Ordinate: g.lines.push_back({p1, p2}); break;
    case Dimension::Kind::Angular2Line:
    case Dimension::Kind::Angular3Point:
        g.lines.push_back({p1, g.textAt});
        g.lines.push_back({p2, g.textAt});
        break;
    }
    // A text whose cosine is negative is turned half round: 3π/4 becomes 7π/4, which reads left to
    // right.
    if (std::cos(g.textAngle) < -1e-9) g.textAngle += std::numbers::pi;
    const QString measured = measuredText(dimension.Measurement());
    g.text = dimension.TextOverride();
    // An empty override shows the measurement alone; otherwise each "<>" is replaced, so "<> mm"
    // with 12.5 becomes "12.5 mm".
    if (g.text.isEmpty())
        g.text = measured;
    else
        g.text.replace(QLatin1String("<>"), measured);
    return g;
}

}  // namespace cad::memory
