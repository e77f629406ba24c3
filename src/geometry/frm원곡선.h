#pragma once

// The curve window: hands the labelling of a circular curve's elements to the companion
// LISP with the text height and the number pattern's list position.

#include "forms/ToolForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace geometry {

class frm원곡선 : public forms::ToolForm {
public:
    frm원곡선();

    QGroupBox* Frame글자옵션 = nullptr;
    QLabel* Lbl글자크기 = nullptr;
    QLineEdit* Txt글자크기 = nullptr;
    QLabel* Lbl자리수 = nullptr;
    QComboBox* Cbo자리수 = nullptr;

    void Form_Load() override;
    void Cmd확인_Click() override;
};

}  // namespace geometry
