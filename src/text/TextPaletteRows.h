#pragma once

// The palette buttons of the text tools, and the hooks their windows' lists call back.

namespace forms {
class PaletteRows;
}

namespace text {

// Adds a row for every text tool button and installs the style list's refresh hook.
void AddTextPaletteRows(forms::PaletteRows& rows);

}  // namespace text
