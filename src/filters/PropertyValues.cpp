/*
 * Turns the values read by member name into the listing's text. Numbers go through the host's
 * pattern formatter. Lists go through one helper that checks their length and another that joins
 * their first elements with commas. A value of a kind a writer cannot take raises an InvalidInput
 * failure, which ends the group being listed.
 */
#include "filters/PropertyValues.h"

#include "host/NumberText.h"
#include "platform/cad/Error.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace filters {

namespace {

const QString TwoDecimals = QStringLiteral("0.00");

// Returns the whole list, which may be longer than needed. A shorter list fails before any element
// is indexed, so callers may read elements 0 to needed-1.
std::vector<double> elements(const cad::Variant& value, std::size_t needed) {
    const std::vector<double> list = value.toDoubles();
    if (list.size() < needed) cad::fail(cad::ErrorKind::InvalidInput, QStringLiteral("Subscript out of range"));
    return list;
}

// Joins the first count elements with no spaces: {1, 2.5, 0} gives "1.00,2.50,0.00".
QString joinedElements(const std::vector<double>& list, std::size_t count) {
    QStringList parts;
    for (std::size_t i = 0; i < count; ++i) parts << host::FormatByPattern(list[i], TwoDecimals);
    return parts.join(QLatin1Char(','));
}

bool isList(const cad::Variant& value) {
    return value.type() == cad::Variant::Type::DoubleArray || value.type() == cad::Variant::Type::Point;
}

}  // namespace

QString NumberValue(const cad::Variant& value, const QString& pattern) {
    if (value.isNull()) return {};
    return host::FormatByPattern(value.toDouble(), pattern);
}

QString AngleValue(const cad::Variant& value) {
    if (value.isNull()) return {};
    // For example, 1.5708 radians gives 1.5708 * 180 / 3.14159 = 90.0002, written "90.00".
    return host::FormatByPattern(value.toDouble() * 180 / 3.14159, TwoDecimals);
}

QString PointValue(const cad::Variant& value) { return joinedElements(elements(value, 3), 3); }

QString FirstElementValue(const cad::Variant& value) {
    return host::FormatByPattern(elements(value, 1)[0], TwoDecimals);
}

QString TextValue(const cad::Variant& value) {
    switch (value.type()) {
    case cad::Variant::Type::Text: return value.toText();
    case cad::Variant::Type::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case cad::Variant::Type::Empty: return {};
    case cad::Variant::Type::Int16:
    case cad::Variant::Type::Int32: return QString::number(value.toInt());
    case cad::Variant::Type::Single:
    case cad::Variant::Type::Double: return host::FormatGeneral(value.toDouble());
    // Any other kind of value fails here, lists included.
    default: cad::fail(cad::ErrorKind::InvalidInput, QStringLiteral("Type mismatch"));
    }
}

QString OptionalTextValue(const cad::Variant& value) {
    const QString text = TextValue(value);
    // An Empty value also arrives here as empty text, so it too is written "(Nothing)".
    return text.isEmpty() ? QStringLiteral("(Nothing)") : text;
}

QString YesNoValue(const cad::Variant& value) {
    if (value.isNull() || value.isEmpty()) return QStringLiteral("No");
    return value.toDouble() != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString NamedValue(const cad::Variant& value, NameTable names) {
    if (value.isNull() || value.isEmpty()) return {};
    const double number = value.toDouble();
    for (const NamedKey& entry : names) {
        // The number is compared exactly with the integer key: 2.0 finds key 2, and 2.5 finds
        // none.
        if (number == entry.key) return QString::fromUtf8(entry.name);
    }
    return {};
}

QString HeldValue(const cad::Variant& value, const QString& pattern) {
    if (isList(value)) {
        const std::vector<double> list = elements(value, 1);
        // A list of two gives "x,y" and a list of five gives only its first three; an empty list
        // fails in elements.
        return joinedElements(list, std::min<std::size_t>(list.size(), 3));
    }
    return NumberValue(value, pattern);
}

}  // namespace filters
