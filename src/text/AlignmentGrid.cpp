/*
 * Holds the twelve alignment choices in grid order and finds one by its option's objectName.
 */
#include "text/AlignmentGrid.h"

namespace text {

const std::array<AlignmentChoice, 12>& AlignmentGrid() {
    static const std::array<AlignmentChoice, 12> grid{{
        {"Opt06", 3, 0, 1},
        {"Opt07", 3, 1, 2},
        {"Opt08", 3, 2, 3},
        {"Opt09", 2, 0, 4},
        {"Opt10", 2, 1, 5},
        {"Opt11", 2, 2, 6},
        {"Opt00", 0, 0, 1},
        {"Opt01", 0, 1, 2},
        {"Opt02", 0, 2, 3},
        {"Opt12", 1, 0, 7},
        {"Opt13", 1, 1, 8},
        {"Opt14", 1, 2, 9},
    }};
    return grid;
}

const AlignmentChoice& AlignmentChoiceNamed(const QString& optionName) {
    for (const AlignmentChoice& choice : AlignmentGrid())
        if (optionName == QLatin1String(choice.optionName)) return choice;
    // Entry 6 is Opt00, with vertical and horizontal alignment both 0, which is the left-baseline
    // choice.
    return AlignmentGrid()[6];
}

bool IsLeftBaseline(const AlignmentChoice& choice) {
    // In the grid, only Opt00 has both values at 0.
    return choice.verticalAlignment == 0 && choice.horizontalAlignment == 0;
}

}  // namespace text
