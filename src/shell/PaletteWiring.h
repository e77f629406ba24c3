#pragma once

// What the palette's tool buttons run when clicked. Each tool family declares its own rows
// (button and what a click runs) in a file of its own folder; this gathers them in palette
// order. A button that no family declares is disabled by the palette and says so in its tool
// tip rather than opening an empty window.

#include "forms/PaletteRows.h"

#include <QString>

#include <vector>

namespace shell {

// The tool tip of a button whose tool is not available in this program.
inline const QString UnavailableToolTip = QStringLiteral("아직 사용할 수 없습니다.");

// The rows of every tool family and of the palette's own tool buttons. Gathering them also
// installs the families' list-refresh hooks, so it is done for every palette made.
forms::PaletteRows AllPaletteRows();

// The buttons that have a handler (the others are disabled), in row order.
std::vector<QString> WiredButtonNames();

// The file names of the two sibling programs, joined to the program folder when started.
inline const QString LapwingProgram = QStringLiteral("\\Lapwing.exe");
inline const QString GlyphaneProgram = QStringLiteral("\\Glyphane.exe");

// Starts a program of the program folder unless a top-level window of exactly this class and
// title is open (then nothing happens, and that window is not brought to the front). A
// program that cannot be started is reported in one line; the palette stays as it is.
void StartSiblingProgram(const QString& windowClass, const QString& windowTitle, const QString& fileName);

}  // namespace shell
