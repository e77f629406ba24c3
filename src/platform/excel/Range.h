#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace excel {

class Worksheet;

// One cell of a sheet, as the tools address it: from the active cell by offsets, or by
// Cells(row, column). A Range stays valid as long as its sheet lives.
class Range {
public:
    Range(std::shared_ptr<Worksheet> sheet, int row, int column);

    // The stored value: a text stays a text (no conversion to a number, blanks kept), a
    // number stays a number; an empty cell is an invalid QVariant.
    QVariant Value() const;
    void setValue(const QVariant& value) const;
    // The value as the sheet displays it: numbers through the cell's number format, texts
    // as stored, an empty cell "".
    QString Text() const;
    QString NumberFormat() const;
    void setNumberFormat(const QString& format) const;

    // The cell `rows` down and `columns` right; fails OutOfSheet past the sheet's edges.
    Range Offset(int rows, int columns) const;
    int Row() const { return row_; }
    int Column() const { return column_; }
    // Moves the sheet's cursor here: the next ActiveCell is this cell.
    void Select() const;

    Worksheet& sheet() const { return *sheet_; }
    bool operator==(const Range& other) const;

private:
    std::shared_ptr<Worksheet> sheet_;
    int row_;
    int column_;
};

}  // namespace excel
