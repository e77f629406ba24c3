#pragma once

// Texts such as "L=1,400" or "N=34" carry a label up to their first "=" and a value after
// it. Tools keep the label and read, copy or replace the value.

#include <QString>

namespace text {

// The text up to and including its first "=", empty when it holds none.
QString HeadThroughEquals(const QString& content);

// What follows the first "=", without blanks at either end; a text without "=" gives the
// whole text without its outer blanks.
QString ValueAfterEquals(const QString& content);

// The same as views into `content`, for a tool that reads them from many texts without a copy
// of each.
QStringView HeadThroughEqualsIn(QStringView content);
QStringView ValueAfterEqualsIn(QStringView content);

}  // namespace text
