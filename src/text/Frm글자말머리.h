#pragma once

// The prefix and suffix window: puts a prefix in front of and a suffix behind the content of
// the picked texts, and takes one enclosing pair of parentheses off them. Its Cancel only
// hides it, so the boxes keep their text.

#include "forms/ToolForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace text {

class Frm글자말머리 : public forms::ToolForm {
public:
    Frm글자말머리();

    QGroupBox* Frame덧붙일내용 = nullptr;
    QLabel* Lbl말머리 = nullptr;
    QLineEdit* Txt말머리 = nullptr;
    QLabel* Lbl말꼬리 = nullptr;
    QLineEdit* Txt말꼬리 = nullptr;
    QPushButton* Cmd괄호삭제 = nullptr;

    void Cmd확인_Click() override;
    void Cmd괄호삭제_Click();
};

}  // namespace text
