#include "text/NumberSeries.h"

#include <QStringBuilder>

#include <cstring>
#include <utility>

namespace text {

NumberSeries::NumberSeries(QString prefix, double start, double step, QString pattern, QString suffix)
    : prefix_(std::move(prefix)), value_(start), step_(step), pattern_(pattern), suffix_(std::move(suffix)) {}

QString NumberSeries::next() {
    const double value = value_;
    value_ += step_;
    // The text is made in one piece of its exact length (the drawing keeps every text written),
    // a whole number's digits written straight into it: a run writes one for every text.
    if (host::NumberPattern::PlainDigits plain; pattern_.plainDigits(value, plain)) {
        QString text(prefix_.size() + plain.size() + suffix_.size(), Qt::Uninitialized);
        QChar* out = text.data();
        std::memcpy(out, prefix_.constData(), prefix_.size() * sizeof(QChar));
        out = plain.writeTo(out + prefix_.size());
        std::memcpy(out, suffix_.constData(), suffix_.size() * sizeof(QChar));
        return text;
    }
    // Other numbers are written into room kept from one text to the next.
    number_.truncate(0);
    pattern_.appendTo(number_, value);
    return prefix_ % number_ % suffix_;
}

}  // namespace text
