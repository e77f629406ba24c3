#pragma once

#include <QString>
#include <Qt>
#include <vector>

namespace desktop {

// One keystroke of a key macro, decoded. `text` is the character the key types ("" for
// navigation keys such as Home or Down).
struct KeyStroke {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;

    // "a", "Enter", "Shift+End", "Ctrl+Alt+Down": what tests compare against.
    QString describe() const;
    bool operator==(const KeyStroke&) const = default;
};

// Decodes the key-macro syntax the tools send: a plain character types itself; "~" and
// {ENTER} are Enter; {x} is the literal x (so "{+}" types a plus sign); {HOME}, {END},
// {UP}, {DOWN}, {LEFT}, {RIGHT}, {TAB}, {ESC}, {BS}, {DEL} name keys, case ignored;
// "+", "^" and "%" hold Shift, Ctrl and Alt for the next key or for a parenthesised group.
// An unknown key name, an open brace or group left open, or a modifier with nothing to
// act on throws std::invalid_argument naming the fault.
std::vector<KeyStroke> parseKeyMacro(const QString& macro);

// The macro that types `text` as it stands: every character the syntax gives a meaning
// ("+^%~(){}[]") is put in braces, so a LISP expression such as (load "x") keeps its
// parentheses.
QString literalKeys(const QString& text);

}  // namespace desktop
