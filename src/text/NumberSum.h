#pragma once

// Reading the numbers that the sum adds up: texts and dimension texts such as "1,200",
// "(300)", "N=500" or "\A1;250". Blanks, parentheses and commas do not count; a letter or
// any other character means the text is no number and adds nothing.

#include <QString>

#include <optional>

namespace text {

// What a dimension shows: its measurement when it has no override of its own (none, or one
// ending in "<>"); the override's last part after its first ";" when it is a format group
// "{...}"; else the override itself.
QString DimensionSumText(const QString& textOverride, double measurement);

// The part of a shown text that holds its number: a leading "\A1;" is dropped, and a text
// with "=" counts only what follows its first "=".
QString SumWorkingText(const QString& shown);

// The number of the working text; nothing when a character other than blanks, "(", ")",
// ",", digits, "." and "-" stands in it. With `dotGroupsThousands` a "." is passed over
// like a ",". No digits count 0.
std::optional<double> ReadSummand(const QString& working, bool dotGroupsThousands);

// The new content of the text found at the result point: its part up to and including its
// first "=" followed by the sum when `keepHead` is set and it has one, else the sum alone.
QString SumTargetText(const QString& existing, const QString& sumText, bool keepHead);

}  // namespace text
