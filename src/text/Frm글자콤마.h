#pragma once

// The thousands separator window: writes commas, or dots, into the long digit runs of the
// picked texts.

#include "forms/ToolForm.h"

class QGroupBox;
class QRadioButton;

namespace text {

class Frm글자콤마 : public forms::ToolForm {
public:
    Frm글자콤마();

    QGroupBox* Frame삽입 = nullptr;
    QRadioButton* Opt콤마 = nullptr;
    QRadioButton* Opt점 = nullptr;

    void Cmd확인_Click() override;
};

}  // namespace text
