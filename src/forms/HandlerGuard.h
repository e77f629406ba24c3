#pragma once

// The one guard at every handler boundary: whatever fails inside a handler (a host failure,
// a refused value, a missing member) is caught here, so no failure ever ends the program or
// reaches the window toolkit, and the palette is put back in working order.

#include <QString>

#include <exception>
#include <functional>

namespace forms {

// Runs the handler; when it is the outermost one (not a handler run inside another), the host
// is told that the run of calls ended, so that what it changed is one undo step however it
// ended. After a failure: the progress strip is hidden, Timer1 is switched on and
// the user is told in one line on the message line (a message box when no palette runs). A
// cancelled pick, or Enter with nothing given where a point, a distance, an angle or an
// object is asked, is no fault: it only ends the handler. Returns false after a failure.
bool RunGuarded(const std::function<void()>& handler);

// The same, telling the user nothing (handlers whose failures the user need not see).
bool RunQuietly(const std::function<void()>& handler);

// Puts the palette back in working order: progress strip hidden, Timer1 on.
void RecoverPalette() noexcept;

// One line for the user about the failure in flight (call inside a catch block), in the
// palette's words; empty for a cancelled pick and for Enter with nothing given.
QString FailureLine(std::exception_ptr failure);

// What a run tells beside a failure it went on after, or stopped short at: "<what> (<the
// failure's line>)", or `what` alone for a failure that has no line (a cancel, an empty
// answer).
QString WithFailureLine(const QString& what, std::exception_ptr failure);

// Writes the line on the message line and on the active drawing's command line, or shows it in
// a message box when no palette runs.
void ReportFailure(const QString& line) noexcept;

// True for the user's own answers that end a request (Escape, Enter with nothing given, a pick
// of empty space): they stop a tool as the user chose, with nothing to tell.
bool IsTheUsersAnswer(std::exception_ptr failure) noexcept;

// For a loop of requests to the user that any failure ends (call inside a catch block): the
// user's own answers (Escape, Enter with nothing given, a pick of empty space) end it without a
// word; any other failure ends it too, and the user is told, since the work stopped short.
void ReportUnlessTheUsersAnswer(std::exception_ptr failure) noexcept;

}  // namespace forms
