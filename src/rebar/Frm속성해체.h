#pragma once

// The attribute window: for rebar blocks whose attributes hold the bar mark and the
// diameter, it writes plain bubbles one row under the other from a picked point (the mark
// in a circle, the diameter to its right), which the other rebar tools read. The window
// closes at the end of every run.

#include "forms/ToolForm.h"

#include "platform/cad/Cad.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace rebar {

class Frm속성해체 : public forms::ToolForm {
public:
    Frm속성해체();

    QGroupBox* FrameTagName = nullptr;
    QLabel* Lbl철근번호 = nullptr;
    QLineEdit* Txt철근번호 = nullptr;
    QLabel* Lbl철근직경 = nullptr;
    QLineEdit* Txt철근직경 = nullptr;

    void Cmd확인_Click() override;

    // What is written, in drawing units.
    static constexpr double kTextHeight = 125;
    static constexpr double kBubbleRadius = 200;
    static constexpr double kDiameterOffset = 600;
    static constexpr double kRowSpacing = 500;
};

}  // namespace rebar
