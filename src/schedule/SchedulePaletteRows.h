#pragma once

// The rebar schedule's button on the palette's reinforcement tab "배근도": "철근집계" opens the
// schedule window beside it.

namespace forms {
class PaletteRows;
}

namespace schedule {

void AddSchedulePaletteRows(forms::PaletteRows& rows);

}  // namespace schedule
