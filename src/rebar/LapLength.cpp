/*
 * Computes lap lengths for the seven standard bar sizes and decides what the fourteen lap boxes
 * show. LapLengthOf turns the material texts into one length, and ComputeLapTable asks it for both
 * positions of every size. RefreshedLapBoxes shows either the user table or the computed one and
 * records which in UserLapTable::shown, the flag Store checks before taking the boxes back.
 * OpeningLapBoxes falls back to the default materials when the saved ones cannot be computed.
 */
#include "rebar/LapLength.h"

#include "host/NumberText.h"

#include <cmath>

namespace rebar {

namespace {

// Rounds half to even: 240.5 gives 240 and 241.5 gives 242; a number outside 16 bits gives
// nothing.
std::optional<std::int16_t> Strength(const QString& text) {
    try {
        return host::RoundHalfEven<std::int16_t>(host::ParseLeadingNumber(text));
    } catch (const host::NumberError&) {
        return std::nullopt;
    }
}

}  // namespace

float NominalBarDiameter(int size) {
    switch (size) {
    case 13: return 1.27f;
    case 16: return 1.59f;
    case 19: return 1.91f;
    case 22: return 2.22f;
    case 25: return 2.54f;
    case 29: return 2.86f;
    case 32: return 3.18f;
    default: return 0.0f;
    }
}

// Worked example with the default inputs, size 13 (db 1.27), general position: the root of 240 is
// 15.49; half the spacing, 62.5, is below the cover 100, so g is 6.25 and r is 4.92, capped to
// 2.5. That gives ld 29.51, then 23.61 after 0.8, raised to 30, and 1.3 × 30 rounds to 39, giving
// 390.
std::optional<double> LapLengthOf(const LapInputs& in, float db, BarPosition position) {
    const std::optional<std::int16_t> fck = Strength(in.fck);
    const std::optional<std::int16_t> fy = Strength(in.fy);
    if (!fck || !fy || *fck <= 0) return std::nullopt;
    const bool railway = in.standard == DesignStandard::Railway;
    const double root = std::sqrt(static_cast<double>(*fck));

    float ld;
    if (in.method == LapMethod::General) {
        const float k = railway ? 0.16f : 0.152f;
        ld = static_cast<float>(double(k) * double(db) * double(*fy) / root);
        // Under the general method only bars over 2 cm (sizes 22 and up) are lengthened by 1.25.
        if (db > 2.0f) ld = static_cast<float>(double(ld) * 1.25);
    } else {
        const double cover = host::ParseLeadingNumber(in.cover);
        const double spacing = host::ParseLeadingNumber(in.spacing);
        if (cover <= 0 || spacing <= 0) return std::nullopt;
        const float k = railway ? 0.3f : 0.285f;
        // The lesser of the cover and half the spacing, scaled by 1/10 to be compared with db.
        const double cc = spacing / 2 >= cover ? cover : spacing / 2;
        const float g = static_cast<float>(cc / 10);
        float r = g / db;
        if (r > 2.5f) r = 2.5f;
        ld = static_cast<float>(double(k) * double(db) * double(*fy) / root / double(r));
        // Under the formula only bars under 2 cm (sizes 13, 16 and 19) are shortened by 0.8.
        if (db < 2.0f) ld = static_cast<float>(double(ld) * 0.8);
    }
    if (position == BarPosition::Top) ld = static_cast<float>(double(ld) * 1.3);
    if (ld < 30) ld = 30;
    // Adding 0.4999999 before rounding half to even rounds any fraction above about 1e-7 up: 39.0
    // stays 39, while 39.2 becomes 40; times 10 gives 400.
    return 10 * host::RoundHalfEven<double>(1.3 * double(ld) + 0.4999999);
}

std::optional<LapTable<double>> ComputeLapTable(const LapInputs& in) {
    LapTable<double> table{};
    for (std::size_t i = 0; i < kStandardBarSizes.size(); ++i) {
        const float db = NominalBarDiameter(kStandardBarSizes[i]);
        const std::optional<double> general = LapLengthOf(in, db, BarPosition::General);
        const std::optional<double> top = LapLengthOf(in, db, BarPosition::Top);
        // Every standard size has a nonzero diameter, so a failure comes from the materials alone
        // and fails every size alike.
        if (!general || !top) return std::nullopt;
        table[i] = *general;
        table[i + kStandardBarSizes.size()] = *top;
    }
    return table;
}

void UserLapTable::Store(const LapTable<QString>& boxes) {
    // While the boxes show a computed table, storing them would overwrite the user's entries with
    // computed numbers.
    if (!shown) return;
    for (int i = 0; i < kLapEntries; ++i) {
        try {
            values[i] = host::RoundHalfEven<std::int16_t>(host::ParseLeadingNumber(boxes[i]));
        } catch (const host::NumberError&) {
            // keeps the entry it had
        }
    }
}

std::optional<LapTable<QString>> RefreshedLapBoxes(const LapInputs& in, UserLapTable& user) {
    LapTable<QString> boxes;
    if (in.method == LapMethod::User) {
        for (int i = 0; i < kLapEntries; ++i) boxes[i] = host::FormatGeneral(user.values[i]);
        user.shown = true;
        return boxes;
    }
    const std::optional<LapTable<double>> table = ComputeLapTable(in);
    // Returning here leaves shown as it was, since the boxes keep what they showed.
    if (!table) return std::nullopt;
    for (int i = 0; i < kLapEntries; ++i) boxes[i] = host::FormatGeneral((*table)[i]);
    user.shown = false;
    return boxes;
}

LapTable<QString> OpeningLapBoxes(const LapInputs& in, UserLapTable& user) {
    if (std::optional<LapTable<QString>> boxes = RefreshedLapBoxes(in, user)) return *boxes;
    // Under the user method the first call always returns boxes, so this path runs only for the
    // general or formula method, with the default materials.
    LapInputs defaults;
    defaults.method = in.method;
    return *RefreshedLapBoxes(defaults, user);
}

}  // namespace rebar
