#pragma once

// The text height window: sets the height of the picked texts to the typed value, to the
// value times the drawing scale, or to the old height times the value.

#include "forms/ToolForm.h"
#include "text/TextHeightRule.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace text {

class Frm글자크기 : public forms::ToolForm {
public:
    Frm글자크기();

    QLabel* Lbl글자크기 = nullptr;
    QLineEdit* Txt글자크기 = nullptr;
    QGroupBox* Frame변경형태 = nullptr;
    QRadioButton* Opt글자높이 = nullptr;
    QRadioButton* Opt스케일높이 = nullptr;
    QRadioButton* Opt비율 = nullptr;

    void Cmd확인_Click() override;

    // The mode of the chosen option (tested in the order the options stand).
    HeightMode Mode() const;
};

}  // namespace text
