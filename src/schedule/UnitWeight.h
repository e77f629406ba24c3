#pragma once

// Unit weights of the standard bar sizes, looked up by the end of a diameter label.

#include <QString>

#include <array>
#include <utility>

namespace schedule {

// kgf/m of each standard size, keyed by its two digits, held as the tables print them.
const std::array<std::pair<QString, float>, 7>& BarUnitWeight();

// The unit weight of the size a diameter label ends in ("D13", " H25 ", "D19-2" reads "-2"):
// the label is trimmed of blanks, its last two characters are compared with the keys; 0
// for any other ending.
float UnitWeightOf(const QString& diameter);

}  // namespace schedule
