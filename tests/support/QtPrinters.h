#pragma once

// How a failing test shows Qt values: a text as the text itself ("53", not a list of UTF-16
// units), a point, size or rectangle by its numbers. Every test source gets this header ahead
// of its own (test_support hands it to the compiler), so gtest finds these by argument lookup
// wherever a Qt value is compared.

#include <QtGlobal>

#include <iosfwd>

QT_BEGIN_NAMESPACE
class QByteArray;
class QChar;
class QColor;
class QLatin1String;
class QPoint;
class QPointF;
class QRect;
class QRectF;
class QSize;
class QSizeF;
class QString;
class QStringView;
class QVariant;

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(QStringView text, std::ostream* out);
void PrintTo(QLatin1String text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(QChar c, std::ostream* out);
void PrintTo(const QVariant& value, std::ostream* out);
void PrintTo(const QPoint& point, std::ostream* out);
void PrintTo(const QPointF& point, std::ostream* out);
void PrintTo(const QSize& size, std::ostream* out);
void PrintTo(const QSizeF& size, std::ostream* out);
void PrintTo(const QRect& rect, std::ostream* out);
void PrintTo(const QRectF& rect, std::ostream* out);
void PrintTo(const QColor& color, std::ostream* out);
QT_END_NAMESPACE
