#pragma once

// The windows keep their designed places, but this machine's font may need more room than
// the design gave a caption: a label, check box or option whose caption does not fit is
// widened to the right, as far as its frame and the next control on its row allow.

class QWidget;

namespace ui {

void FitCaptions(QWidget* window);

}  // namespace ui
