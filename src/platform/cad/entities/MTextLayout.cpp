/*
 * Lays out a multi-line text. formattedLines gives paragraphs of runs, unitsOf splits each
 * paragraph into WrapUnit pieces with widths in drawing units, wrapped breaks them into lines
 * within the wrap or column width, and lineOf regroups each line's pieces into runs. layoutMText
 * then stacks the lines downward by their heights, moves to the next column when one fills or a
 * column break asks for it, sizes the box and places every run at an x within its column by the
 * alignment.
 */
#include "platform/cad/entities/MTextLayout.h"

#include "platform/cad/entities/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Lines may end between two of these as well as at spaces: Hangul syllables and jamo, kana
// and CJK ideographs are not set apart by spaces within a phrase.
bool breaksBetween(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F) ||
           (u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF);
}

// What wrapping moves as one: a character, or a whole stack.
struct WrapUnit {
    // Points into the paragraph given to unitsOf, so the units are only valid while that paragraph
    // lives.
    const TextRun* run;
    QChar c;
    double width;  // drawing units
    bool space;
    bool wide;
};

std::vector<WrapUnit> unitsOf(const TextLine& line, double h) {
    std::vector<WrapUnit> units;
    for (const TextRun& run : line) {
        if (run.stack) {
            // A stack is one unit that wrapping never splits; runWidth already folds in its height
            // and width factors.
            units.push_back({&run, QChar(), runWidth(run) * h, false, false});
            continue;
        }
        // Plain characters get the run's height and width factors and the text height h, one
        // character at a time.
        const double scale = run.height * run.widthFactor * h;
        for (QChar c : run.text)
            units.push_back({&run, c, textAdvance(QStringView(&c, 1), run.tracking) * scale, c == QLatin1Char(' '),
                             breaksBetween(c)});
    }
    return units;
}

struct WrappedLine {
    TextLine runs;
    double width = 0.0;
    double height = 0.0;
    bool columnBreak = false;
};

// The units [first, last) as a line: characters of one run together again, trailing spaces
// left out.
WrappedLine lineOf(const std::vector<WrapUnit>& units, std::size_t first, std::size_t last, double h) {
    while (last > first && units[last - 1].space) --last;
    WrappedLine line;
    // A line left with no units after trimming, such as an empty paragraph or one of spaces only,
    // keeps the plain text height h.
    line.height = h;
    bool tallest = false;
    const TextRun* open = nullptr;
    for (std::size_t i = first; i < last; ++i) {
        const WrapUnit& u = units[i];
        line.width += u.width;
        const double height = u.run->height * h;
        // The first unit sets the height outright and later units can only raise it, so a line of
        // only small characters is shorter than h.
        line.height = tallest ? std::max(line.height, height) : height;
        tallest = true;
        if (u.run->stack) {
            line.runs.push_back(*u.run);
            // A stack stands as its own run, and the character after it opens a fresh run.
            open = nullptr;
            continue;
        }
        // Consecutive units from one source run are joined back into a copy of that run.
        if (open != u.run) {
            TextRun run = *u.run;
            run.text.clear();
            line.runs.push_back(std::move(run));
            open = u.run;
        }
        line.runs.back().text += u.c;
    }
    return line;
}

// A paragraph broken into lines no wider than `width` (0: not broken).
std::vector<WrappedLine> wrapped(const TextLine& paragraph, double h, double width) {
    const std::vector<WrapUnit> units = unitsOf(paragraph, h);
    std::vector<WrappedLine> lines;
    // Zero, negative or NaN width: the whole paragraph is one line.
    if (!(width > 0)) {
        lines.push_back(lineOf(units, 0, units.size(), h));
        return lines;
    }
    // A tiny tolerance so that a line that fits exactly is not pushed over by rounding.
    const double slack = width * 1e-9;
    std::size_t start = 0, lastBreak = 0;
    double sum = 0.0;  // of [start, i): spaces before the next character stand inside the line
    for (std::size_t i = 0; i < units.size(); ++i) {
        const WrapUnit& u = units[i];
        if (i > start && !u.space) {
            // A break may fall before a non-space that follows a space, or between two wide
            // characters; spaces never start a wrap, and lineOf trims them off line ends.
            if (units[i - 1].space || (units[i - 1].wide && u.wide)) lastBreak = i;
            // A wrap needs a break past start; a word wider than the whole width has none and
            // stays on one overlong line.
            if (sum + u.width > width + slack && lastBreak > start) {
                lines.push_back(lineOf(units, start, lastBreak, h));
                start = lastBreak;
                sum = 0.0;
                // The units from the break up to i carry over into the new line's sum. Example:
                // width 10, "ab cd" with each unit 3: at 'c' the sum 9 + 3 exceeds 10, "ab " goes
                // out as "ab", and "cd" starts the next line.
                for (std::size_t k = start; k < i; ++k) sum += units[k].width;
            }
        }
        sum += u.width;
    }
    lines.push_back(lineOf(units, start, units.size(), h));
    return lines;
}

}  // namespace

double runWidth(const TextRun& run) {
    double width = 0.0;
    if (!run.stack) {
        width = textAdvance(run.text, run.tracking);
    } else {
        const double upper = textAdvance(run.text), lower = textAdvance(run.lower);
        // Example: parts each a wide: '/' or '^' gives a x 0.7, '#' gives (2a + 0.5) x 0.7.
        const double parts = run.stack == '#' ? upper + lower + kStackSlant : std::max(upper, lower);
        width = parts * kStackScale;
    }
    return width * run.height * run.widthFactor;
}

MTextLayout layoutMText(const QString& raw, double height, double wrapWidth, int column,
                        const MTextColumns* columns, double lineSpacing, double widthFactor) {
    // Bad factors fall back to 1 instead of failing.
    if (!(lineSpacing > 0) || !std::isfinite(lineSpacing)) lineSpacing = 1.0;
    if (!(widthFactor > 0) || !std::isfinite(widthFactor)) widthFactor = 1.0;
    std::vector<std::size_t> breaks;
    std::vector<TextLine> paragraphs = formattedLines(raw, height, &breaks);
    // The style's factor multiplies each run's own "\W" factor.
    if (widthFactor != 1.0)
        for (TextLine& paragraph : paragraphs)
            for (TextRun& run : paragraph) run.widthFactor *= widthFactor;
    // Columns with no width count as none, and the text then wraps at wrapWidth.
    const bool inColumns = columns && columns->width > 0;
    const double lineWidth = inColumns ? columns->width : wrapWidth;
    std::vector<WrappedLine> lines;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        std::vector<WrappedLine> part = wrapped(paragraphs[p], height, lineWidth);
        // wrapped always returns at least one line, so front() exists; only a paragraph's first
        // line can carry a column break.
        part.front().columnBreak = std::find(breaks.begin(), breaks.end(), p) != breaks.end();
        for (WrappedLine& line : part) lines.push_back(std::move(line));
    }

    auto columnHeight = [&](int c) -> double {
        if (!columns->heights.empty())
            return c < static_cast<int>(columns->heights.size()) ? columns->heights[static_cast<std::size_t>(c)] : 0.0;
        return columns->height;
    };
    // A count of 0 or below lets columns open without end; outside columns none ever opens.
    auto mayOpen = [&](int c) { return inColumns && (columns->count <= 0 || c < columns->count); };
    struct Where {
        int column;
        double baseline;
    };
    std::vector<Where> places;
    places.reserve(lines.size());
    int current = 0;
    double previousBaseline = 0.0, previousHeight = 0.0, depth = 0.0, longest = 0.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const WrappedLine& line = lines[i];
        double baseline =
            i == 0 ? -line.height : previousBaseline - (previousHeight * 2.0 / 3.0 + line.height) * lineSpacing;
        if (i > 0 && mayOpen(current + 1)) {
            const double limit = columnHeight(current);
            // A line whose baseline falls below the column's limit, or that starts after a column
            // break, moves to the top of the next column. The first line never moves, and a break
            // is dropped when no further column may open.
            if (line.columnBreak || (limit > 0 && -baseline > limit * (1 + 1e-9))) {
                ++current;
                baseline = -line.height;
            }
        }
        places.push_back({current, baseline});
        previousBaseline = baseline;
        previousHeight = line.height;
        // depth is the lowest baseline in any column, since each new column starts over at the
        // top.
        depth = std::max(depth, -baseline);
        longest = std::max(longest, line.width);
    }

    MTextLayout out;
    double region = 0.0, step = 0.0;
    if (inColumns) {
        const int count = std::max(columns->count, current + 1);
        region = columns->width;
        step = columns->width + columns->gutter;
        // count grows to the columns used when the text needs more than it names. Example: count
        // 2, width 50, gutter 5 gives a box 105 wide.
        out.width = count * columns->width + (count - 1) * columns->gutter;
        // A static text keeps at least its set column height even when it holds less text.
        out.height = std::max(depth, columns->kind == MTextColumns::Static ? columns->height : 0.0);
    } else {
        out.width = wrapWidth > 0 ? wrapWidth : longest;
        region = out.width;
        out.height = depth;
    }
    // Left takes none, centre half and right all of the room beside the line; a line wider than
    // its region gets a negative offset when centred or right-aligned.
    const double share = column == 1 ? 0.5 : column == 2 ? 1.0 : 0.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        double x = places[i].column * step + (region - lines[i].width) * share;
        for (const TextRun& run : lines[i].runs) {
            // Widths are measured again from each regrouped run's whole text at the text height.
            const double width = runWidth(run) * height;
            out.runs.push_back({run, x, places[i].baseline, width});
            x += width;
        }
    }
    return out;
}

}  // namespace cad
