#pragma once

// The lap splice window: the lap length table of the standard bar sizes, computed from the
// materials or typed by the user, the stock length of bars and where new texts go. All of it
// is kept in the settings file and comes back when the window opens; the file is written
// whenever the window closes.

#include "rebar/LapLength.h"
#include "rebar/SpliceSettings.h"

#include "forms/ToolForm.h"

#include <array>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace rebar {

class Frm철근이음 : public forms::ToolForm {
public:
    Frm철근이음();

    QGroupBox* Frame사용재료 = nullptr;
    QLabel* Lbl콘크리트 = nullptr;
    QLineEdit* Txt콘크리트 = nullptr;
    QLabel* Lbl철근 = nullptr;
    QLineEdit* Txt철근 = nullptr;
    QLabel* Lbl철근제작길이 = nullptr;
    QLineEdit* Txt제작길이 = nullptr;
    QLabel* Lbl단위m = nullptr;
    QGroupBox* Frame적용시방서 = nullptr;
    QRadioButton* Opt철도교시방서 = nullptr;
    QRadioButton* Opt콘크리트시방서 = nullptr;
    QGroupBox* frame산출방법 = nullptr;
    QRadioButton* Opt일반적인 = nullptr;
    QRadioButton* Opt공식에 = nullptr;
    QRadioButton* Opt사용자 = nullptr;
    QLabel* Lbl피복 = nullptr;
    QLineEdit* Txt피복 = nullptr;
    QLabel* Lbl철근간격 = nullptr;
    QLineEdit* Txt철근간격 = nullptr;
    QGroupBox* Frame철근위치 = nullptr;
    QRadioButton* Opt일반 = nullptr;
    QRadioButton* Opt상부 = nullptr;
    QWidget* Pic철근표 = nullptr;
    // General 13 ... 32, then top 13 ... 32 (the order of LapTable).
    std::array<QLineEdit*, kLapEntries> LapBoxes{};
    QGroupBox* Frame글자위치 = nullptr;
    QLineEdit* TxtLx = nullptr;
    QLineEdit* TxtLy = nullptr;
    QLineEdit* TxtJx = nullptr;
    QLineEdit* TxtJy = nullptr;

    // The lap box of a standard size and position ("Txt일반13" ... "Txt상부32").
    QLineEdit* LapBox(int size, BarPosition position) const;

    void Form_Load() override;
    // "글자선택": the lap splice annotator, which ends by closing the window as Cancel does.
    void Cmd확인_Click() override;
    // Writes the settings, then closes the window.
    void Cmd취소_Click() override;

    void RefreshLapTable();
    void StoreUserLapTable();
    void LoadSpliceSettings();
    void SaveSpliceSettings();

    void Opt일반적인_Click();
    void Opt공식에_Click();
    void Opt사용자_Click();

    LapInputs Inputs() const;
    const UserLapTable& UserTable() const { return user_; }

protected:
    // Closing the window from its title bar keeps the settings as Cancel does.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ApplyMethodEnabling();
    void Apply(const SpliceSettings& s);
    SpliceSettings Current() const;
    LapMethod Method() const;

    UserLapTable user_;
};

}  // namespace rebar
