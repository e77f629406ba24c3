#pragma once

// The steel schedule editor: a grid of steel items with a cell editor laid over it, the
// Enter direction, help lines for the current column, the table settings, row commands,
// and Clear, View, Draw, Open, Save and Exit. The window is loaded once and only hidden
// afterwards, so the schedule lives as long as the program.

#include "civil/ScheduleCells.h"
#include "civil/SteelSummary.h"
#include "civil/SteelWeighing.h"

#include "forms/ToolForm.h"

#include <QLineEdit>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace civil {

// The text box laid over a grid cell while it is edited.
class CellEditor : public QLineEdit {
public:
    explicit CellEditor(QWidget* parent) : QLineEdit(parent) {}
    // Enter (13) and Esc (27); other keys are ordinary typing.
    std::function<void(int code)> KeyPress;
    std::function<void()> LostFocus;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// The schedule cells of a flex grid.
class FlexGridCells : public ScheduleCells {
public:
    explicit FlexGridCells(ui::FlexGrid& grid) : grid_(grid) {}
    int Rows() const override;
    void setRows(int rows) override;
    QString TextMatrix(int row, int col) const override;
    void setTextMatrix(int row, int col, const QString& text) override;
    void RemoveItem(int row) override;
    void InsertBlankRow(int row) override;

private:
    ui::FlexGrid& grid_;
};

class Frm강재료표 : public forms::ToolForm {
public:
    Frm강재료표();

    ui::FlexGrid* Grid = nullptr;
    CellEditor* TxtInput = nullptr;
    QWidget* Pic옵션 = nullptr;
    QGroupBox* Frame엔터 = nullptr;
    QRadioButton* Opt오른쪽으로 = nullptr;
    QRadioButton* Opt아래로 = nullptr;
    QGroupBox* Frame도움말 = nullptr;
    QLineEdit* Txt도움말1 = nullptr;
    QLineEdit* Txt도움말2 = nullptr;
    QLineEdit* Txt도움말3 = nullptr;
    QGroupBox* Frame도면설정 = nullptr;
    QLabel* Lbl스케일 = nullptr;
    QLineEdit* Txt스케일 = nullptr;
    QLabel* Lbl글자크기 = nullptr;
    QLineEdit* Txt글자크기 = nullptr;
    QLabel* Lbl줄간격 = nullptr;
    QLineEdit* Txt줄간격 = nullptr;
    QLabel* Lbl줄갯수 = nullptr;
    QLineEdit* Txt줄갯수 = nullptr;
    QPushButton* Cmd한칸삭제 = nullptr;
    QPushButton* Cmd한줄삭제 = nullptr;
    QPushButton* Cmd한줄삽입 = nullptr;
    QPushButton* CmdClear = nullptr;
    QPushButton* CmdView = nullptr;
    QPushButton* CmdDraw = nullptr;
    QPushButton* CmdOpen = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdExit = nullptr;

    // The cell the editor was last opened over.
    std::int16_t EditRow = 0;
    std::int16_t EditColumn = 0;
    // Ditto marks of plates and bolts in the summary resolve to these; they carry over
    // from one summary to the next.
    RememberedMaterials Remembered;

    void Form_Load() override;
    void Form_Resize();

    void Grid_DblClick();
    void Grid_KeyPress(int code);
    void Grid_EnterCell();
    void Grid_LeaveCell();
    void Grid_SelChange();
    void TxtInput_KeyPress(int code);
    // Commits the editor's text (when it is shown) and weighs the grid's current row.
    void TxtInput_LostFocus();
    void Opt아래로_Click();
    void Opt오른쪽으로_Click();
    void Txt줄간격_Change();

    void Cmd한칸삭제_Click();
    void Cmd한줄삭제_Click();
    void Cmd한줄삽입_Click();
    // False when the user kept the schedule (Cancel).
    bool CmdClear_Click();
    void CmdOpen_Click();
    void CmdSave_Click();
    void CmdView_Click();
    void CmdDraw_Click();
    void CmdExit_Click();

    // The summary into the summary window's grids and total label; its plate paint area.
    void BuildSteelSummary();
    void ComputePlatePaintArea();

    ScheduleCells& Cells() { return *cells_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void PlaceEditor();
    void OpenEditor(const QString& text);
    // The queued cursor move after Enter: down or right, or to the next row's size text.
    void MoveAfterEnter(int column);
    void MoveCursor(int rows, int columns);
    bool DownwardEnter() const;

    // Says, once per program run, which table lines were passed over for their weight.
    void NoteRefusedTableLines(const std::vector<RefusedTableLine>& refused);

    std::unique_ptr<FlexGridCells> cells_;
    // While a file is opened: the rows whose weighing reports, and the table notes, for one
    // message after the last row instead of a box per row.
    std::vector<ReportedRow>* openReport_ = nullptr;
    QStringList* openNotes_ = nullptr;
    std::set<RefusedTableLine> notedTableLines_;
    bool committing_ = false;
    int commits_ = 0;
};

}  // namespace civil
