#pragma once

// The polyline width window: hands the width of picked polylines, lines and arcs to the
// companion LISP.

#include "forms/ToolForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace geometry {

class frm선두께 : public forms::ToolForm {
public:
    frm선두께();

    QGroupBox* Frame선두께 = nullptr;
    QLabel* Lbl선두께 = nullptr;
    QLineEdit* Txt선두께 = nullptr;

    void Cmd확인_Click() override;
};

}  // namespace geometry
