/*
 * Tests the key-macro parser. parseKeyMacro turns a SendKeys-style string into KeyStroke values,
 * and literalKeys escapes plain text so that it parses back to the same characters.
 * FakeDesktop::SendKeys must reject a malformed macro before it queues any stroke.
 */
#include "platform/desktop/SendKeys.h"
#include "platform/desktop/FakeDesktop.h"

#include <gmock/gmock.h>

using namespace desktop;

namespace {

// Renders a macro as the describe() text of each stroke, joined by spaces, so one expected string
// covers both key names and modifiers; an empty macro gives an empty string.
QString decoded(const QString& macro) {
    QStringList parts;
    for (const KeyStroke& stroke : parseKeyMacro(macro)) parts << stroke.describe();
    return parts.join(u' ');
}

TEST(KeyMacro, DecodesTheSyntaxTheToolsSend) {
    struct Case {
        const char* macro;
        const char* keys;
    };
    const Case cases[] = {
        {"{Home}+{end}", "Home Shift+End"},
        {"ab~", "a b Enter"},
        {"{ENTER}", "Enter"},
        {"{+}{^}{%}{~}{(}{)}", "+ ^ % ~ ( )"},
        {"{{}{}}", "{ }"},
        {"+(ab)c", "Shift+a Shift+b c"},
        {"^%{DOWN}", "Ctrl+Alt+Down"},
        {"{Down}{Right}{Left}", "Down Right Left"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(QString::fromUtf8(c.macro)), c.keys) << c.macro;
}

TEST(KeyMacro, KeysCarryTheCharactersTheyType) {
    const std::vector<KeyStroke> strokes = parseKeyMacro("a~{HOME}");
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[0].key, Qt::Key_A);
    EXPECT_EQ(strokes[0].text, "a");
    EXPECT_EQ(strokes[1].key, Qt::Key_Return);
    EXPECT_EQ(strokes[1].text, "\r");
    EXPECT_EQ(strokes[2].key, Qt::Key_Home);
    EXPECT_TRUE(strokes[2].text.isEmpty());
}

TEST(KeyMacro, LiteralKeysTypeTextAsItStands) {
    const QString text = QString::fromUtf8("(load \"C:/A+B/pinmark\") ^%~{x}[y] 한");
    QString typed;
    for (const KeyStroke& stroke : parseKeyMacro(literalKeys(text))) {
        EXPECT_EQ(stroke.modifiers, Qt::NoModifier);
        typed += stroke.text;
    }
    EXPECT_EQ(typed, text);
}

// Each bad macro gets a fresh FakeDesktop, so an empty sentKeys() shows that nothing from that
// macro alone was queued before the throw.
TEST(KeyMacro, RejectsMalformedMacrosBeforeAnythingIsQueued) {
    for (const char* bad : {"{NOPE}", "{HOME", "a}", "(ab", "ab)", "+", "x^", "((a))", "{}"}) {
        FakeDesktop fake;
        EXPECT_THROW(fake.SendKeys(QString::fromUtf8(bad)), std::invalid_argument) << bad;
        EXPECT_TRUE(fake.sentKeys().empty()) << bad;
    }
}

}  // namespace
