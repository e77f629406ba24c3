#pragma once

// The number series window: writes prefix, number and suffix, the number growing by a step
// from text to text, either into picked texts in reading order or into new texts at points
// picked one after another. Its Cancel only hides it, so its inputs stay for the next use.

#include "forms/ToolForm.h"
#include "platform/cad/SelectionSet.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace text {

class Frm글자1증가 : public forms::ToolForm {
public:
    Frm글자1증가();

    QGroupBox* Frame글자내용 = nullptr;
    QLabel* Lbl말머리 = nullptr;
    QLineEdit* Txt말머리 = nullptr;
    QLabel* Lbl숫자 = nullptr;
    QLineEdit* Txt숫자 = nullptr;
    QLabel* Lbl증가치 = nullptr;
    QLineEdit* Txt증가치 = nullptr;
    QLabel* Lbl말꼬리 = nullptr;
    QLineEdit* Txt말꼬리 = nullptr;
    QLabel* Lbl자리수 = nullptr;
    QComboBox* Cbo자리수 = nullptr;
    QGroupBox* Frame선택옵션 = nullptr;
    QRadioButton* Opt신규 = nullptr;
    QRadioButton* Opt기존 = nullptr;
    QLabel* Lbl글자높이 = nullptr;
    QLineEdit* Txt글자높이 = nullptr;
    QLabel* Lbl글자회전 = nullptr;
    QLineEdit* Txt회전 = nullptr;
    QPushButton* Cmd0 = nullptr;
    QPushButton* Cmd90 = nullptr;
    QGroupBox* Frame정렬 = nullptr;
    QRadioButton* Opt세로 = nullptr;
    QRadioButton* Opt가로 = nullptr;

    // The height box gets its default from the drawing scale, the controls follow the mode,
    // and the pattern "0" is chosen.
    void Form_Load() override;
    void Cmd확인_Click() override;
    // The controls that belong to the chosen mode are enabled, the others not; the OK button
    // names what the user picks next. Also run when Opt신규 is chosen.
    void Opt기존_Click();
    void Cmd0_Click();
    void Cmd90_Click();

    static inline const QString PointPrompt = QStringLiteral("원하는 위치를 PICK 하세요 : ");

private:
    void Renumber(const cad::SelectionSetPtr& texts);
    void PlaceNewTexts();
};

}  // namespace text
