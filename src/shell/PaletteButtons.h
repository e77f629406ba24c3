#pragma once

// The palette's tabs and the tool buttons on them, as the window is designed: each button
// 975 x 255 twips, at its Top within the tab control.

#include <QString>

#include <span>

namespace shell {

struct PaletteTab {
    QString caption;  // blanks included
};

struct PaletteButton {
    int tab;       // index into PaletteTabs()
    int top;       // twips within the tab control
    QString name;  // objectName, e.g. "Cmd글자크기"
    QString caption;
    QString toolTip;  // empty: none
};

std::span<const PaletteTab> PaletteTabs();
std::span<const PaletteButton> PaletteButtons();

inline constexpr double ToolButtonLeft = 300;
inline constexpr double ToolButtonWidth = 975;
inline constexpr double ToolButtonHeight = 255;

}  // namespace shell
