/*
 * Keeps one drawing's system variables in a map keyed by the upper-cased name, so every lookup
 * folds case first. The constructor defines each built-in variable with its kind and default, and
 * the drawing then adds computed read-only variables and validators through defineComputed and
 * setValidator. get returns a computed variable's reader result, else its stored value. set
 * refuses unknown and read-only names, coerces the value to the variable's kind, runs any
 * validator and stores what it returns, while store writes directly with none of these checks.
 */
#include "platform/cad/memory/SystemVariables.h"

#include "platform/cad/Error.h"
#include "platform/cad/memory/ObjectSnapModes.h"

#include <cmath>

namespace cad::memory {

SystemVariables::SystemVariables() {
    // Read-only, so set refuses ACADVER and only store can give it a value.
    define(QStringLiteral("ACADVER"), Kind::Text, QString(), true);
    define(QStringLiteral("DIMSCALE"), Kind::Real, 1.0);
    define(QStringLiteral("TEXTSTYLE"), Kind::Text, QStringLiteral("Standard"));
    define(QStringLiteral("CLAYER"), Kind::Text, QStringLiteral("0"));
    define(QStringLiteral("OSMODE"), Kind::Int16, std::int16_t(kDefaultOsmode));
    // Defines fifteen variables, USERS1-USERS5, USERR1-USERR5 and USERI1-USERI5, each with an
    // empty or zero default.
    for (int i = 1; i <= 5; ++i) {
        define(QStringLiteral("USERS%1").arg(i), Kind::Text, QString());
        define(QStringLiteral("USERR%1").arg(i), Kind::Real, 0.0);
        define(QStringLiteral("USERI%1").arg(i), Kind::Int16, std::int16_t(0));
    }
    define(QStringLiteral("TEXTSIZE"), Kind::Real, 2.5);
    define(QStringLiteral("DIMTXT"), Kind::Real, 2.5);
    define(QStringLiteral("LTSCALE"), Kind::Real, 1.0);
    define(QStringLiteral("ANGBASE"), Kind::Real, 0.0);
    define(QStringLiteral("ANGDIR"), Kind::Int16, std::int16_t(0));
    define(QStringLiteral("ORTHOMODE"), Kind::Int16, std::int16_t(0));
    define(QStringLiteral("SNAPMODE"), Kind::Int16, std::int16_t(0));
    define(QStringLiteral("GRIDMODE"), Kind::Int16, std::int16_t(0));
    define(QStringLiteral("CMDECHO"), Kind::Int16, std::int16_t(1));
    define(QStringLiteral("FILEDIA"), Kind::Int16, std::int16_t(1));
    define(QStringLiteral("PICKBOX"), Kind::Int16, std::int16_t(3));
    define(QStringLiteral("LUNITS"), Kind::Int16, std::int16_t(2));
    define(QStringLiteral("LUPREC"), Kind::Int16, std::int16_t(4));
    define(QStringLiteral("CECOLOR"), Kind::Text, QStringLiteral("BYLAYER"));
    define(QStringLiteral("LWDISPLAY"), Kind::Int16, std::int16_t(0));
    define(QStringLiteral("PSLTSCALE"), Kind::Int16, std::int16_t(1));
    define(QStringLiteral("SPLFRAME"), Kind::Int16, std::int16_t(0));
    define(QStringLiteral("PDMODE"), Kind::Int16, std::int16_t(0));
    define(QStringLiteral("PDSIZE"), Kind::Real, 0.0);
}

bool SystemVariables::belongsToDrawing(const QString& name) const {
    const QString upper = name.toUpper();
    // Only a six-character name starting with USERS is excluded: "users3" becomes "USERS3" and
    // returns false, while "USERR3", "USERS10" and names never defined all return true.
    return !(upper.startsWith(QLatin1String("USERS")) && upper.size() == 6);
}

void SystemVariables::define(const QString& name, Kind kind, const Variant& value, bool readOnly) {
    Entry e;
    e.kind = kind;
    e.value = value;
    e.readOnly = readOnly;
    // Assigning replaces any earlier entry under that name whole, including a validator or reader
    // set on it before.
    entries_[name.toUpper()] = std::move(e);
}

void SystemVariables::defineComputed(const QString& name, Kind kind, std::function<Variant()> read) {
    Entry e;
    e.kind = kind;
    e.readOnly = true;
    e.computed = std::move(read);
    entries_[name.toUpper()] = std::move(e);
}

void SystemVariables::setValidator(const QString& name, std::function<Variant(const Variant&)> check) {
    // at() throws std::out_of_range for a name not yet defined, so a validator can only be
    // attached after its variable is defined.
    entries_.at(name.toUpper()).validator = std::move(check);
}

void SystemVariables::store(const QString& name, const Variant& value) { entries_.at(name.toUpper()).value = value; }

bool SystemVariables::exists(const QString& name) const { return entries_.count(name.toUpper()) > 0; }

std::vector<QString> SystemVariables::names() const {
    std::vector<QString> out;
    out.reserve(entries_.size());
    // std::map iterates its keys in sorted order, so the names come out in QString order of their
    // upper-case forms.
    for (const auto& entry : entries_) out.push_back(entry.first);
    return out;
}

Variant SystemVariables::get(const QString& name) const {
    auto it = entries_.find(name.toUpper());
    if (it == entries_.end()) fail(ErrorKind::InvalidInput, QStringLiteral("Unknown system variable %1").arg(name));
    // A reader takes precedence: a computed entry's value field is never set by defineComputed,
    // and get never reads it.
    return it->second.computed ? it->second.computed() : it->second.value;
}

void SystemVariables::set(const QString& name, const Variant& value) {
    auto it = entries_.find(name.toUpper());
    if (it == entries_.end()) fail(ErrorKind::InvalidInput, QStringLiteral("Unknown system variable %1").arg(name));
    Entry& e = it->second;
    // Computed entries are always read-only, so they never reach the kind checks below.
    if (e.readOnly) fail(ErrorKind::InvalidInput, QStringLiteral("%1 is read-only").arg(name.toUpper()));
    Variant stored;
    switch (e.kind) {
    case Kind::Text:
        if (!value.isText()) fail(ErrorKind::InvalidInput, QStringLiteral("%1 takes a text").arg(name.toUpper()));
        stored = value;
        break;
    case Kind::Real:
        // A Bool is refused even where isNumeric would accept it.
        if (!value.isNumeric() || value.type() == Variant::Type::Bool)
            fail(ErrorKind::InvalidInput, QStringLiteral("%1 takes a number").arg(name.toUpper()));
        // A whole number is widened: an integer 3 is stored as the double 3.0.
        stored = value.toDouble();
        break;
    case Kind::Int16: {
        if (!value.isNumeric() || value.type() == Variant::Type::Bool)
            fail(ErrorKind::InvalidInput, QStringLiteral("%1 takes a whole number").arg(name.toUpper()));
        const double d = value.toDouble();
        // 2.5 fails the floor test, 40000 fails the range test, -32768 passes, and NaN fails
        // because it never equals its own floor.
        if (d != std::floor(d) || d < -32768 || d > 32767)
            fail(ErrorKind::InvalidInput, QStringLiteral("%1 takes a whole number").arg(name.toUpper()));
        stored = static_cast<std::int16_t>(d);
        break;
    }
    case Kind::Point: stored = value.toPoint(); break;
    }
    // The validator sees the coerced value, and because the assignment comes last, a validator
    // that fails leaves the old value in place.
    if (e.validator) stored = e.validator(stored);
    e.value = stored;
}

}  // namespace cad::memory
