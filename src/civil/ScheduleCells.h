#pragma once

// The cells of the steel schedule: seven text columns, row 0 the header, the rows between
// the schedule's rows, and the last row always blank (a size text written there brings a new
// blank row). The editor window keeps them in its grid; the rules of the schedule work on
// this interface so that they run without a window.

#include <QString>

#include <array>
#include <vector>

namespace civil {

inline constexpr int ColDivision = 0;
inline constexpr int ColSize = 1;
inline constexpr int ColLength = 2;
inline constexpr int ColQuantity = 3;
inline constexpr int ColMaterial = 4;
inline constexpr int ColRemark = 5;
inline constexpr int ColWeight = 6;
inline constexpr int ScheduleColumns = 7;

// The material cell's ditto mark: the same material as the row above.
inline const QString DittoMark = QStringLiteral("\"");

class ScheduleCells {
public:
    virtual ~ScheduleCells() = default;
    virtual int Rows() const = 0;
    virtual void setRows(int rows) = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
    virtual void setTextMatrix(int row, int col, const QString& text) = 0;
    // Removes row `row` (never the header).
    virtual void RemoveItem(int row) = 0;
    // Inserts one blank row at `row`.
    virtual void InsertBlankRow(int row) = 0;

    // Rows 1 to Rows - 2.
    int DataRows() const { return Rows() > 2 ? Rows() - 2 : 0; }
    int LastRow() const { return Rows() - 1; }
};

// The schedule held in memory (tests, and the summary's snapshot).
class ScheduleTable : public ScheduleCells {
public:
    using Row = std::array<QString, ScheduleColumns>;

    // The header and the blank last row.
    ScheduleTable();

    int Rows() const override { return static_cast<int>(rows_.size()); }
    void setRows(int rows) override;
    QString TextMatrix(int row, int col) const override;
    void setTextMatrix(int row, int col, const QString& text) override;
    void RemoveItem(int row) override;
    void InsertBlankRow(int row) override;

    // Appends a data row above the blank last row.
    void AddDataRow(const Row& row);

private:
    std::vector<Row> rows_;
};

// The header texts of the editor's grid; the blanks inside them belong to them.
const std::array<QString, ScheduleColumns>& ScheduleHeaders();

// Reads a grid cell as a whole number: the text as a number (thousands separators
// allowed), rounded to a whole number; an empty or unreadable text gives 0.
float WholeNumber(const QString& text);

// A size text's first two characters that mark a section: "H-", "I-", "[-", "L-", "C-", "CT", "LH".
bool IsSectionPrefix(const QString& prefix);

// When the last row's size text is no longer empty, one blank row is appended.
void KeepBlankLastRow(ScheduleCells& cells);

}  // namespace civil
