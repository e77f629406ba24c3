#pragma once

#include "platform/cad/Point3.h"

#include <QString>

#include <optional>
#include <vector>

namespace cad {

// One interactive request of the host to its user.
struct InputRequest {
    enum class Kind {
        Point,          // GetPoint (base optional)
        Corner,         // GetCorner (base set)
        Entity,         // GetEntity
        String,         // GetString
        Angle,          // GetAngle (base optional)
        SelectObjects,  // one step of SelectOnScreen; asked again until Enter or Esc
    };
    Kind kind = Kind::Point;
    QString prompt;              // the tool's prompt, or the host's "Select objects: "
    std::optional<Point3> base;  // rubber band / rectangle origin
    bool allowSpaces = false;    // GetString
};

// The user's answer to one request.
struct InputAnswer {
    enum class Kind {
        Point,     // a point: GetPoint/GetCorner/GetAngle answer; a pick at that point elsewhere
        Pick,      // an entity picked by handle (point = the pick point); by point only when handle is empty
        Window,    // SelectObjects: a window from point to corner
        Crossing,  // SelectObjects: a crossing window from point to corner
        Previous,  // SelectObjects: the previous selection ("P")
        Text,      // GetString answer, or a typed value
        Angle,     // GetAngle: a typed angle in radians (value)
        Enter,     // Enter, Space or right click with no input
        Escape,    // Esc
        Miss,      // a pick on empty space
    };
    Kind kind = Kind::Escape;
    Point3 point;
    Point3 corner;
    QString handle;
    QString text;
    double value = 0.0;
};

// Where interactive answers come from: a scripted queue in tests (memory::ScriptedInput), the
// host's drawing window in the running program. Swappable per host.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual InputAnswer answer(const InputRequest& request) = 0;
    // Escape posted to the host's text window: a waiting request ends with Escape. Sources
    // that answer at once have nothing to end.
    virtual void cancelPending() {}
    // What was typed or posted to the host's text window before a caller asks the host
    // anything (a request, a command): the host handles it first, so that it ends what ran
    // before and never reaches what the caller asks. Sources that queue nothing have nothing.
    virtual void takeTypedKeys() {}
    // While a request is on its way: true until the user has answered it. A request that has
    // its answer (Escape typed to the host) no longer keeps the host busy, even before its
    // caller has taken the answer.
    virtual bool waitsForUser() const { return true; }
};

}  // namespace cad
