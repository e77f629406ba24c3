#pragma once

#include "platform/cad/Variant.h"

#include <cstdint>
#include <vector>

namespace cad {

// Selection filters are two parallel 0-based arrays, as the automation takes them: DXF group
// codes and their values. Arrays of unequal length fail InvalidFilter.
//
// Codes understood: 0 entity type, 2 block name, 7 text style, 8 layer (wildcard patterns
// without regard to case), 40 radius (exact; a single-precision value compares with the
// radius rounded to single precision), 62 colour number (the entity's own number; ByLayer 256
// and ByBlock 0 never match 1-255; int, real or numeric text), -4 "<OR" "OR>" "<AND" "AND>"
// (nestable; pairs outside brackets are ANDed). Any other code matches nothing.
//
// Wildcards: "*" any run, "?" one character, "#" a digit, "@" a letter, "." a character that
// is neither letter nor digit, "~" at the start negates, "[...]" a class ("[~...]" negated),
// "," separates alternatives, "`" takes the next character literally. Whole names match.
using FilterCodes = std::vector<std::int16_t>;
using FilterValues = std::vector<Variant>;

}  // namespace cad
