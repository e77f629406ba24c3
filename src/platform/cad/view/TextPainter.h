#pragma once

#include <QPointF>
#include <QString>

class QPainter;

namespace cad::view {

// Draws one line of text into the box the host computes for it, given by three of its
// corners in pixels: the baseline runs from lowerLeft to lowerRight and capitals reach up to
// upperLeft, an H standing on the baseline and as tall as the box. The box is measured in
// the font the text is drawn in (textFont), so the glyphs fill it as the font sets them, and
// what the user sees is exactly what picks and selections use (rotation, width factor and
// mirroring come with the corners).
// Below two pixels of height the text is shown as its baseline. `tracking` spreads the
// characters apart (above 1) or draws them closer (below 1) within the box.
void drawTextInBox(QPainter& painter, const QString& text, const QPointF& lowerLeft, const QPointF& lowerRight,
                   const QPointF& upperLeft, double tracking = 1.0);

}  // namespace cad::view
