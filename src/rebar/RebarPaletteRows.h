#pragma once

// The palette buttons of the rebar tools, and the hooks their windows' lists call back.

namespace forms {
class PaletteRows;
}

namespace rebar {

// Adds a row for every rebar tool button and installs the tick window's layer list hook.
void AddRebarPaletteRows(forms::PaletteRows& rows);

}  // namespace rebar
