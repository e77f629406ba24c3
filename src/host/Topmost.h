#pragma once

// A window's place in the Z order: -1 topmost, 0 not topmost, any other value raised above
// the ordinary windows. The window keeps its place and size, is not activated, and is shown
// if it was hidden.

#include "platform/desktop/WindowTypes.h"

#include <cstdint>

class QWidget;

namespace host {

void SetTopmost(desktop::Handle window, std::int16_t flag);
// One of the program's own windows.
void SetTopmost(QWidget* window, std::int16_t flag);

}  // namespace host
