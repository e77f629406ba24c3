#pragma once

// How the property inspector writes the values it reads by member name. Every writer fails
// (cad::Error, InvalidInput) on a value of a kind it cannot take, which ends the group that
// is being listed.

#include "platform/cad/Variant.h"

#include <QString>

#include <span>

namespace filters {

// One key of a name table and its name.
struct NamedKey {
    int key;
    const char* name;
};
using NameTable = std::span<const NamedKey>;

// A number by the pattern ("0.00" or "0"); null writes nothing.
QString NumberValue(const cad::Variant& value, const QString& pattern);
// Radians as degrees, converted with 3.14159, by "0.00".
QString AngleValue(const cad::Variant& value);
// Elements 0, 1 and 2 of a list, each by "0.00", joined by ",".
QString PointValue(const cad::Variant& value);
// Element 0 of a list by "0.00".
QString FirstElementValue(const cad::Variant& value);
// Any value converted to text (numbers in their plain form); null fails.
QString TextValue(const cad::Variant& value);
// The text unchanged; the empty text as "(Nothing)".
QString OptionalTextValue(const cad::Variant& value);
// "Yes" for any non-zero value, "No" for zero, false or null.
QString YesNoValue(const cad::Variant& value);
// The name of the first key equal to the number; empty when none is.
QString NamedValue(const cad::Variant& value, NameTable names);
// A value the host holds in another kind than the line reads: a number by the pattern, a
// list as a point of its first (up to three) elements.
QString HeldValue(const cad::Variant& value, const QString& pattern);

}  // namespace filters
