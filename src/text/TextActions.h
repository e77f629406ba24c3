#pragma once

// What the text tool windows add around the shared action frame: their input-error boxes and
// the host brought to the front again once an action that began has ended.

#include "platform/ui/Dialogs.h"
#include "forms/ActionFrame.h"

#include <QString>

namespace forms {
class ToolForm;
}

namespace text {

// A message box with an OK button; returns false so a check can end with it.
bool RefuseInput(const QString& message, const QString& title, ui::Icon icon = ui::Icon::Critical);

// Runs the action in the shared frame. When its inputs were accepted, the host is brought to
// the front `hostToFrontAtEnd` times after it ended, whether it ran to its end or failed.
// Returns what the frame returns.
bool RunTextAction(forms::ToolForm* form, forms::SelectionAction action, int hostToFrontAtEnd = 0);

}  // namespace text
