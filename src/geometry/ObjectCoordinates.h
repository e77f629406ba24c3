#pragma once

// Coordinates between the drawing and the spreadsheet: the table of picked texts, points or
// polylines written from the active cell down, and the vertices of a polyline read from two
// columns of displayed cell texts.

#include "platform/cad/Entity.h"
#include "platform/cad/Point3.h"

#include <QString>

#include <functional>
#include <vector>

namespace excel {
class Application;
class Range;
}  // namespace excel

namespace geometry {

enum class ExportKind { Texts, Points, Polylines };

// The point a text is exported at: its insertion point when left aligned (and for a
// multi-line text, which has no alignment point), else its alignment point.
cad::Point3 ExportPointOfText(const cad::EntityPtr& text);

// Writes the banner into the active cell, leaves a row, writes the header and one row per
// object (one per vertex and an empty row after each polyline), and leaves the active cell
// below the last row. `step` runs before each object.
void WriteCoordinateTable(excel::Application& sheet, ExportKind kind, const QString& banner,
                          const std::vector<cad::EntityPtr>& objects, const std::function<void()>& step = {});

// A displayed cell text as a number: a number as the sheet shows it (thousands separators
// allowed), else its leading number (a word gives 0).
double CellNumber(const QString& shown);

// The rows from `first` down whose displayed text is not empty, stopping at the first empty
// one.
int CountFilledRows(const excel::Range& first);

// Vertex k = base + (X of row k, Y of the cell to its right), as flat X, Y pairs.
std::vector<double> PolylineVerticesFrom(const excel::Range& first, int rows, const cad::Point3& base,
                                         const std::function<void()>& step = {});

}  // namespace geometry
