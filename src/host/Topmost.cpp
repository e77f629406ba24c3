/*
 * Both overloads turn the flag into a Z-order value with zOrderFromFlag and hand it to the current
 * desktop's SetWindowPos; the QWidget form first gets the window's handle from hWnd.
 */
#include "host/Topmost.h"

#include "platform/desktop/CurrentDesktop.h"

namespace host {

void SetTopmost(desktop::Handle window, std::int16_t flag) {
    desktop::current().SetWindowPos(window, desktop::zOrderFromFlag(flag));
}

void SetTopmost(QWidget* window, std::int16_t flag) {
    desktop::Desktop& d = desktop::current();
    d.SetWindowPos(d.hWnd(window), desktop::zOrderFromFlag(flag));
}

}  // namespace host
