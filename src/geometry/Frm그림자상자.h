#pragma once

// The box window: draws a box of sheet size, typed size or picked corners, with an optional
// wide drop shadow along its bottom and right edges.

#include "forms/ToolForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace geometry {

class Frm그림자상자 : public forms::ToolForm {
public:
    Frm그림자상자();

    QGroupBox* Frame상자크기 = nullptr;
    QRadioButton* Opt배율 = nullptr;
    QLineEdit* Txt배율 = nullptr;
    QRadioButton* Opt크기입력 = nullptr;
    QLabel* LblX = nullptr;
    QLineEdit* TxtX = nullptr;
    QLabel* LblY = nullptr;
    QLineEdit* TxtY = nullptr;
    QRadioButton* Opt화면에서 = nullptr;
    QGroupBox* Frame그림자 = nullptr;
    QCheckBox* Chk그림자 = nullptr;
    QLabel* Lbl그림자 = nullptr;
    QLineEdit* Txt그림자 = nullptr;

    void Form_Load() override;
    void EnableBoxSizeInputs();
    void Chk그림자_Click();
    void Cmd확인_Click() override;
};

}  // namespace geometry
