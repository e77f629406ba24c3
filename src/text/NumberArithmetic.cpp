#include "text/NumberArithmetic.h"

#include "host/NumberText.h"
#include "host/VbString.h"
#include "text/EqualsSign.h"

#include <cmath>

namespace text {

namespace {

// Degrees to radians as this tool has always converted them.
constexpr double Pi = 3.14159265358979;

const QString AlignCode = QStringLiteral("\\A1;");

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

QString WithoutCommas(const QString& text) {
    QString result = text;
    result.remove(QLatin1Char(','));
    return result;
}

std::optional<QString> CombineWithOperand(const QString& content, Operation op, double operand, const QString& pattern,
                                          bool detectEquals) {
    return CombineWithOperand(content, op, operand, host::NumberPattern(pattern), detectEquals);
}

std::optional<QString> CombineWithOperand(const QString& content, Operation op, double operand,
                                          const host::NumberPattern& pattern, bool detectEquals) {
    QString working = host::Trim(content);
    const bool aligned = working.size() > 4 && working.startsWith(AlignCode);
    if (aligned) working = host::Mid(working, 5);
    QString head;
    if (detectEquals) {
        head = HeadThroughEquals(working);
        working = working.mid(head.size());
    }
    const std::optional<double> result = Combine(host::ParseLeadingNumber(WithoutCommas(working)), op, operand);
    if (!result) return std::nullopt;
    QString written = aligned ? AlignCode + head : std::move(head);
    pattern.appendTo(written, *result);
    return written;
}

std::optional<QString> CombinePair(const QString& a, const QString& b, const QString& c, Operation op,
                                   const QString& pattern, bool detectEquals) {
    return CombinePair(a, b, c, op, host::NumberPattern(pattern), detectEquals);
}

std::optional<QString> CombinePair(const QString& a, const QString& b, const QString& c, Operation op,
                                   const host::NumberPattern& pattern, bool detectEquals) {
    QString first = a;
    QString second = b;
    QString head;
    if (detectEquals && a.contains(QLatin1Char('='))) {
        first = ValueAfterEquals(a);
        second = ValueAfterEquals(b);
        head = HeadThroughEquals(c);
    }
    const std::optional<double> result =
        Combine(host::ParseLeadingNumber(WithoutCommas(first)), op, host::ParseLeadingNumber(WithoutCommas(second)));
    if (!result) return std::nullopt;
    pattern.appendTo(head, *result);
    return head;
}

}  // namespace text
