#pragma once

#include "platform/excel/Range.h"

#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <utility>

namespace excel {

// One sheet of cells. Rows and columns count from 1.
class Worksheet : public std::enable_shared_from_this<Worksheet> {
public:
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;

    explicit Worksheet(QString name);

    QString Name() const { return name_; }
    // Fails OutOfSheet for a cell outside the sheet.
    Range Cells(int row, int column);
    // The cell at the sheet's cursor (A1 in a new sheet).
    Range ActiveCell();

    // Cell storage behind Range; row and column are checked by the caller.
    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant& value);
    QString text(int row, int column) const;
    QString numberFormat(int row, int column) const;
    void setNumberFormat(int row, int column, const QString& format);
    void select(int row, int column);
    std::pair<int, int> cursor() const { return cursor_; }

    // The displayed texts of the used area (A1 to the last row and column holding a value),
    // one line per row, cells separated by tabs. For tests and the workbook window.
    QString dump() const;

    // Throws OutOfSheet unless 1 <= row <= MaxRows and 1 <= column <= MaxColumns.
    static void checkCell(int row, int column);

private:
    struct Cell {
        QVariant value;
        QString format;
    };
    QString name_;
    std::map<std::pair<int, int>, Cell> cells_;
    std::pair<int, int> cursor_{1, 1};
};

}  // namespace excel
