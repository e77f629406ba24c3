#include "civil/SoilProperties.h"

#include "host/NumberText.h"

#include <cmath>

namespace civil {

std::optional<QString> SoilPropertiesLabel(const QString& nText, bool twelve) {
    const double n = host::ParseLeadingNumber(nText);
    if (n < 0) return std::nullopt;
    const double phi = 15 + std::sqrt(n * (twelve ? 12 : 15));
    const double ks = std::pow(n, 0.406) * 0.691 * 1000;
    return QStringLiteral("Ф = ") + host::FormatByPattern(phi, QStringLiteral("#")) + QStringLiteral(" ,  Ks = ") +
           host::FormatByPattern(ks, QStringLiteral("#,###"));
}

double StationValue(const QString& kilometres, const QString& metres) {
    return host::ParseLeadingNumber(kilometres + metres);
}

}  // namespace civil
