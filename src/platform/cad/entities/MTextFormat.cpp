/*
 * Parses a multi-line text's raw contents, format codes included, into lines of runs in which
 * every run has one look. formattedLines walks the string once, keeping a stack of RunStyle values
 * that braces push and pop. Format codes edit the top of that stack, and each shown character goes
 * to LineBuilder with it. LineBuilder extends the last run when that run looks alike and is not a
 * stack, otherwise it opens a new run, so a change of look splits runs and a return to the same
 * look within one run does not rejoin them.
 */
#include "platform/cad/entities/MTextFormat.h"

#include "platform/cad/entities/TextMeasure.h"

#include <cmath>
#include <numbers>

namespace cad {

namespace {

// How the characters from here on look; braces keep a change within them.
struct RunStyle {
    std::int16_t color = -1;
    std::uint32_t trueColor = 0;
    double height = 1.0;
    double widthFactor = 1.0;
    double oblique = 0.0;
    double tracking = 1.0;
    bool underline = false;
    bool overline = false;
    bool operator==(const RunStyle&) const = default;
};

// The run takes the style's look with empty text; the caller fills in the text or the stack's
// parts.
TextRun runOf(const RunStyle& style) {
    TextRun run;
    run.color = style.color;
    run.trueColor = style.trueColor;
    run.height = style.height;
    run.widthFactor = style.widthFactor;
    run.oblique = style.oblique;
    run.tracking = style.tracking;
    run.underline = style.underline;
    run.overline = style.overline;
    return run;
}

bool looksAs(const TextRun& run, const RunStyle& style) {
    // The braced values follow RunStyle's field order, so a field added to or moved in RunStyle
    // must be matched here.
    return RunStyle{run.color,   run.trueColor, run.height,    run.widthFactor,
                    run.oblique, run.tracking,  run.underline, run.overline} == style;
}

class LineBuilder {
public:
    // It starts with one empty line, so lines.back() always exists and empty contents still give
    // one line.
    std::vector<TextLine> lines{TextLine{}};

    void character(QChar c, const RunStyle& style) {
        TextLine& line = lines.back();
        // A stack is never extended, so a character after it opens a plain run of its own.
        if (line.empty() || line.back().stack || !looksAs(line.back(), style)) line.push_back(runOf(style));
        line.back().text += c;
    }
    void stack(const QString& upper, const QString& lower, char kind, const RunStyle& style) {
        TextRun run = runOf(style);
        run.text = upper;
        run.lower = lower;
        run.stack = kind;
        lines.back().push_back(std::move(run));
    }
    void newLine() { lines.emplace_back(); }
};

// The number of a colour code's argument, -1 when it is not one.
long long argumentNumber(const QString& argument) {
    bool ok = false;
    const long long n = argument.trimmed().toLongLong(&ok);
    // Text that is not a whole number, such as "1.5" or "", gives -1, which the colour checks turn
    // away.
    return ok ? n : -1;
}

// A size code's argument: "2.5" sets the value, "2x" multiplies the current one. The value
// stays as it was when the argument is not a positive number.
void applySize(const QString& argument, double& value, double absoluteUnit) {
    QString number = argument.trimmed();
    const bool relative = number.endsWith(QLatin1Char('x'), Qt::CaseInsensitive);
    if (relative) number.chop(1);
    bool ok = false;
    const double n = number.toDouble(&ok);
    // Zero, negative, NaN, infinite or unreadable numbers leave value untouched.
    if (!ok || !(n > 0) || !std::isfinite(n)) return;
    if (relative) {
        // Example: "2x" with value 1.5 gives 3; "5" with absoluteUnit 2.5 gives 2, a height read
        // against the text's own; with absoluteUnit 0, "5" changes nothing.
        value *= n;
    } else if (absoluteUnit > 0) {
        value = n / absoluteUnit;
    }
}

}  // namespace

std::vector<TextLine> formattedLines(const QString& raw, double height, std::vector<std::size_t>* columnBreaks) {
    LineBuilder out;
    // The outermost scope is the default look; '{' pushes a copy of the current look and '}' pops
    // it, never below this base, so a stray '}' is ignored.
    std::vector<RunStyle> scopes{RunStyle{}};
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('\r')) {
            // CR LF makes one line break; a lone CR or LF makes one each.
            if (i + 1 < raw.size() && raw.at(i + 1) == QLatin1Char('\n')) ++i;
            out.newLine();
        } else if (c == QLatin1Char('\n')) {
            out.newLine();
        } else if (c == QLatin1Char('{')) {
            scopes.push_back(scopes.back());
        } else if (c == QLatin1Char('}')) {
            if (scopes.size() > 1) scopes.pop_back();
        } else if (c == QLatin1Char('\\') && i + 1 < raw.size()) {
            // The backslash itself is never written; i now points at the code. A backslash as the
            // last character fails the test above and is written as itself by the final branch.
            const QChar code = raw.at(++i);
            switch (code.unicode()) {
            case 'P': out.newLine(); break;
            case '\\':
            case '{':
            case '}': out.character(code, scopes.back()); break;
            // Wrapping counts only ' ' as a space, so this non-breaking space never lets a line
            // end there.
            case '~': out.character(QChar(0x00A0), scopes.back()); break;
            case 'L':
            case 'l': scopes.back().underline = code == QLatin1Char('L'); break;
            case 'O':
            case 'o': scopes.back().overline = code == QLatin1Char('O'); break;
            case 'K':
            // These codes take no argument; the scan goes on right after the letter.
            case 'k': break;  // strike-through, not shown
            case 'N':
                out.newLine();
                // The index recorded is that of the line just opened, the one that begins the next
                // column.
                if (columnBreaks) columnBreaks->push_back(out.lines.size() - 1);
                break;
            case 'S': {
                // Up to ";": the upper part, a separator, the lower part; an escaped separator
                // ("\/") is the character itself.
                QString parts[2];
                char kind = 0;
                // The loop ends on ';', which is consumed with it, or at the end of the contents,
                // so an unterminated stack takes the rest.
                while (++i < raw.size() && raw.at(i) != QLatin1Char(';')) {
                    const QChar part = raw.at(i);
                    if (part == QLatin1Char('\\') && i + 1 < raw.size()) {
                        parts[kind ? 1 : 0] += raw.at(++i);
                    } else if (!kind && (part == QLatin1Char('/') || part == QLatin1Char('#') || part == QLatin1Char('^'))) {
                        kind = static_cast<char>(part.unicode());
                    } else {
                        parts[kind ? 1 : 0] += part;
                    }
                }
                if (kind) {
                    // "^" followed by a space writes a lower part only after the space.
                    if (kind == '^' && parts[1].startsWith(QLatin1Char(' '))) parts[1].remove(0, 1);
                    out.stack(parts[0], parts[1], kind, scopes.back());
                } else {
                    // Without a separator the parts are written as plain characters.
                    for (QChar p : parts[0]) out.character(p, scopes.back());
                }
                break;
            }
            default:
                if (code.isLetter()) {
                    // Codes with an argument up to ";" (\A1; \H2.5; \fArial|b0; \C1; \W0.8; ...).
                    const qsizetype from = i + 1;
                    while (i + 1 < raw.size() && raw.at(i + 1) != QLatin1Char(';')) ++i;
                    // Example: "\H2.5;x" gives argument "2.5" and leaves i on the ';', so the loop
                    // goes on at "x"; without a ';' the argument runs to the end, and codes not
                    // acted on, such as "\f" or "\A", are swallowed the same way.
                    const QString argument = raw.mid(from, i + 1 - from);
                    if (i + 1 < raw.size()) ++i;
                    const long long n = argumentNumber(argument);
                    RunStyle& style = scopes.back();
                    // "\C" takes colour numbers 0 to 256 and clears any true colour.
                    if (code == QLatin1Char('C') && n >= 0 && n <= 256) {
                        style.color = static_cast<std::int16_t>(n);
                        style.trueColor = 0;
                    } else if (code == QLatin1Char('c') && n >= 0 && n <= 0xFFFFFF) {
                        style.color = -1;
                        // The 0x1000000 bit marks a true colour as set, so "\c0;" gives 0x1000000
                        // and is told apart from 0, no true colour.
                        style.trueColor = 0x1000000u | static_cast<std::uint32_t>(n);
                    } else if (code == QLatin1Char('H')) {
                        // height is the text's own, so an absolute "\H" becomes a factor of it;
                        // when height is 0, only the "x" form has an effect.
                        applySize(argument, style.height, height);
                    } else if (code == QLatin1Char('W')) {
                        applySize(argument, style.widthFactor, 1.0);
                    } else if (code == QLatin1Char('T')) {
                        applySize(argument, style.tracking, 1.0);
                    } else if (code == QLatin1Char('Q')) {
                        bool ok = false;
                        const double degrees = argument.trimmed().toDouble(&ok);
                        // Slants beyond 85 degrees either way would lay the glyphs flat.
                        if (ok && std::abs(degrees) <= 85.0) style.oblique = degrees * std::numbers::pi / 180.0;
                    }
                } else {
                    // Any other escaped character, such as a digit, is written as itself without
                    // its backslash.
                    out.character(code, scopes.back());
                }
            }
        } else if (c == QLatin1Char('%') && i + 2 < raw.size() && raw.at(i + 1) == QLatin1Char('%') &&
                   !percentSign(raw.at(i + 2)).isNull()) {
            // Only letters percentSign knows get here; otherwise the first '%' is written plainly.
            // i += 2 with the loop's ++i skips both '%' and the letter.
            out.character(percentSign(raw.at(i + 2)), scopes.back());
            i += 2;
        } else {
            out.character(c, scopes.back());
        }
    }
    return out.lines;
}

}  // namespace cad
