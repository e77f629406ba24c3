#pragma once

// The duplicate-removal window: erases duplicated lines, or duplicated circles of one radius,
// or counts circles of one radius and writes the pipe size their number calls for.

#include "forms/ToolForm.h"
#include "geometry/PipeSizeThresholds.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace geometry {

class Frm중복선삭제 : public forms::ToolForm {
public:
    Frm중복선삭제();

    QGroupBox* Frame종류 = nullptr;
    QRadioButton* OptLine = nullptr;
    QRadioButton* OptCircle = nullptr;
    QRadioButton* Opt배관 = nullptr;
    QGroupBox* Frame제원 = nullptr;
    std::array<QLabel*, 2> lbl원글자{};
    QLineEdit* Txt반지름 = nullptr;
    QLineEdit* Txt중심간격 = nullptr;
    QGroupBox* Frame배관기능 = nullptr;
    std::array<QLabel*, 3> Lbl배관글자{};
    QLineEdit* Txt배관반지름 = nullptr;
    QLineEdit* Txt글자크기 = nullptr;
    QLineEdit* Txt글자위치 = nullptr;
    QGroupBox* Frame조건 = nullptr;
    std::array<QLineEdit*, PipeSizeThresholds::Rows> Txt글자{};
    std::array<QLineEdit*, PipeSizeThresholds::Rows> Txt개수{};

    void Form_Load() override;
    void OptLine_Click();
    void Cmd확인_Click() override;

    void RemoveDuplicateLines();
    void RemoveDuplicateCircles();
    void LabelPipeSizeByCount();

    PipeSizeThresholds Thresholds() const;
};

}  // namespace geometry
