#pragma once

// The slope benching tool: benches cut into the steep part of picked ground lines, with the
// area cut written as a text.

#include "forms/ToolForm.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace civil {

class Frm층따기 : public forms::ToolForm {
public:
    Frm층따기();

    QLineEdit* Txt구배 = nullptr;
    QRadioButton* Opt토사 = nullptr;
    QRadioButton* Opt암반 = nullptr;
    QLineEdit* Txt높이_토사 = nullptr;
    QLineEdit* Txt높이_암반 = nullptr;
    QLineEdit* Txt폭 = nullptr;
    QLineEdit* Txt말머리 = nullptr;
    QComboBox* Cbo자리수 = nullptr;
    QLineEdit* Txt글자크기 = nullptr;

    // "선 선택".
    void Cmd확인_Click() override;
};

}  // namespace civil
