#pragma once

// Lap lengths of the standard bar sizes, computed from the materials by the 1999 railway or
// concrete design rules, or taken from the user's own table.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace rebar {

enum class LapMethod { General, Formula, User };
enum class DesignStandard { Railway, Concrete };
enum class BarPosition { General, Top };

inline constexpr std::array<int, 7> kStandardBarSizes{13, 16, 19, 22, 25, 29, 32};

// The nominal diameter of a standard size in centimetres (1.27 for 13); 0 for other sizes.
float NominalBarDiameter(int size);

// The materials as the window's boxes hold them: texts, read as numbers when used.
struct LapInputs {
    QString fck = QStringLiteral("240");
    QString fy = QStringLiteral("3000");
    QString cover = QStringLiteral("100");
    QString spacing = QStringLiteral("125");
    LapMethod method = LapMethod::Formula;
    DesignStandard standard = DesignStandard::Railway;
};

// The lap length in millimetres, a whole multiple of 10, for a bar of diameter `db`
// centimetres. The user method is not computed: any method but General uses the formula.
// Nothing when the inputs cannot give a length: fck or fy outside the 16-bit range, fck
// rounding to 0 or below, or, under the formula, a cover or spacing of 0 or below.
std::optional<double> LapLengthOf(const LapInputs& in, float db, BarPosition position);

// Fourteen lap boxes or user-table entries: general 13 ... 32, then top 13 ... 32.
inline constexpr int kLapEntries = 14;
template <typename T>
using LapTable = std::array<T, kLapEntries>;

// Every size in both positions; nothing when any of them cannot be computed.
std::optional<LapTable<double>> ComputeLapTable(const LapInputs& in);

// The lap table the user types and keeps under "사용자 정의", with whether the boxes show it.
struct UserLapTable {
    LapTable<std::int16_t> values{};
    bool shown = false;

    // The boxes take back what they show: only while they show the user table. A box
    // whose number does not fit 16 bits leaves its entry as it was.
    void Store(const LapTable<QString>& boxes);
};

// What the fourteen boxes show after a refresh: the user table under the user method
// (marking it shown), else the computed table (marking it not shown). Nothing when the
// inputs cannot be computed: the boxes keep their values and the mark stays as it was.
std::optional<LapTable<QString>> RefreshedLapBoxes(const LapInputs& in, UserLapTable& user);

// What the boxes show when the window opens: the refreshed boxes, or, when the inputs read
// from the settings cannot be computed, the table of the default inputs (there is no table
// yet to keep).
LapTable<QString> OpeningLapBoxes(const LapInputs& in, UserLapTable& user);

}  // namespace rebar
