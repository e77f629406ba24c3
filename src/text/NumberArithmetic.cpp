#include "text/NumberArithmetic.h"

#include "host/NumberText.h"
#include "host/VbString.h"
#include "text/EqualsSign.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace text {

namespace {

// Degrees to radians as this tool has always converted them.
constexpr double Pi = 3.14159265358979;

const QString AlignCode = QStringLiteral("\\A1;");

// The new content: `align` and `head` before a whole number, written straight into a text made
// at its exact length, the one allocation a text needs; the drawing keeps every text written.
QString Written(QStringView align, QStringView head, const host::NumberPattern::Whole& number) {
    QString written(align.size() + head.size() + number.size, Qt::Uninitialized);
    QChar* at = written.data();
    at = std::copy(align.begin(), align.end(), at);
    at = std::copy(head.begin(), head.end(), at);
    number.writeTo(at);
    return written;
}

// The same for any result written by the pattern.
QString Written(QStringView align, QStringView head, const host::NumberPattern& pattern, double result) {
    if (host::NumberPattern::Whole number; pattern.whole(result, number)) return Written(align, head, number);
    QString written;
    written.reserve(align.size() + head.size());
    written.append(align);
    written.append(head);
    pattern.appendTo(written, result);
    return written;
}

// Whole numbers of fifteen digits or fewer add, subtract and multiply exactly in 64 bits (nothing
// for a product that does not fit). A result written whole has fifteen digits or fewer, exact as
// a real number too, so it is the one the real arithmetic gives; a longer result, a fractional
// operand or a division goes the real way.
std::optional<std::int64_t> CombineWhole(std::int64_t a, Operation op, double operand) {
    constexpr double kLimit = 1e15;
    if (!(std::fabs(operand) < kLimit)) return std::nullopt;
    const auto b = static_cast<std::int64_t>(operand);
    if (static_cast<double>(b) != operand) return std::nullopt;
    std::int64_t result = 0;
    switch (op) {
    case Operation::Add: result = a + b; break;
    case Operation::Subtract: result = a - b; break;
    case Operation::Multiply:
        if (__builtin_mul_overflow(a, b, &result)) return std::nullopt;
        break;
    case Operation::Divide: return std::nullopt;
    }
    return result;
}

}  // namespace

double ReadOperand(const QString& typed) {
    if (typed.size() > 2) {
        const QString trimmed = host::Trim(typed);
        const QString function = host::LCase(host::Left(trimmed, 3));
        const auto angle = [&] { return host::ParseLeadingNumber(host::Mid(trimmed, 4)) * Pi / 180; };
        if (function == QLatin1String("sin")) return std::sin(angle());
        if (function == QLatin1String("cos")) return std::cos(angle());
        if (function == QLatin1String("tan")) return std::tan(angle());
    }
    return host::ParseLeadingNumber(typed);
}

std::optional<double> Combine(double a, Operation op, double b) {
    switch (op) {
    case Operation::Add: return a + b;
    case Operation::Subtract: return a - b;
    case Operation::Multiply: return a * b;
    case Operation::Divide:
        if (b == 0) return std::nullopt;
        return a / b;
    }
    return std::nullopt;
}

std::optional<QString> CombineWithOperand(const QString& content, Operation op, double operand, const QString& pattern,
                                          bool detectEquals) {
    return CombineWithOperand(content, op, operand, host::NumberPattern(pattern), detectEquals);
}

std::optional<QString> CombineWithOperand(const QString& content, Operation op, double operand,
                                          const host::NumberPattern& pattern, bool detectEquals) {
    QStringView working = host::TrimView(content);
    const bool aligned = working.size() > 4 && working.front() == AlignCode.front() && working.startsWith(AlignCode);
    if (aligned) working = working.sliced(AlignCode.size());
    QStringView head;
    if (detectEquals) {
        head = HeadThroughEqualsIn(working);
        working = working.sliced(head.size());
    }
    const QStringView align = aligned ? QStringView(AlignCode) : QStringView();
    const host::LeadingNumber read = host::ReadLeadingNumberWithoutCommas(working);
    if (read.isWhole) {
        host::NumberPattern::Whole number;
        if (const auto result = CombineWhole(read.whole, op, operand); result && pattern.wholeOf(*result, number))
            return Written(align, head, number);
    }
    const std::optional<double> result = Combine(read.value(), op, operand);
    if (!result) return std::nullopt;
    return Written(align, head, pattern, *result);
}

std::optional<QString> CombinePair(const QString& a, const QString& b, const QString& c, Operation op,
                                   const QString& pattern, bool detectEquals) {
    return CombinePair(a, b, c, op, host::NumberPattern(pattern), detectEquals);
}

bool PairKeepsHead(const QString& a, bool detectEquals) { return detectEquals && !HeadThroughEqualsIn(a).isEmpty(); }

std::optional<QString> CombinePair(const QString& a, const QString& b, const QString& c, Operation op,
                                   const host::NumberPattern& pattern, bool detectEquals) {
    QStringView first = a;
    QStringView second = b;
    QStringView head;
    if (PairKeepsHead(a, detectEquals)) {
        first = ValueAfterEqualsIn(a);
        second = ValueAfterEqualsIn(b);
        head = HeadThroughEqualsIn(c);
    }
    const std::optional<double> result =
        Combine(host::ParseLeadingNumberWithoutCommas(first), op, host::ParseLeadingNumberWithoutCommas(second));
    if (!result) return std::nullopt;
    return Written({}, head, pattern, *result);
}

}  // namespace text
