#pragma once

// The palette buttons of the drafting geometry tools.

namespace forms {
class PaletteRows;
}

namespace geometry {

// Adds a row for every geometry tool button (the lines tab, and the line-length button of
// the reinforcement-drawing tab).
void AddGeometryPaletteRows(forms::PaletteRows& rows);

}  // namespace geometry
