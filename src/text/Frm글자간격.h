#pragma once

// Spacing notation: a length written in a text becomes count "@" spacing "=" length
// (‹12@125=1,500›), optionally split at "=" onto two lines by the split window's 글자분할.

#include "forms/ToolForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace text {

class Frm글자간격 : public forms::ToolForm {
public:
    Frm글자간격();

    QLabel* Lbl분할간격 = nullptr;
    QComboBox* Cbo간격 = nullptr;
    QGroupBox* Frame옵션 = nullptr;
    QCheckBox* Chk두줄로 = nullptr;

    void Cmd확인_Click() override;
};

}  // namespace text
