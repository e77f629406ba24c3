#pragma once

// What each tool button of the palette runs when clicked. One table joins a button to its
// tool window and to the way the window is opened (beside the button, as a one-click tool,
// after a list filler, ...). A button whose tool window is not part of this program yet is
// disabled and says so in its tool tip rather than opening an empty window.

#include <QString>

#include <span>

namespace shell {

class FrmTolvane;

// The tool tip of a button whose tool is not available in this program.
inline const QString UnavailableToolTip = QStringLiteral("아직 사용할 수 없습니다.");

// Installs the click handlers of the tool buttons and the list-refresh hooks of the tool
// windows; disables the buttons that have no tool. Called once, when the palette is made.
void WirePaletteButtons(FrmTolvane& palette);

// The buttons that have a handler (the others are disabled), in table order.
std::span<const QString> WiredButtonNames();

// The file names of the two sibling programs, joined to the program folder when started.
inline const QString LapwingProgram = QStringLiteral("\\Lapwing.exe");
inline const QString GlyphaneProgram = QStringLiteral("\\Glyphane.exe");

// Starts a program of the program folder unless a top-level window of exactly this class and
// title is open (then nothing happens, and that window is not brought to the front). A
// program that cannot be started is reported in one line; the palette stays as it is.
void StartSiblingProgram(const QString& windowClass, const QString& windowTitle, const QString& fileName);

// The "DIA 변경" button: the change window opens beside its button, or directly below the
// diameter check window while that one is visible, and then carries a caption.
void CmdDIA변경_Click(FrmTolvane& palette);

}  // namespace shell
