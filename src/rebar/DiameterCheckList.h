#pragma once

// The diameter check list: which diameters each bar mark was found with, how often, and
// which pairs look wrong. The grid of the check window only shows this model.

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rebar {

struct CheckRow {
    QString mark;
    QString diameter;  // the three-character label, or "*" when the bubble had none
    QString count;     // a whole number in its general form
    QString remark;    // "√" or empty
    bool operator==(const CheckRow&) const = default;
};

class DiameterCheckList {
public:
    static constexpr int kColumns = 4;
    static const QStringList& Titles();
    static const QString& CheckMark();  // "√"

    DiameterCheckList();

    // Back to the header and one empty row, with no summary.
    void Clear();
    // Before an analysis: a list without data rows shows the header and one empty row.
    void Prepare();
    // Counts one read bubble: a known pair counts up, anything else becomes a new row at
    // the end, checked when the bubble had no label or its mark already has a diameter.
    void Record(const QString& mark, const QString& diameter);
    // After an analysis that picked bubbles: the empty row goes, the summary is written
    // and the rows are ordered by bar mark.
    void Finish();

    // Orders the data rows by one column, stable: cells that read as numbers compare by
    // value and come before the others, which compare as texts.
    void Sort(int column, bool ascending);
    // The direction of the re-sort a double-click asks for: ascending when the first
    // row's diameter is greater than the last row's, else descending. Nothing without
    // data rows.
    std::optional<bool> ResortAscending() const;

    // The grid as shown: the header row, the data rows, and the empty row when it stands.
    int GridRows() const;
    QString Cell(int row, int column) const;

    const std::vector<CheckRow>& Rows() const { return rows_; }
    bool HasEmptyRow() const { return emptyRow_; }
    int ErrorCount() const;
    const QString& Summary() const { return summary_; }
    QColor SummaryColour() const { return summaryColour_; }

private:
    std::vector<CheckRow> rows_;
    bool emptyRow_ = true;
    QString summary_;
    QColor summaryColour_ = Qt::black;
};

}  // namespace rebar
