#pragma once

#include "platform/cad/entities/MTextFormat.h"

#include <vector>

namespace cad {

// The columns a multi-line text flows into, as a file since R2018 gives them: all of one
// width with a gutter between them; the text runs down a column until it is full and goes on
// at the top of the next one.
struct MTextColumns {
    enum Kind { Static = 1, Dynamic = 2 };
    int kind = Static;
    int count = 0;                // the columns the text has; 0: as many as it needs
    double width = 0.0;           // of each column
    double gutter = 0.0;          // between two columns
    double height = 0.0;          // of every column; 0: no limit
    std::vector<double> heights;  // each column's own height (a dynamic text's manual ones); 0: no limit
    bool operator==(const MTextColumns&) const = default;
};

// Characters are as wide as the text font's advances (textAdvance) times their height, width
// and spacing factors; the parts of a stack are kStackScale of the line's height, and a slanted
// stack ("#") leaves kStackSlant of their height between them for its bar.
constexpr double kStackScale = 0.7;
constexpr double kStackSlant = 0.5;

// How wide a run is, in the text's own heights.
double runWidth(const TextRun& run);

// A run where it stands: `x` from the left edge of the text's box, its baseline `baseline`
// below the box's top (a negative y), both in drawing units along and across the text.
struct PlacedRun {
    TextRun run;
    double x = 0.0;
    double baseline = 0.0;
    double width = 0.0;
};

// A multi-line text laid out: lines broken where they say and wrapped at the width of the
// text (or of its columns) at spaces and between Hangul syllables, a word longer than the
// width standing alone on its line; each line placed in its column, aligned left, centre or
// right by the text's attachment. Lines are 5/3 of their tallest character apart (a line of
// one height h below another of h), times the text's line spacing factor.
struct MTextLayout {
    std::vector<PlacedRun> runs;
    double width = 0.0;   // of the box: the wrapping width, or the longest line without one
    double height = 0.0;  // from the box's top to the lowest baseline
};

// `height`: the text's own height; `wrapWidth` 0: lines are not wrapped; `column` 0, 1, 2:
// lines aligned left, centred, right; `columns` null: one column; `lineSpacing`: the factor
// the lines' distance is taken by, `widthFactor` the one every character's width is (its
// style's); either, when not a positive number, 1.
MTextLayout layoutMText(const QString& raw, double height, double wrapWidth, int column = 0,
                        const MTextColumns* columns = nullptr, double lineSpacing = 1.0, double widthFactor = 1.0);

}  // namespace cad
