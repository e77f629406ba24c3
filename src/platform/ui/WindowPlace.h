#pragma once

#include <QRect>

class QWidget;

namespace ui {

// Places a top-level window by its outer rectangle in pixels, frame and title bar included. A
// window manager frames a window some time after it is shown; until then the frame's size is
// unknown and the window stands as if it had none, so the place is given again as soon as the
// frame is there.
void placeWindow(QWidget* window, const QRect& outer);

// `outer` moved, and where it is larger than `area` also shrunk, to lie whole inside `area`.
QRect keptInside(const QRect& outer, const QRect& area);
// The same inside the desktop's work area (the screen less its panels).
QRect keptOnWorkArea(const QRect& outer);

}  // namespace ui
