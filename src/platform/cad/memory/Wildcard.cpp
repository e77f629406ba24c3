/*
 * Compiles a selection-filter pattern into alternatives of tokens and matches whole names against
 * them without regard to case. The constructor folds every literal and class bound once, and marks
 * the alternatives made of literals alone. matches() tries the alternatives in order. A literal
 * alternative is compared character by character on the unfolded name; any other goes through a
 * reach table over the name, which is folded once. A leading tilde flips the final answer.
 */
#include "platform/cad/memory/Wildcard.h"

#include <algorithm>

namespace cad::memory {

namespace {
// Type and layer names are mostly plain letters, which fold without a look into the tables.
QChar fold(QChar c) {
    const char16_t u = c.unicode();
    // ASCII folds by shifting A-Z to a-z without touching the case tables; anything else goes to
    // QChar::toCaseFolded.
    if (u < 0x80) return QChar(static_cast<char16_t>(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u));
    return c.toCaseFolded();
}
}  // namespace

Wildcard::Wildcard(const QString& pattern) {
    int i = 0;
    // Only a tilde at index 0 negates the whole pattern; anywhere else it falls to the default
    // case and is a literal.
    if (pattern.startsWith(QLatin1Char('~'))) {
        negated_ = true;
        i = 1;
    }
    Alternative current;
    for (; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        Token t{Token::Kind::Literal, QChar(), {}, false};
        switch (c.unicode()) {
        case '`':
            // A backtick at the very end has nothing to escape, so the backtick itself becomes the
            // literal: "a`" gives the literals 'a' and '`'.
            if (i + 1 < pattern.size()) ++i;
            t.literal = fold(pattern.at(i));
            break;
        case '*': t.kind = Token::Kind::AnyRun; break;
        case '?': t.kind = Token::Kind::AnyOne; break;
        case '#': t.kind = Token::Kind::Digit; break;
        case '@': t.kind = Token::Kind::Letter; break;
        case '.': t.kind = Token::Kind::Other; break;
        // A comma closes the current alternative even when it is empty, so in "a,,b" the middle
        // alternative matches only the empty name.
        case ',':
            alternatives_.push_back(current);
            current.clear();
            continue;
        case '[': {
            // The search starts two past the bracket, so a ']' right after '[' belongs to the
            // class: "[]a]" is one class holding ']' and 'a'.
            const int close = pattern.indexOf(QLatin1Char(']'), i + 2);
            if (close < 0) {
                // Without a closing bracket the '[' becomes a literal, and the characters after it
                // are read as pattern again.
                t.literal = fold(c);
                break;
            }
            t.kind = Token::Kind::Class;
            int j = i + 1;
            if (pattern.at(j) == QLatin1Char('~')) {
                t.negated = true;
                ++j;
            }
            for (; j < close; ++j) {
                QChar from = pattern.at(j);
                // A backtick in a class escapes the next character only while that character still
                // lies before the closing bracket.
                if (from == QLatin1Char('`') && j + 1 < close) from = pattern.at(++j);
                QChar to = from;
                // A dash makes a range only when a character follows it before the close: "[a-]"
                // holds 'a' and '-' as single characters.
                if (j + 2 < close && pattern.at(j + 1) == QLatin1Char('-')) {
                    to = pattern.at(j + 2);
                    j += 2;
                }
                // Bounds are folded like the name they are compared with, so "[A-Z]" becomes the
                // range a-z.
                t.ranges.push_back({fold(from), fold(to)});
            }
            i = close;
            break;
        }
        default: t.literal = fold(c);
        }
        current.push_back(t);
    }
    alternatives_.push_back(current);
    // An alternative of literals alone, an empty one included, can take matchLiteral's path in
    // matches().
    for (const Alternative& a : alternatives_)
        literal_.push_back(
            std::all_of(a.begin(), a.end(), [](const Token& t) { return t.kind == Token::Kind::Literal; }));
}

bool Wildcard::tokenMatches(const Token& t, QChar c) {
    switch (t.kind) {
    case Token::Kind::Literal: return t.literal == c;
    case Token::Kind::AnyOne: return true;
    case Token::Kind::Digit: return c.isDigit();
    case Token::Kind::Letter: return c.isLetter();
    case Token::Kind::Other: return !c.isLetterOrNumber();
    case Token::Kind::Class: {
        bool in = false;
        for (const auto& [from, to] : t.ranges)
            if (c >= from && c <= to) in = true;
        return in != t.negated;
    }
    case Token::Kind::AnyRun: return true;
    }
    return false;
}

bool Wildcard::matchAlternative(const Alternative& tokens, const QString& s) {
    // reach[j]: the first i tokens can match the first j characters.
    std::vector<char> reach(s.size() + 1, 0), next(s.size() + 1, 0);
    reach[0] = 1;
    // Each token maps the set of reachable prefix lengths to a new set in one pass over the name.
    // For "a*" on "ab", reach goes [1,0,0], then [0,1,0] after 'a', then [0,1,1] after '*', so
    // reach[2] says it matches.
    for (const Token& t : tokens) {
        std::fill(next.begin(), next.end(), 0);
        if (t.kind == Token::Kind::AnyRun) {
            char any = 0;
            for (qsizetype j = 0; j <= s.size(); ++j) {
                // The run reaches j when any prefix up to j was reached, so '*' may also take no
                // characters.
                any = any || reach[j];
                next[j] = any;
            }
        } else {
            for (qsizetype j = 0; j < s.size(); ++j)
                if (reach[j] && tokenMatches(t, s.at(j))) next[j + 1] = 1;
        }
        reach.swap(next);
    }
    return reach[s.size()] != 0;
}

// A name of characters outside the surrogate range against literal characters: folded one
// by one as it is read, so the usual filter of a type or a layer name allocates nothing.
bool Wildcard::matchLiteral(const Alternative& tokens, const QString& name) {
    // Each literal takes exactly one character, so differing lengths cannot match.
    if (tokens.size() != static_cast<std::size_t>(name.size())) return false;
    for (qsizetype j = 0; j < name.size(); ++j)
        if (tokens[static_cast<std::size_t>(j)].literal != fold(name.at(j))) return false;
    return true;
}

bool Wildcard::matches(const QString& name) const {
    // Surrogate pairs fold as pairs in a whole string, so such names take the general way.
    const bool plain = std::none_of(name.begin(), name.end(), [](QChar c) { return c.isSurrogate(); });
    QString folded;
    bool foldedYet = false;
    bool any = false;
    // The loop stops at the first alternative that matches.
    for (std::size_t i = 0; i < alternatives_.size() && !any; ++i) {
        if (plain && literal_[i]) {
            any = matchLiteral(alternatives_[i], name);
            continue;
        }
        // The name is folded at most once per call, and only when some alternative needs the
        // general way.
        if (!foldedYet) {
            folded = name.toCaseFolded();
            foldedYet = true;
        }
        any = matchAlternative(alternatives_[i], folded);
    }
    // Negation flips the result: with "~a*", the name "b" matches and "abc" does not.
    return any != negated_;
}

}  // namespace cad::memory
