#pragma once

// Defaults that tool windows derive from the palette's drawing scale when they load.

#include <QString>

class QLineEdit;

namespace host {

// The numeric value of the palette's scale box: its leading number, 0 for an empty box (no
// drawing attached yet) or when no palette runs.
double DrawingScale();

// An empty box receives the drawing scale times `factor` as a number text (2.5 for a text
// height; 8 line spacing, 4 circle radius, 1.5 shadow width). A box that holds any text
// keeps it.
void DefaultTextHeight(QLineEdit* box, double factor = 2.5);

// The text that DefaultTextHeight writes.
QString ScaledDefault(double factor);

}  // namespace host
