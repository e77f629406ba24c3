#include "platform/cad/entities/MTextFormat.h"

namespace cad {

namespace {

struct RunColor {
    std::int16_t color = -1;
    std::uint32_t trueColor = 0;
    bool operator==(const RunColor&) const = default;
};

class LineBuilder {
public:
    std::vector<TextLine> lines{TextLine{}};

    void character(QChar c, const RunColor& color) {
        TextLine& line = lines.back();
        if (line.empty() || line.back().stack || RunColor{line.back().color, line.back().trueColor} != color)
            line.push_back({QString(), QString(), 0, color.color, color.trueColor});
        line.back().text += c;
    }
    void stack(const QString& upper, const QString& lower, char kind, const RunColor& color) {
        lines.back().push_back({upper, lower, kind, color.color, color.trueColor});
    }
    void newLine() { lines.emplace_back(); }
};

// The number of a colour code's argument, -1 when it is not one.
long long argumentNumber(const QString& argument) {
    bool ok = false;
    const long long n = argument.trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

}  // namespace

std::vector<TextLine> formattedLines(const QString& raw) {
    LineBuilder out;
    std::vector<RunColor> scopes{RunColor{}};
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < raw.size() && raw.at(i + 1) == QLatin1Char('\n')) ++i;
            out.newLine();
        } else if (c == QLatin1Char('\n')) {
            out.newLine();
        } else if (c == QLatin1Char('{')) {
            scopes.push_back(scopes.back());
        } else if (c == QLatin1Char('}')) {
            if (scopes.size() > 1) scopes.pop_back();
        } else if (c == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar code = raw.at(++i);
            switch (code.unicode()) {
            case 'P': out.newLine(); break;
            case '\\':
            case '{':
            case '}': out.character(code, scopes.back()); break;
            case '~': out.character(QChar(0x00A0), scopes.back()); break;
            case 'L':
            case 'l':
            case 'O':
            case 'o':
            case 'K':
            case 'k': break;  // toggles
            case 'S': {
                // Up to ";": the upper part, a separator, the lower part; an escaped separator
                // ("\/") is the character itself.
                QString parts[2];
                char kind = 0;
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
                    for (QChar p : parts[0]) out.character(p, scopes.back());
                }
                break;
            }
            default:
                if (code.isLetter()) {
                    // Codes with an argument up to ";" (\A1; \H2.5; \fArial|b0; \C1; \W0.8; ...).
                    const qsizetype from = i + 1;
                    while (i + 1 < raw.size() && raw.at(i + 1) != QLatin1Char(';')) ++i;
                    const QString argument = raw.mid(from, i + 1 - from);
                    if (i + 1 < raw.size()) ++i;
                    const long long n = argumentNumber(argument);
                    if (code == QLatin1Char('C') && n >= 0 && n <= 256) {
                        scopes.back() = {static_cast<std::int16_t>(n), 0};
                    } else if (code == QLatin1Char('c') && n >= 0 && n <= 0xFFFFFF) {
                        scopes.back() = {-1, 0x1000000u | static_cast<std::uint32_t>(n)};
                    }
                } else {
                    out.character(code, scopes.back());
                }
            }
        } else {
            out.character(c, scopes.back());
        }
    }
    return out.lines;
}

}  // namespace cad
