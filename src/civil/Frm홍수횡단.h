#pragma once

// Flood cross-sections from the spreadsheet: the section before and after the flood drawn
// as polylines, for one station or several laid out side by side in the sheet.

#include "forms/ToolForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

#include "platform/cad/Point3.h"

namespace excel {
class Range;
}

namespace civil {

class Frm홍수횡단 : public forms::ToolForm {
public:
    Frm홍수횡단();

    QLineEdit* Txt비율X = nullptr;
    QLineEdit* Txt비율Y = nullptr;
    QRadioButton* Opt단일 = nullptr;
    QRadioButton* Opt복수 = nullptr;
    QLabel* Lbl측점수 = nullptr;
    QLineEdit* Txt측점수 = nullptr;
    QLabel* Lbl측점간격 = nullptr;
    QLineEdit* Txt측점간격 = nullptr;
    QComboBox* Cbo홍수전색상 = nullptr;
    QLabel* Shape홍수전 = nullptr;
    QLabel* Lbl홍수후색상 = nullptr;
    QComboBox* Cbo홍수후색상 = nullptr;
    QLabel* Shape홍수후 = nullptr;

    void Form_Load() override;
    void Cmd확인_Click() override;
    void Cbo홍수전색상_Click();
    void Cbo홍수후색상_Click();
    void Opt단일_Click();
    void Opt복수_Click();

private:
    // Draws the section whose first X cell is `start`; false when that cell is empty.
    bool DrawSection(const excel::Range& start, const cad::Point3& base, double baseLine, int color);
};

}  // namespace civil
