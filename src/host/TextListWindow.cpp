#include "host/TextListWindow.h"

#include "platform/desktop/CurrentDesktop.h"

#include <utility>

namespace host {

namespace {

TextListAccess& installed() {
    static TextListAccess access;
    return access;
}

}  // namespace

void SetTextListAccess(TextListAccess access) { installed() = std::move(access); }

QString TextListText() { return installed().text ? installed().text() : QString(); }

void SetTextListText(const QString& text) {
    if (installed().setText) installed().setText(text);
}

void ShowTextList() {
    if (installed().show) installed().show();
}

void BringTextListToFront() { desktop::current().AppActivate(TextListCaption); }

}  // namespace host
