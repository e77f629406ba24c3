#pragma once

// Windows that keep a place of their own (the palette does not put them beside their button
// at each use): the soil calculator, the steel schedule and the drawing browser.

namespace forms {

class ToolForm;

// Shows the window and brings it to the front. The first time after it was made it stands over
// the middle of the host's window: clear of the host's menus and of the palette beside the
// host; later it stays where the user left it.
void ShowInItsOwnPlace(ToolForm& form);

}  // namespace forms
