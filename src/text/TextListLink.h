#pragma once

// The text list window belongs to the palette; the text tools only ever empty its box. The
// palette installs how that is done.

#include <functional>

namespace text {

// Empties the text list window's box (the window is created hidden when it does not exist).
// Nothing happens while no palette has installed the routine.
void ClearTextList();
void SetTextListClearer(std::function<void()> clearer);

}  // namespace text
