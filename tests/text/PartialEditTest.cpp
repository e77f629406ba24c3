#include "text/PartialEdit.h"

#include <gtest/gtest.h>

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
    edit.count = WholeCharacterCount(2.5);
    EXPECT_EQ(ApplyPartialEdit(QStringLiteral("0123456789"), edit).size(), 8);
    EXPECT_EQ(ApplyPartialEdit(QStringLiteral("0123456789A"), edit).size(), 9);
}

}  // namespace
