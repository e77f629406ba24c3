#pragma once

// The average of a range text: a value written as two numbers joined by "~", as drawings
// write a varying dimension ("1,200~1,500", "L=3000~3500").

#include "platform/cad/Point3.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace rebar {

// The characters "0" ... "9", "-" and "." of the text, in their order.
QString NumericCharsOf(const QString& text);

// The text written for a range text: prefix, the average of the two sides by the pattern,
// suffix. Each side is read from its numeric characters only, so labels, "=", and thousands
// separators drop out and an empty side reads 0. Nothing for a text without "~".
std::optional<QString> RangeAverageText(const QString& text, const QString& prefix, const QString& pattern,
                                        const QString& suffix);

// Where the average goes: `offset` text heights along the text's upward direction from its
// base point, so a negative offset lies below the text, across its baseline, however the
// text is turned.
cad::Point3 AveragePlacement(const cad::Point3& base, float height, float rotation, double offset);

// The justification of a single-line text that stands where a multi-line text with the
// attachment point (1 top left ... 9 bottom right) stands.
struct Justification {
    std::int16_t horizontal = 0;
    std::int16_t vertical = 0;
};
Justification JustificationForAttachment(int attachment);

}  // namespace rebar
