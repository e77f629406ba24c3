#pragma once

// The second channel into the host: the companion LISP file, loaded into the host at need
// and called by expressions sent to its command line. Parameters travel in the host's user
// system variables (USERS1-5, USERR1-5, USERI5).

#include "platform/cad/Variant.h"

#include <QString>

namespace host {

// USERS4 is the companion's loaded-marker: any text in it counts as loaded (light green,
// nothing sent). Otherwise the light turns red, USERS5 receives AppPathSlashed and the load
// expression goes to the command line twice, each time after bringing the host to the front.
// Afterwards the light shows whether the marker is set now.
void EnsureCompanionLoaded();

// Sets one of AcadDoc's system variables. Host failures pass to the caller.
void SetHostVariable(const QString& name, const cad::Variant& value);

// Loads the companion when needed, brings the host to the front and hands the call
// ("(AcadQtb_TW)" ...) to the command line.
void SendCompanionCommand(const QString& call);

// "(load", a quoted string naming "pinmark" in the folder, and ")". The folder is written as
// an AutoLISP string literal, so no character of it can end the string or the command.
QString CompanionLoadExpression(const QString& folderSlashed);

// `text` as an AutoLISP string literal body: backslash, double quote and control characters
// escaped.
QString EscapeLispString(const QString& text);

// Hands one entry to the host's command line: from release 15 on through AcadDoc's
// SendCommand with a carriage return, below it typed as keystrokes followed by Enter.
void HandToCommandLine(const QString& text);

}  // namespace host
