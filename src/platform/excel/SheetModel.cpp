/*
 * Shows a worksheet in Qt item views, turning 0-based indices into the sheet's 1-based cells.
 * measure sizes the grid from the dump's used area and the cursor, plus a margin, within minimums
 * and the sheet's limits. setSheet resets the model to that size, while refresh only grows it and
 * then marks every cell changed. Display shows the formatted text, and editing shows and accepts
 * raw values.
 */
#include "platform/excel/SheetModel.h"

#include "platform/excel/CsvFile.h"
#include "platform/excel/Worksheet.h"

#include <algorithm>

namespace excel {

SheetModel::SheetModel(QObject* parent) : QAbstractTableModel(parent) {}

void SheetModel::setSheet(std::shared_ptr<Worksheet> sheet) {
    beginResetModel();
    sheet_ = std::move(sheet);
    // The size is measured between the reset signals, so views read it only after endResetModel.
    measure(rows_, columns_);
    endResetModel();
}

void SheetModel::measure(int& rows, int& columns) const {
    int usedRows = 0, usedColumns = 0;
    if (sheet_) {
        const QString shown = sheet_->dump();
        if (!shown.isEmpty()) {
            const QStringList lines = shown.split(QLatin1Char('\n'));
            usedRows = static_cast<int>(lines.size());
            for (const QString& line : lines)
                usedColumns = std::max(usedColumns, static_cast<int>(line.count(QLatin1Char('\t'))) + 1);
        }
    }
    // The active cell is always on the grid, wherever a tool put it.
    if (sheet_) {
        usedRows = std::max(usedRows, sheet_->cursor().first);
        usedColumns = std::max(usedColumns, sheet_->cursor().second);
    }
    // An empty sheet still gets the minimum grid, and a used one keeps blank margin rows and
    // columns past its last used cell.
    rows = std::min(Worksheet::MaxRows, std::max(kMinimumRows, usedRows + kMarginRows));
    columns = std::min(Worksheet::MaxColumns, std::max(kMinimumColumns, usedColumns + kMarginColumns));
}

void SheetModel::refresh() {
    int rows = 0, columns = 0;
    measure(rows, columns);
    // The grid only grows while it is shown, so the user's place in it stays.
    if (rows > rows_) {
        // New rows are appended after the current last one, so existing indices stay valid.
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
    if (columns > columns_) {
        beginInsertColumns({}, columns_, columns - 1);
        columns_ = columns;
        endInsertColumns();
    }
    // refresh has no record of which cells changed, so the whole grid is marked.
    emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1), {Qt::DisplayRole, Qt::EditRole});
}

int SheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int SheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (!sheet_ || !index.isValid()) return {};
    const int row = index.row() + 1, column = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole: return sheet_->text(row, column);
    case Qt::EditRole: {
        const QVariant value = sheet_->value(row, column);
        // A number is edited in its 15-digit form, not its formatted text, so a cell shown as
        // 1,234.50 edits as 1234.5.
        if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
        return value.toString();
    }
    case Qt::TextAlignmentRole: {
        const QVariant value = sheet_->value(row, column);
        const bool number = value.isValid() && value.typeId() != QMetaType::QString;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    default: return {};
    }
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!sheet_ || !index.isValid() || role != Qt::EditRole) return false;
    // Typed text goes through cellValueOf, so "42" is stored as a number and an empty edit clears
    // the cell.
    sheet_->setValue(index.row() + 1, index.column() + 1, cellValueOf(value.toString()));
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    return orientation == Qt::Horizontal ? columnName(section + 1) : QString::number(section + 1);
}

QString SheetModel::columnName(int column) {
    QString name;
    // Bijective base 26: 1 is A, 26 is Z, 27 is AA and 703 is AAA.
    for (int n = column; n > 0; n = (n - 1) / 26) name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

}  // namespace excel
