#pragma once

// What the civil tool windows share beyond the form controls.

namespace civil {

// The host's window to the front, twice, as the tools do after their work.
void HostToFrontTwice();

}  // namespace civil
