#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

namespace cad::view {

// Pixel geometry made safe for the painting engine, which works in fixed point: a drawing may
// hold coordinates far beyond any screen (a radius of 1e38) or none at all (NaN), and such
// values must never reach an integer conversion. Pieces are cut to a rectangle a little larger
// than the view before they are drawn.

bool isFinite(const QPointF& p);
// The smallest rectangle around the points; an invalid one when any of them is not finite.
QRectF finiteBounds(const QPointF* points, qsizetype count);
// Cuts the segment a-b to the rectangle; false when nothing of it lies inside.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& to);
// The part of the polygon inside the rectangle (empty when none).
QPolygonF clipPolygon(const QPolygonF& polygon, const QRectF& to);

}  // namespace cad::view
