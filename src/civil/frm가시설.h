#pragma once

// The earth-retaining works: soldier piles and wales drawn by the companion from the
// dimensions, the station range and the base point that this window writes into the host's
// user variables.

#include "forms/ToolForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace civil {

class frm가시설 : public forms::ToolForm {
public:
    frm가시설();

    static inline const QString NotPicked = QStringLiteral("선택안됨");

    QLineEdit* Txt말뚝간격 = nullptr;
    QLineEdit* Txt근입깊이 = nullptr;
    QLineEdit* Txt말뚝폭 = nullptr;
    QLineEdit* Txt돌출길이 = nullptr;
    QLineEdit* Txt사용본수 = nullptr;
    QLineEdit* Txt시작Km = nullptr;
    QLineEdit* Txt시작m = nullptr;
    QLineEdit* Txt끝Km = nullptr;
    QLineEdit* Txt끝m = nullptr;
    QLabel* Lbl기준X = nullptr;
    QLabel* Lbl기준Y = nullptr;
    QPushButton* Cmd기준점 = nullptr;
    QPushButton* Cmd암선 = nullptr;
    QLineEdit* Txt말뚝간격1 = nullptr;
    QLineEdit* Txt띠장폭 = nullptr;
    QRadioButton* Opt1단 = nullptr;
    QRadioButton* Opt2단 = nullptr;
    QPushButton* Cmd말뚝작성 = nullptr;
    QPushButton* Cmd띠장작성 = nullptr;
    QLabel* Img그림 = nullptr;

    void Form_Load() override;
    void Cmd기준점_Click();
    void Cmd암선_Click();
    void Cmd말뚝작성_Click();
    void Cmd띠장작성_Click();
    // Hides the window (its inputs and base point stay) and brings the host to the front.
    void Cmd취소_Click() override;
    void Txt말뚝간격_Change();
    void Txt말뚝간격1_Change();
};

}  // namespace civil
