#pragma once

// The palette's shared text list window ("글자 보기") as the tool families use it: its one
// box is emptied, filled with lines and shown. The window belongs to the palette, which
// installs how that is done; until then the calls do nothing and the box reads empty.

#include <QString>

#include <functional>

namespace host {

// The window's caption, by which it is brought to the front.
inline const QString TextListCaption = QStringLiteral("글자 보기");

struct TextListAccess {
    std::function<QString()> text;                // the box, lines ending in CR LF
    std::function<void(const QString&)> setText;  // replaces the box's text
    std::function<void()> show;                   // makes the window visible
};

void SetTextListAccess(TextListAccess access);

QString TextListText();
void SetTextListText(const QString& text);
void ShowTextList();
// Activates the window by its caption.
void BringTextListToFront();

}  // namespace host
