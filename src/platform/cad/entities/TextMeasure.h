#pragma once

#include <QFont>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace cad {

// The font every text of a drawing is drawn in: the Korean sans font of fonts-nanum
// (scripts/setup installs it), loaded from the file its texts are measured with, unhinted and
// unkerned, so that what is drawn is as wide as the measure and a line as wide as the sum of
// its characters. Its size is that of the shaping; callers scale it. Needs the application
// object of a program that draws.
QFont textFont();

// How wide `text` is in the text font with its capitals one unit high: the width of a text of
// height 1 and width factor 1, read from the font's file, so the same on every screen,
// offscreen and in a program that draws nothing. `tracking` spreads the characters apart
// (above 1) or draws them closer (below 1), as the font's letter spacing does. Without the
// font, or for a character it lacks, a character is a capital height wide.
double textAdvance(QStringView text, double tracking = 1.0);

// textAdvance() of a text that holds no percent sign, found in the same pass over its
// characters; nothing for one that holds one (its control codes are turned into their signs
// before it is measured, see shownText).
std::optional<double> textAdvanceWithoutCodes(QStringView text);

// The sign a percent code stands for in any text: c diameter, d degree, p plus-minus; null for
// other letters.
QChar percentSign(QChar code);

// A single-line text as it is shown: its control codes %%c diameter, %%d degree, %%p
// plus-minus, %%% percent turned into their signs, and the stretches its switches %%u and %%o
// underline and overline, as [from, to) ranges of the shown characters.
struct ShownText {
    QString text;
    std::vector<std::pair<qsizetype, qsizetype>> underlined;
    std::vector<std::pair<qsizetype, qsizetype>> overlined;
};
ShownText shownText(const QString& stored);

}  // namespace cad
