#include "civil/SectionWeightFile.h"

#include "host/Cp949File.h"
#include "host/NumberText.h"
#include "host/VbString.h"

namespace civil {

QString SectionTableFor(const QString& prefix) {
    if (prefix == QStringLiteral("H-") || prefix == QStringLiteral("I-")) return BeamTable;
    if (prefix == QStringLiteral("LH")) return LightHTable;
    return AngleTable;
}

std::optional<double> SectionUnitWeight(const QString& path, const QString& key) {
    QStringList lines;
    try {
        lines = host::ReadCp949Lines(path);
    } catch (const host::FileError&) {
        // A missing or unreadable table finds nothing; the row then reports its size text.
        return std::nullopt;
    }
    for (const QString& line : lines) {
        if (host::Trim(host::Left(line, 16)) != key) continue;
        return host::ParseLeadingNumber(host::Mid(line, 17, 5));
    }
    return std::nullopt;
}

}  // namespace civil
