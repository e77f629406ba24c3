#include "platform/cad/Variant.h"

#include "platform/cad/Entity.h"
#include "platform/cad/Error.h"

#include <QStringList>

#include <cmath>

namespace cad {

namespace {
// Never returns; the message pairs the wanted kind with describe(), e.g. Type mismatch: number
// expected, "abc" given.
[[noreturn]] void wrongKind(const char* wanted, const Variant& v) {
    fail(ErrorKind::InvalidInput,
         QStringLiteral("Type mismatch: %1 expected, %2 given").arg(QLatin1String(wanted), v.describe()));
}
}  // namespace

// A default-constructed variant holds std::monostate, which is Empty; Null needs this explicit
// NullTag.
Variant Variant::null() {
    Variant v;
    v.value_ = NullTag{};
    return v;
}

// The cast holds only while the enum lists its kinds in the same order as the alternatives of
// value_: monostate is Empty, NullTag is Null, and so on down to the entity vector as Objects.
Variant::Type Variant::type() const { return static_cast<Type>(value_.index()); }

bool Variant::isNumeric() const {
    switch (type()) {
    case Type::Bool:
    case Type::Int16:
    case Type::Int32:
    case Type::Single:
    case Type::Double: return true;
    default: return false;
    }
}

double Variant::toDouble() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(value_) ? -1.0 : 0.0;
    case Type::Int16: return std::get<std::int16_t>(value_);
    case Type::Int32: return std::get<std::int32_t>(value_);
    case Type::Single: return std::get<float>(value_);
    case Type::Double: return std::get<double>(value_);
    default: wrongKind("number", *this);
    }
}

int Variant::toInt() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(value_) ? -1 : 0;
    case Type::Int16: return std::get<std::int16_t>(value_);
    case Type::Int32: return std::get<std::int32_t>(value_);
    case Type::Single:
    case Type::Double: {
        // Banker's rounding, as the automation converts reals to integers.
        const double d = toDouble();
        // Under the default rounding mode ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4,
        // -2.5 gives -2.
        const double r = std::nearbyint(d);
        // The check is on the rounded value, so 2147483647.4 passes as 2147483647 while
        // 2147483647.5 rounds to 2147483648 and fails.
        if (r < -2147483648.0 || r > 2147483647.0) wrongKind("integer", *this);
        return static_cast<int>(r);
    }
    default: wrongKind("integer", *this);
    }
}

bool Variant::toBool() const {
    if (type() == Type::Bool) return std::get<bool>(value_);
    // Any nonzero number is true, so Int32 2 and Double 0.5 both read as true; Text is never
    // accepted.
    if (isNumeric()) return toDouble() != 0.0;
    wrongKind("boolean", *this);
}

QString Variant::toText() const {
    if (type() == Type::Text) return std::get<QString>(value_);
    wrongKind("text", *this);
}

Point3 Variant::toPoint() const {
    if (type() == Type::Point) return std::get<Point3>(value_);
    if (type() == Type::DoubleArray) {
        const auto& a = std::get<DoubleArray>(value_).values;
        // Other sizes fall through to the failure below; the array's lower bound plays no part.
        if (a.size() == 3) return {a[0], a[1], a[2]};
        if (a.size() == 2) return {a[0], a[1], 0.0};
    }
    wrongKind("point", *this);
}

std::vector<double> Variant::toDoubles() const {
    if (type() == Type::DoubleArray) return std::get<DoubleArray>(value_).values;
    if (type() == Type::Point) return std::get<Point3>(value_).toArray();
    wrongKind("array of doubles", *this);
}

// Points and every other kind report 0.
int Variant::lowerBound() const { return type() == Type::DoubleArray ? std::get<DoubleArray>(value_).lowerBound : 0; }

std::vector<std::shared_ptr<Entity>> Variant::toObjects() const {
    if (type() == Type::Objects) return std::get<std::vector<std::shared_ptr<Entity>>>(value_);
    wrongKind("objects", *this);
}

double Variant::numericFromText() const {
    if (isNumeric()) return toDouble();
    if (type() == Type::Text) {
        bool ok = false;
        // Blanks at both ends are trimmed before parsing, so " 2.5 " gives 2.5; text that does not
        // parse fails like any other kind.
        const double d = std::get<QString>(value_).trimmed().toDouble(&ok);
        if (ok) return d;
    }
    wrongKind("number", *this);
}

QString Variant::describe() const {
    switch (type()) {
    case Type::Empty: return QStringLiteral("Empty");
    case Type::Null: return QStringLiteral("Null");
    case Type::Bool: return std::get<bool>(value_) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Int16:
    case Type::Int32: return QString::number(toInt());
    // The ! marks single precision, so float 1.5 reads 1.5! while Double 1.5 reads 1.5.
    case Type::Single: return QString::number(static_cast<double>(std::get<float>(value_))) + QLatin1Char('!');
    // Seventeen significant digits keep every double distinct, so 0.1 shows as
    // 0.10000000000000001.
    case Type::Double: return QString::number(std::get<double>(value_), 'g', 17);
    case Type::Text: return QLatin1Char('"') + std::get<QString>(value_) + QLatin1Char('"');
    case Type::Point: {
        const Point3& p = std::get<Point3>(value_);
        return QStringLiteral("(%1, %2, %3)").arg(p.x).arg(p.y).arg(p.z);
    }
    case Type::DoubleArray: {
        QStringList parts;
        for (double d : std::get<DoubleArray>(value_).values) parts << QString::number(d, 'g', 17);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Type::Objects:
        return QStringLiteral("%1 objects").arg(std::get<std::vector<std::shared_ptr<Entity>>>(value_).size());
    }
    return {};
}

// Kind and value must both match: Int32 1, Int16 1 and Double 1.0 are three unequal values, and
// DoubleArrays also compare their lower bounds.
bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

}  // namespace cad
