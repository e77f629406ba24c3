/*
 * Holds the rows of the diameter check list and answers the check window's grid from them. Record
 * counts a known mark and diameter pair up or appends a new row, checked when its mark was already
 * seen with another diameter or the bubble had no label; Finish then writes the total and error
 * summary from the rows and the checked remarks and sorts by mark. A flag records whether a
 * placeholder row stands under the data rows, and GridRows and Cell present the header, the data
 * rows and that placeholder as one grid. An analysis calls Prepare, then Record for each bubble,
 * then Finish.
 */
#include "rebar/DiameterCheckList.h"

#include "host/NumberText.h"

#include <algorithm>

namespace rebar {

namespace {

// A cell the strict parse rejects with NumberError reads as no number instead of throwing.
std::optional<double> NumberIn(const QString& cell) {
    try {
        return host::ParseNumberStrict<double>(cell);
    } catch (const host::NumberError&) {
        return std::nullopt;
    }
}

// The grid's generic order: numbers by value before texts, texts by their characters.
bool GenericLess(const QString& a, const QString& b) {
    // Numbers compare by value, so "9" sorts before "10"; "12" comes before "A1" because a number
    // precedes any text; two texts compare by their characters.
    const std::optional<double> na = NumberIn(a), nb = NumberIn(b);
    if (na && nb) return *na < *nb;
    // Exactly one side is a number here, and a is less only when it is that number.
    if (na != std::nullopt || nb != std::nullopt) return na.has_value();
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// Columns 0 to 2 name their fields; any other column, a negative one included, reads the remark,
// so callers check the range.
const QString& Field(const CheckRow& row, int column) {
    switch (column) {
    case 0: return row.mark;
    case 1: return row.diameter;
    case 2: return row.count;
    default: return row.remark;
    }
}

}  // namespace

const QStringList& DiameterCheckList::Titles() {
    static const QStringList titles{QStringLiteral("번  호"), QStringLiteral("직경"), QStringLiteral("횟수"),
                                    QStringLiteral("비고")};
    return titles;
}

const QString& DiameterCheckList::CheckMark() {
    static const QString mark = QStringLiteral("√");
    return mark;
}

DiameterCheckList::DiameterCheckList() { Clear(); }

void DiameterCheckList::Clear() {
    rows_.clear();
    emptyRow_ = true;
    summary_.clear();
    summaryColour_ = Qt::black;
}

void DiameterCheckList::Prepare() {
    // Only sets the flag, never clears it: a list that already has rows keeps its state.
    if (rows_.empty()) emptyRow_ = true;
}

void DiameterCheckList::Record(const QString& mark, const QString& diameter) {
    bool markKnown = false;
    for (CheckRow& row : rows_) {
        if (row.mark != mark) continue;
        markKnown = true;
        if (row.diameter == diameter) {
            // The first row with the same pair counts up, its count parsed from its general text
            // and written back: "3" becomes "4".
            row.count = host::FormatGeneral(host::ParseLeadingNumber(row.count) + 1);
            return;
        }
    }
    // Recording (A1, D13) and then (A1, D16) checks only the second row; (B2, "*") is checked at
    // once, and a checked pair recorded again only counts up.
    const bool check = markKnown || diameter == QStringLiteral("*");
    rows_.push_back({mark, diameter, QStringLiteral("1"), check ? CheckMark() : QString()});
    emptyRow_ = false;
}

int DiameterCheckList::ErrorCount() const {
    // The error count is the number of checked rows.
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const CheckRow& r) { return r.remark == CheckMark(); }));
}

void DiameterCheckList::Finish() {
    emptyRow_ = false;
    const int errors = ErrorCount();
    summary_ = QStringLiteral("Total :") + host::FormatGeneralSigned(static_cast<std::int64_t>(rows_.size())) +
               QStringLiteral(" , Error :") + host::FormatGeneralSigned(errors);
    // The summary turns red when any row is checked.
    summaryColour_ = errors > 0 ? QColor(Qt::red) : QColor(Qt::black);
    Sort(0, true);
}

void DiameterCheckList::Sort(int column, bool ascending) {
    // A column outside the four leaves the order unchanged.
    if (column < 0 || column >= kColumns) return;
    std::stable_sort(rows_.begin(), rows_.end(), [&](const CheckRow& a, const CheckRow& b) {
        // Descending swaps the arguments instead of negating the result, so cells that compare
        // equal still keep their order.
        return ascending ? GenericLess(Field(a, column), Field(b, column))
                         : GenericLess(Field(b, column), Field(a, column));
    });
}

std::optional<bool> DiameterCheckList::ResortAscending() const {
    if (rows_.empty()) return std::nullopt;
    // Always compares the diameters as text, whichever column is sorted: first "D25" and last
    // "D13" ask for ascending.
    return QString::compare(rows_.front().diameter, rows_.back().diameter, Qt::CaseSensitive) > 0;
}

// Three data rows without the empty row give 4 grid rows.
int DiameterCheckList::GridRows() const { return 1 + static_cast<int>(rows_.size()) + (emptyRow_ ? 1 : 0); }

QString DiameterCheckList::Cell(int row, int column) const {
    if (column < 0 || column >= kColumns || row < 0) return {};
    if (row == 0) return Titles().at(column);
    // Rows past the data rows, the empty row among them, read as empty.
    if (row - 1 < static_cast<int>(rows_.size())) return Field(rows_[row - 1], column);
    return {};
}

}  // namespace rebar
