#pragma once

// How the texts in and beside a bar-mark bubble are read: the bar mark made of one or two
// texts, and the diameter label ("D13", "H25-2") with its bar size.

#include "host/BarMarkBubble.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace rebar {

using host::JoinBarMark;

// Whether `size` is one of the standard bar sizes 13, 16, 19, 22, 25, 29, 32 as two digits.
bool IsStandardBarSize(const QString& size);

// The label a text stands for: "D" or "H" (upper case) and a standard size in the second
// and third characters, after blanks are trimmed; the value is those three characters
// ("D13" of " D13 @200 "). Nothing for any other text.
std::optional<QString> DiameterLabelOf(const QString& text);

// The label changer's wider test: "D" or "H" and a size from 10 to 35 read from the
// second and third characters, after blanks are trimmed.
bool IsChangeableLabel(const QString& text);

// The label with its size replaced: the letter, the new size, and whatever followed the
// old size ("H19-2" with "22" gives "H22-2"). `text` is trimmed first.
QString RelabelledDiameter(const QString& text, const QString& newSize);

// The one warning a typed bar size draws when its box loses the focus: what is wrong with it
// first (not a size at all, or not a size there is) and the sizes expected; "" for a size
// that passes. The size is used as typed all the same.
QString BarSizeWarning(const QString& typed);

}  // namespace rebar
