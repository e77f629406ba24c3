#pragma once

#include <QString>

namespace text {

// Deleting characters of a text by position, or inserting a text at a position. Positions
// count characters from 1. Every number is made to fit the text it is applied to, so one
// setting works on texts of any length in the same pick:
//  - deleting n characters from an end: n <= 0 deletes nothing, n >= the length leaves an
//    empty text;
//  - inserting at position n from an end: n is held to the text's ends (1 .. length + 1);
//  - deleting in the middle: only the part of the range that lies inside the text goes.
struct PartialEdit {
    enum class Mode { Delete, Insert };
    enum class Side { Left, Right, Middle };

    Mode mode = Mode::Delete;
    Side side = Side::Left;
    // Blanks at the counted end (both ends for the middle) are dropped first and do not come
    // back.
    bool ignoreEndBlanks = true;
    qint64 count = 0;        // characters (delete) or position (insert) from the chosen end
    qint64 middleStart = 0;  // first position deleted in the middle
    qint64 middleCount = 0;  // characters deleted in the middle
    QString insertText;
};

// The middle always deletes, whichever mode is chosen.
QString ApplyPartialEdit(const QString& content, const PartialEdit& edit);

// A number read from a box, made whole once before anything is computed: ties go to the even
// neighbour. Magnitudes beyond any text's length are held to a billion, which every rule above
// treats like any other number past the text's ends.
qint64 WholeCharacterCount(double typed);

}  // namespace text
