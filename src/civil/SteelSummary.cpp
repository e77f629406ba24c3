#include "civil/SteelSummary.h"

#include "host/NumberText.h"
#include "host/VbString.h"

#include <algorithm>
#include <iterator>

namespace civil {

namespace {

const QString kTotal = QStringLiteral("TOTAL");
const QString kSummaryPattern = QStringLiteral("#,###");

// While summing, cells hold plain number texts, as the grids did.
QString Plain(float value) { return host::FormatGeneralSigned(value); }
float Read(const QString& text) { return static_cast<float>(host::ParseLeadingNumber(text)); }

void Add(QString& cell, float value) { cell = Plain(Read(cell) + value); }

struct RowValues {
    QString division;
    QString sizeText;
    float length = 0;
    float quantity = 0;
    QString material;
    float weight = 0;
    QString head;
    QString prefix;
};

void AddToSection(SummaryRows& rows, const RowValues& v) {
    bool matched = false;
    for (auto& row : rows) {
        if (row[0] != v.sizeText) continue;
        Add(row[1], v.weight);
        matched = true;
    }
    if (!matched) rows.push_back({v.sizeText, Plain(v.weight)});
}

void AddToFastener(SummaryRows& rows, const QString& kind, const RowValues& v, const QString& material) {
    // "BOLT M20" 60 long is M20x60: the size follows the size text's first five characters.
    const QString key = host::Mid(v.sizeText, 6) + u'x' + host::FormatGeneral(v.length);
    bool matched = false;
    for (auto& row : rows) {
        if (!row[0].startsWith(kind) || row[1] != key) continue;
        Add(row[2], v.quantity);
        matched = true;
    }
    if (!matched) rows.push_back({kind, key, Plain(v.quantity), material});
}

void AddToPlate(SummaryRows& rows, const RowValues& v, QString& lastPlateMaterial) {
    QString material = v.material;
    if (material == DittoMark) {
        material = lastPlateMaterial;
    } else {
        lastPlateMaterial = material;
    }
    qsizetype cross = v.sizeText.indexOf(u'x');
    const qsizetype capital = v.sizeText.indexOf(u'X');
    if (cross < 0 || (capital >= 0 && capital < cross)) cross = capital;
    // A plate without an "x" has no thickness and stays out of the plate sums.
    if (cross < 0) return;
    const float thickness = Read(v.sizeText.mid(cross + 1));
    bool matched = false;
    for (auto& row : rows) {
        if (Read(row[0]) != thickness || row[1] != material) continue;
        Add(row[2], v.weight);
        matched = true;
    }
    if (!matched) rows.push_back({Plain(thickness), material, Plain(v.weight)});
}

void AddToDivision(SummaryRows& rows, const RowValues& v) {
    // Rows above the first division get a division row with no text, so every weight counts
    // in the total.
    if (!host::Trim(v.division).isEmpty() || rows.empty()) {
        rows.push_back({v.division, Plain(v.weight)});
        return;
    }
    Add(rows.back()[1], v.weight);
}

// Stable sorts of the data rows, as the grid sorts them; the TOTAL row is added afterwards,
// so it always stands below the data.
void SortTextDescending(SummaryRows& rows, std::size_t column) {
    std::stable_sort(rows.begin(), rows.end(), [column](const auto& a, const auto& b) {
        return QString::compare(a[column], b[column], Qt::CaseInsensitive) > 0;
    });
}

void SortNumberDescending(SummaryRows& rows, std::size_t column) {
    std::stable_sort(rows.begin(), rows.end(),
                     [column](const auto& a, const auto& b) { return Read(a[column]) > Read(b[column]); });
}

void AddTotal(SummaryRows& rows, std::size_t weightColumn, std::size_t columns) {
    float sum = 0;
    for (const auto& row : rows) sum += Read(row[weightColumn]);
    std::vector<QString> total(columns);
    total[0] = kTotal;
    total[weightColumn] = Plain(sum);
    rows.push_back(total);
}

void FormatColumn(SummaryRows& rows, std::size_t column) {
    for (auto& row : rows) row[column] = host::FormatByPattern(Read(row[column]), kSummaryPattern);
}

}  // namespace

SteelSummary BuildSteelSummary(const ScheduleCells& cells, RememberedMaterials& remembered) {
    SteelSummary summary;
    for (int r = 1; r <= cells.Rows() - 2; ++r) {
        RowValues v;
        v.division = cells.TextMatrix(r, ColDivision);
        v.sizeText = cells.TextMatrix(r, ColSize);
        v.length = WholeNumber(cells.TextMatrix(r, ColLength));
        v.quantity = WholeNumber(cells.TextMatrix(r, ColQuantity));
        v.material = host::Trim(cells.TextMatrix(r, ColMaterial));
        v.weight = WholeNumber(cells.TextMatrix(r, ColWeight));
        v.head = host::UCase(host::Left(v.sizeText, 1));
        v.prefix = host::UCase(host::Left(v.sizeText, 2));

        // Bolt and stud sizeTexts too short to hold a size are left out of their sums.
        const bool sized = v.sizeText.size() >= 5;
        if (IsSectionPrefix(v.prefix)) {
            AddToSection(summary.sections, v);
        } else if (v.prefix == QStringLiteral("BO") && sized) {
            if (v.material == DittoMark) {
                v.material = remembered.LastBoltMaterial;
            } else {
                remembered.LastBoltMaterial = v.material;
            }
            AddToFastener(summary.fasteners, QStringLiteral("BOLT"), v, v.material);
        } else if (v.prefix == QStringLiteral("ST") && sized) {
            AddToFastener(summary.fasteners, QStringLiteral("STUD"), v, v.material);
        }
        if (!v.head.isEmpty() && v.head[0] >= u'0' && v.head[0] <= u'9')
            AddToPlate(summary.plates, v, remembered.LastPlateMaterial);
        AddToDivision(summary.divisions, v);
    }

    SortTextDescending(summary.plates, 1);
    SortNumberDescending(summary.plates, 0);
    SortTextDescending(summary.fasteners, 1);
    SortTextDescending(summary.sections, 0);

    AddTotal(summary.plates, 2, 3);
    AddTotal(summary.sections, 1, 2);
    AddTotal(summary.divisions, 1, 2);
    FormatColumn(summary.plates, 2);
    FormatColumn(summary.sections, 1);
    FormatColumn(summary.divisions, 1);
    summary.totalWeightCaption =
        QStringLiteral("전체강중량   ") + summary.divisions.back()[1] + QStringLiteral(" (kg)");
    FormatColumn(summary.fasteners, 2);

    summary.paintAreaCaption =
        host::FormatByPattern(PlatePaintArea(summary.plates), kSummaryPattern) + QStringLiteral(" (m²)");
    return summary;
}

float PlatePaintArea(const SummaryRows& plates) {
    float area = 0;
    for (const auto& row : plates) {
        if (row[0] == kTotal) break;
        const float weight = WholeNumber(row[2]);
        const float thickness = WholeNumber(row[0]);
        if (thickness <= 0) continue;
        area += weight * 2 / (thickness * 7.85f);
    }
    return area;
}

}  // namespace civil
