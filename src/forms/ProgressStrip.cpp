#include "forms/ProgressStrip.h"

#include "forms/PaletteAccess.h"

namespace forms {

ProgressStrip::ProgressStrip(int count) : count_(count) {
    PaletteAccess* palette = Palette();
    if (palette == nullptr) return;
    if (count > 0) increment_ = static_cast<float>(palette->ProgressFrameWidth() / count);
    palette->SetProgressWidth(0);
    palette->SetProgressVisible(true);
    shown_ = true;
}

ProgressStrip::~ProgressStrip() { Hide(); }

void ProgressStrip::Show() {
    PaletteAccess* palette = Palette();
    if (palette == nullptr) return;
    palette->SetProgressWidth(width_);
    unchangedBelow_ = palette->ProgressUnchangedBelow();
}

void ProgressStrip::Hide() {
    if (!shown_) return;
    shown_ = false;
    if (PaletteAccess* palette = Palette()) palette->SetProgressVisible(false);
}

}  // namespace forms
