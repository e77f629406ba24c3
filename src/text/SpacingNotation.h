#pragma once

// Spacing notation: a length written as count "@" spacing "=" length, for example
// ‹12@125=1,500› for a length of 1,500 at a spacing of 125.

#include <QString>

#include <optional>

namespace text {

// The length text of a content: after its first "=" and then after its first ";" (which
// drops a leading format code such as "\A1;"), every digit, "-" and "." in order.
QString SpacingLengthText(const QString& content);

// The new content for the spacing as typed (read by its leading number, which must be
// above 0). Nothing when the spacing is not above 0, or when the length text holds a
// decimal point: lengths in metres are not handled and stay as they are.
std::optional<QString> SpacingNotationFor(const QString& content, const QString& spacingText);

}  // namespace text
