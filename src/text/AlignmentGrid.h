#pragma once

#include <QString>

#include <array>

namespace text {

// The twelve justifications offered for aligned texts: four rows (top, middle, baseline, bottom)
// by three columns (left, centre, right), with the codes a single-line text (vertical and
// horizontal alignment) and a multi-line text (attachment point) take for each.
struct AlignmentChoice {
    const char* optionName;   // objectName of the grid option
    int verticalAlignment;    // 0 baseline, 1 bottom, 2 middle, 3 top
    int horizontalAlignment;  // 0 left, 1 centre, 2 right
    int attachmentPoint;      // 1..9, top left to bottom right; multi-line texts have no baseline
};

// Grid order: top row, middle row, baseline row, bottom row; left to right in each row.
const std::array<AlignmentChoice, 12>& AlignmentGrid();

// The choice whose option is named so; the left-baseline choice for an unknown name.
const AlignmentChoice& AlignmentChoiceNamed(const QString& optionName);

// Left-baseline is a text's natural justification: its alignment point is not set then.
bool IsLeftBaseline(const AlignmentChoice& choice);

}  // namespace text
