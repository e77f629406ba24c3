/*
 * Tests ApplyPartialEdit. It deletes or inserts at a position counted from the left or right end
 * of a text, or deletes a run in the middle, optionally trimming end blanks first. Fixed cases pin
 * how counts past the ends are held to the text. A randomized test compares it with a reference
 * built on the host's Left, Mid, Right and trim helpers. WholeCharacterCount rounds a typed count
 * half to even and holds it to plus or minus one billion.
 */
#include "text/PartialEdit.h"

#include "support/RandomTexts.h"
#include "host/VbString.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace text;

using Mode = PartialEdit::Mode;
using Side = PartialEdit::Side;

struct EditCase {
    const char16_t* content;
    Mode mode;
    Side side;
    bool ignoreEndBlanks;
    qint64 count, middleStart, middleCount;
    const char16_t* insertText;
    const char16_t* expected;
};

class PartialEditTest : public ::testing::TestWithParam<EditCase> {};

// Every field is taken from the case, so no default setting leaks into a result.
TEST_P(PartialEditTest, EditsByPosition) {
    const EditCase& c = GetParam();
    PartialEdit edit;
    edit.mode = c.mode;
    edit.side = c.side;
    edit.ignoreEndBlanks = c.ignoreEndBlanks;
    edit.count = c.count;
    edit.middleStart = c.middleStart;
    edit.middleCount = c.middleCount;
    edit.insertText = QString::fromUtf16(c.insertText);
    EXPECT_EQ(ApplyPartialEdit(QString::fromUtf16(c.content), edit), QString::fromUtf16(c.expected));
}

constexpr Mode Del = Mode::Delete;
constexpr Mode Ins = Mode::Insert;
constexpr Side L = Side::Left;
constexpr Side R = Side::Right;
constexpr Side M = Side::Middle;

// Example: deleting 1 from the left of "  AB  " with blanks ignored first trims only the leading
// blanks to "AB  ", then drops "A" to give "B  ". Inserting at 3 from the left of "ABC" goes
// before the third letter, "AB-C". From the right, 1 means after the last letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartialEditTest,
    ::testing::Values(
        // settings at load: only the leading blanks go
        EditCase{u"  AB  ", Del, L, true, 0, 0, 0, u"", u"AB  "},
        EditCase{u"ABCDE", Del, L, true, 2, 0, 0, u"", u"CDE"}, EditCase{u"ABCDE", Del, R, true, 2, 0, 0, u"", u"ABC"},
        EditCase{u"ABCDE", Del, L, true, 5, 0, 0, u"", u""}, EditCase{u"  AB  ", Del, L, true, 1, 0, 0, u"", u"B  "},
        EditCase{u"  AB  ", Del, L, false, 1, 0, 0, u"", u" AB  "},
        EditCase{u"  AB  ", Del, R, true, 1, 0, 0, u"", u"  A"},
        EditCase{u"철근기호", Del, L, true, 2, 0, 0, u"", u"기호"},
        EditCase{u"ABC", Ins, L, true, 1, 0, 0, u"-", u"-ABC"}, EditCase{u"ABC", Ins, L, true, 3, 0, 0, u"-", u"AB-C"},
        EditCase{u"ABC", Ins, L, true, 9, 0, 0, u"-", u"ABC-"}, EditCase{u"ABC", Ins, R, true, 1, 0, 0, u"-", u"ABC-"},
        EditCase{u"ABC", Ins, R, true, 2, 0, 0, u"-", u"AB-C"}, EditCase{u"ABC", Ins, R, true, 4, 0, 0, u"-", u"-ABC"},
        EditCase{u"ABCDEF", Del, M, true, 0, 2, 3, u"", u"AEF"},
        EditCase{u"ABCDEF", Del, M, true, 0, 2, 0, u"", u"ABCDEF"},
        EditCase{u" ABCDEF ", Del, M, true, 0, 2, 3, u"", u"AEF"},
        // the middle deletes in insert mode too, and ignores the insert text
        EditCase{u"ABCDEF", Ins, M, true, 0, 2, 3, u"-", u"AEF"},
        // numbers beyond a text's ends are held to the text
        EditCase{u"AB", Del, L, true, 7, 0, 0, u"", u""}, EditCase{u"AB", Del, R, true, 7, 0, 0, u"", u""},
        EditCase{u"ABC", Del, L, true, -2, 0, 0, u"", u"ABC"}, EditCase{u"ABC", Del, R, true, -2, 0, 0, u"", u"ABC"},
        EditCase{u"ABC", Ins, L, true, 0, 0, 0, u"-", u"-ABC"}, EditCase{u"ABC", Ins, L, true, -4, 0, 0, u"-", u"-ABC"},
        EditCase{u"ABC", Ins, R, true, 0, 0, 0, u"-", u"ABC-"}, EditCase{u"ABC", Ins, R, true, 9, 0, 0, u"-", u"-ABC"},
        EditCase{u"", Ins, R, true, 3, 0, 0, u"-", u"-"}, EditCase{u"ABCDEF", Del, M, true, 0, 5, 9, u"", u"ABCD"},
        EditCase{u"ABCDEF", Del, M, true, 0, 9, 2, u"", u"ABCDEF"},
        EditCase{u"ABCDEF", Del, M, true, 0, 0, 3, u"", u"CDEF"},
        EditCase{u"ABCDEF", Del, M, true, 0, -5, 3, u"", u"ABCDEF"},
        EditCase{u"ABCDEF", Del, M, true, 0, 2, -1, u"", u"ABCDEF"}));

// The edit as it was written before it cut views of the text: kept to hold the rewrite to it.
namespace before {

using host::Left;
using host::Len;
using host::Mid;
using host::Right;

// Keeps length minus n characters, with n clamped to 0..length, taken from the opposite end.
// Deleting 2 from the left of "ABCDE" keeps Right(s,3), "CDE".
QString deleteFromEnd(const QString& s, qint64 n, Side side) {
    const qint64 length = Len(s);
    const qint64 kept = length - std::clamp<qint64>(n, 0, length);
    return side == Side::Left ? Right(s, kept) : Left(s, kept);
}

// Position is 1-based from the chosen end and clamped to 1..length+1. Left, n=3 on "ABC" gives
// Left(s,2)+"-"+Mid(s,3), "AB-C". Right, n=2 gives Left(s,2)+"-"+Right(s,1), also "AB-C".
QString insertFromEnd(const QString& s, qint64 n, const QString& text, Side side) {
    const qint64 length = Len(s);
    const qint64 position = std::clamp<qint64>(n, 1, length + 1);
    if (side == Side::Left) return Left(s, position - 1) + text + Mid(s, position);
    return Left(s, length - position + 1) + text + Right(s, position - 1);
}

// Deletes 1-based positions start..start+count-1, clipped to the text. For "ABCDEF" with 2 and 3,
// first is 2 and last is 4, leaving "A"+"EF". A count of zero or less, or a run wholly outside the
// text, returns s unchanged.
QString deleteInMiddle(const QString& s, qint64 start, qint64 count) {
    const qint64 length = Len(s);
    if (count <= 0) return s;
    const qint64 first = std::max<qint64>(start, 1);
    const qint64 last = std::min<qint64>(start + count - 1, length);
    if (first > last) return s;
    return Left(s, first - 1) + Mid(s, last + 1);
}

QString ApplyPartialEdit(const QString& content, const PartialEdit& edit) {
    switch (edit.side) {
    case Side::Left:
    case Side::Right: {
        const bool left = edit.side == Side::Left;
        // Left trims only leading blanks and right only trailing ones, so the far end keeps its
        // blanks.
        const QString s = !edit.ignoreEndBlanks ? content : left ? host::LTrim(content) : host::RTrim(content);
        return edit.mode == Mode::Delete ? deleteFromEnd(s, edit.count, edit.side)
                                         : insertFromEnd(s, edit.count, edit.insertText, edit.side);
    }
    case Side::Middle:
        // The middle trims both ends and ignores the mode and the insert text.
        return deleteInMiddle(edit.ignoreEndBlanks ? host::Trim(content) : content, edit.middleStart, edit.middleCount);
    }
    return content;
}

}  // namespace before

TEST(PartialEditRewrite, GivesWhatTheEditGaveBeforeForAnyTextAndSetting) {
    // A fixed seed makes every run see the same texts: the edge texts plus 300 random ones.
    test_support::RandomTexts texts(2026);
    std::vector<QString> contents = test_support::RandomTexts::edges();
    for (int i = 0; i < 300; ++i) contents.push_back(texts.next());
    // Null and empty inserts are both listed because the host keeps them apart. The last insert
    // carries a letter outside the basic plane, two UTF-16 units.
    const std::vector<QString> inserts = {QString(), QStringLiteral(""), QStringLiteral("-"),
                                          QString::fromUtf16(u"철😀 ")};
    // Numbers from -3 to 30 cover negative, zero, inside and past-the-end counts.
    std::uniform_int_distribution<int> number(-3, 30);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> sides(0, 2);
    std::uniform_int_distribution<std::size_t> insert(0, inserts.size() - 1);
    for (const QString& content : contents) {
        for (int round = 0; round < 24; ++round) {
            PartialEdit edit;
            edit.mode = coin(texts.engine()) ? Mode::Delete : Mode::Insert;
            // The cast chooses among the Side values 0, 1 and 2.
            edit.side = static_cast<Side>(sides(texts.engine()));
            edit.ignoreEndBlanks = coin(texts.engine());
            // Now and then a number far past any text's end, as a typed billion is.
            edit.count = round == 0 ? 1000000000 : number(texts.engine());
            edit.middleStart = round == 1 ? -1000000000 : number(texts.engine());
            edit.middleCount = round == 2 ? 1000000000 : number(texts.engine());
            edit.insertText = inserts[insert(texts.engine())];
            const QString now = ApplyPartialEdit(content, edit);
            const QString then = before::ApplyPartialEdit(content, edit);
            ASSERT_EQ(now, then) << "content \"" << content.toStdString() << "\", round " << round;
            // The host keeps a null text apart from an empty one.
            ASSERT_EQ(now.isNull(), then.isNull()) << "content \"" << content.toStdString() << "\", round " << round;
        }
    }
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Huge values are
// held to plus or minus one billion.
TEST(WholeCharacterCount, RoundsOnceHalfToEven) {
    EXPECT_EQ(WholeCharacterCount(2.5), 2);
    EXPECT_EQ(WholeCharacterCount(3.5), 4);
    EXPECT_EQ(WholeCharacterCount(-2.5), -2);
    EXPECT_EQ(WholeCharacterCount(0), 0);
    EXPECT_EQ(WholeCharacterCount(1e300), 1000000000);
    EXPECT_EQ(WholeCharacterCount(-1e300), -1000000000);
}

TEST(WholeCharacterCount, RoundingComesBeforeTheLength) {
    // Deleting 2.5 characters deletes two, whatever the text's length.
    PartialEdit edit;
    // Under the other default settings, 2.5 becomes 2 before any text is seen. Ten characters
    // therefore become eight and eleven become nine, a fixed two either way.
    edit.count = WholeCharacterCount(2.5);
    EXPECT_EQ(ApplyPartialEdit(QStringLiteral("0123456789"), edit).size(), 8);
    EXPECT_EQ(ApplyPartialEdit(QStringLiteral("0123456789A"), edit).size(), 9);
}

}  // namespace
