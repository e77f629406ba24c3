#pragma once

#include "host/NumberText.h"

#include <QString>

namespace text {

// The texts of a number series: prefix, number, suffix, the number growing by a step from one
// text to the next (a step of 0 repeats the start number). The number is written by the
// pattern exactly as the user chose or typed it.
class NumberSeries {
public:
    NumberSeries(QString prefix, double start, double step, QString pattern, QString suffix);

    // The text for the current number; the series then moves on by one step.
    QString next();

private:
    QString prefix_;
    double value_;
    double step_;
    host::NumberPattern pattern_;
    QString suffix_;
    QString number_;
};

}  // namespace text
