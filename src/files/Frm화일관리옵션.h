#pragma once

// The drawing browser's preview options: the size of the preview cells (shown on a sample)
// and the scroll speed, whose box keeps the browser's speed while the browser runs.

#include "forms/ToolForm.h"

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace files {

class Frm화일관리옵션 : public forms::ToolForm {
public:
    Frm화일관리옵션();

    QWidget* Pic미리보기 = nullptr;
    QScrollBar* HScroll = nullptr;
    QScrollBar* VScroll = nullptr;
    QLineEdit* Txt스크롤속도 = nullptr;
    QPushButton* Cmd초기값 = nullptr;
    QPushButton* CmdApply = nullptr;
    QPushButton* CmdCancel = nullptr;

    void Form_Load() override;
    void HScroll_Change();
    void VScroll_Change();
    void Cmd초기값_Click();
    void CmdApply_Click();
    // Closes the window; the size and speed in force stay as they were.
    void CmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What was in force when the window was shown, for Cancel.
    QString shownSpeed_;
    int shownWidth_ = 18;
    int shownHeight_ = 13;
};

}  // namespace files
