#include "text/NumberArithmetic.h"

#include "host/NumberText.h"
#include "host/VbString.h"
#include "text/EqualsSign.h"

#include <algorithm>
#include <cmath>

namespace text {

namespace {

// Degrees to radians as this tool has always converted them.
constexpr double Pi = 3.14159265358979;

const QString AlignCode = QStringLiteral("\\A1;");

// The new content: `align` and `head` before the result written by the pattern. A whole number
// is written straight into a text made at its exact length, the one allocation a text needs;
// the drawing keeps every text written.
QString Written(QStringView align, QStringView head, const host::NumberPattern& pattern, double result) {
    host::NumberPattern::Whole number;
    if (!pattern.whole(result, number)) {
        QString written;
        written.reserve(align.size() + head.size());
        written.append(align);
        written.append(head);
        pattern.appendTo(written, result);
        return written;
    }
    QString written(align.size() + head.size() + number.size, Qt::Uninitialized);
    QChar* at = written.data();
    at = std::copy(align.begin(), align.end(), at);
    at = std::copy(head.begin(), head.end(), at);
    number.writeTo(at);
    return written;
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
    const std::optional<double> result = Combine(host::ParseLeadingNumberWithoutCommas(working), op, operand);
    if (!result) return std::nullopt;
    return Written(aligned ? QStringView(AlignCode) : QStringView(), head, pattern, *result);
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
