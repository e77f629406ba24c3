#pragma once

// The property inspector's line groups: each appends the lines of one property group of the
// picked entity to the listing. Most groups are rows of line specs read by one writer; a few
// (coordinate lists, bounding box, alignment, display type, attributes) are procedures.
//
// A group has no error handling of its own: the first failing read or conversion ends it
// (cad::Error), and what it appended so far stays. Lines whose label is written before the
// read (yes/no, optional text, named values, coordinate lists, the polymesh group) then
// leave their label and tabs without value or line end.

#include "filters/PropertyValues.h"

#include "platform/cad/Entity.h"
#include "platform/cad/Error.h"

#include <QString>
#include <QStringList>

namespace filters {

inline const QString LineEnd = QStringLiteral("\r\n");

enum class ValueKind {
    Number00,      // by "0.00"
    Number0,       // by "0"
    Angle,         // radians written as degrees
    Point,         // three elements
    FirstElement,  // element 0
    Text,
    OptionalText,  // "(Nothing)" for the empty text
    YesNo,
    Named,    // by the line's name table
    Held00,   // in the kind the host holds it: a number by "0.00", a list as a point
    Held0,    // the same with "0"
    Heading,  // the label alone
};

struct LineSpec {
    const char* member;
    const char* label;
    int tabs;
    ValueKind kind;
    NameTable names = {};
    // The label is appended before the read (some kinds always are).
    bool labelFirst = false;
};

// A read of the entity that the host failed. Unlike a member the entity does not have, or a
// value the listing cannot write (which end a group where its class always ends it), it cuts
// the listing short of what the entity holds, so the user is told.
class ReadFailure : public cad::Error {
public:
    explicit ReadFailure(const cad::Error& failure) : cad::Error(failure) {}
};

// The member by name. A member the entity does not have fails as the host says; any other
// failure comes out as ReadFailure.
cad::Variant ReadMember(const cad::Entity& entity, const QString& member);

// A typed read of the entity (its handle, colour, extended data ...); a failure comes out as
// ReadFailure.
template <class Read>
auto ReadFromHost(Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const ReadFailure&) {
        throw;
    } catch (const cad::Error& failure) {
        throw ReadFailure(failure);
    }
}

// Appends one line of `entity` by its size text.
void WriteLine(QString& lines, const cad::Entity& entity, const LineSpec& rule);

// Runs the group of that procedure name ("DisplayCenter"); an unknown name fails.
void RunGroup(const QString& group, QString& lines, const cad::Entity& entity);

// Every group's procedure name.
QStringList GroupNames();

}  // namespace filters
