#include "civil/SectionWeightFile.h"

#include "host/Cp949File.h"
#include "host/NumberText.h"
#include "host/VbString.h"

#include <QDir>

#include <cmath>

namespace civil {

QString SectionTableFor(const QString& prefix) {
    if (prefix == QStringLiteral("H-") || prefix == QStringLiteral("I-")) return BeamTable;
    if (prefix == QStringLiteral("LH")) return LightHTable;
    return AngleTable;
}

SectionLookup LookUpSection(const QString& path, const QString& key) {
    SectionLookup found;
    QStringList lines;
    try {
        lines = host::ReadCp949Lines(path);
    } catch (const host::FileError&) {
        // A missing or unreadable table finds nothing; the row then reports its size text.
        return found;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (host::Trim(host::Left(line, 16)) != key) continue;
        const double weight = host::ParseLeadingNumber(host::Mid(line, 17, 5));
        if (std::isfinite(weight) && weight > 0 && weight <= MaxSectionUnitWeight) {
            found.unitWeight = weight;
            break;
        }
        found.refusedLines.push_back(static_cast<int>(i + 1));
    }
    return found;
}

std::optional<double> SectionUnitWeight(const QString& path, const QString& key) {
    return LookUpSection(path, key).unitWeight;
}

QString RefusedLineNote(const QString& path, int line) {
    return QStringLiteral("단위중량표 %1 의 %2번째 줄: 단위중량이 0보다 크고 %3 이하인 수가 아니어서 쓰지 않았습니다.")
        .arg(QDir::toNativeSeparators(path))
        .arg(line)
        .arg(host::FormatGeneral(MaxSectionUnitWeight));
}

}  // namespace civil
