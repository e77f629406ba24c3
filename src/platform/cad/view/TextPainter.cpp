#include "platform/cad/view/TextPainter.h"

#include "platform/cad/entities/TextMeasure.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace cad::view {

void drawTextInBox(QPainter& painter, const QString& text, const QPointF& lowerLeft, const QPointF& lowerRight,
                   const QPointF& upperLeft, double tracking) {
    if (text.trimmed().isEmpty()) return;
    const QPointF along = lowerRight - lowerLeft;
    const QPointF up = upperLeft - lowerLeft;
    const double height = std::hypot(up.x(), up.y());
    if (height < 2.0) {
        painter.drawLine(lowerLeft, lowerRight);
        return;
    }
    QFont font = textFont();
    if (tracking != 1.0 && tracking > 0)
        font.setLetterSpacing(QFont::PercentageSpacing, 100.0 * tracking);
    const QFontMetricsF metrics(font);
    const double advance = metrics.horizontalAdvance(text);
    double cap = metrics.capHeight();
    if (!(cap > 0)) cap = metrics.ascent() * 0.7;
    if (!(advance > 0)) return;
    // Font units (x right, y down, baseline at 0) onto the box.
    const QTransform toBox(along.x() / advance, along.y() / advance, -up.x() / cap, -up.y() / cap, lowerLeft.x(),
                           lowerLeft.y());
    painter.save();
    painter.setFont(font);
    painter.setTransform(toBox, true);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

}  // namespace cad::view
