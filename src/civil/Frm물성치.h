#pragma once

// The soil calculator: from a standard penetration value N, the internal friction angle and
// the horizontal spring coefficient. It does not use the host.

#include "forms/ToolForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace civil {

class Frm물성치 : public forms::ToolForm {
public:
    Frm물성치();

    QGroupBox* FrameN = nullptr;
    QLabel* LblN = nullptr;
    QLineEdit* TxtN = nullptr;
    QGroupBox* Frame마찰각 = nullptr;
    QRadioButton* Opt12N = nullptr;
    QRadioButton* Opt15N = nullptr;
    QGroupBox* Frame스프링 = nullptr;
    QRadioButton* OptKs = nullptr;
    QLabel* Lbl지수 = nullptr;
    QLabel* Lbl물성치 = nullptr;

    void Form_Load() override;
    void TxtN_Change();
    void Opt12N_Click();
    void Opt15N_Click();
    // "닫기": the window is unloaded.
    void Cmd취소_Click() override;
};

}  // namespace civil
