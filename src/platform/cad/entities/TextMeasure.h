#pragma once

#include <QFont>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace cad {

// The font every text of a drawing is drawn and measured in: a Korean sans font when one is
// installed (scripts/setup installs fonts-nanum), unhinted and unkerned, so that a text
// measures the same on every screen and offscreen, and a line is as wide as the sum of its
// characters. Its size is that of the shaping; callers scale it.
QFont textFont();

// How wide `text` is in the text font with its capitals one unit high: the width of a text of
// height 1 and width factor 1. `tracking` spreads the characters apart (above 1) or draws them
// closer (below 1), as the font's letter spacing does.
double textAdvance(QStringView text, double tracking = 1.0);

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
