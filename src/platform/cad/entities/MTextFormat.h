#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cad {

// A piece of a multi-line text line in one look: plain characters, or a stacked pair (a
// fraction "1/2" over a bar, "1#2" across a slanted bar, "1^2" one over the other without a
// bar, as tolerances are written).
struct TextRun {
    QString text;                // plain characters, or the upper part of a stack
    QString lower;               // the lower part of a stack
    char stack = 0;              // 0 for plain characters, else '/', '#' or '^'
    std::int16_t color = -1;     // a colour number set by "\C", -1 for the entity's own
    std::uint32_t trueColor = 0; // 0x1RRGGBB when set by "\c", 0 otherwise
    double height = 1.0;         // against the text's own height ("\H")
    double widthFactor = 1.0;    // "\W"
    double oblique = 0.0;        // radians, "\Q"
    double tracking = 1.0;       // spacing of the characters, "\T"
    bool underline = false;      // "\L" ... "\l"
    bool overline = false;       // "\O" ... "\o"
};

using TextLine = std::vector<TextRun>;

// The lines of a multi-line text's contents, split into runs by the codes that change how
// characters look (colour "\C" and "\c", height "\H", width "\W", slant "\Q", spacing "\T",
// under- and overline "\L" "\O"; each kept within its braces) and by stacks "\S...;"; other
// format codes show nothing, and the percent codes %%c, %%d and %%p show their signs.
// `height` is the text's own height, against which an absolute "\H" is read (0: absolute
// heights are not known and are left out). A column break "\N" starts a new line; the index
// of each such line goes into `columnBreaks` when given.
std::vector<TextLine> formattedLines(const QString& raw, double height = 0.0,
                                     std::vector<std::size_t>* columnBreaks = nullptr);

}  // namespace cad
