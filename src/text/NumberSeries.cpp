#include "text/NumberSeries.h"

#include <QStringBuilder>

#include <utility>

namespace text {

NumberSeries::NumberSeries(QString prefix, double start, double step, QString pattern, QString suffix)
    : prefix_(std::move(prefix)), value_(start), step_(step), pattern_(pattern), suffix_(std::move(suffix)) {}

QString NumberSeries::next() {
    // The number is written into room kept from one text to the next; the text is built in one
    // piece of its exact length: the drawing keeps every text written.
    number_.truncate(0);
    pattern_.appendTo(number_, value_);
    value_ += step_;
    return prefix_ % number_ % suffix_;
}

}  // namespace text
