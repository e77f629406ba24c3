#include "platform/cad/geometry/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace cad::geometry {

namespace {

// Points drawn per knot span and per fitted piece, and in all.
constexpr int kPointsPerPiece = 16;
constexpr std::size_t kMostPoints = 8192;

struct Homogeneous {
    double x, y, z, w;
};

bool usableKnots(const std::vector<double>& knots, std::size_t count, int degree) {
    if (knots.size() != count + static_cast<std::size_t>(degree) + 1) return false;
    for (std::size_t i = 0; i < knots.size(); ++i) {
        if (!std::isfinite(knots[i])) return false;
        if (i > 0 && knots[i] < knots[i - 1]) return false;
    }
    return knots[static_cast<std::size_t>(degree)] < knots[count];
}

std::vector<double> clampedUniformKnots(std::size_t count, int degree) {
    std::vector<double> knots;
    const std::size_t inner = count - static_cast<std::size_t>(degree);
    for (int i = 0; i <= degree; ++i) knots.push_back(0.0);
    for (std::size_t i = 1; i < inner; ++i) knots.push_back(static_cast<double>(i));
    for (int i = 0; i <= degree; ++i) knots.push_back(static_cast<double>(inner));
    return knots;
}

// de Boor's algorithm at `u` in the span [knots[span], knots[span + 1]).
Point3 deBoor(int degree, std::size_t span, double u, const std::vector<Homogeneous>& points,
              const std::vector<double>& knots) {
    const auto p = static_cast<std::size_t>(degree);
    std::vector<Homogeneous> d(points.begin() + static_cast<std::ptrdiff_t>(span - p),
                               points.begin() + static_cast<std::ptrdiff_t>(span + 1));
    for (std::size_t r = 1; r <= p; ++r) {
        for (std::size_t j = p; j >= r; --j) {
            const double left = knots[j + span - p], right = knots[j + 1 + span - r];
            const double a = right > left ? (u - left) / (right - left) : 0.0;
            d[j] = {(1 - a) * d[j - 1].x + a * d[j].x, (1 - a) * d[j - 1].y + a * d[j].y,
                    (1 - a) * d[j - 1].z + a * d[j].z, (1 - a) * d[j - 1].w + a * d[j].w};
        }
    }
    const Homogeneous& h = d[p];
    const double w = h.w != 0 ? h.w : 1.0;
    return {h.x / w, h.y / w, h.z / w};
}

// The second derivatives of a natural cubic spline through values at parameters t.
std::vector<double> naturalSecondDerivatives(const std::vector<double>& t, const std::vector<double>& v) {
    const std::size_t n = t.size();
    std::vector<double> m(n, 0.0), c(n, 0.0), r(n, 0.0);
    if (n < 3) return m;
    // Tridiagonal system for the inner points, solved by elimination.
    std::vector<double> diag(n, 1.0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double h0 = t[i] - t[i - 1], h1 = t[i + 1] - t[i];
        const double lower = h0, upper = h1;
        diag[i] = 2 * (h0 + h1);
        r[i] = 6 * ((v[i + 1] - v[i]) / h1 - (v[i] - v[i - 1]) / h0);
        if (i > 1) {
            const double f = lower / diag[i - 1];
            diag[i] -= f * c[i - 1];
            r[i] -= f * r[i - 1];
        }
        c[i] = upper;
    }
    for (std::size_t i = n - 2; i >= 1; --i) {
        m[i] = (r[i] - (i + 2 < n ? c[i] * m[i + 1] : 0.0)) / diag[i];
        if (i == 1) break;
    }
    return m;
}

}  // namespace

std::vector<Point3> splineCurvePoints(int degree, const std::vector<Point3>& control, std::vector<double> knots,
                                      std::vector<double> weights) {
    const std::size_t count = control.size();
    if (count < 2) return control;
    degree = std::clamp(degree, 1, static_cast<int>(count) - 1);
    if (!usableKnots(knots, count, degree)) knots = clampedUniformKnots(count, degree);
    const bool rational = weights.size() == count &&
                          std::all_of(weights.begin(), weights.end(), [](double w) { return w > 0 && std::isfinite(w); });
    std::vector<Homogeneous> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double w = rational ? weights[i] : 1.0;
        points.push_back({control[i].x * w, control[i].y * w, control[i].z * w, w});
    }
    const auto p = static_cast<std::size_t>(degree);
    std::size_t spans = 0;
    for (std::size_t k = p; k < count; ++k)
        if (knots[k + 1] > knots[k]) ++spans;
    const std::size_t perSpan =
        std::max<std::size_t>(2, std::min<std::size_t>(kPointsPerPiece, kMostPoints / std::max<std::size_t>(spans, 1)));
    std::vector<Point3> out;
    out.reserve(spans * perSpan + 1);
    for (std::size_t k = p; k < count; ++k) {
        const double from = knots[k], to = knots[k + 1];
        if (!(to > from)) continue;
        for (std::size_t i = 0; i < perSpan; ++i)
            out.push_back(deBoor(degree, k, from + (to - from) * static_cast<double>(i) / perSpan, points, knots));
    }
    // The end of the last span, where the curve stops.
    std::size_t last = count - 1;
    while (last > p && !(knots[last + 1] > knots[last])) --last;
    out.push_back(deBoor(degree, last, knots[last + 1], points, knots));
    return out;
}

std::vector<Point3> fitCurvePoints(const std::vector<Point3>& fit, bool closed) {
    std::vector<Point3> through;
    for (const Point3& p : fit)
        if (through.empty() || p != through.back()) through.push_back(p);
    if (closed && through.size() > 2 && through.front() != through.back()) through.push_back(through.front());
    if (through.size() < 3) return through;
    std::vector<double> t{0.0}, xs, ys, zs;
    for (std::size_t i = 0; i < through.size(); ++i) {
        if (i > 0) {
            const Point3 d = through[i] - through[i - 1];
            t.push_back(t.back() + std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
        }
        xs.push_back(through[i].x);
        ys.push_back(through[i].y);
        zs.push_back(through[i].z);
    }
    const std::vector<double> mx = naturalSecondDerivatives(t, xs), my = naturalSecondDerivatives(t, ys),
                              mz = naturalSecondDerivatives(t, zs);
    auto at = [&](std::size_t i, double s, const std::vector<double>& v, const std::vector<double>& m) {
        const double h = t[i + 1] - t[i], a = (t[i + 1] - s) / h, b = (s - t[i]) / h;
        return a * v[i] + b * v[i + 1] + ((a * a * a - a) * m[i] + (b * b * b - b) * m[i + 1]) * h * h / 6.0;
    };
    const std::size_t pieces = through.size() - 1;
    const std::size_t perPiece =
        std::max<std::size_t>(2, std::min<std::size_t>(kPointsPerPiece, kMostPoints / pieces));
    std::vector<Point3> out;
    out.reserve(pieces * perPiece + 1);
    for (std::size_t i = 0; i < pieces; ++i) {
        for (std::size_t k = 0; k < perPiece; ++k) {
            const double s = t[i] + (t[i + 1] - t[i]) * static_cast<double>(k) / perPiece;
            out.push_back({at(i, s, xs, mx), at(i, s, ys, my), at(i, s, zs, mz)});
        }
    }
    out.push_back(through.back());
    return out;
}

}  // namespace cad::geometry
