#pragma once

namespace cad::memory {

// The host runs for hours and a run over a large drawing takes and frees lists of many
// megabytes (the picks, the changed texts, their undo records). Freed memory is kept in the
// process for the next run: handed back to the system, it would come back page by page, each
// first touch a fault that costs more than the work done on the page. Set once per process;
// later calls do nothing.
void keepFreedMemory();

}  // namespace cad::memory
