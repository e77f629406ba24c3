#pragma once

// The range average window: for every picked range text ("1,200~1,500") it writes the
// average of the two numbers, framed by a prefix and a suffix, a chosen number of text
// heights across the range text's baseline, with the range text's look and justification.
// Its Cancel only hides it, so the options stay for the next use.

#include "forms/ToolForm.h"

#include "platform/cad/Entity.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace rebar {

class Frm철근평균값 : public forms::ToolForm {
public:
    Frm철근평균값();

    QGroupBox* Frame결과옵션 = nullptr;
    QLabel* Lbl말머리 = nullptr;
    QLineEdit* Txt말머리 = nullptr;
    QLabel* Lbl말꼬리 = nullptr;
    QLineEdit* Txt말꼬리 = nullptr;
    QLabel* Lbl자리수 = nullptr;
    QComboBox* Cbo자리수 = nullptr;
    QLabel* Lbl글자위치 = nullptr;
    QLineEdit* Txt글자위치 = nullptr;

    void Cmd확인_Click() override;

private:
    // Writes the average of one picked text, when it is a range text.
    void WriteAverage(const cad::EntityPtr& source, const QString& prefix, const QString& pattern,
                      const QString& suffix, double offset);
};

}  // namespace rebar
