#pragma once

// The summary of the steel schedule: plate weights by thickness and material, section
// weights by size text, studs and bolts by size and length, weights by division, the total steel
// weight and the plates' paint area. A snapshot, refilled by the editor's "View".

#include "civil/SteelSummary.h"

#include "forms/ToolForm.h"

class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace civil {

class Frm강재료표View : public forms::ToolForm {
public:
    Frm강재료표View();

    QLabel* LblPlate = nullptr;
    ui::FlexGrid* Grid = nullptr;
    QLabel* Lbl형강 = nullptr;
    ui::FlexGrid* Grid형강 = nullptr;
    QLabel* Lbl볼트 = nullptr;
    ui::FlexGrid* Grid볼트 = nullptr;
    QLabel* Lbl구분 = nullptr;
    ui::FlexGrid* Grid구분 = nullptr;
    QLabel* Lbl전체강중량 = nullptr;
    QLabel* Lbl도장면적 = nullptr;
    QLabel* Lbl도장합계 = nullptr;
    QPushButton* CmdOK = nullptr;

    // The four grids with their headers, two rows each (header and one empty row).
    void Form_Load() override;
    void CmdOK_Click();

    // The summary into the grids (each ends with its empty row) and the total label.
    void Fill(const SteelSummary& summary);
    // The plate grid's rows below its header, down to "TOTAL".
    SummaryRows PlateRows() const;
    void SetPaintArea(float squareMetres);
};

}  // namespace civil
