#pragma once

// The revision-cloud window: hands the drawing of a cloud to the companion LISP. A one-click
// tool.

#include "forms/ToolForm.h"

class QLabel;

namespace geometry {

class Frm구름표시 : public forms::ToolForm {
public:
    Frm구름표시();

    QLabel* Lbl주의 = nullptr;

    void Cmd확인_Click() override;
};

}  // namespace geometry
