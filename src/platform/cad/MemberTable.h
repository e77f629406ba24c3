#pragma once

#include "platform/cad/Variant.h"

#include <QString>

#include <cstdint>
#include <type_traits>
#include <vector>

namespace cad {

class Entity;

// One member of an entity class as the late-bound interface reaches it by name: the
// spelling shown, how it is read and, unless it is read-only, how it is written. Reads and
// writes go through the class's typed members, so each member is written once.
struct MemberEntry {
    using Raw = void (*)();  // a reader or writer function of the entity's own type

    QString name;   // display spelling ("StartPoint")
    QString lower;  // lower-case, for the lookup
    Variant (*read)(const Entity&, Raw) = nullptr;
    Raw readFunction = nullptr;
    void (*write)(Entity&, const Variant&, Raw) = nullptr;
    Raw writeFunction = nullptr;
};

namespace members {

template <class F>
struct Traits;
template <class R, class C>
struct Traits<R (C::*)() const> {
    using Class = C;
};
template <class C, class A>
struct Traits<void (C::*)(A)> {
    using Class = C;
    using Argument = std::remove_cvref_t<A>;
};

// A by-name value as the typed setter takes it; a value of another kind fails InvalidInput.
template <class T>
T valueAs(const Variant& value);
template <>
inline double valueAs<double>(const Variant& value) {
    return value.toDouble();
}
template <>
inline bool valueAs<bool>(const Variant& value) {
    return value.toBool();
}
template <>
inline QString valueAs<QString>(const Variant& value) {
    return value.toText();
}
template <>
inline Point3 valueAs<Point3>(const Variant& value) {
    return value.toPoint();
}
template <>
inline std::vector<double> valueAs<std::vector<double>>(const Variant& value) {
    return value.toDoubles();
}
template <>
std::int16_t valueAs<std::int16_t>(const Variant& value);

template <auto Getter>
Variant readTyped(const Entity& entity, MemberEntry::Raw) {
    using C = typename Traits<decltype(Getter)>::Class;
    return Variant((static_cast<const C&>(entity).*Getter)());
}

template <class C>
Variant readComputed(const Entity& entity, MemberEntry::Raw function) {
    return reinterpret_cast<Variant (*)(const C&)>(function)(static_cast<const C&>(entity));
}

template <auto Setter>
void writeTyped(Entity& entity, const Variant& value, MemberEntry::Raw) {
    using T = Traits<decltype(Setter)>;
    (static_cast<typename T::Class&>(entity).*Setter)(valueAs<typename T::Argument>(value));
}

}  // namespace members

// A member read through its typed getter and, when given, written through its typed setter.
template <auto Getter, auto Setter = nullptr>
MemberEntry member(const char* name) {
    MemberEntry entry{QString::fromLatin1(name), QString::fromLatin1(name).toLower()};
    entry.read = &members::readTyped<Getter>;
    if constexpr (!std::is_null_pointer_v<decltype(Setter)>) entry.write = &members::writeTyped<Setter>;
    return entry;
}

// A member read in a way of its own (one the typed interface lacks, or a value of another
// kind than the typed getter's) and, when given, written through the typed setter.
template <class C, auto Setter = nullptr>
MemberEntry computed(const char* name, Variant (*reader)(const C&)) {
    MemberEntry entry{QString::fromLatin1(name), QString::fromLatin1(name).toLower()};
    entry.read = &members::readComputed<C>;
    entry.readFunction = reinterpret_cast<MemberEntry::Raw>(reader);
    if constexpr (!std::is_null_pointer_v<decltype(Setter)>) entry.write = &members::writeTyped<Setter>;
    return entry;
}

// The members of one entity class in the class's order (the common members first), built
// once per class. Names are found without regard to case.
class MemberTable {
public:
    MemberTable() = default;
    MemberTable(std::initializer_list<MemberEntry> entries) : entries_(entries) {}
    // These members, then `more`.
    MemberTable with(std::initializer_list<MemberEntry> more) const {
        MemberTable table = *this;
        table.entries_.insert(table.entries_.end(), more.begin(), more.end());
        return table;
    }

    MemberTable with(const MemberTable& more) const {
        MemberTable table = *this;
        table.entries_.insert(table.entries_.end(), more.entries_.begin(), more.entries_.end());
        return table;
    }

    // The member of that name in any case ("textstring", "TEXTSTRING"), or null.
    const MemberEntry* find(const QString& name) const {
        for (const MemberEntry& entry : entries_)
            if (entry.lower.compare(name, Qt::CaseInsensitive) == 0) return &entry;
        return nullptr;
    }
    bool has(const QString& name) const { return find(name) != nullptr; }
    const std::vector<MemberEntry>& entries() const { return entries_; }

private:
    std::vector<MemberEntry> entries_;
};

}  // namespace cad
