#pragma once

// The program's start: one palette per desktop.

namespace shell {

class FrmTolvane;

// Ends at once, without a word, when a palette window titled "Tolvane" already runs on the
// desktop; otherwise creates the palette, loads it and shows it. The program then lives in
// the palette's event loop.
void Main();

// The palette that Main made, or nullptr.
FrmTolvane* PaletteInstance();
// Destroys it (tests).
void DestroyPaletteInstance();

}  // namespace shell
