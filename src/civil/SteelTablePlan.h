#pragma once

// The steel schedule drawn as a table of lines and single-line texts: a header row, one row
// per schedule row, a subtotal ("소    계") after each division's rows and a total ("총    계")
// at the end. A table that reaches the row limit is closed and the schedule goes on in a
// new table with its own header, 220 units to the right. The plan is worked out first as a
// list of drawing steps, then carried out in the drawing.

#include "civil/ScheduleCells.h"

#include "platform/cad/Point3.h"

#include <QString>

#include <functional>
#include <variant>
#include <vector>

namespace civil {

struct TableSettings {
    double x = 0;  // the picked top-left corner
    double y = 0;
    float scale = 1;          // every table distance is multiplied by it
    float textHeight = 2.5f;  // drawn height, already scaled
    float rowHeight = 8;      // drawn height, already scaled
    // Rows after which a table is closed; below 1 the schedule stays in one table.
    double rowLimit = 52;
};

enum class TextAnchor { MiddleLeft, MiddleRight, MiddleCenter };

struct PlannedLine {
    cad::Point3 from;
    cad::Point3 to;
    bool update = false;  // the row lines are updated at once, the edges and columns not
    bool operator==(const PlannedLine&) const = default;
};

struct PlannedText {
    QString text;
    cad::Point3 at;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool operator==(const PlannedText&) const = default;
};

// One schedule row drawn (the progress strip moves).
struct RowDrawn {
    bool operator==(const RowDrawn&) const = default;
};

using TableStep = std::variant<PlannedLine, PlannedText, RowDrawn>;

// The drawing steps for the schedule rows 1 to Rows - 2 of `cells`.
std::vector<TableStep> PlanSteelTable(const ScheduleCells& cells, const TableSettings& settings);

// Adds the planned lines and texts to the model space of AcadDoc; `onRow` runs after each
// schedule row. Host failures pass to the caller.
void DrawSteelTable(const std::vector<TableStep>& steps, float textHeight, const std::function<void()>& onRow);

}  // namespace civil
