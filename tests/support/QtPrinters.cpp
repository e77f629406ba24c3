/*
 * Defines the gtest printers declared in the header, inside Qt's namespace so that argument lookup
 * finds them next to the Qt types. QString, QStringView, QLatin1String, a QByteArray decoded as
 * UTF-8 and a valid QVariant's string form all go through Quoted, so a quote, backslash or control
 * character that differs between expected and actual shows in the failure message. Points, sizes
 * and rectangles print their plain numbers, and colours print their ARGB hex name.
 */
#include "support/QtPrinters.h"

#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <ostream>

namespace {

// The text in double quotes, as UTF-8; quotes, backslashes and control characters escaped so
// that a difference in them shows.
void Quoted(QStringView text, std::ostream& out) {
    out << '"';
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': plain += QLatin1String("\\\""); break;
        case '\\': plain += QLatin1String("\\\\"); break;
        case '\n': plain += QLatin1String("\\n"); break;
        case '\r': plain += QLatin1String("\\r"); break;
        case '\t': plain += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                plain += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                plain += c;
        }
    }
    // Escaping is done on the QString and the result is converted to UTF-8 once, so a surrogate
    // pair stays together and comes out as one four-byte sequence.
    out << plain.toStdString() << '"';
}

}  // namespace

QT_BEGIN_NAMESPACE

void PrintTo(const QString& text, std::ostream* out) { Quoted(text, *out); }
void PrintTo(QStringView text, std::ostream* out) { Quoted(text, *out); }
void PrintTo(QLatin1String text, std::ostream* out) { Quoted(QString(text), *out); }

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    // Bytes that are no UTF-8 come out as U+FFFD, which still shows where they differ.
    *out << "bytes ";
    Quoted(QString::fromUtf8(bytes), *out);
}

// The character prints raw and unescaped, followed by its code in upper-case hex without padding:
// 'A' prints as 'A' (U+41).
void PrintTo(QChar c, std::ostream* out) {
    *out << '\'' << QString(c).toStdString() << "' (U+" << QString::number(c.unicode(), 16).toUpper().toStdString()
         << ')';
}

// An invalid variant prints as QVariant(invalid) with no value. A valid one adds its type name and
// its toString() in quotes, so a type with no string form shows an empty quoted text.
void PrintTo(const QVariant& value, std::ostream* out) {
    *out << "QVariant(" << (value.isValid() ? value.typeName() : "invalid");
    if (value.isValid()) {
        *out << ", ";
        Quoted(value.toString(), *out);
    }
    *out << ')';
}

void PrintTo(const QPoint& point, std::ostream* out) { *out << '(' << point.x() << ", " << point.y() << ')'; }
void PrintTo(const QPointF& point, std::ostream* out) { *out << '(' << point.x() << ", " << point.y() << ')'; }
void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << 'x' << size.height(); }
void PrintTo(const QSizeF& size, std::ostream* out) { *out << size.width() << 'x' << size.height(); }

// Size first, then the top-left corner: QRect(1, 2, 30, 40) prints as 30x40 at (1, 2).
void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.width() << 'x' << rect.height() << " at (" << rect.x() << ", " << rect.y() << ')';
}

void PrintTo(const QRectF& rect, std::ostream* out) {
    *out << rect.width() << 'x' << rect.height() << " at (" << rect.x() << ", " << rect.y() << ')';
}

void PrintTo(const QColor& color, std::ostream* out) {
    *out << (color.isValid() ? color.name(QColor::HexArgb).toStdString() : std::string("invalid colour"));
}

QT_END_NAMESPACE
