#include "host/PaletteLink.h"

namespace host {

namespace {
PaletteLink*& Installed() {
    static PaletteLink* palette = nullptr;
    return palette;
}
}  // namespace

PaletteLink* Palette() { return Installed(); }

PaletteLink* SetPalette(PaletteLink* palette) {
    PaletteLink* previous = Installed();
    Installed() = palette;
    return previous;
}

}  // namespace host
