#pragma once

// Committing an edited cell of the steel schedule and weighing its rows: sections from the
// section tables, plates by their width, thickness and the density of steel. Bolts, studs
// and other items have no weight of their own.

#include "civil/ScheduleCells.h"

#include "platform/ui/Dialogs.h"

#include <QString>

#include <optional>
#include <vector>

namespace civil {

enum class WeighResult {
    Emptied,         // sizeText, length or quantity missing, or length x quantity <= 0
    Kept,            // neither a section nor a plate: the weight cell is left as it was
    Weighed,         // a weight was written
    LengthTooSmall,  // a section shorter than 10 mm: reported only (a weight found stays)
    SpecNotFound,    // a section without a weight: reported, the user is sent back to the sizeText
    PlateSpecError,  // a plate sizeText without a usable "x": likewise
};

// Writes the editor's text into the edited cell: on the material column a text beginning
// with "4" or "5" gets "SM" in front, and the material is trimmed and in capitals; other
// cells get the text trimmed. A size text written into the last row brings a new blank row.
void CommitEdit(ScheduleCells& cells, int editRow, int editColumn, int currentColumn, const QString& text);

// A line of a section table that was passed over because its weight is not usable.
struct RefusedTableLine {
    QString table;  // the table's path
    int line = 0;   // counted from 1
    bool operator==(const RefusedTableLine&) const = default;
    bool operator<(const RefusedTableLine& other) const {
        return table != other.table ? table < other.table : line < other.line;
    }
};

// The row's weight, found in the tables of `tableFolder` (section rows) or by the plate
// rule. A section whose unit weight is found also gets its material. Table lines whose key
// matched but whose weight was refused are added to `refused` when given.
WeighResult WeighRow(ScheduleCells& cells, int row, const QString& tableFolder,
                     std::vector<RefusedTableLine>* refused = nullptr);

// One message for the rows that a whole schedule file reported while it was read: each row
// number (grid row) with its size text and what was wrong, the first `listed` of them; the
// rest are counted. nullopt when no row reported anything.
struct ReportedRow {
    int row = 0;
    WeighResult result = WeighResult::Weighed;
    QString sizeText;
};
std::optional<ui::MessageBoxRequest> OpenReportMessage(const QString& path, const std::vector<ReportedRow>& rows,
                                                       int listed = 30);

// The message box that a result reports, if any.
std::optional<ui::MessageBoxRequest> WeighMessage(WeighResult result, const QString& sizeText);
// The results after which the editor opens again over the row's size text.
bool SendsBackToSpec(WeighResult result);

// The material a section row gets: the ditto mark under a row whose size text begins with neither
// "B" nor a digit, "SS400" on the first row, under plates and bolts, and under an empty size text.
QString AutomaticMaterial(const ScheduleCells& cells, int row);

// The check on leaving a size text cell: the number of "x" a size text of its kind should hold. The
// box to show when it does not; nullopt when it does or the size text is not checked.
std::optional<ui::MessageBoxRequest> SpecCheck(const QString& sizeText);
// How many "x" a size text is expected to hold; -1 for size texts that are not checked (bolts).
int ExpectedCrossCount(const QString& sizeText);

}  // namespace civil
