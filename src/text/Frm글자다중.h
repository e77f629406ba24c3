#pragma once

// The sequential text editor: the picked texts are asked for in reading order, each
// highlighted while its new content is typed on the host's command line.

#include "forms/ToolForm.h"
#include "platform/cad/SelectionSet.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace text {

class Frm글자다중 : public forms::ToolForm {
public:
    Frm글자다중();

    QGroupBox* Frame편집순서 = nullptr;
    QRadioButton* Opt세로 = nullptr;
    QRadioButton* Opt가로 = nullptr;
    QCheckBox* Chk등호 = nullptr;

    void Cmd확인_Click() override;

private:
    void EditInTurn(const cad::SelectionSetPtr& picked);
};

}  // namespace text
