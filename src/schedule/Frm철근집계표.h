#pragma once

// The rebar schedule window: how the schedule is made (from bar details, as a detail list
// from an assembly drawing, or by converting a railway table), its layout, the allowance,
// the sizes of bubbles and rows and the texts above the road table. Its values are kept in
// the settings file; the cell text colour and style of its last run stay with the window.

#include "schedule/ScheduleRun.h"
#include "schedule/ScheduleSettings.h"

#include "forms/ToolForm.h"

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace schedule {

class Frm철근집계표 : public forms::ToolForm {
public:
    Frm철근집계표();

    QGroupBox* Frame1 = nullptr;
    QRadioButton* Opt집계표작성 = nullptr;
    QRadioButton* Opt상세작성 = nullptr;
    QRadioButton* Opt형식변환 = nullptr;
    QGroupBox* Frame적용대상 = nullptr;
    QRadioButton* Opt도로 = nullptr;
    QRadioButton* Opt철도 = nullptr;
    QGroupBox* Frame할증 = nullptr;
    QRadioButton* Opt일반할증 = nullptr;
    QLineEdit* Txt할증 = nullptr;
    QLabel* Lbl할증 = nullptr;
    QRadioButton* Opt구분할증 = nullptr;
    QLineEdit* Txt직경 = nullptr;
    QLabel* Lbl할증2 = nullptr;
    QLabel* Lbl할증1 = nullptr;
    QCheckBox* Chk표를각각 = nullptr;
    QGroupBox* Frame옵션 = nullptr;
    QLabel* Lbl반지름 = nullptr;
    QLineEdit* Txt원의반지름 = nullptr;
    QLabel* Lbl한칸높이 = nullptr;
    QLineEdit* Txt칸높이 = nullptr;
    QLabel* Lbl줄갯수 = nullptr;
    QLineEdit* Txt줄갯수 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Txt철근규격 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Txt철근분량 = nullptr;
    QLabel* Label23 = nullptr;

    void Form_Load() override;
    // "철근선택": the chosen mode, then the settings are saved and the host comes to the front.
    void Cmd확인_Click() override;
    // "닫기": saves the settings and hides the window; the host stays where it is.
    void Cmd취소_Click() override;

    void LoadScheduleSettings();
    void SaveScheduleSettings();

    void Opt도로_Click();
    void Opt철도_Click();
    void Opt집계표작성_Click();
    void Opt상세작성_Click();
    void Opt형식변환_Click();
    void Opt구분할증_Click();
    void Opt일반할증_Click();
    void Txt원의반지름_Change();

    ScheduleParameters Parameters() const;
    // The colour and style the tables' texts take, kept from the last run.
    CellTextStyle CellText;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ApplyLayoutRule();
    void ApplyModeRule();
    void ApplySettingsValue(const SettingsLine& line);
    ScheduleSettings Current() const;
};

}  // namespace schedule
