#pragma once

#include "platform/cad/Point3.h"
#include "platform/cad/Variant.h"

#include <QString>

#include <map>
#include <vector>

namespace cad::memory {

// A view or display call the host recorded (ZoomWindow, Update, Regen, Highlight, Limits ...).
struct CallRecord {
    QString object;              // "Application", "Viewport", "Document", "Entity 2A", "SelectionSet TEMP"
    QString call;                // member name
    std::vector<Point3> points;  // corners and points passed
    QString details;             // other arguments, readable
};

// What reached a drawing's command line.
struct CommandRecord {
    enum class Source { SendCommand, Keys, Prompt };
    Source source = Source::SendCommand;
    QString text;  // verbatim (keys decoded to characters, Enter as "\r")
    bool answersQuestion = false;  // typed keys that answer a question of the host's command
    // The host's own count of what a run changed ("1 text changed."), not words of the tool.
    bool changeSummary = false;
};

// A companion function call the host saw on its command line, with the channel variables at
// that moment (USERS1-USERS5, USERR1-USERR5, USERI1-USERI5).
struct CompanionCall {
    QString call;  // "(AcadQtb_TW)"
    std::map<QString, Variant> variables;
};

}  // namespace cad::memory
