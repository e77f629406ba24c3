#pragma once

// The sheet splitter's help on frame measures: a picture of a frame block with its width B,
// height H and the offsets dx, dy of the printed area from the block's base point, and how
// to read them off a block as it is drawn.

#include "forms/ToolForm.h"

class QPushButton;

namespace files {

class Frm각장으로_블럭제원 : public forms::ToolForm {
public:
    Frm각장으로_블럭제원();

    QPushButton* CmdClose = nullptr;

    void CmdClose_Click();
};

}  // namespace files
