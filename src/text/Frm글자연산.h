#pragma once

// Arithmetic on the numbers written in texts: each picked text combined with one typed
// operand, or, one to one, the texts of group A combined with those of group B into the
// texts of group C, all three groups in the same reading order.

#include "forms/ToolForm.h"
#include "text/NumberArithmetic.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace text {

class Frm글자연산 : public forms::ToolForm {
public:
    Frm글자연산();

    QGroupBox* Frame연산 = nullptr;
    QRadioButton* Opt더하기 = nullptr;
    QRadioButton* Opt빼기 = nullptr;
    QRadioButton* Opt곱하기 = nullptr;
    QRadioButton* Opt나누기 = nullptr;
    QLabel* Lbl연산값 = nullptr;
    QLineEdit* Txt값 = nullptr;
    QLabel* Lbl자리수 = nullptr;
    QComboBox* Cbo자리수 = nullptr;
    QGroupBox* Frame옵션 = nullptr;
    QCheckBox* Chk대응 = nullptr;
    QCheckBox* Chk등호감지 = nullptr;
    QGroupBox* Frame정렬 = nullptr;
    QRadioButton* Opt세로 = nullptr;
    QRadioButton* Opt가로 = nullptr;

    void Form_Load() override;
    void Cmd확인_Click() override;
    void Chk대응_Click();

    // What the palette's button sets after showing the window: add when no operation is
    // chosen, and the first pattern while the list still shows its design text.
    void ApplyButtonDefaults();

    // The first operation chosen, in the order the options stand (add when none is).
    Operation ChosenOperation() const;

private:
    int CombineGroups(const host::NumberPattern& pattern, Operation op, bool detectEquals);
};

}  // namespace text
