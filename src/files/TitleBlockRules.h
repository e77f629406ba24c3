#pragma once

// The small rules of the drawing-number and sheet tools: start numbers derived from number
// one, offsets and windows written as texts relative to a frame's insertion point, the
// alignment letters and the text a picked window is written as.

#include "platform/cad/Point3.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace files {

// "0" as many times as `text` has characters (the empty text gives the empty pattern, which
// writes numbers in their general form).
QString ZeroPattern(const QString& text);

// The number that follows `number` in its own width: 009 gives 010, 99 gives 100, an empty
// text gives 1 under its empty pattern.
QString NextNumber(const QString& number, const QString& pattern);

// A start number from number one and a difference, when the difference box changes:
// number one plus the difference, as wide as number one ("007" and 5 give "012").
QString StartFromDifference(const QString& number1, const QString& difference);
// A start number from number one, when number one changes: its last three characters plus
// the difference, as wide as the start number box is at that moment ("1010", 5 and a box of
// four characters give "0015").
QString StartFromNumber1(const QString& number1, const QString& difference, const QString& startNow);

// HorizontalAlignment of a text from its alignment box: "R" 2, "C" 1, anything else 0;
// blanks around the letter do not count, case does.
std::int16_t AlignmentCode(const QString& box);
// Whether an alignment box text (already in capitals) is one the first number accepts: it
// must occur within "LRC" (the empty text, "LR" and "RC" do).
bool AlignmentAccepted(const QString& upper);
// The text of the alignment error box.
QString AlignmentErrorText();

// dx and dy of an offset text "dx,dy"; nothing when its first comma is missing or stands
// first.
std::optional<std::pair<double, double>> ParseOffset(const QString& text);

// The two corners of a window text "x1,y1~x2,y2" (blanks around each half ignored); nothing
// when it has no "~" or a half has no comma.
struct WindowText {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
std::optional<WindowText> ParseWindowText(const QString& text);

// A picked window written back: x1,y1~x2,y2 with every coordinate by the pattern "#.#".
QString PickedWindowText(const cad::Point3& first, const cad::Point3& second);

// The drawing-number window's layout in twips: each column of groups stacks downwards with
// gaps of 60, the buttons 120 below group 6, the help panel 120 below them; the window's
// height reaches the panel's bottom only with the help option on.
struct DrawingNumberLayout {
    double groupTop[8] = {};
    double buttonTop = 0;
    double helpTop = 0;
    double windowHeight = 0;
};
DrawingNumberLayout LayOutDrawingNumberWindow(const double (&groupHeight)[8], double firstTop, double buttonHeight,
                                              double helpHeight, bool helpOn);

}  // namespace files
