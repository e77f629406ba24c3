/*
 * Stores a sheet sparsely, as a map from (row, column) to value and number format, so only cells
 * given a value or a format take an entry. The cursor starts at A1 and moves only through select,
 * which checks bounds.
 */
#include "platform/excel/Worksheet.h"

#include "platform/excel/ExcelError.h"
#include "platform/excel/NumberFormat.h"

#include <QStringList>
#include <algorithm>

namespace excel {
namespace {

// Only these numeric types are shown through the number format; a bool, or a string holding
// digits, is shown with toString.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
    }
}

}  // namespace

Worksheet::Worksheet(QString name) : name_(std::move(name)) {}

void Worksheet::checkCell(int row, int column) {
    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns) {
        throw Error(Error::Kind::OutOfSheet,
                    QStringLiteral("row %1, column %2 is outside the sheet").arg(row).arg(column));
    }
}

// shared_from_this requires the sheet to be owned by a shared_ptr, as Workbook holds them.
Range Worksheet::Cells(int row, int column) { return Range(shared_from_this(), row, column); }

Range Worksheet::ActiveCell() { return Range(shared_from_this(), cursor_.first, cursor_.second); }

QVariant Worksheet::value(int row, int column) const {
    const auto it = cells_.find({row, column});
    return it == cells_.end() ? QVariant() : it->second.value;
}

void Worksheet::setValue(int row, int column, const QVariant& value) {
    Cell& cell = cells_[{row, column}];
    cell.value = value;
    // An emptied cell without a format of its own is no longer part of the used area.
    if (!value.isValid() && cell.format.isEmpty()) cells_.erase({row, column});
}

QString Worksheet::text(int row, int column) const {
    const auto it = cells_.find({row, column});
    if (it == cells_.end() || !it->second.value.isValid()) return {};
    const QVariant& value = it->second.value;
    // A number is formatted with the cell's own format string, which may be empty.
    if (isNumber(value)) return formatNumber(value.toDouble(), it->second.format);
    return value.toString();
}

QString Worksheet::numberFormat(int row, int column) const {
    const auto it = cells_.find({row, column});
    // Cells without an entry, or with an empty format, read as "General".
    return it == cells_.end() || it->second.format.isEmpty() ? QStringLiteral("General") : it->second.format;
}

void Worksheet::setNumberFormat(int row, int column, const QString& format) { cells_[{row, column}].format = format; }

void Worksheet::select(int row, int column) {
    checkCell(row, column);
    cursor_ = {row, column};
}

QString Worksheet::dump() const {
    int lastRow = 0;
    int lastColumn = 0;
    for (const auto& [at, cell] : cells_) {
        // A cell holding only a format does not extend the dumped area.
        if (!cell.value.isValid()) continue;
        lastRow = std::max(lastRow, at.first);
        lastColumn = std::max(lastColumn, at.second);
    }
    QStringList lines;
    for (int row = 1; row <= lastRow; ++row) {
        QStringList cells;
        // Empty cells inside the area give empty fields, so every line has lastColumn fields; an
        // empty sheet dumps as an empty string.
        for (int column = 1; column <= lastColumn; ++column) cells << text(row, column);
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n');
}

}  // namespace excel
