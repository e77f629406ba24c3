#pragma once

// The editing rules of the steel schedule window that need no window: the size text code
// letters, what Enter fills into an empty cell, the row commands, the help lines of each
// column and the row count that follows the row height.

#include "civil/ScheduleCells.h"

#include "platform/ui/Dialogs.h"

#include <QString>

#include <array>
#include <optional>

namespace civil {

// The text the editor starts with when `typed` is typed on a cell of `column`: on the size text
// column a code letter (any case) starts its expansion (B "BOLT M", S "STUD Φ", H "H-",
// I "I-", L "L-", [ "[-", T "CT-", W "LH-", C "C-"); everything else starts as typed.
QString EditorStartText(int column, QChar typed);

// Whether a typed character opens the editor on `column`: the length and quantity take only
// ".", "/" and the digits.
bool AcceptsTypedCharacter(int column, QChar typed);

// Enter on a cell of columns 0 to 4: an empty material gets the ditto mark, an empty cell of
// columns 0 to 3 the text of the cell above (none on the first row). A size text written into the
// last row brings a new blank row.
void FillOnEnter(ScheduleCells& cells, int row, int column);

// The longest text each field of the schedule file holds, by grid column; the remark has no
// limit (0).
int FieldWidth(int column);

// The three help lines of a column.
std::array<QString, 3> HelpLines(int column);

// The rows per table that follow a row height typed as `rowHeightText`: the whole part of
// 420 / height, as digits; nullopt when the height is not above 0.
std::optional<QString> RowCountForHeight(const QString& rowHeightText);

// The row commands: the rows from `current` to `other` (the selection's two ends).
enum class RowCommandResult { Done, RefusedOnLastRow };
// Deletes the selected rows, stopping when the current row is the last row or the grid is
// down to the header and the blank row.
RowCommandResult DeleteRows(ScheduleCells& cells, int current, int other);
// Inserts as many blank rows above the selection as it holds.
RowCommandResult InsertRows(ScheduleCells& cells, int current, int other);
ui::MessageBoxRequest DeleteRefusedMessage();
ui::MessageBoxRequest InsertRefusedMessage();

// "Clear"'s question while the schedule has rows.
ui::MessageBoxRequest ClearQuestion();

}  // namespace civil
