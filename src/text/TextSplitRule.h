#pragma once

// Where a text splits in two, and how an old-style rebar label (‹D22x9800 N=10 J=1x1200›)
// comes apart into its bar, length, count and join texts.

#include <QString>
#include <QStringList>

#include <optional>

namespace text {

// The two parts of a text split at a reference: the part that stays, and the rest, which
// begins with the reference characters.
struct SplitParts {
    QString kept;
    QString rest;
};

// Splits at the first occurrence of the first reference, or failing that of the second,
// or of the third: the references are tried in that order, so an occurrence of an earlier
// one wins over a later one further left. An empty reference is found at the start of any
// text that is not empty. Nothing when none occurs.
std::optional<SplitParts> SplitAtReference(const QString& content, const QStringList& references);

// Where the split-off part goes with automatic placement: 1.8 text heights below the text,
// at right angles to its direction.
struct Offset {
    double dx = 0;
    double dy = 0;
};
Offset AutomaticSplitOffset(double rotation, double height);

// The parts of an old-style label: the bar text (trimmed), "L=" with the length, the
// "N=..." count and the "J=..." join (empty when the label has none).
struct OldLabelParts {
    QString bar;
    QString length;
    QString count;
    QString join;
};

// Nothing when the label lacks a lower-case "x" or an "N=".
std::optional<OldLabelParts> SplitOldLabel(const QString& content);

// Fixed X distances of the length, count and join texts from the label's insertion point.
inline constexpr double OldLabelLengthX = 600;
inline constexpr double OldLabelCountX = 1800;
inline constexpr double OldLabelJoinX = 2600;

}  // namespace text
