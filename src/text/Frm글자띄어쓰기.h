#pragma once

// The letter spacing window: puts a number of blanks between every two neighbouring
// characters of the picked texts.

#include "forms/ToolForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace text {

class Frm글자띄어쓰기 : public forms::ToolForm {
public:
    Frm글자띄어쓰기();

    QGroupBox* Frame삽입공백 = nullptr;
    QLabel* Lbl공백 = nullptr;
    QLineEdit* Txt공백 = nullptr;

    void Cmd확인_Click() override;
};

}  // namespace text
