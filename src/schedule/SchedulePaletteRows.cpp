/*
 * Registers the schedule command, which opens its window beside the palette.
 */
#include "schedule/SchedulePaletteRows.h"

#include "schedule/Frm철근집계표.h"

#include "forms/PaletteRows.h"

namespace schedule {

void AddSchedulePaletteRows(forms::PaletteRows& rows) { rows.Beside<Frm철근집계표>("Cmd철근집계"); }

}  // namespace schedule
