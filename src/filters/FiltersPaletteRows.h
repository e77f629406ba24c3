#pragma once

// The palette buttons of the selection filters, the layer tools and the property inspector.

namespace forms {
class PaletteRows;
}

namespace filters {

// Adds a row for every button of the filter and layer tabs that this family serves.
void AddFiltersPaletteRows(forms::PaletteRows& rows);

}  // namespace filters
