#pragma once

// The section unit-weight tables of the program folder. Each line holds the size key in
// characters 1 to 16 (sizes joined by a capital "X", padded with blanks) and the unit weight
// in kilograms per metre in characters 17 to 21; the rest of a line is not read, so a table
// may name its source there. Lines whose key does not match are passed over.

#include <QString>

#include <optional>
#include <vector>

namespace civil {

inline const QString BeamTable = QStringLiteral("강재-Beam.stw");
inline const QString LightHTable = QStringLiteral("강재-경량H.stw");
inline const QString AngleTable = QStringLiteral("강재-angle.stw");

// The table that a section prefix (the size text's first two characters) is looked up in:
// "H-" and "I-" the beam table, "LH" the light-H table, every other prefix the angle table.
QString SectionTableFor(const QString& prefix);

// The largest unit weight a table line may give: what five characters write without an
// exponent. A larger one ("1e308") is a damaged line, not a section.
inline constexpr double MaxSectionUnitWeight = 99999.0;

// What a table gives for one size key.
struct SectionLookup {
    // The unit weight of the first line whose key matches and whose weight is usable.
    std::optional<double> unitWeight;
    // Lines (counted from 1) whose key matched but whose weight was not a positive number
    // up to MaxSectionUnitWeight (NaN, 1e308, a negative weight): they were not taken.
    std::vector<int> refusedLines;
};

// Looks `key` up in the table at `path`: lines whose key, trimmed, equals `key` exactly, in
// order; the first with a usable weight gives it. Nothing found when no line matches or the
// table cannot be read. The table is read afresh at every call, so an edited table counts
// at once.
SectionLookup LookUpSection(const QString& path, const QString& key);

// The unit weight LookUpSection finds, without the lines it refused.
std::optional<double> SectionUnitWeight(const QString& path, const QString& key);

// The note that names a refused table line, for the message line or a message box.
QString RefusedLineNote(const QString& path, int line);

}  // namespace civil
