#pragma once

// The palette's message box is small (two short lines of the palette's font), yet what it says
// after a refusal ("AutoCAD 오류: 열린 도면이 없습니다.") must be read whole where the user
// looks, without scrolling and without a click. The box wraps its text wherever it must and
// takes the largest font, from the palette's own down to the smallest that stays legible, at
// which all of it shows; it never scrolls.

#include <QString>

class QFont;
class QPlainTextEdit;

namespace shell {

// The smallest font the box takes, in pixels.
inline constexpr int SmallestMessagePixels = 9;

// Makes the box show its whole text: no scroll bars, wrapping anywhere a word is too long for a
// line, a small margin.
void SetUpMessageBox(QPlainTextEdit& box);

// Writes the text into the box in the font at which all of it shows (the smallest one, when
// even that is too large: the text then shows from its start).
void ShowWholeMessage(QPlainTextEdit& box, const QString& text);

// Whether all of the text shows in the box in that font.
bool MessageFits(const QPlainTextEdit& box, const QString& text, const QFont& font);

}  // namespace shell
