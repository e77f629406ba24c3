#pragma once

// The dimension tidying window: brings the dimension lines of picked linear dimensions to a
// picked point.

#include "forms/ToolForm.h"

namespace geometry {

class Frm치수정리 : public forms::ToolForm {
public:
    Frm치수정리();

    void Cmd확인_Click() override;
};

}  // namespace geometry
