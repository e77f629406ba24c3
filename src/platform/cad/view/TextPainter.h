#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace cad::view {

// The font texts are drawn in: a Korean sans font when one is installed.
QFont drawingFont();

// What a single-line text shows for its control codes: %%c diameter, %%d degree, %%p
// plus-minus, %%% percent; the underline and overline switches %%u and %%o show nothing.
QString displayedText(const QString& stored);

// Draws one line of text into the box the host computes for it, given by three of its
// corners in pixels: the baseline runs from lowerLeft to lowerRight and capitals reach up to
// upperLeft. The glyphs are stretched to fill the box, so what the user sees is exactly what
// picks and selections use (rotation, width factor and mirroring come with the corners).
// Below two pixels of height the text is shown as its baseline. `tracking` spreads the
// characters apart (above 1) or draws them closer (below 1) within the box.
void drawTextInBox(QPainter& painter, const QString& text, const QPointF& lowerLeft, const QPointF& lowerRight,
                   const QPointF& upperLeft, double tracking = 1.0);

}  // namespace cad::view
