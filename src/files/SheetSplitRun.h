#pragma once

// The sheet split: the user picks the frames of the sheets (block and external-reference
// inserts); in order of position each sheet's window is written to a drawing file of its
// own, named from the typed prefix and running number or from the text at a place on the
// sheet, and marked with a red frame in the drawing. A sheet whose file exists is written
// only when the user agrees; a sheet that cannot be named or written is reported on the
// message line and the run goes on with the next one.

namespace files {

class Frm각장으로;

void RunSheetSplit(Frm각장으로& form);

}  // namespace files
