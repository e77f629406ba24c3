#pragma once

#include <QString>

#include <optional>

namespace text {

// Blanks put between every two neighbouring characters of a text (format codes of multi-line
// texts are characters like any other).
QString SpaceLetters(const QString& content, int blanks);

// The blank count typed by the user, made whole with ties to the even neighbour. No value when
// it is below 1 or does not fit the count the tool keeps (1 .. 32767).
std::optional<int> LetterSpacingBlanks(double typed);

}  // namespace text
