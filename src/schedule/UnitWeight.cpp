/*
 * Holds the seven standard bar sizes with their unit weights, and finds a weight by matching the
 * trimmed label's last two characters against the size keys.
 */
#include "schedule/UnitWeight.h"

#include "host/VbString.h"

namespace schedule {

const std::array<std::pair<QString, float>, 7>& BarUnitWeight() {
    // Built once, on the first call, and then shared by reference.
    static const std::array<std::pair<QString, float>, 7> table{{
        {QStringLiteral("13"), 0.995f},
        {QStringLiteral("16"), 1.56f},
        {QStringLiteral("19"), 2.25f},
        {QStringLiteral("22"), 3.04f},
        {QStringLiteral("25"), 3.98f},
        {QStringLiteral("29"), 5.04f},
        {QStringLiteral("32"), 6.23f},
    }};
    return table;
}

float UnitWeightOf(const QString& diameter) {
    const QString key = host::Right(host::Trim(diameter), 2);
    for (const auto& [size, weight] : BarUnitWeight())
        if (size == key) return weight;
    return 0;
}

}  // namespace schedule
