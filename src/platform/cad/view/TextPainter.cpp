#include "platform/cad/view/TextPainter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace cad::view {

namespace {
// Glyphs are shaped at this size and then scaled to the box.
constexpr int kShapingPixels = 64;
}  // namespace

QFont drawingFont() {
    static const QFont font = [] {
        QFont f;
        for (const char* family : {"NanumGothic", "NanumBarunGothic", "Noto Sans CJK KR", "UnDotum"}) {
            if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
                f.setFamily(QString::fromLatin1(family));
                break;
            }
        }
        f.setPixelSize(kShapingPixels);
        f.setStyleStrategy(QFont::PreferAntialias);
        return f;
    }();
    return font;
}

QString displayedText(const QString& stored) {
    if (!stored.contains(QLatin1String("%%"))) return stored;
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] == QLatin1Char('%') && i + 2 < stored.size() && stored[i + 1] == QLatin1Char('%')) {
            const QChar code = stored[i + 2].toLower();
            if (code == QLatin1Char('c'))
                out += QChar(0x2205);
            else if (code == QLatin1Char('d'))
                out += QChar(0x00B0);
            else if (code == QLatin1Char('p'))
                out += QChar(0x00B1);
            else if (code == QLatin1Char('%'))
                out += QLatin1Char('%');
            else if (code != QLatin1Char('u') && code != QLatin1Char('o')) {
                out += stored.mid(i, 3);
            }
            i += 2;
            continue;
        }
        out += stored[i];
    }
    return out;
}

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
    QFont font = drawingFont();
    if (tracking != 1.0 && tracking > 0 && text.size() > 1)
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
