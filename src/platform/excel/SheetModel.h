#pragma once

#include <QAbstractTableModel>

#include <memory>

namespace excel {

class Worksheet;

// A worksheet as a grid: its used area (and the active cell) with a margin of empty cells to
// type into, the displayed texts, numbers to the right, and typed texts stored as cells
// (cellValueOf).
class SheetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kMinimumRows = 100;
    static constexpr int kMinimumColumns = 26;
    static constexpr int kMarginRows = 50;
    static constexpr int kMarginColumns = 10;

    explicit SheetModel(QObject* parent = nullptr);

    void setSheet(std::shared_ptr<Worksheet> sheet);
    const std::shared_ptr<Worksheet>& sheet() const { return sheet_; }
    // Takes in what changed in the sheet meanwhile (the tools write cells directly).
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // "A" for column 1, "Z" for 26, "AA" for 27.
    static QString columnName(int column);

private:
    void measure(int& rows, int& columns) const;

    std::shared_ptr<Worksheet> sheet_;
    int rows_ = kMinimumRows;
    int columns_ = kMinimumColumns;
};

}  // namespace excel
