/*
 * Each cell read and write is forwarded to the sheet at the stored row and column. A Range shares
 * ownership of its sheet, so the sheet lives at least as long as any Range taken from it.
 */
#include "platform/excel/Range.h"

#include "platform/excel/ExcelError.h"
#include "platform/excel/Worksheet.h"

namespace excel {

Range::Range(std::shared_ptr<Worksheet> sheet, int row, int column)
    : sheet_(std::move(sheet)), row_(row), column_(column) {
    // The coordinates go through the sheet's own check once, here, before any accessor uses them.
    Worksheet::checkCell(row_, column_);
}

QVariant Range::Value() const { return sheet_->value(row_, column_); }

void Range::setValue(const QVariant& value) const { sheet_->setValue(row_, column_, value); }

QString Range::Text() const { return sheet_->text(row_, column_); }

QString Range::NumberFormat() const { return sheet_->numberFormat(row_, column_); }

void Range::setNumberFormat(const QString& format) const { sheet_->setNumberFormat(row_, column_, format); }

Range Range::Offset(int rows, int columns) const {
    // Checked in 64 bits so that huge offsets fail instead of wrapping round.
    const long long row = static_cast<long long>(row_) + rows;
    const long long column = static_cast<long long>(column_) + columns;
    // Row 3 with Offset(-5, 0) gives -2 and throws. Offsets near the int limit produce a 64-bit
    // sum past MaxRows instead of a wrapped value.
    if (row < 1 || row > Worksheet::MaxRows || column < 1 || column > Worksheet::MaxColumns) {
        throw Error(Error::Kind::OutOfSheet, QStringLiteral("Offset(%1, %2) from row %3, column %4 leaves the sheet")
                                                 .arg(rows)
                                                 .arg(columns)
                                                 .arg(row_)
                                                 .arg(column_));
    }
    return Range(sheet_, static_cast<int>(row), static_cast<int>(column));
}

void Range::Select() const { sheet_->select(row_, column_); }

bool Range::operator==(const Range& other) const {
    // Equality compares the sheet pointer, not the contents, so cells at the same place on two
    // equal-looking sheets differ.
    return sheet_ == other.sheet_ && row_ == other.row_ && column_ == other.column_;
}

}  // namespace excel
