#pragma once

// The area window: hands the labelling of closed areas to the companion LISP with the text
// height, the pattern's list position, the unit conversion and the prefix and suffix.

#include "forms/ToolForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace geometry {

class Frm면적 : public forms::ToolForm {
public:
    Frm면적();

    QGroupBox* Frame글자표시 = nullptr;
    QLabel* Lbl글자크기 = nullptr;
    QLineEdit* Txt글자크기 = nullptr;
    QLabel* Lbl자리수 = nullptr;
    QComboBox* Cbo자리수 = nullptr;
    QLabel* Lbl머리글 = nullptr;
    QLineEdit* Txt머리글 = nullptr;
    QLabel* Lbl꼬리글 = nullptr;
    QLineEdit* Txt꼬리글 = nullptr;
    QCheckBox* Chk단위환산 = nullptr;

    void Form_Load() override;
    void Cmd확인_Click() override;
};

}  // namespace geometry
