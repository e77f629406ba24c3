#pragma once

// The join window: hands the joining of picked lines into a polyline to the companion LISP.
// A one-click tool.

#include "forms/ToolForm.h"

namespace geometry {

class frm선연결 : public forms::ToolForm {
public:
    frm선연결();

    void Cmd확인_Click() override;
};

}  // namespace geometry
