#pragma once

// Attaching to the running host and finding its windows.

#include "platform/desktop/WindowTypes.h"

#include <cstdint>

namespace host {

// Attaches to the running host and refreshes the palette's release and drawing labels, the
// scale box and USERS5. Does nothing while the palette's typed-letters buffer holds text.
// Without a running host it shows the system-modal "AutoCAD 실행 오류" box and ends the
// program; it then returns false and the caller stops at once. Host failures after the
// attach pass to the caller.
bool ConnectToHost();

// Tells the attached host that the run of calls has ended: the handler that made them has
// returned (see cad::Application::runEnded). Nothing happens while none is attached.
void HostRunEnded() noexcept;

// Callbacks of the window enumeration: the first top-level window whose title marks it as
// the host becomes AcadWindow (retitled while the palette runs), and the last descendant of
// it titled "Headlands" becomes TextWindow. The parameter is not read; both return 1 so the
// enumeration runs to its end.
int FindHostWindowProc(desktop::Handle window, std::int32_t parameter);
int FindTextWindowProc(desktop::Handle window, std::int32_t parameter);
// Runs the search over every top-level window (the palette's load does it once).
void FindHostWindows();

// Gives the host's main window back the title it had before "Sarnet Pinmarks" replaced its
// beginning; a title that does not begin with that prefix is left as it is.
void RestoreHostTitle();

// Posts two Escape characters to the host's text window (ending its running command) and
// empties the palette's typed-letters buffer.
void CancelHostCommand();

// Activates the host's main window by the application's current Caption.
void BringHostToFront();

}  // namespace host
