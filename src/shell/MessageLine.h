#pragma once

// The palette's message box is small (two short lines of the palette's font), yet what it says
// after a refusal ("AutoCAD 오류: 열린 도면이 없습니다.") must be read whole where the user
// looks, without scrolling and without a click. The box wraps its text wherever it must and
// takes the largest font, from the palette's own down to the smallest that stays legible, at
// which all of it shows; a text too long even for that grows the box (the palette makes room
// for it, see FrmTolvane::SetMessage). It never scrolls.

#include <QString>

class QFont;
class QPlainTextEdit;

namespace shell {

// The smallest font the box takes, in pixels.
inline constexpr int SmallestMessagePixels = 9;

// Makes the box show its whole text: no scroll bars, wrapping anywhere a word is too long for a
// line, a small margin.
void SetUpMessageBox(QPlainTextEdit& box);

// The font in which all of the text shows in the box were it `height` pixels high (frame
// included): the largest from the palette's own down to the smallest legible one, or the
// smallest when even that is too large.
QFont MessageFont(const QPlainTextEdit& box, const QString& text, int height);

// The box's height in pixels, frame included, at which all of the text shows in that font.
int WholeMessageHeight(const QPlainTextEdit& box, const QString& text, const QFont& font);

// Writes the text into the box in that font.
void ShowMessage(QPlainTextEdit& box, const QString& text, const QFont& font);

// Whether all of the text shows in the box, as high as it now is, in that font.
bool MessageFits(const QPlainTextEdit& box, const QString& text, const QFont& font);

}  // namespace shell
