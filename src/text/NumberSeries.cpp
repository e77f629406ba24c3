#include "text/NumberSeries.h"

#include "host/NumberText.h"

#include <utility>

namespace text {

NumberSeries::NumberSeries(QString prefix, double start, double step, QString pattern, QString suffix)
    : prefix_(std::move(prefix)), value_(start), step_(step), pattern_(std::move(pattern)), suffix_(std::move(suffix)) {
}

QString NumberSeries::next() {
    QString text = prefix_ + host::FormatByPattern(value_, pattern_) + suffix_;
    value_ += step_;
    return text;
}

}  // namespace text
