#pragma once

#include <QString>

#include <vector>

namespace cad::memory {

// A wildcard pattern of the selection filters, matched against whole names without regard to
// case:
//   *  any run of characters        ?  one character
//   #  one digit                    @  one letter
//   .  one character that is neither letter nor digit
//   [...]  one character of the class (ranges "a-z"; "[~...]" = not in the class)
//   ,  separates alternatives       `  takes the next character literally
//   ~  at the very start: matches every name the rest of the pattern does not match
// An unclosed "[" is a literal character.
class Wildcard {
public:
    explicit Wildcard(const QString& pattern);
    bool matches(const QString& name) const;

private:
    struct Token {
        enum class Kind { Literal, AnyRun, AnyOne, Digit, Letter, Other, Class } kind;
        QChar literal;                                // folded
        std::vector<std::pair<QChar, QChar>> ranges;  // folded, for Class
        bool negated = false;                         // for Class
    };
    using Alternative = std::vector<Token>;

    static bool tokenMatches(const Token& token, QChar c);
    static bool matchAlternative(const Alternative& tokens, const QString& folded);
    static bool matchLiteral(const Alternative& tokens, const QString& name);

    std::vector<Alternative> alternatives_;
    std::vector<bool> literal_;  // per alternative: literal characters only
    bool negated_ = false;
};

}  // namespace cad::memory
