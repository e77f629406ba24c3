#include "text/NumberArithmetic.h"

#include "host/NumberText.h"
#include "host/VbString.h"
#include "text/EqualsSign.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace text {

namespace {

// Degrees to radians as this tool has always converted them.
constexpr double Pi = 3.14159265358979;

const QString AlignCode = QStringLiteral("\\A1;");

// The number a text holds once every "," is taken out, read without a text of its own: the
// tools read one or two from each of many texts.
double NumberWithoutCommas(QStringView text) {
    if (std::find(text.begin(), text.end(), u',') == text.end())
        return host::ParseLeadingNumber(QString::fromRawData(text.data(), text.size()));
    QVarLengthArray<QChar, 64> kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (c != u',') kept.push_back(c);
    return host::ParseLeadingNumber(QString::fromRawData(kept.constData(), kept.size()));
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
    const std::optional<double> result = Combine(NumberWithoutCommas(working), op, operand);
    if (!result) return std::nullopt;
    QString written = head.toString();
    if (aligned) written.prepend(AlignCode);
    pattern.appendTo(written, *result);
    return written;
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
    const std::optional<double> result = Combine(NumberWithoutCommas(first), op, NumberWithoutCommas(second));
    if (!result) return std::nullopt;
    QString written = head.toString();
    pattern.appendTo(written, *result);
    return written;
}

}  // namespace text
