#pragma once

namespace text {

// How the height window turns its value into a text's new height.
enum class HeightMode {
    Value,         // the value itself
    DrawingScale,  // the value times the drawing scale
    Ratio,         // the text's old height times the value
};

double NewTextHeight(HeightMode mode, double value, double drawingScale, double oldHeight);

// A height of 0 or below is no height: refused before anything is picked. In the ratio mode the
// value is the factor, which must make every positive height positive.
bool IsHeightInputUsable(HeightMode mode, double value, double drawingScale);

}  // namespace text
