/*
 * Holds a workbook's sheets in the order they were added, with the index of the active one. Sheets
 * are looked up by name, ignoring case, and activation records a sheet's position in that list.
 */
#include "platform/excel/Workbook.h"

#include "platform/excel/ExcelError.h"

namespace excel {

Workbook::Workbook(QString name) : name_(std::move(name)) { addSheet(); }

std::shared_ptr<Worksheet> Workbook::sheetNamed(const QString& name) const {
    for (const auto& sheet : sheets_) {
        if (sheet->Name().compare(name, Qt::CaseInsensitive) == 0) return sheet;
    }
    throw Error(Error::Kind::NoSuchSheet, QStringLiteral("no sheet named \"%1\"").arg(name));
}

std::shared_ptr<Worksheet> Workbook::addSheet(const QString& name) {
    QString chosen = name;
    // Numbering starts at the sheet count plus one and skips names already in use: with Sheet1 and
    // Sheet3 it tries Sheet3, then takes Sheet4.
    for (int n = static_cast<int>(sheets_.size()) + 1; chosen.isEmpty(); ++n) {
        const QString candidate = QStringLiteral("Sheet%1").arg(n);
        bool taken = false;
        for (const auto& sheet : sheets_) taken = taken || sheet->Name() == candidate;
        if (!taken) chosen = candidate;
    }
    sheets_.push_back(std::make_shared<Worksheet>(chosen));
    return sheets_.back();
}

void Workbook::activateSheet(const QString& name) {
    const std::shared_ptr<Worksheet> sheet = sheetNamed(name);
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        if (sheets_[i] == sheet) active_ = i;
    }
}

}  // namespace excel
