#pragma once

#include <QString>

#include <stdexcept>

namespace cad {

// The ways an automation call can fail. Tools catch a kind where they expect it (a cancelled
// pick ends a loop, a missing set is "delete if it exists") and let the others pass up.
enum class ErrorKind {
    NotRunning,     // connectRunning(): no host runs
    HostGone,       // the host was closed while the program still held its objects
    HostBusy,       // a call while an interactive request waits
    Cancelled,      // Esc in a request, or Escape posted to the host's text window
    NoInput,        // Enter / Space / right click with no input in GetPoint, GetCorner, GetEntity, GetAngle
    Missed,         // GetEntity found nothing under the pick box
    NotSupported,   // the object lacks the member (number 438), or the member needs a later release
    InvalidInput,   // a refused value, a write to a read-only member, a value of the wrong kind
    InvalidFilter,  // filter arrays of unequal length, unbalanced -4 brackets, non-numeric colour
    KeyNotFound,    // a missing name, handle or index
    DuplicateKey,   // SelectionSets.Add of a name in use
    ObjectErased,   // any access to an erased entity
    SetDeleted,     // any use of a selection set after its Delete
    FileError,      // a drawing file could not be read or written
};

// Number the automation reports with each kind. Only 438 (NotSupported) is relied upon by
// callers; the others are distinct so that a report names the kind.
int errorNumber(ErrorKind kind);
QString errorKindName(ErrorKind kind);

class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const QString& description);

    ErrorKind kind() const { return kind_; }
    int number() const { return errorNumber(kind_); }
    QString description() const { return description_; }

private:
    ErrorKind kind_;
    QString description_;
};

[[noreturn]] void fail(ErrorKind kind, const QString& description);

}  // namespace cad
