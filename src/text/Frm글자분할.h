#pragma once

// Splits each picked text in two at a reference text: the part in front stays, the rest
// becomes a new text below it (or at a typed offset). Old-style rebar labels
// ‹D22x9800 N=10 J=1x1200› come apart into the bar text and separate "L=", "N=" and "J="
// texts beside it. The spacing notation tool splits its results through 글자분할 too.

#include "forms/ToolForm.h"
#include "platform/cad/Entity.h"
#include "platform/cad/SelectionSet.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace text {

class Frm글자분할 : public forms::ToolForm {
public:
    Frm글자분할();

    QGroupBox* Frame분할기준글자 = nullptr;
    QLineEdit* Txt기준글자1 = nullptr;
    QLabel* LblOr1 = nullptr;
    QLineEdit* Txt기준글자2 = nullptr;
    QLabel* LblOr2 = nullptr;
    QLineEdit* Txt기준글자3 = nullptr;
    QGroupBox* Frame분할위치 = nullptr;
    QCheckBox* Chk자동 = nullptr;
    QLabel* LblX = nullptr;
    QLineEdit* TxtX = nullptr;
    QLabel* LblY = nullptr;
    QLineEdit* TxtY = nullptr;
    QCheckBox* Chk구도면 = nullptr;

    void Form_Load() override;
    void Cmd확인_Click() override;
    void Chk자동_Click();

    // Splits every text of the set with the window's current settings, with running object
    // snaps suspended. Failures pass to the caller; the texts handled before keep their
    // changes.
    void 글자분할(const cad::SelectionSetPtr& set);
    void 글자분할(const std::vector<cad::EntityPtr>& texts);

private:
    void SplitByReference(const cad::EntityPtr& picked);
    void TakeOldLabelApart(const cad::EntityPtr& picked);
};

}  // namespace text
