#pragma once

// The favourite folder editor of the drawing browser: a name and a folder for the
// favourite at an index (the count of favourites adds a new one).

#include "forms/ToolForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace files {

class Frm화일관리디렉토리 : public forms::ToolForm {
public:
    Frm화일관리디렉토리();

    QLineEdit* Txt이름 = nullptr;
    QLineEdit* Txt디렉토리 = nullptr;
    QLabel* LblIndex = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

    // Shows the editor for favourite `index` with the values given.
    void Edit(int index, const QString& name, const QString& folder);
    void Txt이름_Change();
    void CmdOK_Click();
    void CmdCancel_Click();
};

}  // namespace files
