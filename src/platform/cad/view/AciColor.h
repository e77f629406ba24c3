#pragma once

#include <QColor>

#include <cstdint>

namespace cad::view {

// The screen colour of a colour number (1-255). Number 7 is drawn in `foreground` (white on
// the view's dark background); 0 (ByBlock) and 256 (ByLayer) must be resolved by the caller
// first, and any other number falls back to the foreground.
QColor aciColor(std::int16_t number, const QColor& foreground = Qt::white);

}  // namespace cad::view
