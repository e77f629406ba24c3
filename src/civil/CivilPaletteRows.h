#pragma once

// The civil tab's buttons: the steel schedule, the soil calculator and the civil tools.

#include "forms/PaletteRows.h"

namespace civil {

void AddCivilPaletteRows(forms::PaletteRows& rows);

}  // namespace civil
