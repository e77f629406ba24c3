#pragma once

#include "platform/cad/Application.h"

#include <memory>

namespace cad {

// GetObject("AutoCAD.Application"): the running host. Never starts one; fails NotRunning when
// none runs (or the one installed has been closed).
ApplicationPtr connectRunning();

// Which host runs: installed by the program's start (built-in host) or by a test; nullptr =
// none runs.
void setRunningHost(ApplicationPtr host);

}  // namespace cad
