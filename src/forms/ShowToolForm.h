#pragma once

// Placing a tool window beside its palette button, one tool window at a time.

#include "forms/ToolForm.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace forms {

// Which tool window the palette showed last, by class name, and beside which button.
struct ToolWindowState {
    // Written at the end of every ShowToolForm.
    QString CurrentToolForm;
    QPointer<QWidget> CurrentToolButton;
    // Written at its start; the Tab repeat shows or runs this one.
    QString RepeatToolForm;
    QPointer<QWidget> RepeatToolButton;
};

ToolWindowState& ToolWindows();
void ResetToolWindows();

// Remembers the pair for the Tab repeat, cancels the host's running command, unloads the
// visible current tool window when `form` is another one (the diameter check list stays, and
// the drawing-number window stays while the sheet splitter opens), places `form` at the
// button's height to the left or right of the palette by screen half, sizes it to its Cancel
// button or help panel, stretches its strip, shows it topmost, makes it current and attaches
// to the host again. Returns false when that attach found no host and ended the program.
// A window without Img세로그라 breaks the contract: std::logic_error, before it is shown.
bool ShowToolForm(ToolForm& form, QWidget* button);

// `outer` (pixels, frame included) moved down to just below the host window's title bar when
// it would reach over it, and kept on the work area below it: a tool window that opens beside
// the palette at the host's top leaves the host's minimise, maximise and close buttons free.
QRect ClearOfHostTitleBar(const QRect& outer);

// The outer height ShowToolForm gives the window with the help option as given, or nothing
// when the window lacks what the rule needs (it then keeps its design height).
std::optional<double> ToolFormHeight(const ToolForm& form, bool helpOn);

}  // namespace forms
