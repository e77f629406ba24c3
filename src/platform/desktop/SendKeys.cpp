/*
 * Turns key-macro text into KeyStroke values and names them for display. parseKeyMacro scans the
 * macro once, carrying modifiers pending for the next key and those held by an open parenthesised
 * group, and builds strokes through named for table keys or character for single characters;
 * syntax faults throw through fail. describe names a stroke through the same namedKeys table, and
 * literalKeys escapes text so parseKeyMacro reads it back as the same characters.
 */
#include "platform/desktop/SendKeys.h"

#include <array>
#include <stdexcept>

namespace desktop {
namespace {

// name is matched in macros after upper-casing; key and text make the stroke; shown is what
// describe prints.
struct NamedKey {
    const char* name;
    Qt::Key key;
    const char* text;
    const char* shown;
};

// Several names for one key are accepted; the first row of a key gives its shown name.
constexpr std::array<NamedKey, 15> namedKeys{{
    {"ENTER", Qt::Key_Return, "\r", "Enter"},
    {"HOME", Qt::Key_Home, "", "Home"},
    {"END", Qt::Key_End, "", "End"},
    {"UP", Qt::Key_Up, "", "Up"},
    {"DOWN", Qt::Key_Down, "", "Down"},
    {"LEFT", Qt::Key_Left, "", "Left"},
    {"RIGHT", Qt::Key_Right, "", "Right"},
    {"TAB", Qt::Key_Tab, "\t", "Tab"},
    {"ESC", Qt::Key_Escape, "\x1b", "Esc"},
    {"ESCAPE", Qt::Key_Escape, "\x1b", "Esc"},
    {"BS", Qt::Key_Backspace, "\b", "Backspace"},
    {"BKSP", Qt::Key_Backspace, "\b", "Backspace"},
    {"BACKSPACE", Qt::Key_Backspace, "\b", "Backspace"},
    {"DEL", Qt::Key_Delete, "", "Delete"},
    {"DELETE", Qt::Key_Delete, "", "Delete"},
}};

KeyStroke named(const NamedKey& entry, Qt::KeyboardModifiers modifiers) {
    return KeyStroke{entry.key, modifiers, QString::fromLatin1(entry.text)};
}

// A key code only for printable ASCII, via upper case, so 'a' gives Key_A with text "a"; other
// characters get Key_unknown but keep their text.
KeyStroke character(QChar c, Qt::KeyboardModifiers modifiers) {
    Qt::Key key = Qt::Key_unknown;
    const QChar upper = c.toUpper();
    if (upper.unicode() >= 0x20 && upper.unicode() < 0x7f) key = Qt::Key(upper.unicode());
    return KeyStroke{key, modifiers, QString(c)};
}

[[noreturn]] void fail(const QString& macro, const char* why) {
    throw std::invalid_argument(
        QStringLiteral("key macro \"%1\": %2").arg(macro, QString::fromLatin1(why)).toStdString());
}

}  // namespace

// Prefixes come in the order Ctrl, Alt, Shift; a table key takes its first matching row, so both
// Escape rows show "Esc", and any other key shows its text.
QString KeyStroke::describe() const {
    QString out;
    if (modifiers & Qt::ControlModifier) out += QStringLiteral("Ctrl+");
    if (modifiers & Qt::AltModifier) out += QStringLiteral("Alt+");
    if (modifiers & Qt::ShiftModifier) out += QStringLiteral("Shift+");
    for (const NamedKey& entry : namedKeys) {
        if (entry.key == key) return out + QString::fromLatin1(entry.shown);
    }
    return out + text;
}

QString literalKeys(const QString& text) {
    static const QString special = QStringLiteral("+^%~(){}[]");
    QString macro;
    for (const QChar c : text) {
        if (special.contains(c)) {
            macro += u'{' + QString(c) + u'}';
        } else {
            macro += c;
        }
    }
    return macro;
}

std::vector<KeyStroke> parseKeyMacro(const QString& macro) {
    std::vector<KeyStroke> strokes;
    Qt::KeyboardModifiers pending = Qt::NoModifier;  // for the next key or group
    Qt::KeyboardModifiers group = Qt::NoModifier;    // held through an open group
    bool inGroup = false;

    auto push = [&](KeyStroke stroke) {
        stroke.modifiers |= group;
        strokes.push_back(std::move(stroke));
        pending = Qt::NoModifier;
    };

    for (qsizetype i = 0; i < macro.size(); ++i) {
        const QChar c = macro.at(i);
        // Snapshot taken before this character, so "+a" gives Shift+a and "^%a" gives Ctrl+Alt+a.
        const Qt::KeyboardModifiers held = pending;
        switch (c.unicode()) {
        case u'+': pending |= Qt::ShiftModifier; continue;
        case u'^': pending |= Qt::ControlModifier; continue;
        case u'%': pending |= Qt::AltModifier; continue;
        case u'~': push(named(namedKeys[0], held)); continue;
        case u'(':
            if (inGroup) fail(macro, "groups cannot be nested");
            inGroup = true;
            // The group takes the modifiers typed before "(", so "+(ab)" gives Shift+a and Shift+b
            // through push.
            group = held;
            pending = Qt::NoModifier;
            continue;
        case u')':
            if (!inGroup) fail(macro, "\")\" without \"(\"");
            if (pending != Qt::NoModifier) fail(macro, "a modifier with no key after it");
            inGroup = false;
            group = Qt::NoModifier;
            continue;
        case u'}': fail(macro, "\"}\" without \"{\"");
        case u'{': {
            // "{}}" and "{{}" name the braces themselves.
            qsizetype close = macro.indexOf(u'}', i + 2);
            if (i + 1 < macro.size() && macro.at(i + 1) == u'}') close = i + 2;
            if (close < 0 || close >= macro.size() || macro.at(close) != u'}') {
                fail(macro, "\"{\" without \"}\"");
            }
            const QString name = macro.mid(i + 1, close - i - 1);
            i = close;
            // One character in braces is always literal, so "{+}" types a plus sign.
            if (name.size() == 1) {
                push(character(name.at(0), held));
                continue;
            }
            const QString upper = name.toUpper();
            const NamedKey* found = nullptr;
            for (const NamedKey& entry : namedKeys) {
                if (upper == QLatin1String(entry.name)) found = &entry;
            }
            if (found == nullptr) fail(macro, "unknown key name");
            push(named(*found, held));
            continue;
        }
        default: push(character(c, held)); continue;
        }
    }
    if (inGroup) fail(macro, "\"(\" without \")\"");
    // A trailing "+", "^" or "%" has no key to act on.
    if (pending != Qt::NoModifier) fail(macro, "a modifier with no key after it");
    return strokes;
}

}  // namespace desktop
