#pragma once

// Counts how often each distinct text occurs among the picked texts and writes one row per
// text into the running spreadsheet, from its active cell down: the text, and its count in
// the next column.

#include "forms/ToolForm.h"

class QGroupBox;
class QLabel;

namespace text {

class Frm같은글자 : public forms::ToolForm {
public:
    Frm같은글자();

    QGroupBox* Frame실행전 = nullptr;
    QLabel* Lbl실행전 = nullptr;

    void Cmd확인_Click() override;
};

}  // namespace text
