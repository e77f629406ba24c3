#pragma once

// The text width window: hands the width factor to the companion LISP, which lets the user
// pick the texts and changes them inside the host.

#include "forms/ToolForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace text {

class Frm글자폭 : public forms::ToolForm {
public:
    Frm글자폭();

    QGroupBox* Frame글자폭 = nullptr;
    QLabel* Lbl글자폭 = nullptr;
    QLineEdit* Txt글자폭 = nullptr;

    void Cmd확인_Click() override;
};

}  // namespace text
