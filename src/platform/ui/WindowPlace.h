#pragma once

#include <QRect>

class QWidget;

namespace ui {

// Places a top-level window by its outer rectangle in pixels, frame and title bar included. A
// window manager frames a window some time after it is shown; until then the frame's size is
// unknown and the window stands as if it had none, so the place is given again as soon as the
// frame is there.
void placeWindow(QWidget* window, const QRect& outer);

// A top-level window's outer rectangle in pixels. While the place given by `placeWindow` is
// still being held (the frame awaited, or the window manager's own first moves undone), that
// place: what the window shows then is a passing state, and a place worked out from it (a
// height changed in a resize, a window set beside another) would keep that state for good.
QRect outerGeometry(const QWidget* window);

// `outer` moved, and where it is larger than `area` also shrunk, to lie whole inside `area`.
QRect keptInside(const QRect& outer, const QRect& area);
// The same inside the desktop's work area (the screen less its panels).
QRect keptOnWorkArea(const QRect& outer);

}  // namespace ui
