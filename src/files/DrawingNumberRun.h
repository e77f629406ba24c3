#pragma once

// The drawing-number run: the user picks title-block frames (block and external-reference
// inserts); in order of position each frame gets its old texts erased in the deletion
// windows and its numbers and fixed texts written at offsets from its insertion point,
// scaled by its X scale factor; the start number advances once per frame. The window hides
// while the user picks and comes back with the advanced number; the settings are written at
// the end, whatever happened in between.

namespace files {

class Frm도면번호;

void RunDrawingNumbers(Frm도면번호& form);

}  // namespace files
