#pragma once

#include <QString>

namespace text {

// Thousands separators written into the digit runs of a drawing text.
enum class SeparatorForm {
    Comma,  // 1234567 -> 1,234,567
    Dot,    // 1234567 -> 1.234.567
};

// Rewrites every run of more than three ASCII digits of the text with separators; every other
// character stays where it is. A run that follows a "." is the decimal part of a number and is
// left alone, and so is a run whose value is zero (leading zeros only). Runs are grouped as digit
// strings, so runs of any length keep all their digits.
QString InsertThousandsSeparators(const QString& text, SeparatorForm form);

}  // namespace text
