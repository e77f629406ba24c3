#include "FuzzTargets.h"

#include "host/CompanionChannel.h"
#include "platform/desktop/SendKeys.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace fuzz {

namespace {

// Reads a LISP string literal body from `from` up to its closing quote, undoing the escapes
// the host's reader knows; `end` receives the index just past the closing quote. nullopt when
// the literal is not closed or holds what its reader would not take.
std::optional<QString> ReadLispString(const QString& expression, qsizetype from, qsizetype& end) {
    QString text;
    for (qsizetype i = from; i < expression.size(); ++i) {
        const char16_t u = expression[i].unicode();
        if (u == u'"') {
            end = i + 1;
            return text;
        }
        if (u < 0x20 || u == 0x7f) return std::nullopt;  // a raw control character
        if (u != u'\\') {
            text += expression[i];
            continue;
        }
        if (++i == expression.size()) return std::nullopt;
        switch (expression[i].unicode()) {
        case u'\\': text += u'\\'; break;
        case u'"': text += u'"'; break;
        case u'r': text += u'\r'; break;
        case u'n': text += u'\n'; break;
        case u't': text += u'\t'; break;
        case u'e': text += QChar(0x1b); break;
        default: {
            int code = 0;
            for (int digit = 0; digit < 3; ++digit, ++i) {
                if (i >= expression.size() || expression[i] < u'0' || expression[i] > u'7') return std::nullopt;
                code = code * 8 + (expression[i].unicode() - u'0');
            }
            --i;
            text += QChar(code);
        }
        }
    }
    return std::nullopt;
}

}  // namespace

void CompanionEscaping(std::string_view data) {
    const QString text = QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size()));

    // As a string literal body: closes exactly at the quote added after it and holds the text.
    const QString literal = QLatin1Char('"') + host::EscapeLispString(text) + QLatin1Char('"');
    qsizetype end = 0;
    const std::optional<QString> body = ReadLispString(literal, 1, end);
    Require(body.has_value() && end == literal.size(), "an escaped text ends its string literal early or never");
    Require(*body == text, "an escaped text reads back otherwise");

    // As the folder of the load expression: one call with one string, the folder in it.
    const QString expression = host::CompanionLoadExpression(text);
    const QString head = QStringLiteral("(load\"");
    Require(expression.startsWith(head), "the load expression does not start with (load\"");
    const std::optional<QString> folder = ReadLispString(expression, head.size(), end);
    Require(folder.has_value() && *folder == text + QStringLiteral("/pinmark"),
            "the load expression does not name the folder given");
    Require(expression.mid(end) == QStringLiteral(")"), "the load expression goes on after its string");

    // Typed as keystrokes below release 15: exactly the expression's characters, no
    // modifier and no named key.
    QString typed;
    try {
        for (const desktop::KeyStroke& stroke : desktop::parseKeyMacro(desktop::literalKeys(expression))) {
            Require(stroke.modifiers == Qt::NoModifier, "a typed expression holds a modifier");
            typed += stroke.text;
        }
    } catch (const std::invalid_argument& e) {
        throw Broken(std::string("a typed expression is not a valid key macro: ") + e.what());
    }
    Require(typed == expression, "the keystrokes type another expression");
}

}  // namespace fuzz
