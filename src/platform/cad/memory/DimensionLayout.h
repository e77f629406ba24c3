#pragma once

#include "platform/cad/Point3.h"

#include <QString>

#include <utility>
#include <vector>

namespace cad {
class Dimension;
}

namespace cad::memory {

// Where the dimension line of a rotated or aligned dimension runs: parallel to its
// direction, just below the middle of its text (the text stands on the line), from the foot
// of the first extension line to the foot of the second. The host keeps only the extension
// line origins and the text position, so the drawing view and the DXF writer both place the
// line this way.
struct DimensionLine {
    Point3 start;      // on the first extension line
    Point3 end;        // on the second
    Point3 direction;  // unit vector along the line
    Point3 normal;     // unit vector from the line towards the text
};

// For rotated and aligned dimensions only; `textHeight` is the drawn height of the text.
DimensionLine dimensionLineOf(const Dimension& dimension, double textHeight);

// What a dimension shows: its lines (dimension line, extension lines and oblique ticks for
// rotated and aligned ones; the defining lines for the others) and its text, centred on the
// text position and turned to read upright.
struct DimensionGraphics {
    std::vector<std::pair<Point3, Point3>> lines;
    QString text;   // the override with "<>" standing for the measurement, or the measurement
    Point3 textAt;  // middle of the text
    double textAngle = 0.0;
    double textHeight = 0.0;
};
DimensionGraphics dimensionGraphicsOf(const Dimension& dimension);

}  // namespace cad::memory
