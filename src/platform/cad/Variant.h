#pragma once

#include "platform/cad/Point3.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace cad {

class Entity;

// The automation's variant as far as this program meets it: system variable values, filter
// values and the values that the property inspector reads by member name.
//
// Empty is the automation's "Empty" (an unset value), Null its "Null" (a member that has no
// value, shown as "(Nothing)" by the inspector). Arrays of doubles keep their lower bound.
class Variant {
public:
    enum class Type { Empty, Null, Bool, Int16, Int32, Single, Double, Text, Point, DoubleArray, Objects };

    Variant() = default;
    Variant(bool value) : value_(value) {}
    Variant(std::int16_t value) : value_(value) {}
    Variant(int value) : value_(static_cast<std::int32_t>(value)) {}
    Variant(float value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(const QString& value) : value_(value) {}
    Variant(const char* value) : value_(QString::fromUtf8(value)) {}
    Variant(const Point3& value) : value_(value) {}
    Variant(std::vector<double> values, int lowerBound = 0) : value_(DoubleArray{std::move(values), lowerBound}) {}
    Variant(std::vector<std::shared_ptr<Entity>> objects) : value_(std::move(objects)) {}

    static Variant null();

    Type type() const;
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isNumeric() const;  // Bool, Int16, Int32, Single, Double
    bool isText() const { return type() == Type::Text; }

    // Strict readers: a value of another kind fails InvalidInput, as a read of the wrong kind
    // does in the automation. toDouble/toInt accept numbers and booleans (true = -1);
    // numericFromText additionally converts a text that is a whole number text ("7", " 2.5 ").
    double toDouble() const;
    int toInt() const;
    bool toBool() const;
    QString toText() const;
    Point3 toPoint() const;                 // Point, or a DoubleArray of 3 (2 gives Z 0)
    std::vector<double> toDoubles() const;  // DoubleArray or Point
    int lowerBound() const;                 // of a DoubleArray, else 0
    std::vector<std::shared_ptr<Entity>> toObjects() const;
    double numericFromText() const;

    // The single-precision value, when the variant holds one (filter code 40 compares in
    // single precision then).
    bool isSingle() const { return type() == Type::Single; }

    // Short readable form for logs and test messages.
    QString describe() const;

    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct NullTag {
        friend bool operator==(NullTag, NullTag) { return true; }
    };
    struct DoubleArray {
        std::vector<double> values;
        int lowerBound = 0;
        friend bool operator==(const DoubleArray&, const DoubleArray&) = default;
    };
    std::variant<std::monostate, NullTag, bool, std::int16_t, std::int32_t, float, double, QString, Point3, DoubleArray,
                 std::vector<std::shared_ptr<Entity>>>
        value_;
};

}  // namespace cad
