#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;

namespace ui {

class FlexGridModel;
class FlexGridView;

// A grid of text cells in the manner of the hierarchical flex grid the tool windows were
// built on. Cells are addressed (row, column) from 0 over the whole grid, fixed cells
// included; fixed rows and columns are drawn as headers and do not scroll. Sizes and places
// are in twips.
//
// At most one fixed row and one fixed column (what the tool windows use); the corner cell
// (0, 0) shows when both are fixed.
class FlexGrid : public QWidget {
public:
    // Sort kinds.
    static constexpr int SortGenericAscending = 1;
    static constexpr int SortGenericDescending = 2;
    static constexpr int SortNumericDescending = 4;
    static constexpr int SortStringNoCaseDescending = 6;

    // Alignments (ColAlignment, ColAlignmentFixed): left / centre / right, each top, centre
    // or bottom: 0-2 left, 3-5 centre, 6-8 right; 9 general (texts left, numbers right).
    static constexpr int AlignLeftCenter = 1;
    static constexpr int AlignCenterCenter = 4;
    static constexpr int AlignRightCenter = 7;
    static constexpr int AlignGeneral = 9;

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Growing adds empty rows / columns at the end; shrinking drops them. Rows and Cols
    // are at least the fixed counts, and at least 1 (a grid of the header row alone).
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int fixedRows);  // 0 or 1
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int fixedCols);  // 0 or 1

    // The current cell; setting it fires LeaveCell / EnterCell when it changes, and
    // collapses the row selection to the new row.
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    // The other end of the row selection (equals Row when one row is selected).
    int RowSel() const { return rowSel_; }
    void setRowSel(int rowSel);

    // Cell text. Out of the grid: TextMatrix throws std::out_of_range, as the grid itself
    // reported an invalid subscript.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Empties every cell, fixed cells included; the size stays.
    void Clear();
    // Sorts the non-fixed rows by the column Col (see the Sort kinds); stable, so rows with
    // equal keys keep their order. Generic: cells that read as numbers compare by value and
    // come before texts, texts compare by their characters; descending reverses that.
    // Numeric: texts count as 0. Other kinds throw std::invalid_argument.
    void Sort(int how);

    // Deletes row `row` (not a fixed row; std::out_of_range otherwise).
    void RemoveItem(int row);
    // Inserts a row at `row` (Rows: at the end) with the tab-separated texts of `item`.
    void AddItem(const QString& item, int row);

    // Twips.
    double ColWidth(int col) const;
    void setColWidth(int col, double twips);
    double RowHeight(int row) const;
    void setRowHeight(int row, double twips);
    // The height new rows get (and every row, when set).
    double RowHeightMin() const { return rowHeightMin_; }
    void setRowHeightMin(double twips);
    // Left edge of the column / top edge of the row inside the grid, after scrolling.
    double ColPos(int col) const;
    double RowPos(int row) const;

    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int ColAlignmentFixed(int col) const;
    void setColAlignmentFixed(int col, int alignment);

    // The grid's place in its parent, twips.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    bool Visible() const { return isVisible(); }
    void SetFocus();

    // Events; a click on a cell sets Row and Col first.
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(int code)> KeyPress;  // the character's code (13 Enter, 8 Backspace)
    std::function<void()> EnterCell;
    std::function<void()> LeaveCell;
    std::function<void()> SelChange;

    // The view the grid is drawn in (tests click its cells).
    QWidget* viewport() const;
    // Presses a cell as the user would with the mouse (Click, and DblClick when `twice`).
    void clickCell(int row, int col, bool twice = false);

private:
    friend class FlexGridModel;
    friend class FlexGridView;

    void checkCell(int row, int col, const char* what) const;
    void setCurrent(int row, int col, bool fromView);
    void syncViewCurrent();
    void applyRowHeights();
    void applyColWidths();
    void resetModel();
    void updateCorner();
    Qt::Alignment alignmentFor(int row, int col) const;

    std::vector<std::vector<QString>> cells_;  // [row][col]
    std::vector<double> colWidths_;
    std::vector<double> rowHeights_;
    std::vector<int> colAlign_;
    std::vector<int> colAlignFixed_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    int rowSel_ = 1;
    double rowHeightMin_ = 240;
    bool syncing_ = false;

    FlexGridModel* model_ = nullptr;
    FlexGridView* view_ = nullptr;
    QLabel* corner_ = nullptr;
};

}  // namespace ui
