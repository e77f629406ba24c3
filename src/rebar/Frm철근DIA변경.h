#pragma once

// The diameter label changer: up to five rows of bar mark and new bar size; every diameter
// label beside a picked bubble of a listed mark gets that size, its letter and whatever
// follows the size kept. Cancel only hides the window, so the rows stay for the next run.

#include "forms/ToolForm.h"

#include <QString>

#include <array>
#include <exception>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rebar {

class Frm철근DIA변경 : public forms::ToolForm {
public:
    static constexpr int kRows = 5;
    static inline const QString BubbleSetName = QStringLiteral("Sel_TEMP");
    static inline const QString MarkSetName = QStringLiteral("Sel_TEMP1");
    static inline const QString LabelSetName = QStringLiteral("Sel_TEMP2");
    static inline const QString CaptionBesideCheckList = QStringLiteral("철근직경변경");

    Frm철근DIA변경();

    QGroupBox* Frame반지름 = nullptr;
    QLabel* Lbl반지름 = nullptr;
    QLineEdit* Txt원의반지름 = nullptr;
    QGroupBox* Frame변경내용 = nullptr;
    QLabel* Lbl철근기호 = nullptr;
    QLabel* Lbl철근직경 = nullptr;
    std::array<QLineEdit*, kRows> Txt번호{};
    std::array<QComboBox*, kRows> Cbo직경{};
    QPushButton* CmdClear = nullptr;
    QLineEdit* Txt결과 = nullptr;

    void Cmd확인_Click() override;
    void Cmd취소_Click() override;
    void CmdClear_Click();
    void EnableNextChangeRow(int row);
    void Cbo직경_LostFocus(int row);
    void Txt번호_LostFocus(int row);

    // The last row taking part in a run: the highest whose two boxes are filled, else 0.
    int LastChangeRow() const;
    // How many labels the last run rewrote.
    int ChangeCount() const { return count_; }

private:
    void BuildControls();
    void SetRowEnabled(int row, bool enabled);
    // Checks the radius and every size of the run again, as a run writes them: true after
    // telling the user of the first wrong one, which then has the focus.
    bool RefusesWrongEntries(int last);
    void ShowEntryError(const QString& text, QWidget* box);
    // Rewrites the labels beside one bubble for change row `row`.
    void RewriteLabels(double cx, double cy, double radius, float rotation, int row);

    int count_ = 0;
    // Labels the host refused to rewrite in the last run, and why it refused the first.
    int refused_ = 0;
    std::exception_ptr firstRefusal_;
    // The size last warned about in each row, and whether a warning is showing.
    std::array<QString, kRows> warned_;
    bool warning_ = false;
};

// The palette's "DIA 변경": beside the check list (when it is shown) the window takes a
// caption and opens directly below it; otherwise it has no caption and opens at its button.
// False when showing found no host and ended the program.
bool CmdDIA변경_Click(QWidget* button);

}  // namespace rebar
