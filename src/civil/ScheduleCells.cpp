/*
 * Keeps the schedule's cells as a header row followed by rows of text, together with the helpers
 * that read them. A table never has fewer than one row, and data rows are inserted before the last
 * row. WholeNumber turns a cell's text into a whole value and accepts comma grouping.
 */
#include "civil/ScheduleCells.h"

#include "host/NumberText.h"

#include <stdexcept>

namespace civil {

// Starts with the header row and one blank row, so a new table has two rows.
ScheduleTable::ScheduleTable() {
    Row header;
    for (int c = 0; c < ScheduleColumns; ++c) header[c] = ScheduleHeaders()[c];
    rows_.push_back(header);
    rows_.push_back(Row{});
}

// The row count never drops below one, so the header row survives; growing adds empty rows at the
// end and shrinking drops rows from the end.
void ScheduleTable::setRows(int rows) { rows_.resize(static_cast<std::size_t>(std::max(rows, 1))); }

QString ScheduleTable::TextMatrix(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= ScheduleColumns) throw std::out_of_range("schedule cell");
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void ScheduleTable::setTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= Rows() || col < 0 || col >= ScheduleColumns) throw std::out_of_range("schedule cell");
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
}

// Row 0, the header, cannot be removed.
void ScheduleTable::RemoveItem(int row) {
    if (row < 1 || row >= Rows()) throw std::out_of_range("schedule row");
    rows_.erase(rows_.begin() + row);
}

// Inserting at Rows() appends; row 0 is refused, so the header stays first.
void ScheduleTable::InsertBlankRow(int row) {
    if (row < 1 || row > Rows()) throw std::out_of_range("schedule row");
    rows_.insert(rows_.begin() + row, Row{});
}

// Inserts just before the last row, which therefore stays the last row.
void ScheduleTable::AddDataRow(const Row& row) { rows_.insert(rows_.end() - 1, row); }

const std::array<QString, ScheduleColumns>& ScheduleHeaders() {
    static const std::array<QString, ScheduleColumns> headers = {
        QStringLiteral("구  분"), QStringLiteral("규  격 (㎜)"), QStringLiteral("길이 (㎜)"), QStringLiteral("수  량"),
        QStringLiteral("재  질"), QStringLiteral("비  고"),      QStringLiteral("중량 (kg)"),
    };
    return headers;
}

// Adds an empty row whenever the last row's size column has text.
void KeepBlankLastRow(ScheduleCells& cells) {
    if (!cells.TextMatrix(cells.LastRow(), ColSize).isEmpty()) cells.setRows(cells.Rows() + 1);
}

bool IsSectionPrefix(const QString& prefix) {
    static const QString prefixes[] = {QStringLiteral("H-"), QStringLiteral("I-"), QStringLiteral("[-"),
                                       QStringLiteral("L-"), QStringLiteral("C-"), QStringLiteral("CT"),
                                       QStringLiteral("LH")};
    for (const QString& p : prefixes)
        if (prefix == p) return true;
    return false;
}

// Empty text gives 0. Text the strict parse rejects has its commas removed and then goes through
// the leading-number parse, so 1,234 becomes 1234. The value is then formatted with the pattern #
// and parsed back, which yields a whole number.
float WholeNumber(const QString& text) {
    if (text.isEmpty()) return 0;
    double value = 0;
    try {
        value = host::ParseNumberStrict<double>(text);
    } catch (const host::NumberError&) {
        QString digits = text;
        value = host::ParseLeadingNumber(digits.remove(u','));
    }
    return static_cast<float>(host::ParseLeadingNumber(host::FormatByPattern(value, QStringLiteral("#"))));
}

}  // namespace civil
