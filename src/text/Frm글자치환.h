#pragma once

// The find-and-replace window: every occurrence of the find text in the picked texts becomes
// the replacement text.

#include "forms/ToolForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace text {

class Frm글자치환 : public forms::ToolForm {
public:
    Frm글자치환();

    QGroupBox* Frame내용입력 = nullptr;
    QLabel* Lbl찾을글자 = nullptr;
    QLineEdit* Txt찾을글자 = nullptr;
    QLabel* Lbl바꿀글자 = nullptr;
    QLineEdit* Txt바꿀글자 = nullptr;

    void Cmd확인_Click() override;
};

}  // namespace text
