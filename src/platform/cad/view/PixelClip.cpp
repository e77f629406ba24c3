#include "platform/cad/view/PixelClip.h"

#include <algorithm>
#include <cmath>

namespace cad::view {

bool isFinite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

QRectF finiteBounds(const QPointF* points, qsizetype count) {
    if (count <= 0) return {};
    double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (qsizetype i = 0; i < count; ++i) {
        if (!isFinite(points[i])) return {};
        minX = std::min(minX, points[i].x());
        maxX = std::max(maxX, points[i].x());
        minY = std::min(minY, points[i].y());
        maxY = std::max(maxY, points[i].y());
    }
    // A point or a straight horizontal or vertical piece still has a place.
    return QRectF(QPointF(minX, minY), QPointF(std::max(maxX, minX + 1e-9), std::max(maxY, minY + 1e-9)));
}

bool clipSegment(QPointF& a, QPointF& b, const QRectF& to) {
    // Liang-Barsky: the part of a + t (b - a), 0 <= t <= 1, inside each edge.
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - to.left(), to.right() - a.x(), a.y() - to.top(), to.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF from = a;
    a = QPointF(from.x() + t0 * dx, from.y() + t0 * dy);
    b = QPointF(from.x() + t1 * dx, from.y() + t1 * dy);
    return isFinite(a) && isFinite(b);
}

QPolygonF clipPolygon(const QPolygonF& polygon, const QRectF& to) {
    // Sutherland-Hodgman against the four edges in turn.
    enum Edge { Left, Right, Top, Bottom };
    auto inside = [&to](const QPointF& p, Edge e) {
        switch (e) {
        case Left: return p.x() >= to.left();
        case Right: return p.x() <= to.right();
        case Top: return p.y() >= to.top();
        case Bottom: return p.y() <= to.bottom();
        }
        return false;
    };
    auto cross = [&to](const QPointF& a, const QPointF& b, Edge e) {
        const double edge = e == Left ? to.left() : e == Right ? to.right() : e == Top ? to.top() : to.bottom();
        const bool vertical = e == Left || e == Right;
        const double t = vertical ? (edge - a.x()) / (b.x() - a.x()) : (edge - a.y()) / (b.y() - a.y());
        return QPointF(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()));
    };
    QPolygonF out = polygon;
    for (Edge e : {Left, Right, Top, Bottom}) {
        if (out.isEmpty()) break;
        const QPolygonF in = out;
        out.clear();
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF& current = in[i];
            const QPointF& previous = in[(i + in.size() - 1) % in.size()];
            const bool currentIn = inside(current, e), previousIn = inside(previous, e);
            if (currentIn) {
                if (!previousIn) out << cross(previous, current, e);
                out << current;
            } else if (previousIn) {
                out << cross(previous, current, e);
            }
        }
    }
    return out;
}

}  // namespace cad::view
