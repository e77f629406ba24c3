#pragma once

// The drawing-number window: up to four running numbers and two fixed texts written into
// picked title-block frames at offsets from their insertion points, with up to three
// windows whose old texts are erased first. Groups of inputs open and close with their
// check boxes; numbers 2 to 4 follow number 1 by a difference. Cancel only hides the window,
// and every input is kept in the settings file "PM_도번.ini".

#include "files/PositionalSettings.h"

#include "forms/ToolForm.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QResizeEvent;

namespace files {

class Frm도면번호 : public forms::ToolForm {
public:
    Frm도면번호();

    // Groups: 0 number 1, 1-3 numbers 2-4, 4 fixed texts, 5 deletion windows, 6 order,
    // 7 other options.
    std::array<QGroupBox*, 8> Frame{};

    QCheckBox* Chk도번1 = nullptr;
    QLineEdit* Txt말머리1 = nullptr;
    QLineEdit* Txt증가숫자1 = nullptr;
    QLineEdit* Txt입력좌표1 = nullptr;
    QLineEdit* Txt글자크기1 = nullptr;
    QLineEdit* Txt정렬1 = nullptr;

    // Numbers 2, 3 and 4 at index 0, 1 and 2.
    std::array<QCheckBox*, 3> Chk도번N{};
    std::array<QLineEdit*, 3> Txt말머리N{};
    std::array<QLineEdit*, 3> Txt증가숫자N{};
    std::array<QLabel*, 3> Lbl증가숫자N{};
    std::array<QLineEdit*, 3> Txt증감N{};
    std::array<QLineEdit*, 3> Txt입력좌표N{};
    std::array<QLineEdit*, 3> Txt회전N{};
    std::array<QLineEdit*, 3> Txt글자크기N{};
    std::array<QLineEdit*, 3> Txt정렬N{};

    QCheckBox* Chk지정글 = nullptr;
    std::array<QLineEdit*, 2> Txt지정글{};
    std::array<QLineEdit*, 2> Txt입력좌표지정글{};
    QLineEdit* Txt글자크기지정글 = nullptr;
    QLineEdit* Txt정렬지정글 = nullptr;

    QCheckBox* Chk삭제영역 = nullptr;
    std::array<QLineEdit*, 3> Txt삭제영역{};

    QRadioButton* Opt가로 = nullptr;
    QRadioButton* Opt세로 = nullptr;
    QRadioButton* Opt세로2 = nullptr;
    QComboBox* Cbo스타일 = nullptr;
    QCheckBox* Chk항상위 = nullptr;

    void Form_Load() override;
    // The drawing-number run.
    void Cmd확인_Click() override;
    // Saves the settings, hides the window (it keeps its inputs), host to the front.
    void Cmd취소_Click() override;
    void Form_Resize();

    void Chk도번1_Click();
    void Chk도번3_Click();
    void Chk지정글_Click();
    void Chk항상위_Click();
    void Cbo스타일_Click();
    // Picks deletion window 1, 2 or 3.
    void CmdPick_Click(int window);
    void Txt정렬1_LostFocus();
    void Txt증가숫자1_Change();
    // Difference of number 2, 3 or 4 changed (n = 2, 3, 4).
    void Txt증감_Change(int n);

    void LoadDrawingNumberSettings();
    void SaveDrawingNumberSettings();

    static QString SettingsPath();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void BuildNumberGroup(int n);
    void SetGroupOpen(int first, int second, bool open, double openHeight);
    void CapitaliseBox(QLineEdit* box);

    PositionalSettings settings_;
    double groupHeight_[8] = {};
    bool layingOut_ = false;
};

}  // namespace files
