#include "platform/cad/view/TextPainter.h"

#include "platform/cad/entities/TextMeasure.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace cad::view {

namespace {

// Where the capitals of the text font stand in its own units at the font's size (y down, the
// baseline at 0): the top and the foot of an H.
struct CapitalSpan {
    double top = 0.0, bottom = 0.0;
};

CapitalSpan capitalSpan() {
    static const CapitalSpan span = [] {
        // The outline of a capital H, unhinted as drawn: its foot lies a little below the
        // baseline in the text font.
        QPainterPath capital;
        capital.addText(0.0, 0.0, textFont(), QStringLiteral("H"));
        const QRectF bounds = capital.boundingRect();
        if (bounds.height() > 0 && std::isfinite(bounds.height())) return CapitalSpan{bounds.top(), bounds.bottom()};
        const QFontMetricsF metrics(textFont());
        const double cap = metrics.capHeight() > 0 ? metrics.capHeight() : metrics.ascent() * 0.7;
        return CapitalSpan{-cap, 0.0};
    }();
    return span;
}

}  // namespace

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
    if (!(advance > 0)) return;
    const CapitalSpan capital = capitalSpan();
    const double cap = capital.bottom - capital.top;
    // Font units (x right, y down, baseline at 0) onto the box, the foot of the capitals on its
    // baseline and their top on its upper edge.
    const QPointF origin = lowerLeft + up * (capital.bottom / cap);
    const QTransform toBox(along.x() / advance, along.y() / advance, -up.x() / cap, -up.y() / cap, origin.x(),
                           origin.y());
    painter.save();
    painter.setFont(font);
    painter.setTransform(toBox, true);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

}  // namespace cad::view
