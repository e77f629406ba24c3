#pragma once

#include <QString>

namespace excel {

// Writes a number the way a cell with this number format shows it. "" or "General": up to
// 15 significant digits, exponent form for very large or small magnitudes. Picture
// formats: "0" forced digit, "#" optional digit, "," thousands grouping (before the decimal
// point), "." decimal point, "%" percent (times 100); other characters are copied. The
// number is rounded half away from zero to the decimals shown.
QString formatNumber(double value, const QString& format);

}  // namespace excel
