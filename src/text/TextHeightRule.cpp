/*
 * Computes a text's new height from the window's value and refuses values that give no height.
 */
#include "text/TextHeightRule.h"

namespace text {

double NewTextHeight(HeightMode mode, double value, double drawingScale, double oldHeight) {
    switch (mode) {
    case HeightMode::Value: return value;
    // Example: 2.5 at a drawing scale of 100 gives 250.
    case HeightMode::DrawingScale: return value * drawingScale;
    case HeightMode::Ratio: return oldHeight * value;
    }
    return value;
}

bool IsHeightInputUsable(HeightMode mode, double value, double drawingScale) {
    if (mode == HeightMode::DrawingScale) return value * drawingScale > 0.0;
    return value > 0.0;
}

}  // namespace text
