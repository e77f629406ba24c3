#include "forms/PaletteAccess.h"

namespace forms {

namespace {
PaletteAccess*& Installed() {
    static PaletteAccess* palette = nullptr;
    return palette;
}
}  // namespace

PaletteAccess* Palette() { return Installed(); }

PaletteAccess* SetPalette(PaletteAccess* palette) {
    PaletteAccess* previous = Installed();
    Installed() = palette;
    host::SetPalette(palette);
    return previous;
}

}  // namespace forms
