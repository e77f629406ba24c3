#pragma once

// The arc length window: the length along a picked arc or circle between two picked points,
// shown in a message box.

#include "forms/ToolForm.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace geometry {

class FrmArc길이 : public forms::ToolForm {
public:
    FrmArc길이();

    QGroupBox* Frame자리수 = nullptr;
    QLabel* Lbl정확도 = nullptr;
    QComboBox* Cbo자리수 = nullptr;

    void Form_Load() override;
    void Cmd확인_Click() override;
};

}  // namespace geometry
