#pragma once

// The soil calculator's formulas and the retaining-works window's station reading.

#include <QString>

#include <optional>

namespace civil {

// The label for a standard penetration value N: the internal friction angle 15 + √(12N)
// (`twelve`) or 15 + √(15N), and the horizontal spring coefficient 0.691 × N^0.406 × 1000.
// nullopt when N is below 0 (the label keeps its text).
std::optional<QString> SoilPropertiesLabel(const QString& nText, bool twelve);

// A station from its kilometre and metre texts, joined as one number ("12" and "345.67"
// give 12345.67).
double StationValue(const QString& kilometres, const QString& metres);

}  // namespace civil
