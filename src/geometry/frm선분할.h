#pragma once

// The divide window: draws the lines that split the space between two picked lines into
// equal parts.

#include "forms/ToolForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace geometry {

class frm선분할 : public forms::ToolForm {
public:
    frm선분할();

    QGroupBox* Frame분할 = nullptr;
    QLabel* Lbl분할수 = nullptr;
    QLineEdit* Txt분할수 = nullptr;

    void Cmd확인_Click() override;
};

}  // namespace geometry
