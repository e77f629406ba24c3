#pragma once

// The circle radius window: gives every picked circle the same radius.

#include "forms/ToolForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace geometry {

class Frm원크기 : public forms::ToolForm {
public:
    Frm원크기();

    QGroupBox* Frame제원 = nullptr;
    QLabel* Lbl원크기 = nullptr;
    QLineEdit* Txt원크기 = nullptr;

    void Form_Load() override;
    void Cmd확인_Click() override;
};

}  // namespace geometry
