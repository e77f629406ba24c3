/*
 * Looks up the pipe-size row for a circle count and parses the "dx,dy" label offset text.
 */
#include "geometry/PipeSizeThresholds.h"

#include "host/NumberText.h"

namespace geometry {

std::optional<int> PipeSizeThresholds::RowFor(long long count) const {
    for (int i = 0; i < Rows; ++i)
        if (host::ParseLeadingNumber(limits[static_cast<std::size_t>(i)]) >= static_cast<double>(count)) return i;
    return std::nullopt;
}

std::optional<std::pair<double, double>> ParseLabelOffset(const QString& text) {
    // The text is split at its first comma.
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) return std::nullopt;
    try {
        return std::pair{host::ParseNumberStrict<double>(text.left(comma)),
                         host::ParseNumberStrict<double>(text.mid(comma + 1))};
    } catch (const host::NumberError&) {
        return std::nullopt;
    }
}

}  // namespace geometry
