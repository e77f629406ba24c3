#pragma once

// The flatten window: moves every point of the picked objects onto Z = 0. A one-click tool.

#include "forms/ToolForm.h"

namespace geometry {

class Frm2차원 : public forms::ToolForm {
public:
    Frm2차원();

    void Cmd확인_Click() override;
};

}  // namespace geometry
