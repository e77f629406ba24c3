#include "text/NumberSeries.h"

#include <QStringBuilder>

#include <utility>

namespace text {

NumberSeries::NumberSeries(QString prefix, double start, double step, QString pattern, QString suffix)
    : prefix_(std::move(prefix)), value_(start), step_(step), pattern_(pattern), suffix_(std::move(suffix)) {}

QString NumberSeries::next() {
    QString number;
    pattern_.appendTo(number, value_);
    value_ += step_;
    // Built in one piece of its exact length: the drawing keeps every text written.
    return prefix_ % number % suffix_;
}

}  // namespace text
