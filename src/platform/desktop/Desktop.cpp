/*
 * Implements the Desktop lookups that rest only on its own virtual calls, plus two free helpers:
 * the title-bar strip of a Qt window and a text cut the way a fixed C buffer would hold it.
 */
#include "platform/desktop/Desktop.h"

#include <QWidget>

namespace desktop {

Handle Desktop::FindWindow(const QString& className, const QString& title) const {
    for (Handle window : EnumWindows()) {
        if (GetClassName(window) == className && GetWindowText(window) == title) return window;
    }
    return NoWindow;
}

bool Desktop::AppActivate(const QString& title) {
    const std::vector<Handle> windows = EnumWindows();
    Handle chosen = NoWindow;
    for (Handle window : windows) {
        if (GetWindowText(window) == title) {
            chosen = window;
            break;
        }
    }
    // An empty title skips the prefix pass, because every title starts with the empty text and the
    // frontmost window would win.
    if (chosen == NoWindow && !title.isEmpty()) {
        for (Handle window : windows) {
            if (GetWindowText(window).startsWith(title)) {
                chosen = window;
                break;
            }
        }
    }
    if (chosen == NoWindow) return false;
    activate(chosen);
    return true;
}

std::optional<Rect> titleBarOf(const QWidget* window) {
    if (window == nullptr || !window->isWindow() || !window->isVisible() || window->isMinimized())
        return std::nullopt;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // With no strip between the frame top and the client top there is no title bar; a frameless
    // window, whose frame and client tops match, lands here.
    if (client.top() <= frame.top()) return std::nullopt;
    return Rect{frame.left(), frame.top(), frame.left() + frame.width(), client.top()};
}

QString cutAtBuffer(const QString& text, int capacity) {
    if (capacity <= 0) return {};
    QString cut = text;
    const qsizetype nul = cut.indexOf(QChar(u'\0'));
    if (nul >= 0) cut.truncate(nul);
    // Example: capacity 5 keeps at most 4 characters, so "abcdef" becomes "abcd" and "ab\0cd"
    // becomes "ab".
    if (cut.size() > capacity - 1) cut.truncate(capacity - 1);
    return cut;
}

}  // namespace desktop
