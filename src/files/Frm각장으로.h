#pragma once

// The sheet splitter's window: the frame measures of one sheet, how sheet files are named
// (typed prefix and running number, or the text found at a place on each sheet), the
// order of the sheets and the output folder. Inputs are kept in "PM_각장으로.ini", written
// at the start of every run and by Cancel; the sheet measures always start from A1.

#include "files/PositionalSettings.h"

#include "forms/ToolForm.h"

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace files {

class Frm각장으로 : public forms::ToolForm {
public:
    Frm각장으로();

    QLineEdit* TxtB = nullptr;
    QLineEdit* TxtH = nullptr;
    QLineEdit* Txtdx = nullptr;
    QLineEdit* Txtdy = nullptr;
    QPushButton* Cmd도움말 = nullptr;
    QGroupBox* Frame정렬 = nullptr;
    QRadioButton* Opt가로 = nullptr;
    QRadioButton* Opt세로 = nullptr;
    QRadioButton* Opt외부에서 = nullptr;
    QLabel* Lbl말머리 = nullptr;
    QLineEdit* Txt말머리 = nullptr;
    QLabel* Lbl화일명 = nullptr;
    QLineEdit* Txt화일명 = nullptr;
    QLabel* Lbl증가 = nullptr;
    QLineEdit* Txt증가수 = nullptr;
    QRadioButton* Opt화면에서 = nullptr;
    QLabel* Lbl좌표 = nullptr;
    QLineEdit* Txt좌표 = nullptr;
    QPushButton* Cmd좌표Pick = nullptr;
    QCheckBox* Chk공백제거 = nullptr;
    QLineEdit* Txt폴더 = nullptr;
    QPushButton* Cmd폴더Pick = nullptr;

    void Form_Load() override;
    // The split run.
    void Cmd확인_Click() override;
    // Saves the settings, unloads the window, host to the front.
    void Cmd취소_Click() override;
    void Cmd좌표Pick_Click();
    void Opt외부에서_Click();
    void Txt폴더_LostFocus();
    void Cmd도움말_Click();

    void LoadSheetSplitSettings();
    void SaveSheetSplitSettings();
    static QString SettingsPath();

    // The default text of Txt좌표, which names no window yet.
    static const QString UnsetWindowText;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();

    PositionalSettings settings_;
};

}  // namespace files
