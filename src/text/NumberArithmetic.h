#pragma once

// Arithmetic on the numbers written in texts: the operand typed by the user, and the new
// content of a text from its old one. A label up to "=" and a leading "\A1;" format code
// are kept around the result; every "," is removed before the number is read, so grouped
// numbers read whole.

#include "host/NumberText.h"

#include <QString>

#include <optional>

namespace text {

enum class Operation { Add, Subtract, Multiply, Divide };

// The operand as typed: "sin", "cos" or "tan" in any case, then an angle in degrees
// ("Sin 30", "tan45"), gives that function's value; anything else is its leading number.
double ReadOperand(const QString& typed);

// a op b; nothing for a division by zero.
std::optional<double> Combine(double a, Operation op, double b);

// The new content of a text combined with the operand, written by the pattern; nothing for
// a division by zero (the text then stays as it is). The content is trimmed; a leading
// "\A1;" is kept; with `detectEquals` the part up to the first "=" is kept as well.
std::optional<QString> CombineWithOperand(const QString& content, Operation op, double operand, const QString& pattern,
                                          bool detectEquals);
// The same with the pattern read once, for a run over many texts.
std::optional<QString> CombineWithOperand(const QString& content, Operation op, double operand,
                                          const host::NumberPattern& pattern, bool detectEquals);

// The new content of the result text `c` from the texts `a` and `b`; nothing for a division
// by zero. With `detectEquals` and an "=" in `a`, both are read after their first "=", and
// the result follows the part of `c` up to and including its own first "=".
std::optional<QString> CombinePair(const QString& a, const QString& b, const QString& c, Operation op,
                                   const QString& pattern, bool detectEquals);
// Whether CombinePair reads `c` at all: a run over many texts reads a result text only then.
bool PairKeepsHead(const QString& a, bool detectEquals);
std::optional<QString> CombinePair(const QString& a, const QString& b, const QString& c, Operation op,
                                   const host::NumberPattern& pattern, bool detectEquals);

}  // namespace text
