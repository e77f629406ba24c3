#include "civil/SteelWeighing.h"

#include "civil/SectionWeightFile.h"

#include "host/NumberText.h"
#include "host/VbString.h"

#include <QDir>

namespace civil {

namespace {

const QString kWeightPattern = QStringLiteral("#,###");

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

qsizetype FirstCross(const QString& sizeText) {
    for (qsizetype i = 0; i < sizeText.size(); ++i)
        if (sizeText[i] == u'x' || sizeText[i] == u'X') return i;
    return -1;
}

WeighResult WeighSection(ScheduleCells& cells, int row, const QString& sizeText, float length, float quantity,
                         const QString& tableFolder, std::vector<RefusedTableLine>* refused) {
    cells.setTextMatrix(row, ColWeight, QString());
    const QString prefix = host::Left(sizeText, 2);
    const bool longPrefix = prefix == QStringLiteral("CT") || prefix == QStringLiteral("LH");
    const QString key = host::UCase(host::Mid(sizeText, longPrefix ? 4 : 3));
    const QString table = QDir(tableFolder).filePath(SectionTableFor(prefix));
    const SectionLookup lookup = LookUpSection(table, key);
    if (refused)
        for (int line : lookup.refusedLines) refused->push_back({table, line});
    if (const std::optional<double> unitWeight = lookup.unitWeight) {
        const double weight = static_cast<double>(length) * *unitWeight * static_cast<double>(quantity) / 1000.0;
        cells.setTextMatrix(row, ColWeight, host::FormatByPattern(weight, kWeightPattern));
        cells.setTextMatrix(row, ColMaterial, AutomaticMaterial(cells, row));
    }
    if (length < 10) return WeighResult::LengthTooSmall;
    if (cells.TextMatrix(row, ColWeight).isEmpty()) return WeighResult::SpecNotFound;
    return WeighResult::Weighed;
}

WeighResult WeighPlate(ScheduleCells& cells, int row, const QString& sizeText, float length, float quantity) {
    const qsizetype cross = FirstCross(sizeText);
    if (cross < 0 || cross == sizeText.size() - 1) return WeighResult::PlateSpecError;
    const float width = static_cast<float>(host::ParseLeadingNumber(sizeText.left(cross)));
    const float thickness = static_cast<float>(host::ParseLeadingNumber(sizeText.mid(cross + 1)));
    const double product = static_cast<double>(width) * thickness * length * quantity * 7850.0;
    cells.setTextMatrix(row, ColWeight, host::FormatByPattern(product / 1e9, kWeightPattern));
    return WeighResult::Weighed;
}

}  // namespace

void CommitEdit(ScheduleCells& cells, int editRow, int editColumn, int currentColumn, const QString& text) {
    if (currentColumn == ColMaterial) {
        QString material = text;
        if (material.startsWith(u'4') || material.startsWith(u'5')) material.prepend(QStringLiteral("SM"));
        cells.setTextMatrix(editRow, editColumn, host::UCase(host::Trim(material)));
    } else {
        cells.setTextMatrix(editRow, editColumn, host::Trim(text));
    }
    KeepBlankLastRow(cells);
}

WeighResult WeighRow(ScheduleCells& cells, int row, const QString& tableFolder,
                     std::vector<RefusedTableLine>* refused) {
    const QString sizeText = cells.TextMatrix(row, ColSize);
    const QString lengthText = cells.TextMatrix(row, ColLength);
    const QString quantityText = cells.TextMatrix(row, ColQuantity);
    const float length = static_cast<float>(host::ParseLeadingNumber(lengthText));
    const float quantity = static_cast<float>(host::ParseLeadingNumber(quantityText));
    if (sizeText.isEmpty() || lengthText.isEmpty() || quantityText.isEmpty() || length * quantity <= 0) {
        cells.setTextMatrix(row, ColWeight, QString());
        return WeighResult::Emptied;
    }
    if (IsDigit(sizeText[0])) return WeighPlate(cells, row, sizeText, length, quantity);
    if (IsSectionPrefix(host::Left(sizeText, 2)))
        return WeighSection(cells, row, sizeText, length, quantity, tableFolder, refused);
    return WeighResult::Kept;
}

std::optional<ui::MessageBoxRequest> WeighMessage(WeighResult result, const QString& sizeText) {
    switch (result) {
    case WeighResult::LengthTooSmall:
        return ui::MessageBoxRequest{
            .text = QStringLiteral("  길이가 너무 작습니다   \r\n\r\n  mm 단위로 입력해 주십시오.  "),
            .title = QStringLiteral("길이 입력 에러")};
    case WeighResult::SpecNotFound:
        return ui::MessageBoxRequest{.text = QStringLiteral("  규격 입력에러  \r\n\r\n") + sizeText,
                                     .title = QStringLiteral("규격 입력 에러")};
    case WeighResult::PlateSpecError:
        return ui::MessageBoxRequest{.text = QStringLiteral("PLATE 입력에러\r\n\r\n") + sizeText,
                                     .title = QStringLiteral("입력에러")};
    default: return std::nullopt;
    }
}

std::optional<ui::MessageBoxRequest> OpenReportMessage(const QString& path, const std::vector<ReportedRow>& rows,
                                                       int listed) {
    if (rows.empty()) return std::nullopt;
    QString text = QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n") +
                   QStringLiteral("%1개 행에 입력에러가 있습니다.\r\n").arg(rows.size());
    int shown = 0;
    for (const ReportedRow& r : rows) {
        if (shown == listed) break;
        QString what;
        switch (r.result) {
        case WeighResult::LengthTooSmall: what = QStringLiteral("길이가 너무 작습니다 (mm 단위)"); break;
        case WeighResult::PlateSpecError: what = QStringLiteral("PLATE 입력에러"); break;
        default: what = QStringLiteral("규격 입력에러"); break;
        }
        text += QStringLiteral("\r\n%1행  %2  : %3").arg(r.row).arg(r.sizeText, what);
        ++shown;
    }
    if (rows.size() > static_cast<std::size_t>(shown))
        text += QStringLiteral("\r\n... 외 %1개 행").arg(rows.size() - static_cast<std::size_t>(shown));
    return ui::MessageBoxRequest{.text = text, .title = QStringLiteral("규격 입력 에러")};
}

bool SendsBackToSpec(WeighResult result) {
    return result == WeighResult::SpecNotFound || result == WeighResult::PlateSpecError;
}

QString AutomaticMaterial(const ScheduleCells& cells, int row) {
    if (row > 1) {
        const QString above = cells.TextMatrix(row - 1, ColSize);
        if (!above.isEmpty() && above[0] != u'B' && !IsDigit(above[0])) return DittoMark;
    }
    return QStringLiteral("SS400");
}

int ExpectedCrossCount(const QString& sizeText) {
    const QString prefix = host::Left(sizeText, 2);
    if (prefix == QStringLiteral("BO")) return -1;
    if (prefix == QStringLiteral("ST")) return 0;
    if (prefix == QStringLiteral("L-")) return 2;
    if (IsSectionPrefix(prefix)) return 3;
    return 1;
}

std::optional<ui::MessageBoxRequest> SpecCheck(const QString& sizeText) {
    if (sizeText.isEmpty()) return std::nullopt;
    const int expected = ExpectedCrossCount(sizeText);
    if (expected < 0) return std::nullopt;
    const auto count = sizeText.count(u'x') + sizeText.count(u'X');
    if (count == expected) return std::nullopt;
    return ui::MessageBoxRequest{.text = QStringLiteral("규격 입력 확인    \r\n\r\n") + sizeText + u' ',
                                 .title = QStringLiteral("입력오류"),
                                 .icon = ui::Icon::Information};
}

}  // namespace civil
