#include "text/NumberSeries.h"

#include <QStringBuilder>

#include <algorithm>
#include <utility>

namespace text {

NumberSeries::NumberSeries(QString prefix, double start, double step, QString pattern, QString suffix)
    : prefix_(std::move(prefix)), value_(start), step_(step), pattern_(pattern), suffix_(std::move(suffix)) {}

QString NumberSeries::next() {
    const double value = value_;
    value_ += step_;
    // The text is made in one piece of its exact length (the drawing keeps every text written),
    // a whole number's digits written straight into it: a run writes one for every text.
    if (host::NumberPattern::Whole number; pattern_.whole(value, number)) {
        QString text(prefix_.size() + number.size + suffix_.size(), Qt::Uninitialized);
        QChar* out = std::copy(prefix_.cbegin(), prefix_.cend(), text.data());
        out = number.writeTo(out);
        std::copy(suffix_.cbegin(), suffix_.cend(), out);
        return text;
    }
    // Other numbers are written into room kept from one text to the next.
    number_.truncate(0);
    pattern_.appendTo(number_, value);
    return prefix_ % number_ % suffix_;
}

}  // namespace text
