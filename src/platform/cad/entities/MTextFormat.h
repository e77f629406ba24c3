#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace cad {

// A piece of a multi-line text line in one colour: plain characters, or a stacked pair (a
// fraction "1/2" over a bar, "1#2" across a slanted bar, "1^2" one over the other without a
// bar, as tolerances are written).
struct TextRun {
    QString text;                // plain characters, or the upper part of a stack
    QString lower;               // the lower part of a stack
    char stack = 0;              // 0 for plain characters, else '/', '#' or '^'
    std::int16_t color = -1;     // a colour number set by "\C", -1 for the entity's own
    std::uint32_t trueColor = 0; // 0x1RRGGBB when set by "\c", 0 otherwise
};

using TextLine = std::vector<TextRun>;

// The lines of a multi-line text's contents, split into runs by the colour codes "\C<n>;" and
// "\c<rgb>;" (kept within their braces) and by stacks "\S...;"; other format codes show nothing.
std::vector<TextLine> formattedLines(const QString& raw);

}  // namespace cad
