#pragma once

// The arc copy window: copies picked objects along a reference arc or circle, each copy
// turned about its centre by the angle that spans the given distance on it.

#include "forms/ToolForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace geometry {

class FrmArc복사 : public forms::ToolForm {
public:
    FrmArc복사();

    QGroupBox* Frame옵션 = nullptr;
    QLabel* Lbl복사거리 = nullptr;
    QLineEdit* Txt복사거리 = nullptr;
    QLabel* Lbl복사반복 = nullptr;
    QLineEdit* Txt복사반복 = nullptr;
    QLabel* Lbl방향 = nullptr;

    void Cmd확인_Click() override;
};

}  // namespace geometry
