#pragma once

// The pipe-size table of the duplicate-removal window: seven rows of a label text and a
// count limit; a number of circles takes the first row whose limit is not below it.

#include <QString>

#include <array>
#include <optional>

namespace geometry {

struct PipeSizeThresholds {
    static constexpr int Rows = 7;
    std::array<QString, Rows> labels{QStringLiteral("40"), QStringLiteral("50"),  QStringLiteral("65"),
                                     QStringLiteral("80"), QStringLiteral("100"), QStringLiteral("125"),
                                     QStringLiteral("150")};
    std::array<QString, Rows> limits{QStringLiteral("5"),   QStringLiteral("10"),  QStringLiteral("30"),
                                     QStringLiteral("60"),  QStringLiteral("100"), QStringLiteral("160"),
                                     QStringLiteral("9999")};

    // The row for `count` circles (limits read by their leading number); none above every limit.
    std::optional<int> RowFor(long long count) const;
};

// The label offset "dx,dy": each part read as a whole number text (thousands separators
// allowed); none without a comma or with a part that is not a number.
std::optional<std::pair<double, double>> ParseLabelOffset(const QString& text);

}  // namespace geometry
