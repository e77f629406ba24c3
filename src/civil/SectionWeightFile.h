#pragma once

// The section unit-weight tables of the program folder. Each line holds the size key in
// characters 1 to 16 (sizes joined by a capital "X", padded with blanks) and the unit weight
// in kilograms per metre in characters 17 to 21; the rest of a line is not read, so a table
// may name its source there. Lines whose key does not match are passed over.

#include <QString>

#include <optional>

namespace civil {

inline const QString BeamTable = QStringLiteral("강재-Beam.stw");
inline const QString LightHTable = QStringLiteral("강재-경량H.stw");
inline const QString AngleTable = QStringLiteral("강재-angle.stw");

// The table that a section prefix (the size text's first two characters) is looked up in:
// "H-" and "I-" the beam table, "LH" the light-H table, every other prefix the angle table.
QString SectionTableFor(const QString& prefix);

// The unit weight of the first line of the table at `path` whose key, trimmed, equals
// `key` exactly; nullopt when no line matches or the table cannot be read. The table is read
// afresh at every call, so an edited table counts at once.
std::optional<double> SectionUnitWeight(const QString& path, const QString& key);

}  // namespace civil
