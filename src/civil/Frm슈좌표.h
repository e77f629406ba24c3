#pragma once

// The bearing coordinate table: the user picks the bearing centres of two rows, then the
// table's place; the table lists them with the distances of the second row to the first and
// marks rows whose direction changed.

#include "forms/ToolForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace civil {

class Frm슈좌표 : public forms::ToolForm {
public:
    Frm슈좌표();

    QLineEdit* Txt받침갯수 = nullptr;
    QRadioButton* Opt교각 = nullptr;
    QRadioButton* Opt교대 = nullptr;
    QCheckBox* Chk슈번호 = nullptr;
    QLineEdit* Txt세로비율 = nullptr;
    QLineEdit* Txt가로비율 = nullptr;
    QComboBox* Cbo자리수 = nullptr;
    QLineEdit* Txt글자크기 = nullptr;

    void Form_Load() override;
    void Cmd확인_Click() override;
};

}  // namespace civil
