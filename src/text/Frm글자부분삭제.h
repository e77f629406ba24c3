#pragma once

// The partial edit window: deletes characters of the picked texts counted from either end or
// from a position in the middle, or inserts a text at a position counted from either end. It
// also takes one enclosing pair of parentheses off picked texts.

#include "forms/ToolForm.h"
#include "text/PartialEdit.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace text {

class Frm글자부분삭제 : public forms::ToolForm {
public:
    Frm글자부분삭제();

    QGroupBox* Frame선택 = nullptr;
    QRadioButton* Opt삭제 = nullptr;
    QRadioButton* Opt삽입 = nullptr;
    QCheckBox* Chk공백 = nullptr;
    QGroupBox* Frame위치 = nullptr;
    QRadioButton* OptLeft = nullptr;
    QLineEdit* TxtLeft = nullptr;
    QLabel* LblLeft = nullptr;
    QRadioButton* OptRight = nullptr;
    QLineEdit* TxtRight = nullptr;
    QLabel* LblRight = nullptr;
    QRadioButton* OptMid = nullptr;
    QLineEdit* TxtMid1 = nullptr;
    QLabel* LblMid1 = nullptr;
    QLineEdit* TxtMid2 = nullptr;
    QLabel* LblMid2 = nullptr;
    QLabel* Lbl삽입글자 = nullptr;
    QLineEdit* Txt삽입글자 = nullptr;
    QPushButton* Cmd괄호삭제 = nullptr;

    void Form_Load() override;
    void Cmd확인_Click() override;
    void Cmd괄호삭제_Click();
    // Mode rule: the middle deletion is offered only for deleting, the insert text only for
    // inserting.
    void Opt삽입_Click();
    void Opt삭제_Click();
    // Position rule: only the boxes of the chosen position are enabled.
    void OptLeft_Click();
    void OptRight_Click();
    void OptMid_Click();

    // The edit the window's settings describe, every number made whole once.
    PartialEdit Settings() const;

private:
    void ApplyModeRule();
    void ApplyPositionRule();
};

}  // namespace text
